#pragma once
// Base of the recognizers of the gesture made with both hands' triggers:
// pressing the first trigger, pressing the second, moving with both held,
// releasing one of two and releasing the only one held are steps, each a
// protected hook that does nothing here. The step depends only on how many
// triggers were held before the event. The current, previous and initial
// world pose of each hand are kept for the derived recognizers and their
// fathers; every pose taken is also appended to that hand's list.
#include "VekIVGestureRecognizer.h"
#include "VekListValVekMathTransformation.h"
#include "VekMathTransformation.h"

class VekIVTwoHandedGestureRecognizer : public VekIVGestureRecognizer {
  VekDeclareClass;

  // Hand 1 and its trigger are the primary hand's, hand 2 and its trigger the
  // secondary hand's, as they are at construction.
  VekIVTwoHandedGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVTwoHandedGestureRecognizer() override;

  VekIVGestureRecognizerState OnButtonEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) override;
  // While Began or Changed: both hands' poses are read again; Changed when
  // hand 2's pose could be read.
  VekIVGestureRecognizerState OnTrackerEvent(unsigned int trackerId, void* data) override;

  unsigned int Hand1AtomicID() const { return _hand1AtomicId; }
  unsigned int Button1AtomicID() const { return _button1AtomicId; }
  unsigned int Hand2AtomicID() const { return _hand2AtomicId; }
  unsigned int Button2AtomicID() const { return _button2AtomicId; }
  void SetHand1AtomicID(unsigned int id) { _hand1AtomicId = id; }
  void SetButton1AtomicID(unsigned int id) { _button1AtomicId = id; }
  void SetHand2AtomicID(unsigned int id) { _hand2AtomicId = id; }
  void SetButton2AtomicID(unsigned int id) { _button2AtomicId = id; }

  VekMathTransformation GetTracker1Transf() const { return _tracker1; }
  VekMathTransformation GetTracker2Transf() const { return _tracker2; }
  VekMathTransformation GetPreviousTracker1Transf() const { return _previousTracker1; }
  VekMathTransformation GetPreviousTracker2Transf() const { return _previousTracker2; }
  VekMathTransformation GetInitialTracker1Transf() const { return _initialTracker1; }
  VekMathTransformation GetInitialTracker2Transf() const { return _initialTracker2; }
  const VekListValVekMathTransformation& Hand1Locations() const { return _hand1Locations; }
  const VekListValVekMathTransformation& Hand2Locations() const { return _hand2Locations; }

  // Distances between the two hands' current, previous and initial poses.
  float GetLengthBetweenTracker() const;
  float GetPreviousLengthBetweenTracker() const;
  float GetInitialLengthBetweenTracker() const;
  // Whether that hand's trigger is held; 0 for any other hand.
  unsigned char IsHandActivated(unsigned int hand) const;

protected:
  virtual void OnTwoHandedGestureUnknown();
  virtual void OnTwoHandedGesturePossible();
  virtual void OnTwoHandedGestureBegan();
  virtual void OnTwoHandedGestureChanged();
  virtual void OnTwoHandedGestureEnded();
  virtual void OnTwoHandedGestureCanceled();
  // Both lists emptied, both trigger states 0, all six poses the identity.
  virtual void ResetGestureData();
  // 15; the lists are not bounded by it.
  virtual int MaxLocationsItemsInList();

  HRESULT RegisterHand1Location(VekMathTransformation& pose);
  HRESULT RegisterHand2Location(VekMathTransformation& pose);
  void ResetHand1LocationList() { _hand1Locations.RemoveAll(); }
  void ResetHand2LocationList() { _hand2Locations.RemoveAll(); }

private:
  // Reads the hand's world pose into current, previous and initial.
  void RestartHand(unsigned int hand, VekMathTransformation& current, VekMathTransformation& previous,
                   VekMathTransformation& initial, VekListValVekMathTransformation& locations);
  // Reads the hand's world pose as its new current one; false when unreadable.
  bool AdvanceHand(unsigned int hand, VekMathTransformation& current, VekMathTransformation& previous,
                   VekListValVekMathTransformation& locations);

  unsigned int _hand1AtomicId = 0xFFFFFFFFu;
  unsigned int _button1AtomicId = 0xFFFFFFFFu;
  unsigned int _hand2AtomicId = 0xFFFFFFFFu;
  unsigned int _button2AtomicId = 0xFFFFFFFFu;
  unsigned int _button1State = 0;
  unsigned int _button2State = 0;
  VekMathTransformation _tracker1;
  VekMathTransformation _tracker2;
  VekMathTransformation _previousTracker1;
  VekMathTransformation _previousTracker2;
  VekMathTransformation _initialTracker1;
  VekMathTransformation _initialTracker2;
  VekListValVekMathTransformation _hand1Locations;
  VekListValVekMathTransformation _hand2Locations;
};
