/*
 * Runs the immersive UI of an application and answers to a delegate that supplies its settings.
 * Start makes the tracker UI controller from those settings and then tells the delegate; Stop
 * tells the delegate first and then takes down recognizers, tracker UI controller and displayer.
 * The Add methods make gesture recognizers whose notifications arrive at the On...CB methods. Ray
 * and label requests are passed to the tracker UI controller if it exists. The delegate should be
 * set before Start, since some settings are read only when that controller is made.
 */
#include "VekIVUIController.h"

#include <new>

#include "VekCommandHeader.h"
#include "VekIVAnalogPadGestureRecognizer.h"
#include "VekIVBaseCmdFamilies.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVButtonHoldGestureRecognizer.h"
#include "VekIVButtonPressGestureRecognizer.h"
#include "VekIVButtonReleaseGestureRecognizer.h"
#include "VekIVRepDisplayer.h"
#include "VekIVTrackerUIController.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionController.h"
#include "VekQoClassMacros.h"
#include "VekQoDictionary.h"

VekQoImplementClass(VekIVUIController, 1, VekCommand, "VekNull")

using namespace VekIVBaseCmdFamilies;

namespace {
// The order counts, because WireStates pairs the first state with the first callback and so on.
// The Destroy methods must name the same list that the recognizer was wired with.
inline constexpr StateNotification kRecognizedEnded[] = {&VekIVGestureRecognizer::GetGestureRecognizedNotification,
                                                         &VekIVGestureRecognizer::GetGestureEndedNotification};
// For the pad, where the callback follows each change of the gesture instead of a single
// recognition.
inline constexpr StateNotification kChangedEnded[] = {&VekIVGestureRecognizer::GetGestureChangedNotification,
                                                      &VekIVGestureRecognizer::GetGestureEndedNotification};

// One callback per listed state, in order, without callback data.
void WireStates(VekCommand& command, VekIVGestureRecognizer* recognizer, States states,
                std::initializer_list<VekCommandMethod> callbacks) {
  auto callback = callbacks.begin();
  // Stops at the end of the shorter list. A state whose notification is null is skipped together
  // with its callback, so the later pairs stay aligned.
  for (auto state = states.begin(); state != states.end() && callback != callbacks.end(); ++state, ++callback)
    if (VekNotification* notification = (recognizer->*(*state))())
      command.AddAnalyseNotificationCB(recognizer, notification, *callback, nullptr);
}

// The new recognizer of a member, registered and activated at the router
// when there is one (none is made for it), then wired. Null when it cannot
// be made; `setUp` gives it what it listens to before it is registered.
template <class R, class SetUp>
R* MakeRecognizer(VekIVUIController& controller, R*& member, SetUp setUp, States states,
                  std::initializer_list<VekCommandMethod> callbacks) {
  // A second call returns the recognizer as it is, without setting it up or wiring it again, so a
  // callback is not registered twice.
  if (member) return member;
  member = new (std::nothrow) R(&controller);
  if (!member) return nullptr;
  setUp(*member);
  // Without a router the recognizer is still wired and returned.
  if (VekImmersiveNotificationRouter* router = ExistingRouter()) router->AddGestureRecognizer(member, 1);
  WireStates(controller, member, states, callbacks);
  return member;
}

template <class R>
R* MakeButtonRecognizer(VekIVUIController& controller, R*& member, unsigned int button, States states,
                        std::initializer_list<VekCommandMethod> callbacks) {
  // The button id is captured by value and fixed when the recognizer is made. The pad recognizer
  // cannot use this form, as it is set up with a hand and an axis.
  return MakeRecognizer(controller, member, [button](R& r) { r.SetTriggerAtomicID(button); }, states, callbacks);
}

template <class M>
VekCommandMethod Method(M method) {
  // The callbacks belong to the derived class, while the notification call takes the base
  // command's method type. The cast holds because WireStates registers them on the controller
  // itself, which is of the derived class.
  return static_cast<VekCommandMethod>(method);
}

// A delegate switch read into a boolean that starts false; a failing status counts as false.
unsigned char Switch(const VekIQoUIControllerDelegate_var& delegate,
                     HRESULT (VekIQoUIControllerDelegate::*read)(unsigned char&) const) {
  // The check of the status is what sets this apart from Answer: if the delegate writes 1 and
  // returns a failure, the result here is 0.
  if (!delegate) return 0;
  unsigned char value = 0;
  if (FAILED(((*delegate).*read)(value))) return 0;
  return value;
}

// A delegate answer read into a boolean that starts false, its status ignored.
unsigned char Answer(const VekIQoUIControllerDelegate_var& delegate,
                     HRESULT (VekIQoUIControllerDelegate::*read)(unsigned char&) const) {
  // If the delegate writes 1 and returns a failure, the 1 is kept. Without a delegate the result
  // is 0.
  unsigned char value = 0;
  if (delegate) ((*delegate).*read)(value);
  return value;
}
}  // namespace

