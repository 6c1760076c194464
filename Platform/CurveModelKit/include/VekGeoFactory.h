#pragma once
// A geometry container of the modeller: its tolerance and its curve factory.
// Opened with VekCreateWudContainer, closed with VekCloseWudContainer.
#include "VekBaseUnknown.h"
#include "VekCurveFactory.h"

class VekGeoFactory : public VekBaseUnknown {
  VekDeclareClass;
  explicit VekGeoFactory(double tolerance) : _tolerance(tolerance), _curves(tolerance) {}
  ~VekGeoFactory() override = default;

  double GetTolerance() const { return _tolerance; }
  // Borrowed; lives as long as the container.
  VekCurveFactory* GetCurveFactory() { return &_curves; }

private:
  double _tolerance;
  VekCurveFactory _curves;
};

// A new container (one reference) with that tolerance; null when it cannot
// be allocated.
VekGeoFactory* VekCreateWudContainer(double tolerance);
// Removes the container's curves and gives up the reference; null is ignored.
void VekCloseWudContainer(VekGeoFactory* container);
