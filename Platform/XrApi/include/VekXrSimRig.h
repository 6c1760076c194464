#pragma once
// A simulated immersive setup in one object, for tests and the session
// simulator: the spatial-UI manager and the device manager (made when none
// exists, destroyed with the rig), a registered multi-pipe scenario with an
// interaction context (user with head and both hands) and one OpenVR device
// handle. Driving: connect trackers, set poses, press buttons, move axes and
// step frames; each call raises the events the platform would.
//
// It also fills the HMD services (made when none exist, destroyed with the rig)
// with where the controllers' parts lie on their trackers, in model units, all
// with the identity rotation. The controller's front is -Z and its top +Y; the
// left controller is the right one mirrored, its grip on the other side:
//
//   part             right id  left id  offset (right; left: -X)  width x height
//   menu             1         9        (0, 8, -62)               10 x 6
//   grip             2         10       (18, -6, -20)             8 x 24
//   analog pad       3         11       (0, 10, -42)              40 x 40
//   trigger          4         12       (0, -16, -52)             14 x 20
//   stylus trigger   21                 (0, 6, -70)               8 x 8
//
// The system buttons (0, 8) have no placement. Tests may replace entries.
#include "IVIDeviceManager.h"
#include "IVIHMDServices.h"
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
  IVIHMDServices* HMDServices() const { return _hmd; }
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
  IVIHMDServices* _hmd = nullptr;
  bool _ownsHMD = false;
  IVISUIScenarioMultipipe* _scenario = nullptr;
  IVISUIInteractionContext* _context = nullptr;
  IVIOpenVRHandle* _handle = nullptr;
};