VekIVUIController::VekIVUIController(VekCommand* father, const VekString& name) : VekCommand(father, name) {}

VekIVUIController::~VekIVUIController() {
  // A second stop: the delegate hears QoApplicationWillStop again when Stop ran before.
  VekIVUIController::Stop();
  // Dropped only after Stop, which still calls the delegate. The two calls below then find null
  // pointers and return at once.
  _delegate = nullptr;
  DestroyTrackerUIController();
  DestroyRepDisplayer();
}

// ---- life

HRESULT VekIVUIController::Start() {
  // GetTrackerUIController also starts what it makes. If it cannot be made, the start goes on and
  // still returns S_OK.
  if (!_pTrackerUIController) GetTrackerUIController(1);
  DisplayAnalogFeedback(VekImmersiveServices::PrimaryHandID());
  DisplayAnalogFeedback(VekImmersiveServices::SecondaryHandID());
  // Told last, so that the delegate can already reach the tracker UI controller from this call.
  if (_delegate) _delegate->QoApplicationDidFinishLaunching();
  return S_OK;
}

HRESULT VekIVUIController::Stop() {
  // Told first, while the recognizers, the tracker UI controller and the displayer still exist for
  // it to use.
  if (_delegate) _delegate->QoApplicationWillStop();
  HideAnalogFeedback(VekImmersiveServices::PrimaryHandID());
  HideAnalogFeedback(VekImmersiveServices::SecondaryHandID());
  // A recognizer left at the router would notify this controller after its end.
  DestroyGestureRecognizers();
  // Both destroy calls accept a null pointer, so Stop can run again or without a Start.
  DestroyTrackerUIController();
  DestroyRepDisplayer();
  return S_OK;
}

// Neither call changes anything, and the caller learns so from E_NOTIMPL.
HRESULT VekIVUIController::HideUI() { return E_NOTIMPL; }

HRESULT VekIVUIController::DisplayUI() { return E_NOTIMPL; }

// Receivers for the recognizers made by the Add methods further down. The bodies are empty, so a
// notification that ends here has no effect. The client data is null, as WireStates registers
// none.
void VekIVUIController::OnGripPressCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVUIController::OnGripReleaseCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVUIController::OnGripClickCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVUIController::OnGripHoldCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVUIController::OnGripHoldEndedCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVUIController::OnSecGripHoldCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVUIController::OnSecGripHoldEndedCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVUIController::OnAnalogGestureCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVUIController::OnAnalogGestureEndedCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVUIController::OnAnalogClickGestureCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVUIController::OnSystemClickGestureCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVUIController::OnSecSystemClickGestureCB(VekCommand*, VekNotification*, VekCommandClientData) {}

// ---- tracker UI controller

VekIVTrackerUIController* VekIVUIController::GetTrackerUIController(const unsigned char& create) {
  // Only a create value of exactly 1 makes the controller; with 0 the call is a plain look that
  // may return null. The result is already started when it is newly made.
  if (_pTrackerUIController || create != 1) return _pTrackerUIController;
  // The settings are read once, here. A delegate set later does not change them until the
  // controller has been destroyed and made again, and without a delegate they are all 0.
  const unsigned char stylus = Switch(_delegate, &VekIQoUIControllerDelegate::ShouldSupportStylus);
  const unsigned char wmr = Switch(_delegate, &VekIQoUIControllerDelegate::ShouldSupportWMR);
  // The mapping is chosen before the tracker UI controller exists, so that its start already runs
  // with it. Any answer other than 1 counts as no stylus.
  VekImmersiveServices::UseStylusDefaultMapping(stylus == 1 ? 1 : 0);
  auto* options = new (std::nothrow) VekQoDictionary();
  if (!options) return nullptr;
  options->SetParam("displayCustomControllerModel", ShouldDisplayCustomControllerModel());
  options->SetParam("shouldSupportStylus", stylus);
  options->SetParam("shouldSupportWMR", wmr);
  _pTrackerUIController = new (std::nothrow) VekIVTrackerUIController(this, "TrackerUICOntroller", *options);
  // The constructor has taken the options into its own member by now, so this reference can go,
  // also when the allocation failed.
  options->Release();
  if (_pTrackerUIController) _pTrackerUIController->Start();
  return _pTrackerUIController;
}

