#pragma once
// A simulated immersive setup in one object, for tests and the session
// simulator: the spatial-UI manager and the device manager (made when none
// exists, destroyed with the rig), a registered multi-pipe scenario with an
// interaction context (user with head and both hands) and one OpenVR device
// handle. Driving: connect trackers, set poses, press buttons, move axes and
// step frames; each call raises the events the platform would.
#include "IVIDeviceManager.h"
#include "IVIOpenVRHandle.h"
#include "IVISUIInteractionContext.h"
#include "IVISUIManager.h"

class VekXrSimRig {
public:
  VekXrSimRig();
  ~VekXrSimRig();
  VekXrSimRig(const VekXrSimRig&) = delete;
  VekXrSimRig& operator=(const VekXrSimRig&) = delete;

  IVISUIManager* Manager() const { return _manager; }
  IVIDeviceManager* DeviceManager() const { return _devices; }
  IVISUIScenarioMultipipe* Scenario() const { return _scenario; }
  IVISUIInteractionContext* Context() const { return _context; }
  IVIOpenVRHandle* Handle() const { return _handle; }
  // The user's entity of tracker 0 (head), 1 (right hand) or 2 (left hand); null otherwise.
  IVISUIEntity* Entity(unsigned int tracker) const;

  // Connects the tracker to the handle and one device of that tracking system
  // ("lighthouse", "holographic"...) to the device manager; no event.
  void Connect(unsigned int tracker, const char* trackingSystem = "lighthouse");
  // Head 0 and both hands 1, 2 on "lighthouse".
  void ConnectHeadsetAndControllers();
  // The tracker's location in the context's frame: the handle raises
  // IVDeviceTrackerUpdated, then the matching entity takes context x location
  // and raises SUIEntityUpdated.
  void SetPose(unsigned int tracker, const VekMathTransformation& location);
  void PressButton(unsigned int button) { _handle->PressButton(button); }
  void ReleaseButton(unsigned int button) { _handle->ReleaseButton(button); }
  void SetAxis(unsigned int axis, double value) { _handle->SetAnalogValue(axis, value); }
  // One rendered frame of the scenario.
  void Step(double dt) { _scenario->Step(dt); }

private:
  IVISUIManager* _manager = nullptr;
  bool _ownsManager = false;
  IVIDeviceManager* _devices = nullptr;
  bool _ownsDevices = false;
  IVISUIScenarioMultipipe* _scenario = nullptr;
  IVISUIInteractionContext* _context = nullptr;
  IVIOpenVRHandle* _handle = nullptr;
};
