/*
 * Carries three independent doubles to a receiver, so the sender must set them before sending.
 */
#pragma once
// A widget's three values changed.
#include "VekNotification.h"

class VekQoMultipleValueChangeNotification : public VekNotification {
  VekDeclareClass;
  VekQoMultipleValueChangeNotification() : VekNotification(0) {}
  ~VekQoMultipleValueChangeNotification() override = default;
  void GetXVal(double& v) const { v = _x; }
  void GetYVal(double& v) const { v = _y; }
  void GetZVal(double& v) const { v = _z; }
  void SetXVal(const double& v) { _x = v; }
  void SetYVal(const double& v) { _y = v; }
  void SetZVal(const double& v) { _z = v; }

private:
  // Each stays 0.0 until set; an object sent again keeps the earlier value of any not set anew.
  double _x = 0.0, _y = 0.0, _z = 0.0;
};