// The member is cleared before Stop is called, so a request that comes back during the stop finds
// no controller and gets E_FAIL. Destruction is only requested, and the object may outlive this
// call for a while.
void VekIVUIController::DestroyTrackerUIController() {
  if (!_pTrackerUIController) return;
  VekIVTrackerUIController* tracker = _pTrackerUIController;
  _pTrackerUIController = nullptr;
  tracker->Stop();
  tracker->RequestDelayedDestruction();
}

// The ray, lock-point and label requests belong to the hand controllers of
// the tracker UI controller; nothing is made to serve them.
#define VEK_FORWARD_TO_TRACKER(call)                                              \
  VekIVTrackerUIController* tracker = GetTrackerUIController(0);                 \
  return tracker ? tracker->call : E_FAIL;

// The macro is the whole body: it declares the local tracker and returns, so nothing can follow
// it. Before Start and after Stop these requests give E_FAIL.
HRESULT VekIVUIController::DisplayControllerRay(unsigned int hand) {
  VEK_FORWARD_TO_TRACKER(DisplayControllerRay(hand))
}
HRESULT VekIVUIController::HideControllerRay(unsigned int hand) { VEK_FORWARD_TO_TRACKER(HideControllerRay(hand)) }
// The point is passed by reference down to the hand's controller and is not touched when there is
// no tracker UI controller.
HRESULT VekIVUIController::LockPoint(unsigned int hand, VekMathPoint& point) {
  VEK_FORWARD_TO_TRACKER(LockPoint(hand, point))
}
HRESULT VekIVUIController::UnlockPoint(unsigned int hand) { VEK_FORWARD_TO_TRACKER(UnlockPoint(hand)) }
HRESULT VekIVUIController::DisplayGripName(unsigned int hand, const VekUnicodeString& text,
                                           unsigned char highlighted) {
  VEK_FORWARD_TO_TRACKER(DisplayGripName(hand, text, highlighted))
}
HRESULT VekIVUIController::RemoveGripName(unsigned int hand) { VEK_FORWARD_TO_TRACKER(RemoveGripName(hand)) }
// The activated flag arrives at the tracker UI controller as its highlighted flag.
HRESULT VekIVUIController::DisplayTriggerName(unsigned int hand, const VekUnicodeString& text,
                                              unsigned char activated) {
  VEK_FORWARD_TO_TRACKER(DisplayTriggerName(hand, text, activated))
}
HRESULT VekIVUIController::RemoveTriggerName(unsigned int hand) { VEK_FORWARD_TO_TRACKER(RemoveTriggerName(hand)) }

#undef VEK_FORWARD_TO_TRACKER

// The pad's feedback is drawn by the hand controllers themselves.
HRESULT VekIVUIController::DisplayAnalogFeedback(unsigned int) {
  // Looks without creating and reports E_FAIL in every case. Start and Stop ignore that status, so
  // it does not hold them up.
  GetTrackerUIController(0);
  return E_FAIL;
}

// Shares the path above, so hiding during Stop cannot bring a tracker UI controller back to life.
HRESULT VekIVUIController::HideAnalogFeedback(unsigned int hand) { return DisplayAnalogFeedback(hand); }

// ---- delegate

HRESULT VekIVUIController::SetDelegate(VekIQoUIControllerDelegate_var& delegate) {
  // A null delegate is allowed, as each use tests for it. The answers given by the methods below
  // follow the new delegate at once, while the settings of an existing tracker UI controller stay
  // as they were.
  _delegate = delegate;
  return S_OK;
}

VekIQoUIControllerDelegate_var VekIVUIController::Delegate() { return _delegate; }

// Empty when there is no delegate. The delegate's status is not looked at, so whatever it wrote
// into the name is returned.
VekUnicodeString VekIVUIController::DefaultSkillset() {
  VekUnicodeString name;
  if (_delegate) _delegate->DefaultSkillset(name);
  return name;
}

