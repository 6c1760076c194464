#pragma once
// One answer of a pick: the reps from the scene root down to the picked leaf
// (each held with one reference) and the intersection point in world
// coordinates. A cursor walks the path: InitToLeafRep puts it on the leaf,
// NextChildRep answers the rep under it and moves one step towards the root
// (null past the root).
#include <vector>

#include "VekBaseUnknown.h"
#include "VekMathPoint.h"

class VekRep;

class VekPickPath : public VekBaseUnknown {
  VekDeclareClass;
  // The viewpoint the pick was made in (not held; may be null).
  explicit VekPickPath(VekBaseUnknown* viewpoint = nullptr) : _viewpoint(viewpoint) {}
  ~VekPickPath() override;
  VekPickPath(const VekPickPath&) = delete;
  VekPickPath& operator=(const VekPickPath&) = delete;

  // Appends a rep below the ones already there (the last one added is the leaf).
  void AddRep(VekRep* rep);
  int GetRepCount() const { return static_cast<int>(_reps.size()); }
  void InitToLeafRep() { _cursor = GetRepCount() - 1; }
  VekRep* NextChildRep();
  // 1 when the rep is one of the path's reps.
  int IsElement(const VekRep* rep) const;
  void SetGlobalIntersectionPoint(const VekMathPoint& p) { _point = p; }
  void GetGlobalIntersectionPoint(VekMathPoint& p) const { p = _point; }
  VekBaseUnknown* GetViewpoint() const { return _viewpoint; }

private:
  VekBaseUnknown* _viewpoint;
  std::vector<VekRep*> _reps;
  int _cursor = -1;
  VekMathPoint _point;
};
