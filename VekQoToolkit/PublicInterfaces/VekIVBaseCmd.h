#pragma once
// Base of the commands that react to the immersive devices: manipulators,
// behaviours, components, navigation commands, pointers. A subclass gets,
// without code of its own, gesture recognizers of known kinds bound to a hand,
// a button and its callbacks, a rep displayer named after the command, an
// interactive-context controller, trigger messages beside the hands, and
// access to the session's UI controller and physics world.
//
// Each gesture family has a virtual factory (a subclass may change the hand,
// the button or the class), a lazy getter that makes the recognizer through
// the factory and registers it with the router, a wiring function that
// connects the recognizer's state notifications to virtual callbacks (empty
// here), and a destroyer that hands the recognizer to the router, which
// destroys it on its next idle pass. The command never deletes one itself.
//
// No recognizer is made while the router does not exist (a session makes it
// when it links): a getter then answers null and makes nothing.
#include "VekCommand.h"
#include "VekHResult.h"
#include "VekNotification.h"
#include "VekQoBaseStateCmd.h"
#include "VekString.h"
#include "VekUnicodeString.h"

class VekIVAnalogDragGestureRecognizer;
class VekIVAnalogMoveOverGestureRecognizer;
class VekIVAnalogPadGestureRecognizer;
class VekIVButtonGestureRecognizer;
class VekIVGestureRecognizer;
class VekIVInteractiveContextController;
class VekIVMultiDirectionalGestureRecognizer;
class VekIVRepDisplayer;
class VekIVSpatialCutGestureRecognizer;
class VekIVSpatialDragGestureRecognizer;
class VekIVSpatialMoveOverGestureRecognizer;
class VekIVSpatialPanGestureRecognizer;
class VekIVSpatialPinchGestureRecognizer;
class VekIVSpatialRotateGestureRecognizer;
class VekIVTrackerUIController;
class VekIVUIController;
class VekQoPhysicsWorld;

class VekIVBaseCmd : public VekQoBaseStateCmd {
  VekDeclareClass;

  VekIVBaseCmd(const VekString& name, unsigned long long behaviour, VekCommandMode mode);
  // Named "VekIVBaseCmd", behaviour 0, mode 0.
  VekIVBaseCmd();
  // Releases the interactive-context controller and the rep displayer, then
  // runs every destroyer.
  ~VekIVBaseCmd() override;

  // Trigger labels beside the hands, with the texts of the two text hooks:
  // the UI controller's own hand UI is hidden while either hand is activated
  // and shown again otherwise. E_FAIL without session or UI controller.
  HRESULT DisplayTriggerMsg(unsigned char primaryActivated, unsigned char secondaryActivated, VekUnicodeString text);
  // Both labels removed and the hand UI shown again; E_FAIL as above.
  HRESULT HideTriggerMsg();

protected:
  // Factories and callbacks, family by family; every callback does nothing
  // here, and its data is the recognizer that sent the notification.
  virtual VekIVSpatialDragGestureRecognizer* CreateDragGestureRecognizer();
  virtual VekIVSpatialDragGestureRecognizer* CreateSecoundaryDragGestureRecognizer();
  virtual void DragPossibleCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void DragBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void DragChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void DragEndedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void SecDragPossibleCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void SecDragBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void SecDragChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void SecDragEndedCB(VekCommand* sender, VekNotification* notification, void* data);

  virtual VekIVSpatialMoveOverGestureRecognizer* CreateMoveGestureRecognizer();
  // Both move families' callback.
  virtual void MoveCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual VekIVSpatialMoveOverGestureRecognizer* CreateSecMoveGestureRecognizer();

  virtual VekIVAnalogPadGestureRecognizer* CreateAnalogGestureRecognizer();
  virtual VekIVAnalogPadGestureRecognizer* CreateSecondaryAnalogGestureRecognizer();
  virtual void AnalogBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void AnalogChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void AnalogEndedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void SecAnalogBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void SecAnalogChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void SecAnalogEndedCB(VekCommand* sender, VekNotification* notification, void* data);

  virtual VekIVAnalogDragGestureRecognizer* CreateAnalogDragGestureRecognizer();
  virtual VekIVAnalogDragGestureRecognizer* CreateSecondaryAnalogDragGestureRecognizer();
  virtual void AnalogDragBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void AnalogDragChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void AnalogDragEndedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void SecAnalogDragBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void SecAnalogDragChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void SecAnalogDragEndedCB(VekCommand* sender, VekNotification* notification, void* data);