// Read through Answer and not Switch, so a failing status does not cancel a value the delegate has
// written.
unsigned char VekIVUIController::ShouldDisplayCustomControllerModel() {
  return Answer(_delegate, &VekIQoUIControllerDelegate::ShouldDisplayCustomControllerModel);
}

unsigned char VekIVUIController::ShouldDisplaySkillsetChooserOnMenuButton() {
  return Answer(_delegate, &VekIQoUIControllerDelegate::ShouldDisplaySkillsetChooserOnMenuButton);
}

unsigned char VekIVUIController::ShouldUseMinimalNavigation() {
  return Answer(_delegate, &VekIQoUIControllerDelegate::ShouldUseMinimalNavigation);
}

// ---- session services

HRESULT VekIVUIController::ActivateSelection() {
  // The session's own status is handed back; with no session there is nothing to act on and the
  // result is E_FAIL.
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0);
  return session ? session->ActivateSelection() : E_FAIL;
}

HRESULT VekIVUIController::DesactivateSelection() {
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0);
  return session ? session->DesactivateSelection() : E_FAIL;
}

// ---- command headers

HRESULT VekIVUIController::StartCmdFromHeaderId(const VekString& id) {
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(id, 0);
  // A header that is not found, or whose state is not 0, is refused before anything is changed.
  if (!header || header->GetCmdState() != 0) return E_FAIL;
  // Comes before the start, and is not undone here when StartCommand fails.
  header->BecomeAvailable();
  return header->StartCommand() ? S_OK : E_FAIL;
}

HRESULT VekIVUIController::StopCmdFromHeaderId(const VekString& id) {
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(id, 0);
  if (!header) return E_FAIL;
  // No state is tested on this side. S_OK says that the header was found, not that a command was
  // running.
  VekCommandHeader::StopCommand(header);
  return S_OK;
}

// ---- rep displayer

VekIVRepDisplayer* VekIVUIController::RepDisplayer() {
  // This displayer is separate from the one the tracker UI controller keeps for its button reps.
  // It can be null when memory runs out.
  if (!_pRepDisplayer) _pRepDisplayer = new (std::nothrow) VekIVRepDisplayer();
  return _pRepDisplayer;
}

// Clearing the pointer lets Stop and the destructor both call this, and lets RepDisplayer make a
// new one later.
void VekIVUIController::DestroyRepDisplayer() {
  if (!_pRepDisplayer) return;
  _pRepDisplayer->Release();
  _pRepDisplayer = nullptr;
}

// ---- gesture recognizers

void VekIVUIController::AddGripPressGestureRecognizer() {
  // The primary grip button is looked up at this moment. If the primary hand changes later, the
  // recognizer keeps its old button until it is destroyed and added again.
  MakeButtonRecognizer(*this, _pGripPressGestureRecognizer, VekImmersiveServices::PrimaryGripButton(), kRecognized,
                       {Method(&VekIVUIController::OnGripPressCB)});
}

void VekIVUIController::AddGripReleaseGestureRecognizer() {
  MakeButtonRecognizer(*this, _pGripReleaseGestureRecognizer, VekImmersiveServices::PrimaryGripButton(),
                       kRecognized, {Method(&VekIVUIController::OnGripReleaseCB)});
}

void VekIVUIController::AddGripClickGestureRecognizer() {
  MakeButtonRecognizer(*this, _pGripClickGestureRecognizer, VekImmersiveServices::PrimaryGripButton(), kRecognized,
                       {Method(&VekIVUIController::OnGripClickCB)});
}

void VekIVUIController::AddGripHoldGestureRecognizer() {
  // The two callbacks must stay in the order of kRecognizedEnded: the hold first, its end second.
  MakeButtonRecognizer(*this, _pGripHoldGestureRecognizer, VekImmersiveServices::PrimaryGripButton(),
                       kRecognizedEnded,
                       {Method(&VekIVUIController::OnGripHoldCB), Method(&VekIVUIController::OnGripHoldEndedCB)});
}

VekIVAnalogPadGestureRecognizer* VekIVUIController::AddAnalogPadGestureRecognizer() {
  // The pad of the secondary hand is followed, while the grip recognizers listen to the primary
  // hand.
  const unsigned int hand = VekImmersiveServices::SecondaryHandID();
  return MakeRecognizer(
      *this, _pAnalogPadGestureRecognizer,
      [hand](VekIVAnalogPadGestureRecognizer& r) {
        r.SetHandAtomicID(hand);
        r.SetListenedAxis(0);
      },
      kChangedEnded,
      {Method(&VekIVUIController::OnAnalogGestureCB), Method(&VekIVUIController::OnAnalogGestureEndedCB)});
}

