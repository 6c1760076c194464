#pragma once
// The hand-held controller of one hand (right 1, left 2, stylus 5) as the
// tracker UI shows it: a view manipulator that follows the hand's tracker and
// may hold the device's own model ("ControllerRep"), labels at the trigger,
// grip and menu buttons, a toolbar of physical-button buttons, one analog
// toolbar (radial or cross), the controller ray, and a dot that follows the
// thumb on the pad. Only the tracker UI controller makes, starts, stops and
// destroys these; every other caller goes through it.
//
// Switching the analog toolbar's kind (a positioned add after a plain one, or
// the other way round) releases the old toolbar with all its buttons.
#include "VekCommand.h"
#include "VekHResult.h"
#include "VekMathPoint.h"
#include "VekMathTransformation.h"
#include "VekQoAnalogHeaderButton.h"
#include "VekQoCrossManipulatorLayout.h"
#include "VekString.h"
#include "VekUnicodeString.h"

class VekIVAnalogPadGestureRecognizer;
class VekIVRayController;
class VekIVRepDisplayer;
class VekNotification;
class VekQoAbstractAnalogToolbar;
class VekQoControllerButton;
class VekQoControllerRep;
class VekQoControllerToolbar;
class VekQoCrossAnalogToolbar;
class VekQoRadialAnalogToolbar;
class VekQoRepManipulator;
class VekQoUIControl;

class VekQoController : public VekCommand {
  VekDeclareClass;
  friend class VekQoControllerTestPeer;  // unit tests reach the owned parts
  // No father; nothing is built before Start.
  VekQoController(const VekString& name, const unsigned int& hand, unsigned char showCustomModel);
  // Stops.
  ~VekQoController() override;

  unsigned int HandID() const { return _hand; }

  // View manipulator, own model when asked for, pad recognizer. S_OK.
  HRESULT Start();
  // Default model back when the own one was shown, everything released, the
  // pad recognizer handed to the router, the ray to delayed destruction. S_OK;
  // the controller can be started again.
  HRESULT Stop();

  // Labels at the buttons of this hand.
  virtual HRESULT DisplayTriggerName(const VekUnicodeString& text, unsigned char highlighted);
  virtual HRESULT DisplayGripName(const VekUnicodeString& text, unsigned char highlighted);
  virtual HRESULT DisplayMenuName(const VekUnicodeString& text);
  virtual HRESULT RemoveMenuName();
  virtual HRESULT RemoveTriggerName();
  virtual HRESULT RemoveGripName();

  // Buttons on the radial analog toolbar (plain forms) or at a place of the
  // cross one: the new button, or null.
  VekQoUIControl* AddAnalogButton(const VekUnicodeString& name, const VekUnicodeString& title,
                                  const VekString& normalIcon, const VekString& selectedIcon);
  VekQoUIControl* AddAnalogButton(const QoPosition& position, const VekUnicodeString& name,
                                  const VekUnicodeString& title, const VekString& normalIcon,
                                  const VekString& selectedIcon);
  VekQoUIControl* AddAnalogHeaderButton(const VekUnicodeString& headerId);
  VekQoUIControl* AddAnalogHeaderButton(const QoPosition& position, const VekUnicodeString& headerId,
                                        VekQoAnalogHeaderButton::QoButtonBehavior behaviour);
  // E_FAIL without analog toolbar.
  HRESULT RemoveAnalogButton(const VekUnicodeString& name);
  // The analog toolbar, when one was made (the controller keeps it); for
  // what looks at the hands, such as the session simulator's trace.
  VekQoAbstractAnalogToolbar* AnalogToolbar() const { return _pAnalogToolbar; }

  // Buttons bound to a physical button of this controller: the button, or null.
  VekQoControllerButton* AddButton(unsigned int button, const VekString& normalIcon, const VekString& selectedIcon);
  VekQoControllerButton* AddCheckButton(unsigned int button, const VekString& normalIcon,
                                        const VekString& selectedIcon);
  VekQoControllerButton* AddHeaderButton(unsigned int button, const VekUnicodeString& headerId);
  // E_FAIL without buttons toolbar.
  HRESULT RemoveButton(unsigned int button);

  // The ray of this hand (made when missing; E_FAIL when it cannot be).
  HRESULT DisplayControllerRay();
  HRESULT HideControllerRay();
  HRESULT UnlockRayPoint();
  HRESULT RemoveRayImpactPoint();
  HRESULT RayImpactPoint(VekMathPoint& point);
  HRESULT LockRayPoint(VekMathPoint& point);

  // Ends the pad dot of that hand until the next Start.
  HRESULT HideAnalogFeedback(unsigned int hand);
  // The own model's tint; E_FAIL without view manipulator or own model.
  HRESULT SetControllerTintColor(int color[4]);

protected:
  // Null: no own model.
  virtual VekQoControllerRep* CreateCustomControllerRep();

  HRESULT DisplayButtonLabel(const unsigned int& button, const VekUnicodeString& text,
                             const unsigned char& highlighted, const VekMathTransformation& offset,
                             const QoPosition& horizontalTextPosition);
  HRESULT HideButtonLabel(const unsigned int& button);
  VekQoRepManipulator* GetControllerViewManipulator(const unsigned char& create);

private:
  virtual HRESULT DisplayCustomControllerModel();
  virtual HRESULT DisplayTrackerToolbar();
  virtual HRESULT HideTrackerToolbar();
  virtual void OnAnalogGestureCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void OnAnalogGestureEndedCB(VekCommand* sender, VekNotification* notification, void* data);

  HRESULT AddButton(VekQoControllerButton*& button);
  // The owned parts, made on first need (null when they cannot be).
  VekIVRayController* RayController();
  VekQoControllerToolbar* ButtonsToolbar();
  VekIVRepDisplayer* RepDisplayer();
  // The analog toolbar of kind T; one of the other kind goes first.
  template <class T>
  T* AnalogToolbar(const char* prefix);
  // The button of class C under the button's key, made or kept; null without toolbar.
  template <class C, class Make>
  C* PhysicalButton(unsigned int button, Make make);
  // The own model off and the platform's default models back: S_OK when both went.
  HRESULT DisplayDefaultControllerModel();
  // Callbacks off, handed to the router for destruction, member cleared; nothing when cleared.
  void DestroyAnalogPadRecognizer();
  void DestroyButtonsToolbar();
  void DestroyAnalogToolbar();
  void DestroyControllerViewManipulator();
  void DestroyRepDisplayer();
  void DestroyRayControllers();

  VekIVRepDisplayer* _pRepDisplayer = nullptr;
  unsigned int _hand;
  VekIVRayController* _pRayController = nullptr;
  VekQoRepManipulator* _pViewManipulator = nullptr;
  unsigned char _showCustomModel;
  VekQoAbstractAnalogToolbar* _pAnalogToolbar = nullptr;
  VekQoControllerToolbar* _pButtonsToolbar = nullptr;
  VekIVAnalogPadGestureRecognizer* _pAnalogPadRecognizer = nullptr;
};
