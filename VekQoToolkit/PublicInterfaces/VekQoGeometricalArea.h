#pragma once
// The extent of one manipulator: the layouting box in the manipulator's own
// frame, placed in the world by the position; the activation box is that box
// in the world scaled about its centre. Hands are measured against the
// activation box. A changed box or direction list is sent to the father (the
// manipulator) as the area's update notification.
#include "VekCommand.h"
#include "VekListValVekMathVector.h"
#include "VekMathTransformation.h"
#include "VekQoBox.h"
#include "VekUnicodeString.h"

class VekIVRepDisplayer;

class VekQoGeometricalArea : public VekCommand {
  VekDeclareClass;
  enum GeomAreaDebugElem { DebugLayoutBox = 0, DebugActivationBox = 1, DebugBoth = 2 };

  explicit VekQoGeometricalArea(const VekUnicodeString& name);
  ~VekQoGeometricalArea() override;

  virtual HRESULT SetPosition(const VekMathTransformation& t);
  // E_FAIL unless all three are above 0; the old scale stays then.
  virtual HRESULT ScaleActivationArea(const double& su, const double& sv, const double& sw);
  // 0 in or on the activation box, else the distance to it.
  virtual double DistanceToPreactivationArea(const VekMathTransformation& t);
  virtual double DistanceToActivationArea(const VekMathTransformation& t);
  // 2.0 inside the closed activation box, else -1.0.
  virtual double DistanceActivationRatio(const VekMathTransformation& t);
  virtual HRESULT DisplayDebug(const GeomAreaDebugElem& elem, int mode);
  virtual HRESULT HideDebug();

  VekUnicodeString Name() const { return _name; }
  VekMathTransformation Position() const { return _position; }
  VekQoBox LayoutingBoundingBox() const { return _box; }
  VekListValVekMathVector PrivilegedDirectionListV() const { return _directions; }
  // S_FALSE, nothing sent, for a box equal to the stored one.
  HRESULT SetLayoutingBoundingBox(const VekQoBox& box);
  // Always notifies.
  HRESULT SetPrivilegedDirectionListV(const VekListValVekMathVector& directions);
  VekQoBox LayoutingBoundingBoxInWorldRef() const;
  VekQoBox ActivationBox() const;
  VekNotification* GetGeomAreaUpdatedNotification();

protected:
  VekQoBox BoxInWorldRef(const VekQoBox& box) const;
  VekIVRepDisplayer* RepDisplayer();
  void DestroyRepDisplayer();

private:
  HRESULT ShowDebugBox(const VekUnicodeString& suffix, const VekQoBox& box, int r, int g, int b);
  void Notify();

  VekUnicodeString _name;
  VekMathTransformation _position;
  VekQoBox _box;
  VekListValVekMathVector _directions;
  double _su = 1.0, _sv = 1.0, _sw = 1.0;
  VekIVRepDisplayer* _pDebugDisplayer = nullptr;
  VekNotification* _pUpdateNotification = nullptr;
};
