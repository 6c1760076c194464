#pragma once
// The hand-held part of the immersive user interface: one hand controller
// each for the right hand, the left hand and the stylus, of the class that
// the connected headset system asks for, made on first use. It is the one
// entry through which the UI controller, the skill sets and the navigation
// commands put buttons, analog-pad buttons, labels, icons and rays on the
// hands; the icons and the skill-set name are drawn here, in its own rep
// displayer. The UI controller makes it as "TrackerUICOntroller" with the
// options "displayCustomControllerModel" and "shouldSupportWMR" (the option
// "shouldSupportStylus" rides along unread) and names fixed at creation.
#include "VekCommand.h"
#include "VekHResult.h"
#include "VekMathPoint.h"
#include "VekQoAnalogHeaderButton.h"
#include "VekQoCrossManipulatorLayout.h"
#include "VekQoDictionary.h"
#include "VekString.h"
#include "VekUnicodeString.h"

class Vek3DBagRep;
class VekIVRepDisplayer;
class VekMathTransformation;
class VekQoController;
class VekQoControllerButton;
class VekQoUIControl;

class VekIVTrackerUIController : public VekCommand {
  VekDeclareClass;
  // How a rep is put on a button: taking the button's transformation, or a
  // quarter turn about X moved to the button's origin.
  enum VekIVTrackerRepOrientation : unsigned int { ButtonTransformation = 0, TurnedToButtonOrigin = 1 };

  VekIVTrackerUIController(VekCommand* father, const VekString& name, VekQoDictionary& options);
  // Stops once more.
  ~VekIVTrackerUIController() override;

  // The controller of hand 1, 2 or 5, made on first need; null for any other.
  VekQoController* GetController(const unsigned int& hand);

  // Forwarded to the hand's controller (E_FAIL, or null, without one).
  VekQoUIControl* AddAnalogButton(unsigned int hand, const VekUnicodeString& name, const VekUnicodeString& title,
                                  const VekString& normalIcon, const VekString& selectedIcon);
  VekQoUIControl* AddAnalogButton(unsigned int hand, const QoPosition& position, const VekUnicodeString& name,
                                  const VekUnicodeString& title, const VekString& normalIcon,
                                  const VekString& selectedIcon);
  VekQoUIControl* AddAnalogHeaderButton(unsigned int hand, const VekUnicodeString& headerId);
  VekQoUIControl* AddAnalogHeaderButton(unsigned int hand, const QoPosition& position,
                                        const VekUnicodeString& headerId,
                                        VekQoAnalogHeaderButton::QoButtonBehavior behaviour);
  HRESULT RemoveAnalogButton(unsigned int hand, const VekUnicodeString& name);
  // To the controller of the button's hand.
  VekQoControllerButton* AddButton(unsigned int button, const VekString& normalIcon, const VekString& selectedIcon);
  VekQoControllerButton* AddCheckButton(unsigned int button, const VekString& normalIcon,
                                        const VekString& selectedIcon);
  VekQoControllerButton* AddHeaderButton(unsigned int button, const VekUnicodeString& headerId);
  HRESULT RemoveButton(unsigned int button);
  HRESULT DisplayTriggerName(unsigned int hand, const VekUnicodeString& text, unsigned char highlighted);
  HRESULT DisplayGripName(unsigned int hand, const VekUnicodeString& text, unsigned char highlighted);
  HRESULT DisplayMenuName(unsigned int hand, const VekUnicodeString& text);
  HRESULT RemoveTriggerName(unsigned int hand);
  HRESULT RemoveGripName(unsigned int hand);
  HRESULT RemoveMenuName(unsigned int hand);
  HRESULT DisplayControllerRay(unsigned int hand);
  HRESULT HideControllerRay(unsigned int hand);
  HRESULT ImpactPoint(unsigned int hand, VekMathPoint& point);
  HRESULT LockPoint(unsigned int hand, VekMathPoint& point);
  HRESULT UnlockPoint(unsigned int hand);
  HRESULT RemoveImpactPoint(unsigned int hand);

