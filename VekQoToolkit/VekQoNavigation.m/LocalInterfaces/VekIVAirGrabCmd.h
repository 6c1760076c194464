#pragma once
// Air grab: holding one grip drags the world with that hand; holding both
// turns it about the vertical, moves it and, with the switch QO_AIRGRAB_SCALING
// set, scales it with the two hands. While idle both grips carry a hint; a
// dragging hand shows a ring and the other hand a hint; a two-hand grab shows
// both rings and a band between the grips. The father hears when the user
// starts and stops grabbing; the UI controller's hand UI is hidden meanwhile.
// Created started. Not exported: made by its creation function, registered by
// class name.
#include "VekIVBaseCmd.h"
#include "VekMathPoint.h"

class UserStartsAirGrabNotification;
class UserStopsAirGrabNotification;
class VekQoRepManipulator;

class VekIVAirGrabCmd : public VekIVBaseCmd {
  VekDeclareClass;
  // Wires both hands' grip drags and the two-grip pinch, then starts.
  VekIVAirGrabCmd();
  // Releases the rings, stops, destroys the recognizers and the notifications.
  ~VekIVAirGrabCmd() override;

  // S_FALSE when already started.
  HRESULT Start();
  // S_FALSE when not started. Grip labels removed, recognizers silenced; a
  // running grab ends (hand UI back, stop notification). Rings and band stay.
  HRESULT Stop();
  HRESULT DisplayAndUpdateUI();
  // Removes both grip labels.
  HRESULT HideUI();
  unsigned char Activity() const { return _activity; }
  unsigned char IsUserInteracting() const { return _userInteracting; }
  // Made on first call, kept and sent each time.
  UserStartsAirGrabNotification* GetUserStartsAirGrabNotification();
  UserStopsAirGrabNotification* GetUserStopsAirGrabNotification();

  VekString GetResourceFilename(int index) const override;

protected:
  VekIVSpatialDragGestureRecognizer* CreateDragGestureRecognizer() override;
  VekIVSpatialDragGestureRecognizer* CreateSecoundaryDragGestureRecognizer() override;
  VekIVSpatialPinchGestureRecognizer* CreatetPinchGestureRecognizer() override;

  // Both hands' drags run the same four callbacks.
  void DragPossibleCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void DragBeganCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void DragChangedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void DragEndedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void SecDragPossibleCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void SecDragBeganCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void SecDragChangedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void SecDragEndedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void PinchBeganCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void PinchChangedCB(VekCommand* sender, VekNotification* notification, void* data) override;
  void PinchEndedCB(VekCommand* sender, VekNotification* notification, void* data) override;

  virtual void AirDragPossibleCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void AirDragBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void AirDragChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void AirDragEndedCB(VekCommand* sender, VekNotification* notification, void* data);

  // On: hand UI hidden and the start notification sent, once; off: the
  // reverse, once. The second flag has no effect.
  void SetIsUserInteracting(const unsigned char& on, const unsigned char& unused);

private:
  friend struct VekIVAirGrabCmdTestPeer;
  VekQoRepManipulator* Ring(unsigned int hand);
  void ShowRing(unsigned int hand);
  void HideRing(unsigned int hand);
  void DestroyRings();
  HRESULT DisplayTextOnGrip(unsigned int hand, const VekString& textKey, const unsigned char& highlighted);
  HRESULT RemoveTextOnGrip(unsigned int hand);
  void CreateElastic();
  void RemoveElastic();
  HRESULT CreatePoint(const VekUnicodeString& name, const VekMathPoint& point, int r, int g, int b);

  int _interactingHand = -1;
  unsigned char _pinching = 0;
  unsigned char _oneHandDrag = 0;
  unsigned char _dragPossible = 0;
  unsigned char _activity = 0;
  unsigned char _userInteracting = 0;
  UserStartsAirGrabNotification* _starts = nullptr;
  UserStopsAirGrabNotification* _stops = nullptr;
  VekQoRepManipulator* _primaryRing = nullptr;
  VekQoRepManipulator* _secondaryRing = nullptr;
};

extern "C" VekBaseUnknown* fctCreateVekIVAirGrabCmd();
