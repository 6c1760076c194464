#pragma once
// Base of the recognizers that read one hand's analog pad: its X and Y
// values, whether it is touched (reads other than (0, 0)) and whether its
// push button is pressed. Each step calls a protected hook that does nothing
// here: press and release of the pad button, a move of the pressed pad (drag)
// or of the touched one (move-over), the first touch and the touch's end.
//
// The values are read again from the device at each event of either axis;
// the pad button's state is the one the event carries. The button base's
// trigger is left unset, so activation polls no button and no squeeze is read.
#include "VekIVButtonGestureRecognizer.h"

class VekIVAnalogGestureRecognizer : public VekIVButtonGestureRecognizer {
  VekDeclareClass;

  explicit VekIVAnalogGestureRecognizer(VekCommand* father);
  VekIVAnalogGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVAnalogGestureRecognizer() override;

  // The pad button step.
  VekIVGestureRecognizerState OnButtonEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) override;
  // The pad value step.
  VekIVGestureRecognizerState OnAnalogEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) override;

  unsigned int HandAtomicID() const { return _handAtomicId; }
  void SetHandAtomicID(unsigned int id) { _handAtomicId = id; }

  // Now, at the event before, and at the press.
  double GetXAxisValue() const { return _x; }
  double GetPreviousXAxisValue() const { return _previousX; }
  double GetFirstXAxisValue() const { return _firstX; }
  double GetYAxisValue() const { return _y; }
  double GetPreviousYAxisValue() const { return _previousY; }
  double GetFirstYAxisValue() const { return _firstY; }
  long long GetBeganGestureTime() const { return _beganTime; }
  long long GetPreviousGestureTime() const { return _previousTime; }
  long long GetGestureTime() const { return _time; }
  long long GetDt() const { return _time - _previousTime; }

protected:
  unsigned char Debug() override;
  void OnPress() override;
  void OnRelease() override;
  // Pad state, values and times back to 0; the touched flag stays.
  void ResetGestureData() override;

  virtual void OnDrag();
  virtual void OnTouchPress();
  virtual void OnTouchRelease();
  virtual void OnMoveOver();

private:
  unsigned int _handAtomicId = 0xFFFFFFFFu;
  unsigned int _padState = 0;
  unsigned char _touched = 0;
  double _x = 0.0, _previousX = 0.0, _firstX = 0.0;
  double _y = 0.0, _previousY = 0.0, _firstY = 0.0;
  long long _beganTime = 0, _previousTime = 0, _time = 0;
};
