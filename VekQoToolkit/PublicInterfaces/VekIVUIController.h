#pragma once
// Base of the per-session user-interface controller: a command that holds the
// application delegate, owns the tracker UI controller (the hand controllers'
// user interface), forwards the other commands' ray, lock-point and label
// requests to it, offers eight gesture recognizers made on demand whose
// notifications call overridable callbacks, and starts and stops commands by
// header id.
//
// Life: Start builds the tracker UI controller with options from the delegate;
// Stop tells the delegate, ends the recognizers, the tracker UI controller and
// the rep displayer; a stopped controller can be started again. The
// destructor stops once more, so the delegate hears QoApplicationWillStop a
// second time when Stop ran before.
#include "VekCommand.h"
#include "VekHResult.h"
#include "VekIQoUIControllerDelegate.h"
#include "VekMathPoint.h"
#include "VekString.h"
#include "VekUnicodeString.h"

class VekIVAnalogPadGestureRecognizer;
class VekIVButtonClickGestureRecognizer;
class VekIVButtonHoldGestureRecognizer;
class VekIVButtonPressGestureRecognizer;
class VekIVButtonReleaseGestureRecognizer;
class VekIVGestureRecognizer;
class VekIVRepDisplayer;
class VekIVTrackerUIController;

class VekIVUIController : public VekCommand {
  VekDeclareClass;
  VekIVUIController(VekCommand* father, const VekString& name);
  ~VekIVUIController() override;

  // Builds and starts the tracker UI controller when none is held, then tells
  // the delegate QoApplicationDidFinishLaunching. S_OK.
  virtual HRESULT Start();
  // Tells the delegate QoApplicationWillStop, ends the recognizers, the
  // tracker UI controller (stopped, delayed destruction) and the rep
  // displayer. S_OK: a clean stop is no failure.
  virtual HRESULT Stop();
  // The controller's own hand UI, hidden while a trigger message is shown; E_NOTIMPL here.
  virtual HRESULT HideUI();
  virtual HRESULT DisplayUI();

protected:
  // The recognizers' callbacks (sending recognizer, notification, null
  // data); nothing here. The two secondary hold callbacks are wired by no
  // recognizer of this class.
  virtual void OnGripPressCB(VekCommand* sender, VekNotification* notification, VekCommandClientData data);
  virtual void OnGripReleaseCB(VekCommand* sender, VekNotification* notification, VekCommandClientData data);
  virtual void OnGripClickCB(VekCommand* sender, VekNotification* notification, VekCommandClientData data);
  virtual void OnGripHoldCB(VekCommand* sender, VekNotification* notification, VekCommandClientData data);
  virtual void OnGripHoldEndedCB(VekCommand* sender, VekNotification* notification, VekCommandClientData data);
  virtual void OnSecGripHoldCB(VekCommand* sender, VekNotification* notification, VekCommandClientData data);
  virtual void OnSecGripHoldEndedCB(VekCommand* sender, VekNotification* notification, VekCommandClientData data);
  virtual void OnAnalogGestureCB(VekCommand* sender, VekNotification* notification, VekCommandClientData data);
  virtual void OnAnalogGestureEndedCB(VekCommand* sender, VekNotification* notification,
                                      VekCommandClientData data);
  virtual void OnAnalogClickGestureCB(VekCommand* sender, VekNotification* notification,
                                      VekCommandClientData data);
  virtual void OnSystemClickGestureCB(VekCommand* sender, VekNotification* notification,
                                      VekCommandClientData data);
  virtual void OnSecSystemClickGestureCB(VekCommand* sender, VekNotification* notification,
                                         VekCommandClientData data);

public:
  // A hand's controller ray: shown, hidden, bent to end at a point (locked)
  // and straight again, through the tracker UI controller (never created for
  // it): E_FAIL without one, else its status.
  virtual HRESULT DisplayControllerRay(unsigned int hand);
  virtual HRESULT HideControllerRay(unsigned int hand);
  virtual HRESULT LockPoint(unsigned int hand, VekMathPoint& point);
  virtual HRESULT UnlockPoint(unsigned int hand);
  // The grip label of a hand's controller, forwarded the same way.
  virtual HRESULT DisplayGripName(unsigned int hand, const VekUnicodeString& text, unsigned char highlighted);
  virtual HRESULT RemoveGripName(unsigned int hand);
  // The trigger label, forwarded the same way.
  HRESULT DisplayTriggerName(unsigned int hand, const VekUnicodeString& text, unsigned char activated);
  HRESULT RemoveTriggerName(unsigned int hand);

  // The held tracker UI controller. When none is held, create flag 1 makes
  // it as "TrackerUICOntroller" with the delegate's options, sets the stylus
  // default mapping from the delegate and starts it; any other flag answers
  // null. Null when it cannot be made.
  VekIVTrackerUIController* GetTrackerUIController(const unsigned char& create);
  // Stopped, delayed destruction, forgotten; nothing when none is held.
  void DestroyTrackerUIController();

