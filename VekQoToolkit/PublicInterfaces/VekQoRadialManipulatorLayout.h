#pragma once
// Every child on an arc of a circle in a plane around the father's origin,
// evenly from the beginning to the end angle (a full turn when the end is
// exactly 2 pi, so the first and last do not meet). The update ignores the
// active flag.
#include "VekMathConstants.h"
#include "VekMathVector.h"
#include "VekQoManipulatorLayout.h"

class VekQoRadialManipulatorLayout : public VekQoManipulatorLayout {
  VekDeclareClass;
  // 1: the child's origin on the circle; any other value pulls it in so that
  // its outer edge lies on the circle.
  enum UIAlignment : int { AlignOrigin = 1, AlignOuterEdge = 2 };

  explicit VekQoRadialManipulatorLayout(const VekUnicodeString& name);

  UIAlignment Alignment() const { return _alignment; }
  // E_FAIL for the current value; otherwise Update's result (the flag is not read).
  HRESULT SetAlignment(UIAlignment a, unsigned char update);
  // S_OK whatever the update gives; the vectors are kept normalised, and a
  // zero one answers E_FAIL with the old one kept.
  virtual const double& GetRadius() const { return _radius; }
  virtual HRESULT SetRadius(const double& r, const unsigned char& update);
  virtual const VekMathVector& GetPlane() const { return _plane; }
  virtual HRESULT SetPlane(const VekMathVector& n, const unsigned char& update);
  virtual const VekMathVector& GetRefDirection() const { return _refDirection; }
  virtual HRESULT SetRefDirection(const VekMathVector& v, const unsigned char& update);

  // Radians, unchecked; S_OK.
  virtual const double& GetBeginningAngle() const { return _beginningAngle; }
  virtual HRESULT SetBeginningAngle(const double& a, const unsigned char& update);
  virtual const double& GetEndAngle() const { return _endAngle; }
  virtual HRESULT SetEndAngle(const double& a, const unsigned char& update);

protected:
  HRESULT UpdateInternal() override;
  void OnChildGeomAreaUpdatedCB(VekBaseUnknown* sender, VekSYPEventArgs* args) override;

private:
  UIAlignment _alignment = AlignOuterEdge;
  double _radius = 5.0;
  VekMathVector _plane{0.0, 0.0, 1.0};
  VekMathVector _refDirection{-1.0, 0.0, 0.0};
  double _beginningAngle = 0.0;
  double _endAngle = VekPI;
};