  virtual VekIVAnalogMoveOverGestureRecognizer* CreateAnalogMoveOverGestureRecognizer();
  virtual VekIVAnalogMoveOverGestureRecognizer* CreateSecondaryAnalogMoveOverGestureRecognizer();
  virtual void AnalogMoveOverBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void AnalogMoveOverChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void AnalogMoveOverEndedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void SecAnalogMoveOverBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void SecAnalogMoveOverChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void SecAnalogMoveOverEndedCB(VekCommand* sender, VekNotification* notification, void* data);

  virtual VekIVButtonGestureRecognizer* CreateButtonGestureRecognizer();
  virtual void ButtonOnPress(VekCommand* sender, VekNotification* notification, void* data);
  virtual VekIVButtonGestureRecognizer* CreateButton2GestureRecognizer();
  virtual void Button2Recognized(VekCommand* sender, VekNotification* notification, void* data);

  virtual VekIVSpatialPinchGestureRecognizer* CreatetPinchGestureRecognizer();
  virtual void PinchPossibleCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void PinchBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void PinchChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void PinchEndedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void PinchCanceledCB(VekCommand* sender, VekNotification* notification, void* data);

  virtual VekIVSpatialRotateGestureRecognizer* CreatetRotateGestureRecognizer();
  virtual void RotateBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void RotateChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void RotateEndedCB(VekCommand* sender, VekNotification* notification, void* data);

  virtual VekIVSpatialPanGestureRecognizer* CreatePanGestureRecognizer();
  virtual void PanBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void PanChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void PanEndedCB(VekCommand* sender, VekNotification* notification, void* data);

  virtual VekIVSpatialCutGestureRecognizer* CreatetCutGestureRecognizer();
  virtual void CutBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void CutChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void CutEndedCB(VekCommand* sender, VekNotification* notification, void* data);

  virtual VekIVMultiDirectionalGestureRecognizer* CreateMultiDirectionalGestureRecognizer();
  virtual void MultiDirectionalBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void MultiDirectionalChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void MultiDirectionalEndedCB(VekCommand* sender, VekNotification* notification, void* data);

  // The label texts for a hand; an empty text shows nothing (the default).
  virtual VekUnicodeString TriggerActivatedText(unsigned int hand, VekUnicodeString text);
  virtual VekUnicodeString TriggerDeActivatedText(unsigned int hand, VekUnicodeString text);

  // Getters: the held recognizer, else (only while the router exists) a new
  // one from the factory, registered and activated. Null without router or
  // when the factory fails; the next call tries again.
  VekIVSpatialDragGestureRecognizer* GetDragGestureRecognizer();
  VekIVSpatialDragGestureRecognizer* GetSecoundaryDragGestureRecognizer();
  VekIVSpatialMoveOverGestureRecognizer* GetMoveGestureRecognizer();
  VekIVSpatialMoveOverGestureRecognizer* GetSecMoveGestureRecognizer();
  VekIVAnalogPadGestureRecognizer* GetAnalogGestureRecognizer();
  VekIVAnalogPadGestureRecognizer* GetSecondaryAnalogGestureRecognizer();
  VekIVAnalogDragGestureRecognizer* GetAnalogDragGestureRecognizer();
  VekIVAnalogDragGestureRecognizer* GetSecondaryAnalogDragGestureRecognizer();
  VekIVAnalogMoveOverGestureRecognizer* GetAnalogMoveOverGestureRecognizer();
  VekIVAnalogMoveOverGestureRecognizer* GetSecondaryAnalogMoveOverGestureRecognizer();
  VekIVButtonGestureRecognizer* GetButtonGestureRecognizer();
  VekIVButtonGestureRecognizer* GetButton2GestureRecognizer();
  VekIVSpatialPinchGestureRecognizer* GetPinchGestureRecognizer();
  VekIVSpatialRotateGestureRecognizer* GetRotateGestureRecognizer();
  VekIVSpatialPanGestureRecognizer* GetPanGestureRecognizer();
  VekIVSpatialCutGestureRecognizer* GetCutGestureRecognizer();
  VekIVMultiDirectionalGestureRecognizer* GetMultiDirectionalGestureRecognizer();

