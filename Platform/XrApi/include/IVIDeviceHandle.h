#pragma once
// A device handle of a scenario: the trackers (head, hands, stylus) with their
// locations in the interaction context's frame, the buttons with their states
// and the analog axes with their values, and the events of IVDeviceHandleEvents.
//
// Simulated: tests and the session simulator drive it with plain calls; each
// Set call changes the state first and then raises its event (sender: the handle).
// - A connected tracker is reported while it is tracked (ConnectTracker gives
//   it the identity location); GetTrackerLocation of a tracker that is unknown
//   or not tracked answers E_FAIL and leaves the transformation as it was. A
//   tracker that is known but not tracked is still listed by GetTrackerIds.
// - A button or axis that was never set answers E_FAIL.
#include <cstdint>
#include <map>
#include <vector>

#include "VekMathTransformation.h"
#include "VekVar.h"
#include "VekXrEventSender.h"

extern const IID IID_IVIDeviceHandle;

class IVIDeviceHandle : public VekXrEventSender {
  VekDeclareClass;
  IVIDeviceHandle() = default;
  ~IVIDeviceHandle() override = default;

  // Trackers in the order they first got a location (or were connected).
  virtual int GetTrackerCount();
  // Fills up to `count` ids in that order. E_FAIL for a null array with a positive count.
  virtual HRESULT GetTrackerIds(int* ids, int count);
  virtual HRESULT GetTrackerLocation(unsigned int tracker, VekMathTransformation& location);
  virtual HRESULT GetButtonState(unsigned int button, unsigned int& state);
  virtual HRESULT GetAnalogValue(unsigned int axis, double& value);

  // Driving.
  // Connects the tracker (tracked, identity location) without raising anything; S_FALSE when known.
  HRESULT ConnectTracker(unsigned int tracker);
  // Connects the tracker when needed, stores the location, marks it tracked, raises IVDeviceTrackerUpdated.
  void SetTrackerLocation(unsigned int tracker, const VekMathTransformation& location);
  // A tracker that is not tracked keeps its last location but reports none. E_FAIL when unknown.
  HRESULT SetTrackerTracked(unsigned int tracker, unsigned char tracked);
  // Disconnects the tracker. E_FAIL when unknown.
  HRESULT DisconnectTracker(unsigned int tracker);
  void SetButtonState(unsigned int button, unsigned int state);
  void PressButton(unsigned int button) { SetButtonState(button, 1); }
  void ReleaseButton(unsigned int button) { SetButtonState(button, 0); }
  void SetAnalogValue(unsigned int axis, double value);

private:
  struct Tracker {
    unsigned int id;
    VekMathTransformation location;
    unsigned char tracked;
  };
  Tracker* FindTracker(unsigned int id);
  std::vector<Tracker> _trackers;
  std::map<unsigned int, unsigned int> _buttons;
  std::map<unsigned int, double> _axes;
};
VekDeclareHandler(IVIDeviceHandle);
