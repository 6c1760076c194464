/*
 * Carries one double to whoever receives the notification; if SetValue is not called before
 * sending, the receiver reads 0.0.
 */
#pragma once
// A widget's value changed.
#include "VekHResult.h"
#include "VekNotification.h"

class VekQoValueChangeNotification : public VekNotification {
  VekDeclareClass;
  VekQoValueChangeNotification() : VekNotification(0) {}
  ~VekQoValueChangeNotification() override = default;
  void GetValue(double& value) const { value = _value; }
  void SetValue(const double& value) { _value = value; }

private:
  double _value = 0.0;
};
