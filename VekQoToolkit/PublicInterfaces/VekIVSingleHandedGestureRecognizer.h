#pragma once
// Base of the recognizers that follow one tracked hand and, optionally, one of
// its buttons. The hand's pose updates become move-over steps, or drag-changed
// steps while the button is held; the button's press and release become
// drag-began and drag-ended steps. Every step is a protected hook that does
// nothing here. Derived recognizers record the hand's samples (a short
// history: began, previous and current) with RegisterCurrGestureData.
#include "VekIVGestureDataSet.h"
#include "VekIVGestureRecognizer.h"
#include "VekMathTransformation.h"

class VekIVSingleHandedGestureRecognizer : public VekIVGestureRecognizer {
  VekDeclareClass;

  explicit VekIVSingleHandedGestureRecognizer(VekCommand* father);
  VekIVSingleHandedGestureRecognizer(VekCommand* father, const VekString& name);
  ~VekIVSingleHandedGestureRecognizer() override;

  VekIVGestureRecognizerState OnAnalogEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) override;
  // Edge step for the trigger, with its state read from the device.
  VekIVGestureRecognizerState OnButtonEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) override;
  // For the hand: polls the trigger (ids below 23 only), then drag-changed
  // while dragging, else move-over.
  VekIVGestureRecognizerState OnTrackerEvent(unsigned int trackerId, void* data) override;

  unsigned int HandAtomicID() const { return _handAtomicId; }
  void SetHandAtomicID(unsigned int id) { _handAtomicId = id; }
  unsigned int TriggerAtomicID() const { return _triggerAtomicId; }
  // Also starts listening to that button.
  void SetTriggerAtomicID(unsigned int id) {
    _triggerAtomicId = id;
    _listenToButton = 1;
  }

  VekIVGestureDataSet& GestureDataSet() { return _gestureData; }
  // Current, previous and began pose of the samples; identity when missing.
  VekMathTransformation GestureLocation() const { return _gestureData.Position(); }
  VekMathTransformation PreviousGestureLocation() const { return _gestureData.PreviousPosition(); }
  VekMathTransformation GestureBeganLocation() const { return _gestureData.BeganPosition(); }

protected:
  unsigned char Debug() override;
  // Empties the samples; the button bookkeeping stays. S_OK.
  HRESULT ActivateInternal() override;
  HRESULT DesactivateInternal() override;

  virtual void OnMoveOver();
  virtual void OnDragBegan();
  virtual void OnDragChanged();
  virtual void OnDragEnded();
  // Button state and dragging back to 0, samples emptied.
  virtual void ResetGestureData();
  virtual int DefaultMaxLocationsItemsInList();

  // Time between the last two samples; 0 with fewer than two, so that no
  // speed is made up from a single sample.
  long long getDt() const;
  // Adds the hand's present world pose, stamped now, when it can be read. S_OK.
  HRESULT RegisterCurrGestureData();
  HRESULT RegisterHandLocation(VekMathTransformation& pose, long long& time);
  void ResetHandLocationList() { _gestureData.RemoveAll(); }

private:
  void OnButtonStateChangedInternal(unsigned int state);
  // Reads the trigger and runs the edge step when the read succeeds.
  void PollTrigger();
  void OnMoveOverInternal() { OnMoveOver(); }
  void OnDragBeganInternal() {
    _dragging = 1;
    OnDragBegan();
  }
  void OnDragChangedInternal() { OnDragChanged(); }
  void OnDragEndedInternal() {
    OnDragEnded();
    _dragging = 0;
  }

  unsigned int _handAtomicId = 0xFFFFFFFFu;
  unsigned int _triggerAtomicId = 0xFFFFFFFFu;
  unsigned char _listenToButton = 0;
  unsigned int _lastButtonState = 0;
  unsigned char _dragging = 0;
  VekIVGestureDataSet _gestureData;
};
