#pragma once
// The root of a 3-D widget in the scene: a viewpoint (held), an immersive-in-
// scene flag, a visibility, its 3-D layout constraints (copied; every
// SetLay3DConstraints is counted) and one child, a 3-D layout (held).
#include "Vek3DViewpoint.h"
#include "VekBaseUnknown.h"
#include "VekV3DLay3D.h"
#include "VekV3DLay3DConstraints.h"

class VekV3DTopWidget : public VekBaseUnknown {
  VekDeclareClass;
  VekV3DTopWidget() = default;
  ~VekV3DTopWidget() override;

  void SetViewpoint(Vek3DViewpoint* viewpoint);
  Vek3DViewpoint* GetViewpoint() const { return _viewpoint; }
  void SetImmersiveInSceneFlag(int flag) { _immersive = flag; }
  int GetImmersiveInSceneFlag() const { return _immersive; }
  void SetVisibility(int visible) { _visible = visible ? 1 : 0; }
  int GetVisibility() const { return _visible; }
  const VekV3DLay3DConstraints& GetLay3DConstraints() const { return _constraints; }
  void SetLay3DConstraints(const VekV3DLay3DConstraints& constraints) {
    _constraints = constraints;
    ++_placements;
  }
  int GetPlacementCount() const { return _placements; }
  void SetChild(VekV3DLay3D* child);
  VekV3DLay3D* GetChild() const { return _child; }

private:
  Vek3DViewpoint* _viewpoint = nullptr;
  int _immersive = 0;
  int _visible = 0;
  VekV3DLay3DConstraints _constraints;
  int _placements = 0;
  VekV3DLay3D* _child = nullptr;
};
