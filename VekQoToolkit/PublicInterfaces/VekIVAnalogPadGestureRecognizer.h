#pragma once
// A thumb gesture on one hand's analog pad, driven by the pad's axis events.
// Once the thumb has moved more than 0.1 from where it first rested, the
// gesture starts (Began, then Changed) and goes on with a Changed at each Y
// event; a Y value of exactly 0.0 (the thumb left) ends it (Ended, then
// Possible). The first two Y events after the thumb lands are ignored. The
// gesture may be locked to the axis that moved first, and it names its
// dominant direction once the thumb is more than 0.2 away.
//
// During Began the values are the first values; during each Changed the
// previous values are those of the last Changed, so value - previous value is
// the movement since the last notification.
#include "IVAnalogGestureType.h"
#include "VekIVGestureRecognizer.h"

class VekIVAnalogPadGestureRecognizer : public VekIVGestureRecognizer {
  VekDeclareClass;

  // Enter Possible at once: the father receives it during construction.
  explicit VekIVAnalogPadGestureRecognizer(VekCommand* father);
  VekIVAnalogPadGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVAnalogPadGestureRecognizer() override;

  // Movement beyond this from the first values starts the gesture.
  static constexpr double StartDistance = 0.1;
  // Movement beyond this names the dominant direction.
  static constexpr double TypeDistance = 0.2;

  // The axis step.
  VekIVGestureRecognizerState OnAnalogEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) override;
  // Pad data cleared and Possible entered (sent also when already Possible).
  void Reset() override;

  unsigned int HandAtomicID() const { return _handAtomicId; }
  // The right (1) or left (2) hand or the stylus (5): S_OK; any other id E_FAIL, unchanged.
  HRESULT SetHandAtomicID(unsigned int hand);

  // 0 both axes, 1 X only, 2 Y only; the other axis reads 0.0.
  const int& GetListenedAxis() const { return _listenedAxis; }
  void SetListenedAxis(const int& axis) { _listenedAxis = axis; }
  // Lock the gesture to the axis that moved first: 0 or 1.
  const unsigned char& GetLockAxis() const { return _lockAxis; }
  void SetLockAxis(const unsigned char& lock) { _lockAxis = lock; }
  // 0 none, 1 X, 2 Y.
  const int& GetCurrentLockedAxis() const { return _currentLockedAxis; }

  const double& GetXAxisValue() const { return _x; }
  const double& GetXAxisPreviousValue() const { return _previousX; }
  const double& GetXAxisFirstValue() const { return _firstX; }
  const double& GetYAxisValue() const { return _y; }
  const double& GetYAxisPreviousValue() const { return _previousY; }
  const double& GetYAxisFirstValue() const { return _firstY; }
  IVAnalogGestureType AnalogGestureType() const { return _type; }

protected:
  unsigned char Debug() override;
  void SetAnalogGestureType(const IVAnalogGestureType& type) { _type = type; }

private:
  void OnYInPossible();
  void OnYInChanged();
  void ClearValues();

  unsigned int _handAtomicId = 0xFFFFFFFFu;
  int _listenedAxis = 1;
  unsigned char _lockAxis = 0;
  int _currentLockedAxis = 0;
  double _x = 0.0, _previousX = 0.0, _firstX = 0.0;
  double _y = 0.0, _previousY = 0.0, _firstY = 0.0;
  IVAnalogGestureType _type = IVAnalogGestureTypeNone;
  int _ignoredYCount = 0;
};
