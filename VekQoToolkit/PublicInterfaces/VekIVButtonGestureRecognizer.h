#pragma once
// Base of the recognizers that watch one controller button. Button events of
// that button become a press step and a release step, a press held for 500 ms
// a hold step, and the trigger's analog value a squeeze that begins, changes
// and ends. Each step calls a protected hook that does nothing here; the
// concrete recognizers override the hooks with state changes.
//
// The button's state is read from the device at each event (the state the
// event carries is not used); only a change of the read state is an edge.
#include "VekIVGestureRecognizer.h"

class VekIVButtonGestureRecognizer : public VekIVGestureRecognizer {
  VekDeclareClass;

  explicit VekIVButtonGestureRecognizer(VekCommand* father);
  VekIVButtonGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVButtonGestureRecognizer() override;

  // The hold time of a press, in ms of the platform clock.
  static constexpr int HoldTime = 500;

  VekIVGestureRecognizerState OnAnalogEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) override;
  VekIVGestureRecognizerState OnButtonEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) override;
  VekIVGestureRecognizerState OnTrackerEvent(unsigned int trackerId, void* data) override;

  unsigned int TriggerAtomicID() const { return _triggerAtomicId; }
  void SetTriggerAtomicID(unsigned int id) { _triggerAtomicId = id; }

protected:
  // The hold step.
  void OnCountDownOverInternalCB(int value, void* data) override;
  unsigned char Debug() override;
  // Polls the button once: a button already down is an accepted press. S_OK.
  HRESULT ActivateInternal() override;
  // Stops a running hold countdown and clears the gesture data. S_OK.
  HRESULT DesactivateInternal() override;

  virtual void OnSqueezeBegan();
  virtual void OnSqueezeChanged();
  virtual void OnSqueezeEnded();
  virtual void OnPress();
  virtual void OnRelease();
  virtual void OnHold();
  // Flags, last button state and times back to 0; the squeeze ratio stays.
  virtual void ResetGestureData();

  // The edge step with a given state.
  void OnButtonStateChangedInternal(unsigned int state);
  void OnButtonPressedInternal();
  void OnButtonReleasedInternal();

  // Last event time minus the one before it.
  long long getDt() const { return _lastEventTime - _previousEventTime; }
  unsigned char Held() const { return _held; }
  double SqueezeRatio() const { return _squeezeRatio; }

private:
  unsigned int _triggerAtomicId = 0xFFFFFFFFu;
  unsigned int _lastButtonState = 0;
  unsigned char _held = 0;
  unsigned char _pressed = 0;
  unsigned char _squeezing = 0;
  double _squeezeRatio = 0.0;
  long long _pressTime = 0;
  long long _previousEventTime = 0;
  long long _lastEventTime = 0;
};