  // Wiring: the recognizer through its getter, then one callback per state
  // notification of the family. Nothing without a recognizer; wiring twice
  // adds the callbacks twice.
  void CreateDragGestureRecognizerCB();
  void CreateSecoundaryDragGestureRecognizerCB();
  void CreateMoveGestureRecognizerCB();
  void CreateSecMoveGestureRecognizerCB();
  void CreateAnalogGestureRecognizerCB();
  void CreateSecondaryAnalogGestureRecognizerCB();
  void CreateAnalogDragGestureRecognizerCB();
  void CreateSecondaryAnalogDragGestureRecognizerCB();
  void CreateAnalogMoveOverGestureRecognizerCB();
  void CreateSecondaryAnalogMoveOverGestureRecognizerCB();
  void CreateButtonGestureRecognizerCB();
  void CreateButton2GestureRecognizerCB();
  void CreatePinchGestureRecognizerCB();
  void CreateRotateGestureRecognizerCB();
  void CreatePanGestureRecognizerCB();
  void CreateCutGestureRecognizerCB();
  void CreateMultiDirectionalGestureRecognizerCB();

  // Destroyers: the family's callbacks removed, the recognizer handed to the
  // router (made when missing) for destruction on idle, the member cleared.
  // The drag and the three analog destroyers serve the secondary twin too,
  // primary first.
  void DestroyDragGestureRecognizer();
  void DestroyMoveGestureRecognizer();
  void DestroySecMoveGestureRecognizer();
  void DestroyAnalogGestureRecognizer();
  void DestroyAnalogDragGestureRecognizer();
  void DestroyAnalogMoveOverGestureRecognizer();
  void DestroyButtonGestureRecognizer();
  void DestroyButton2GestureRecognizer();
  void DestroyPinchGestureRecognizer();
  void DestroyRotateGestureRecognizer();
  void DestroyPanGestureRecognizer();
  void DestroyCutGestureRecognizer();
  void DestroyMultiDirectionalGestureRecognizer();

  // For a recognizer a subclass holds itself: handed to the router (made when
  // missing) for removal and destruction. S_OK always, also for null.
  HRESULT RemoveAndDestroyGestureReco(VekIVGestureRecognizer* recognizer);

  // Made on first call, named after the command, and kept.
  VekIVRepDisplayer* RepDisplayer();
  void DestroyRepDisplayer();
  // Made on first call and kept.
  VekIVInteractiveContextController* InteractiveContextController();
  void DestroyInteractiveContextController();

  // The session's UI controller and its tracker UI controller, nothing made;
  // null when a link is missing.
  VekIVUIController* IVUIController();
  VekIVTrackerUIController* GetTrackerUIController();
  // The scene controller's physics world (both made on first use), borrowed;
  // null without session controller.
  VekQoPhysicsWorld* PhysicsWorld() const;

private:
  VekIVInteractiveContextController* _pInteractiveContextController = nullptr;
  VekIVRepDisplayer* _pRepDisplayer = nullptr;
  VekIVSpatialDragGestureRecognizer* _pDragGestureRecognizer = nullptr;
  VekIVSpatialDragGestureRecognizer* _pSecoundaryDragGestureRecognizer = nullptr;
  VekIVSpatialMoveOverGestureRecognizer* _pMoveGestureRecognizer = nullptr;
  VekIVSpatialMoveOverGestureRecognizer* _pSecMoveGestureRecognizer = nullptr;
  VekIVAnalogPadGestureRecognizer* _pAnalogGestureRecognizer = nullptr;
  VekIVAnalogPadGestureRecognizer* _pSecondaryAnalogGestureRecognizer = nullptr;
  VekIVAnalogDragGestureRecognizer* _pAnalogDragGestureRecognizer = nullptr;
  VekIVAnalogDragGestureRecognizer* _pSecondaryAnalogDragGestureRecognizer = nullptr;
  VekIVAnalogMoveOverGestureRecognizer* _pAnalogMoveOverGestureRecognizer = nullptr;
  VekIVAnalogMoveOverGestureRecognizer* _pSecondaryAnalogMoveOverGestureRecognizer = nullptr;
  VekIVButtonGestureRecognizer* _pButtonGestureRecognizer = nullptr;
  VekIVButtonGestureRecognizer* _pButton2GestureRecognizer = nullptr;
  VekIVSpatialPinchGestureRecognizer* _pPinchGestureRecognizer = nullptr;
  VekIVSpatialRotateGestureRecognizer* _pRotateGestureRecognizer = nullptr;
  VekIVSpatialPanGestureRecognizer* _pPanGestureRecognizer = nullptr;
  VekIVSpatialCutGestureRecognizer* _pCutGestureRecognizer = nullptr;
  VekIVMultiDirectionalGestureRecognizer* _pMultiDirectionalGestureRecognizer = nullptr;
};

// Creation by name: a new default instance, null when allocation fails.
extern "C" VekBaseUnknown* fctCreateVekIVBaseCmd();