VekIVButtonClickGestureRecognizer* VekIVUIController::AddAnalogClickGestureRecognizer() {
  return MakeButtonRecognizer(*this, _pAnalogClickGestureRecognizer,
                              VekImmersiveServices::AnalogButton(VekImmersiveServices::SecondaryHandID()),
                              kRecognized, {Method(&VekIVUIController::OnAnalogClickGestureCB)});
}

VekIVButtonClickGestureRecognizer* VekIVUIController::AddSystemClickGestureRecognizer() {
  // Despite the name, the trigger is the menu button of the primary hand, not its system button.
  return MakeButtonRecognizer(*this, _pSystemClickGestureRecognizer,
                              VekImmersiveServices::MenuButton(VekImmersiveServices::PrimaryHandID()), kRecognized,
                              {Method(&VekIVUIController::OnSystemClickGestureCB)});
}

VekIVButtonClickGestureRecognizer* VekIVUIController::AddSecSystemClickGestureRecognizer() {
  // The same choice of the menu button, for the secondary hand.
  return MakeButtonRecognizer(*this, _pSecSystemClickGestureRecognizer,
                              VekImmersiveServices::MenuButton(VekImmersiveServices::SecondaryHandID()),
                              kRecognized, {Method(&VekIVUIController::OnSecSystemClickGestureCB)});
}

void VekIVUIController::DestroyGripPressGestureRecognizer() {
  Destroy(*this, _pGripPressGestureRecognizer, kRecognized);
}

void VekIVUIController::DestroyGripReleaseGestureRecognizer() {
  Destroy(*this, _pGripReleaseGestureRecognizer, kRecognized);
}

void VekIVUIController::DestroyGripClickGestureRecognizer() {
  Destroy(*this, _pGripClickGestureRecognizer, kRecognized);
  // The secondary hand's member is taken down too, although AddGripClickGestureRecognizer fills
  // only the primary one.
  Destroy(*this, _pSecGripClickGestureRecognizer, kRecognized);
}

void VekIVUIController::DestroyGripHoldGestureRecognizer() {
  // Holds were wired with two states, so both members are destroyed with the list of two.
  Destroy(*this, _pGripHoldGestureRecognizer, kRecognizedEnded);
  Destroy(*this, _pSecGripHoldGestureRecognizer, kRecognizedEnded);
}

void VekIVUIController::DestroyAnalogPadGestureRecognizer() {
  // The list must be kChangedEnded, as in AddAnalogPadGestureRecognizer, and not the one used for
  // clicks.
  Destroy(*this, _pAnalogPadGestureRecognizer, kChangedEnded);
}

void VekIVUIController::DestroyAnalogClickGestureRecognizer() {
  Destroy(*this, _pAnalogClickGestureRecognizer, kRecognized);
}

void VekIVUIController::DestroySystemClickGestureRecognizer() {
  Destroy(*this, _pSystemClickGestureRecognizer, kRecognized);
}

void VekIVUIController::DestroySecSystemClickGestureRecognizer() {
  Destroy(*this, _pSecSystemClickGestureRecognizer, kRecognized);
}

// Stop relies on this to clear every recognizer member, so a new member needs its Destroy call
// here. Members that were never filled are passed along as well, which means Destroy has to accept
// null.
void VekIVUIController::DestroyGestureRecognizers() {
  DestroyGripPressGestureRecognizer();
  DestroyGripReleaseGestureRecognizer();
  DestroyGripClickGestureRecognizer();
  DestroyGripHoldGestureRecognizer();
  DestroyAnalogPadGestureRecognizer();
  DestroyAnalogClickGestureRecognizer();
  DestroySystemClickGestureRecognizer();
  DestroySecSystemClickGestureRecognizer();
}

HRESULT VekIVUIController::RemoveAndDestroyGestureReco(VekIVGestureRecognizer* recognizer) {
  // Meant for a recognizer the caller holds. The pointer comes by value, so a member of this class
  // that points to the same object would not be cleared; those go through their own Destroy
  // methods.
  HandToRouter(recognizer);
  return S_OK;
}