  // Analog-feedback placeholders: change nothing, E_FAIL.
  HRESULT DisplayAnalogFeedback(unsigned int hand);
  HRESULT HideAnalogFeedback(unsigned int hand);

  // Holds the delegate (counted). S_OK.
  HRESULT SetDelegate(VekIQoUIControllerDelegate_var& delegate);
  // The held delegate; a null handle when none.
  VekIQoUIControllerDelegate_var Delegate();
  // The delegate's answers, its status ignored: empty, or false, without one.
  VekUnicodeString DefaultSkillset();
  unsigned char ShouldDisplayCustomControllerModel();
  unsigned char ShouldDisplaySkillsetChooserOnMenuButton();
  unsigned char ShouldUseMinimalNavigation();

  // The session controller's selection (never created for it): E_FAIL
  // without one, else its status.
  HRESULT ActivateSelection();
  HRESULT DesactivateSelection();

  // Starts the command of header `id` when its command state is 0: S_OK when
  // a command was started, else E_FAIL (also for an unknown id).
  HRESULT StartCmdFromHeaderId(const VekString& id);
  // E_FAIL for an unknown id; else the header's command is stopped: S_OK.
  HRESULT StopCmdFromHeaderId(const VekString& id);

  // Made with the default constructor on first call and kept (one reference).
  VekIVRepDisplayer* RepDisplayer();
  void DestroyRepDisplayer();

  // Made on first call with this controller as father, the class's default
  // name and the button or hand ids current at that moment (kept after any
  // mapping change), registered and activated at the router when it exists
  // (none is made for it), and wired to their callbacks; a second call does
  // nothing more. The four grip members answer nothing, the others the held
  // recognizer (null when it cannot be made).
  void AddGripPressGestureRecognizer();
  void AddGripReleaseGestureRecognizer();
  void AddGripClickGestureRecognizer();
  void AddGripHoldGestureRecognizer();
  VekIVAnalogPadGestureRecognizer* AddAnalogPadGestureRecognizer();
  VekIVButtonClickGestureRecognizer* AddAnalogClickGestureRecognizer();
  VekIVButtonClickGestureRecognizer* AddSystemClickGestureRecognizer();
  VekIVButtonClickGestureRecognizer* AddSecSystemClickGestureRecognizer();
  // Unwired and handed to the router (made when missing) for removal and
  // destruction at its next idle pass; nothing when none is held. The grip
  // click and hold members end their secondary partner too.
  void DestroyGripPressGestureRecognizer();
  void DestroyGripReleaseGestureRecognizer();
  void DestroyGripClickGestureRecognizer();
  void DestroyGripHoldGestureRecognizer();
  void DestroyAnalogPadGestureRecognizer();
  void DestroyAnalogClickGestureRecognizer();
  void DestroySystemClickGestureRecognizer();
  void DestroySecSystemClickGestureRecognizer();
  // Queues `recognizer` at the router (made when missing) for removal and
  // destruction. S_OK, also for null.
  HRESULT RemoveAndDestroyGestureReco(VekIVGestureRecognizer* recognizer);

private:
  // Plain pointers: the recognizers are children in the command tree and end
  // through the router.
  VekIVButtonPressGestureRecognizer* _pGripPressGestureRecognizer = nullptr;
  VekIVButtonReleaseGestureRecognizer* _pGripReleaseGestureRecognizer = nullptr;
  VekIVButtonClickGestureRecognizer* _pGripClickGestureRecognizer = nullptr;
  // Made by no member of this class; ended with its primary partner.
  VekIVButtonClickGestureRecognizer* _pSecGripClickGestureRecognizer = nullptr;
  VekIVButtonHoldGestureRecognizer* _pGripHoldGestureRecognizer = nullptr;
  VekIVButtonHoldGestureRecognizer* _pSecGripHoldGestureRecognizer = nullptr;
  VekIVAnalogPadGestureRecognizer* _pAnalogPadGestureRecognizer = nullptr;
  VekIVButtonClickGestureRecognizer* _pAnalogClickGestureRecognizer = nullptr;
  VekIVButtonClickGestureRecognizer* _pSystemClickGestureRecognizer = nullptr;
  VekIVButtonClickGestureRecognizer* _pSecSystemClickGestureRecognizer = nullptr;
  VekIVRepDisplayer* _pRepDisplayer = nullptr;
  VekIVTrackerUIController* _pTrackerUIController = nullptr;

protected:
  VekIQoUIControllerDelegate_var _delegate;

private:
  // Ends the eight recognizers (each null-safe).
  void DestroyGestureRecognizers();
};
