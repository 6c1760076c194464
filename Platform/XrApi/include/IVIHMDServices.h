#pragma once
// The HMD services: where each physical part (button, pad, grip) of a hand
// controller lies on its tracker, with the part's width and height. The first
// services object constructed becomes the services (GetHMDServices) until it is
// destroyed; there is none before.
//
// Simulated: one placement table for every device handle (the stand-in knows
// one controller model), keyed by the device's button id; the driver fills it.
// GetButtonInfo answers E_FAIL, outputs untouched, for a null handle or a
// button the table does not hold.
#include <map>

#include "IVIDeviceHandle.h"
#include "VekMathTransformation.h"

extern const IID IID_IVIHMDServices;

class IVIHMDServices : public VekBaseUnknown {
  VekDeclareClass;
  IVIHMDServices();
  ~IVIHMDServices() override;
  IVIHMDServices(const IVIHMDServices&) = delete;
  IVIHMDServices& operator=(const IVIHMDServices&) = delete;

  static IVIHMDServices* GetHMDServices();

  // The button's placement in the frame of the tracker that carries it.
  virtual HRESULT GetButtonInfo(IVIDeviceHandle* handle, unsigned int button, VekMathTransformation& location,
                                float& width, float& height);

  // Driving: adds or replaces the button's placement; forgets it (E_FAIL when unknown).
  void SetButtonInfo(unsigned int button, const VekMathTransformation& location, float width, float height);
  HRESULT RemoveButtonInfo(unsigned int button);

private:
  struct Placement {
    VekMathTransformation location;
    float width;
    float height;
  };
  std::map<unsigned int, Placement> _placements;
};
VekDeclareHandler(IVIHMDServices);