  // Icons on the hand's analog pad and menu button: a second call changes the
  // picture of the one shown.
  HRESULT DisplayAnalogIcon(unsigned int hand, const VekString& imagePath);
  HRESULT DisplayMenuIcon(unsigned int hand, const VekString& imagePath);
  HRESULT RemoveMenuIcon(unsigned int hand);
  // The skill set's name above the primary hand ("infoTextRep"; its text
  // ignores alpha), and both hand controllers tinted with the colour.
  HRESULT DisplaySkillSetName(const VekUnicodeString& text, const VekUnicodeString& secondText, const int& red,
                              const int& green, const int& blue, const int& alpha);
  HRESULT RemoveSkillSetName();

  // The primary and secondary hands' controllers made and started. S_OK.
  HRESULT Start();
  // Every controller stopped and destroyed, the reps gone. S_OK.
  HRESULT Stop();

protected:
  // Attached under the button's key + name, anchored to the button's hand. A
  // refused rep stays the caller's, and a call that fails leaves the rep
  // held under the key.
  HRESULT AddButtonRep(unsigned int button, Vek3DBagRep* rep, const VekString& name,
                       VekIVTrackerRepOrientation orientation);
  HRESULT AddAnalogRep(unsigned int hand, Vek3DBagRep* rep, const VekString& name,
                       VekIVTrackerRepOrientation orientation);
  HRESULT AddGripRep(unsigned int hand, Vek3DBagRep* rep, const VekString& name,
                     VekIVTrackerRepOrientation orientation);
  HRESULT AddMenuRep(unsigned int hand, Vek3DBagRep* rep, const VekString& name,
                     VekIVTrackerRepOrientation orientation);
  HRESULT AddSystemRep(unsigned int hand, Vek3DBagRep* rep, const VekString& name,
                       VekIVTrackerRepOrientation orientation);
  HRESULT AddTriggerRep(unsigned int hand, Vek3DBagRep* rep, const VekString& name,
                        VekIVTrackerRepOrientation orientation);
  Vek3DBagRep* ButtonRep(unsigned int button, const VekString& name);
  Vek3DBagRep* AnalogRep(unsigned int hand, const VekString& name);
  Vek3DBagRep* GripRep(unsigned int hand, const VekString& name);
  Vek3DBagRep* MenuRep(unsigned int hand, const VekString& name);
  Vek3DBagRep* SystemRep(unsigned int hand, const VekString& name);
  Vek3DBagRep* TriggerRep(unsigned int hand, const VekString& name);
  HRESULT RemoveButtonRep(unsigned int button, const VekString& name);
  HRESULT RemoveAnalogRep(unsigned int hand, const VekString& name);
  HRESULT RemoveGripRep(unsigned int hand, const VekString& name);
  HRESULT RemoveMenuRep(unsigned int hand, const VekString& name);
  HRESULT RemoveSystemRep(unsigned int hand, const VekString& name);
  HRESULT RemoveTriggerRep(unsigned int hand, const VekString& name);

  // Made on first need.
  VekIVRepDisplayer* RepDisplayer();

private:
  // The member that holds the controller of hand 1, 2 or 5; null for any other hand.
  VekQoController** Slot(unsigned int hand);
  // The icon under the button's key + "Icon": an image rep shown there gets
  // the new picture, else one of the size `info` gives is made and attached.
  HRESULT DisplayIcon(unsigned int hand, unsigned int button, const VekString& imagePath,
                      HRESULT (*info)(unsigned int, VekMathTransformation&, float&, float&),
                      const VekMathTransformation& offset);

  VekQoDictionary _options;
  VekIVRepDisplayer* _pRepDisplayer = nullptr;
  VekQoController* _pRightHandController = nullptr;
  VekQoController* _pLeftHandController = nullptr;
  VekQoController* _pStylusController = nullptr;
};
