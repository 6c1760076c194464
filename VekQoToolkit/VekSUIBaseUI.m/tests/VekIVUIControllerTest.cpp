#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "VekApplication.h"
#include "VekCommandHeader.h"
#include "VekIVAnalogPadGestureRecognizer.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVInteractiveContextController.h"
#include "VekIVRepDisplayer.h"
#include "VekIVSkillSetUIController.h"
#include "VekIVTrackerUIController.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionControllerTestPeer.h"
#include "VekQoClassMacros.h"
#include "VekQoTestHeaders.h"
#include "VekQoUIControllerDelegate.h"
#include "VekXrSimRig.h"

namespace {

// Makes what lives on once made (the router, the recognizers' class-wide
// events), so that what a test leaves shows in the live-object count.
long LiveAfterSingletons() {
  VekImmersiveNotificationRouter* router = nullptr;
  VekImmersiveNotificationRouter::GetRouterInstance(router, 1);
  VekIVGestureRecognizer::GesturePossibleEvent();
  VekIVGestureRecognizer::GestureBeganEvent();
  VekIVGestureRecognizer::GesturePerformedEvent();
  VekIVGestureRecognizer::GestureEndedEvent();
  VekIVGestureRecognizer::GestureCancelledEvent();
  return VekBaseUnknown::LiveObjectCount();
}

}  // namespace

// An application delegate as the launchers make them: derived from the default one.
class TestDelegate : public VekQoUIControllerDelegate {
  VekDeclareClass;
  HRESULT ShouldSupportStylus(unsigned char& out) const override {
    out = 1;
    return S_OK;
  }
};
VekQoImplementClass(TestDelegate, 1, VekIQoUIControllerDelegate, "VekNull")

namespace {
// The singletons, and what a skill-set controller's first session leaves for
// good (the session controller, which the navigation wheel's toolbar makes
// when missing, and what the first labels, menus and buttons make once): a
// whole session runs before the count, so the count sees what a session loses.
long LiveAfterSkillSetSingletons(VekApplication* app) {
  auto* warmUp = new VekIVSkillSetUIController(nullptr);
  auto* d = new TestDelegate();
  VekIQoUIControllerDelegate_var handle(d);
  d->Release();
  warmUp->SetDelegate(handle);
  handle = nullptr;
  warmUp->Start();
  warmUp->Stop();
  warmUp->RequestDelayedDestruction();
  app->RunIdle();
  app->RunIdle();
  return LiveAfterSingletons();
}
}  // namespace

TEST(UIController, SkillSetControllerStartsBareAndHoldsItsDelegateCounted) {
  VekApplication* app = new VekApplication("App");
  long live = LiveAfterSkillSetSingletons(app);
  auto* controller = new VekIVSkillSetUIController(nullptr);
  EXPECT_EQ(controller->GetName(), VekString("VekIVSkillSetUIController"));
  EXPECT_EQ(controller->GetFather(), nullptr);
  EXPECT_TRUE(controller->IsAKindOf("VekIVUIController"));
  EXPECT_TRUE(controller->IsAKindOf("VekCommand"));
  EXPECT_EQ(controller->GetTrackerUIController(0), nullptr);
  // The skill-set controller's own texts: nothing to show or hide without tracker UI.
  EXPECT_EQ(controller->HideUI(), S_OK);
  EXPECT_EQ(controller->DisplayUI(), S_OK);
  EXPECT_EQ(controller->DisplayTriggerName(1, "Grab", 1), E_FAIL);  // no tracker UI: nothing shown or made
  EXPECT_EQ(controller->RemoveTriggerName(1), E_FAIL);
  VekMathPoint ground(1, 2, 0);
  for (unsigned int hand : {1u, 2u}) {  // the rays too belong to the missing tracker UI
    EXPECT_EQ(controller->DisplayControllerRay(hand), E_FAIL);
    EXPECT_EQ(controller->HideControllerRay(hand), E_FAIL);
    EXPECT_EQ(controller->LockPoint(hand, ground), E_FAIL);
    EXPECT_EQ(controller->UnlockPoint(hand), E_FAIL);
  }
  EXPECT_EQ(controller->GetTrackerUIController(0), nullptr);

  auto* d = new TestDelegate();
  // The delegate answers for its interface by identifier, as creation by name asks.
  void* asked = nullptr;
  ASSERT_EQ(d->QueryInterface(IID_VekIQoUIControllerDelegate, &asked), S_OK);
  static_cast<VekBaseUnknown*>(asked)->Release();
  VekIQoUIControllerDelegate_var handle(d);
  d->Release();
  EXPECT_EQ(controller->SetDelegate(handle), S_OK);
  handle = nullptr;
  EXPECT_EQ(d->GetRefCount(), 1u);  // the controller's own reference
  EXPECT_EQ(controller->Start(), S_OK);
  EXPECT_EQ(controller->Stop(), S_OK);
  controller->RequestDelayedDestruction();
  app->RunIdle();
  app->RunIdle();  // the recognizers the hand controllers handed to the router
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);  // delegate released with the controller
  app->Release();
}

TEST(UIController, InteractiveContextControllerStartsWithOneReference) {
  auto* c = new VekIVInteractiveContextController();
  EXPECT_EQ(c->GetRefCount(), 1u);
  EXPECT_STREQ(c->IsA(), "VekIVInteractiveContextController");
  EXPECT_STREQ(VekIVInteractiveContextController::MetaObject()->GetFramework(), "VekQoToolkit");
  c->Release();
}

// ---- the base controller itself

// Reaches the stylus mapping flag the controller sets.
class VekImmersiveServicesTestPeer {
public:
  static unsigned char StylusMapping() { return VekImmersiveServices::UseStylusDefaultMapping(); }
};

namespace {

// The options a tracker UI controller was made with: its only store of them
// is private, reached the standard's way for member pointers (explicit
// instantiation takes no access check).
const VekQoDictionary& TrackerOptions(const VekIVTrackerUIController& tracker);
template <VekQoDictionary VekIVTrackerUIController::*Options>
struct TrackerOptionsAccess {
  friend const VekQoDictionary& TrackerOptions(const VekIVTrackerUIController& tracker) { return tracker.*Options; }
};
template struct TrackerOptionsAccess<&VekIVTrackerUIController::_options>;

unsigned char Option(VekIVTrackerUIController* tracker, const char* name) {
  unsigned char value = 0xFF;
  EXPECT_EQ(TrackerOptions(*tracker).GetParam(name, value), S_OK) << name;
  return value;
}

// A delegate whose switches answer what the test sets, counting the launch
// and stop calls.
class CountingDelegate : public VekQoUIControllerDelegate {
public:
  struct Answer {
    HRESULT status = S_OK;
    unsigned char value = 0;
  };
  Answer stylus, wmr, customModel, chooserOnMenu, minimalNavigation;
  const char* defaultSkillset = "";
  int launched = 0;
  int stopped = 0;

  HRESULT ShouldSupportStylus(unsigned char& out) const override { return Give(stylus, out); }
  HRESULT ShouldSupportWMR(unsigned char& out) const override { return Give(wmr, out); }
  HRESULT ShouldDisplayCustomControllerModel(unsigned char& out) const override { return Give(customModel, out); }
  HRESULT ShouldDisplaySkillsetChooserOnMenuButton(unsigned char& out) const override {
    return Give(chooserOnMenu, out);
  }
  HRESULT ShouldUseMinimalNavigation(unsigned char& out) const override { return Give(minimalNavigation, out); }
  HRESULT DefaultSkillset(VekUnicodeString& out) const override {
    out = defaultSkillset;
    return E_NOTIMPL;  // the answer stands whatever the status
  }
  HRESULT QoApplicationDidFinishLaunching() override {
    ++launched;
    return E_FAIL;
  }
  HRESULT QoApplicationWillStop() override {
    ++stopped;
    return E_FAIL;
  }

private:
  static HRESULT Give(const Answer& a, unsigned char& out) {
    out = a.value;
    return a.status;
  }
};

// Logs every callback it is called on, by name.
class LoggingUIController : public VekIVUIController {
public:
  LoggingUIController() : VekIVUIController(nullptr, "LoggingUIController") {}
  std::vector<std::string> calls;

#define VEK_LOGGED_CB(name) \
  void name(VekCommand*, VekNotification*, VekCommandClientData) override { calls.push_back(#name); }
  VEK_LOGGED_CB(OnGripPressCB)
  VEK_LOGGED_CB(OnGripReleaseCB)
  VEK_LOGGED_CB(OnGripClickCB)
  VEK_LOGGED_CB(OnGripHoldCB)
  VEK_LOGGED_CB(OnGripHoldEndedCB)
  VEK_LOGGED_CB(OnSecGripHoldCB)
  VEK_LOGGED_CB(OnSecGripHoldEndedCB)
  VEK_LOGGED_CB(OnAnalogGestureCB)
  VEK_LOGGED_CB(OnAnalogGestureEndedCB)
  VEK_LOGGED_CB(OnAnalogClickGestureCB)
  VEK_LOGGED_CB(OnSystemClickGestureCB)
  VEK_LOGGED_CB(OnSecSystemClickGestureCB)
#undef VEK_LOGGED_CB

  // The child of that class the controller made, else null.
  VekIVGestureRecognizer* Child(const char* className) const {
    for (int i = 1; i <= GetChildCount(); ++i)
      if (GetChild(i)->IsAKindOf(className)) return static_cast<VekIVGestureRecognizer*>(GetChild(i));
    return nullptr;
  }
};

struct ControllerFixture : testing::Test {
  explicit ControllerFixture(bool withRouter = true) : withRouter(withRouter) {}
  bool withRouter;
  VekApplication* app = new VekApplication("App");
  long live = withRouter ? LiveAfterSingletons() : VekBaseUnknown::LiveObjectCount();
  // Without router, the router the ends make lives on: leaks are left to the leak checker.
  bool checkLive = withRouter;
  LoggingUIController* controller = new LoggingUIController();
  CountingDelegate* delegate = nullptr;

  // A delegate of the test's, held by the controller only.
  CountingDelegate* SetDelegate() {
    delegate = new CountingDelegate();
    VekIQoUIControllerDelegate_var handle(delegate);
    delegate->Release();
    controller->SetDelegate(handle);
    return delegate;
  }
  // Destroys the controller and runs the idle pass: nothing it made is left
  // but the objects the test still holds.
  void Destroy(long heldByTest = 0) {
    if (!controller) return;
    controller->RequestDelayedDestruction();
    controller = nullptr;
    app->RunIdle();
    app->RunIdle();  // the recognizers it handed to the router at its end
    if (checkLive) {
      EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live + heldByTest);
    }
  }
  // The count to come back to once the test made singletons of its own
  // (the session controller); the controller must not have made anything yet.
  void Rebase() { live = VekBaseUnknown::LiveObjectCount() - 1; }
  ~ControllerFixture() override {
    Destroy();
    app->Release();
  }
};

}  // namespace

TEST_F(ControllerFixture, StartWithoutDelegateBuildsTheTrackerUIWithEveryOptionOff) {
  VekImmersiveServices::UseStylusDefaultMapping(1);
  EXPECT_EQ(controller->GetTrackerUIController(2), nullptr);  // only 1 creates
  EXPECT_EQ(controller->GetTrackerUIController(0), nullptr);
  EXPECT_EQ(controller->Start(), S_OK);
  VekIVTrackerUIController* tracker = controller->GetTrackerUIController(0);
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(tracker->GetName(), VekString("TrackerUICOntroller"));
  EXPECT_EQ(tracker->GetFather(), controller);
  for (const char* option : {"displayCustomControllerModel", "shouldSupportStylus", "shouldSupportWMR"})
    EXPECT_EQ(Option(tracker, option), 0) << option;
  EXPECT_EQ(VekImmersiveServicesTestPeer::StylusMapping(), 0);
  EXPECT_EQ(controller->GetTrackerUIController(2), tracker);
  EXPECT_EQ(controller->Start(), S_OK);  // a second start keeps it
  EXPECT_EQ(controller->GetTrackerUIController(1), tracker);
  EXPECT_EQ(controller->ShouldDisplayCustomControllerModel(), 0);
  EXPECT_EQ(controller->ShouldDisplaySkillsetChooserOnMenuButton(), 0);
  EXPECT_EQ(controller->ShouldUseMinimalNavigation(), 0);
  EXPECT_EQ(controller->DefaultSkillset(), VekUnicodeString());
  EXPECT_FALSE(controller->Delegate());
  EXPECT_EQ(controller->Stop(), S_OK);
  EXPECT_EQ(controller->GetTrackerUIController(0), nullptr);
  EXPECT_EQ(controller->Start(), S_OK);  // started again: a new one
  EXPECT_NE(controller->GetTrackerUIController(0), nullptr);
}

TEST_F(ControllerFixture, TheDelegatesSwitchesBecomeTheTrackerUIOptionsAndTheStylusMapping) {
  struct Row {
    HRESULT status;
    unsigned char written;
    unsigned char expected;  // a failing status counts as false
  } rows[] = {{S_OK, 1, 1}, {E_NOTIMPL, 1, 0}, {S_OK, 0, 0}};
  CountingDelegate* d = SetDelegate();
  for (const Row& stylus : rows)
    for (const Row& wmr : rows) {
      SCOPED_TRACE(testing::Message() << "stylus " << stylus.status << "/" << int(stylus.written) << ", wmr "
                                      << wmr.status << "/" << int(wmr.written));
      d->stylus = {stylus.status, stylus.written};
      d->wmr = {wmr.status, wmr.written};
      d->customModel = {E_FAIL, 1};  // read with its status ignored
      VekImmersiveServices::UseStylusDefaultMapping(stylus.expected ? 0 : 1);
      ASSERT_EQ(controller->Start(), S_OK);
      VekIVTrackerUIController* tracker = controller->GetTrackerUIController(0);
      ASSERT_NE(tracker, nullptr);
      EXPECT_EQ(Option(tracker, "shouldSupportStylus"), stylus.expected);
      EXPECT_EQ(Option(tracker, "shouldSupportWMR"), wmr.expected);
      EXPECT_EQ(Option(tracker, "displayCustomControllerModel"), 1);
      EXPECT_EQ(VekImmersiveServicesTestPeer::StylusMapping(), stylus.expected);
      controller->Stop();
    }
}

TEST_F(ControllerFixture, TheDelegateIsToldOfEachStartAndStopAndOnceMoreAtDestruction) {
  CountingDelegate* d = SetDelegate();
  d->customModel = {E_NOTIMPL, 1};
  d->chooserOnMenu = {S_OK, 1};
  d->minimalNavigation = {S_OK, 0};
  d->defaultSkillset = "VekQoNavigationSkillSet";
  EXPECT_EQ(controller->Delegate().Get(), d);
  EXPECT_EQ(controller->ShouldDisplayCustomControllerModel(), 1);
  EXPECT_EQ(controller->ShouldDisplaySkillsetChooserOnMenuButton(), 1);
  EXPECT_EQ(controller->ShouldUseMinimalNavigation(), 0);
  EXPECT_EQ(controller->DefaultSkillset(), VekUnicodeString("VekQoNavigationSkillSet"));
  EXPECT_EQ(controller->Start(), S_OK);
  EXPECT_EQ(d->launched, 1);
  EXPECT_EQ(d->stopped, 0);
  EXPECT_EQ(controller->Stop(), S_OK);
  EXPECT_EQ(controller->Stop(), S_OK);
  EXPECT_EQ(d->launched, 1);
  EXPECT_EQ(d->stopped, 2);
  d->AddRef();  // to count past the controller's end
  Destroy(1);
  EXPECT_EQ(d->stopped, 3);
  EXPECT_EQ(d->GetRefCount(), 1u);  // the controller let go of it
  d->Release();
}

TEST_F(ControllerFixture, ForwardingFindsNoTrackerUIBeforeStartOrAfterStopAndMakesNone) {
  VekMathPoint point(1, 2, 3);
  auto forwardAll = [&] {
    for (unsigned int hand : {1u, 2u}) {
      EXPECT_EQ(controller->DisplayControllerRay(hand), E_FAIL);
      EXPECT_EQ(controller->HideControllerRay(hand), E_FAIL);
      EXPECT_EQ(controller->LockPoint(hand, point), E_FAIL);
      EXPECT_EQ(controller->UnlockPoint(hand), E_FAIL);
      EXPECT_EQ(controller->DisplayTriggerName(hand, "Grab", 1), E_FAIL);
      EXPECT_EQ(controller->RemoveTriggerName(hand), E_FAIL);
      EXPECT_EQ(controller->DisplayGripName(hand, "Move", 0), E_FAIL);
      EXPECT_EQ(controller->RemoveGripName(hand), E_FAIL);
      EXPECT_EQ(controller->DisplayAnalogFeedback(hand), E_FAIL);
      EXPECT_EQ(controller->HideAnalogFeedback(hand), E_FAIL);
    }
    EXPECT_EQ(controller->GetTrackerUIController(0), nullptr);
    EXPECT_EQ(controller->GetChildCount(), 0);
  };
  forwardAll();
  controller->Start();
  controller->Stop();
  app->RunIdle();
  forwardAll();
  // Without a session controller there is no selection to switch.
  EXPECT_EQ(controller->ActivateSelection(), E_FAIL);
  EXPECT_EQ(controller->DesactivateSelection(), E_FAIL);
}

TEST_F(ControllerFixture, CommandsStartFromAnIdleHeaderOnly) {
  VekCommandHeader* idle = VekQoDeclareTestHeader("UIIdleHdr", 0);
  VekCommandHeader* running = VekQoDeclareTestHeader("UIRunningHdr", 0, "", "", "", 1);
  VekCommandHeader* classless = CreateCmdHdrArgs("UIClasslessHdr", "VekQoTest", "NoSuchCommand", nullptr, "", "", 0);
  ASSERT_TRUE(idle && running && classless);
  struct Row {
    const char* id;
    HRESULT start;
    int starts;
  } rows[] = {{"UIUnknownHdr", E_FAIL, 0}, {"UIRunningHdr", E_FAIL, 0}, {"UIIdleHdr", S_OK, 1},
              {"UIClasslessHdr", E_FAIL, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(controller->StartCmdFromHeaderId(r.id), r.start);
    if (VekCommandHeader* h = VekCommandHeader::GetHeaderFromList(r.id, 0)) {
      EXPECT_EQ(h->GetStartCount(), r.starts);
    }
  }
  EXPECT_EQ(idle->GetCmdState(), 1);
  EXPECT_EQ(controller->StartCmdFromHeaderId("UIIdleHdr"), E_FAIL);  // now running
  EXPECT_EQ(controller->StopCmdFromHeaderId("UIUnknownHdr"), E_FAIL);
  EXPECT_EQ(controller->StopCmdFromHeaderId("UIIdleHdr"), S_OK);
  EXPECT_EQ(idle->GetStopCount(), 1);
  EXPECT_EQ(idle->GetCmdState(), 0);
  app->RunIdle();
  for (const char* id : {"UIIdleHdr", "UIRunningHdr", "UIClasslessHdr"}) VekCommandHeader::DeleteHeader(id);
}

TEST_F(ControllerFixture, TheRepDisplayerIsMadeOnceAndGoesAtStop) {
  VekIVRepDisplayer* displayer = controller->RepDisplayer();
  ASSERT_NE(displayer, nullptr);
  EXPECT_EQ(controller->RepDisplayer(), displayer);
  controller->Stop();
  EXPECT_NE(controller->RepDisplayer(), nullptr);  // a new one, left to the destructor
}

namespace {

// One recognizer member of the controller: how it is added and destroyed,
// what it is, what it listens to and which callbacks its notifications call.
struct RecognizerRow {
  const char* add;
  void (*addIt)(VekIVUIController&, VekIVGestureRecognizer*& answered);
  void (VekIVUIController::*destroy)();
  const char* className;
  unsigned int listened;  // the button id, or the hand for the pad
  std::vector<std::pair<VekNotification* (VekIVGestureRecognizer::*)(), const char*>> wired;
};

template <auto Add>
void AddAnswering(VekIVUIController& c, VekIVGestureRecognizer*& answered) {
  answered = (c.*Add)();
}
template <auto Add>
void AddSilently(VekIVUIController& c, VekIVGestureRecognizer*& answered) {
  (c.*Add)();
  answered = nullptr;
}

const auto kRecognized = &VekIVGestureRecognizer::GetGestureRecognizedNotification;
const auto kEnded = &VekIVGestureRecognizer::GetGestureEndedNotification;
const auto kChanged = &VekIVGestureRecognizer::GetGestureChangedNotification;

std::vector<RecognizerRow> RecognizerRows() {
  using C = VekIVUIController;
  return {
      {"GripPress", &AddSilently<&C::AddGripPressGestureRecognizer>, &C::DestroyGripPressGestureRecognizer,
       "VekIVButtonPressGestureRecognizer", 2, {{kRecognized, "OnGripPressCB"}}},
      {"GripRelease", &AddSilently<&C::AddGripReleaseGestureRecognizer>, &C::DestroyGripReleaseGestureRecognizer,
       "VekIVButtonReleaseGestureRecognizer", 2, {{kRecognized, "OnGripReleaseCB"}}},
      {"GripClick", &AddSilently<&C::AddGripClickGestureRecognizer>, &C::DestroyGripClickGestureRecognizer,
       "VekIVButtonClickGestureRecognizer", 2, {{kRecognized, "OnGripClickCB"}}},
      {"GripHold", &AddSilently<&C::AddGripHoldGestureRecognizer>, &C::DestroyGripHoldGestureRecognizer,
       "VekIVButtonHoldGestureRecognizer", 2, {{kRecognized, "OnGripHoldCB"}, {kEnded, "OnGripHoldEndedCB"}}},
      {"AnalogPad", &AddAnswering<&C::AddAnalogPadGestureRecognizer>, &C::DestroyAnalogPadGestureRecognizer,
       "VekIVAnalogPadGestureRecognizer", 2, {{kChanged, "OnAnalogGestureCB"}, {kEnded, "OnAnalogGestureEndedCB"}}},
      {"AnalogClick", &AddAnswering<&C::AddAnalogClickGestureRecognizer>, &C::DestroyAnalogClickGestureRecognizer,
       "VekIVButtonClickGestureRecognizer", 11, {{kRecognized, "OnAnalogClickGestureCB"}}},
      {"SystemClick", &AddAnswering<&C::AddSystemClickGestureRecognizer>, &C::DestroySystemClickGestureRecognizer,
       "VekIVButtonClickGestureRecognizer", 1, {{kRecognized, "OnSystemClickGestureCB"}}},
      {"SecSystemClick", &AddAnswering<&C::AddSecSystemClickGestureRecognizer>,
       &C::DestroySecSystemClickGestureRecognizer, "VekIVButtonClickGestureRecognizer", 9,
       {{kRecognized, "OnSecSystemClickGestureCB"}}},
  };
}

unsigned int Listened(VekIVGestureRecognizer* r) {
  if (r->IsAKindOf("VekIVAnalogPadGestureRecognizer")) {
    auto* pad = static_cast<VekIVAnalogPadGestureRecognizer*>(r);
    EXPECT_EQ(pad->GetListenedAxis(), 0);  // both axes
    return pad->HandAtomicID();
  }
  return static_cast<VekIVButtonGestureRecognizer*>(r)->TriggerAtomicID();
}

// The table's rows, each made, wired, checked and ended; `router` when one exists.
void CheckRecognizerRows(VekApplication* app, LoggingUIController* controller, VekImmersiveNotificationRouter* router) {
  for (const RecognizerRow& row : RecognizerRows()) {
    SCOPED_TRACE(row.add);
    VekIVGestureRecognizer* answered = nullptr;
    row.addIt(*controller, answered);
    VekIVGestureRecognizer* r = controller->Child(row.className);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->IsA(), row.className);
    if (answered) {
      EXPECT_EQ(answered, r);
    }
    EXPECT_EQ(r->GetName(), VekString(row.className));  // the class's default name
    EXPECT_EQ(Listened(r), row.listened);
    VekImmersiveNotificationRouter* existing = nullptr;
    VekImmersiveNotificationRouter::GetRouterInstance(existing, 0);
    EXPECT_EQ(existing, router);  // never made for a new recognizer
    if (router) {
      EXPECT_EQ(r->Activity(), 1);
      EXPECT_EQ(router->AddGestureRecognizer(r, 0), E_FAIL);  // already registered
    }
    row.addIt(*controller, answered);  // a second call: the same, wired once
    if (answered) {
      EXPECT_EQ(answered, r);
    }
    EXPECT_EQ(controller->GetChildCount(), 1);
    EXPECT_EQ(controller->GetAnalyseNotificationCBCount(), static_cast<int>(row.wired.size()));
    controller->calls.clear();
    std::vector<std::string> expected;
    for (const auto& [notification, callback] : row.wired) {
      r->SendNotification(controller, (r->*notification)());
      expected.push_back(callback);
    }
    EXPECT_EQ(controller->calls, expected);

    (controller->*row.destroy)();
    EXPECT_EQ(controller->GetAnalyseNotificationCBCount(), 0);
    (controller->*row.destroy)();  // nothing held: nothing more
    app->RunIdle();
    EXPECT_EQ(controller->GetChildCount(), 0);
    row.addIt(*controller, answered);  // made anew after an end
    EXPECT_NE(controller->Child(row.className), nullptr);
    (controller->*row.destroy)();
    app->RunIdle();
    EXPECT_EQ(controller->GetChildCount(), 0);
    // The first end made the router, which stays.
    if (!router) VekImmersiveNotificationRouter::GetRouterInstance(router, 0);
  }
}

}  // namespace

TEST_F(ControllerFixture, EachRecognizerIsMadeOnceWiredOnceAndEndedThroughTheRouter) {
  VekImmersiveNotificationRouter* router = nullptr;
  VekImmersiveNotificationRouter::GetRouterInstance(router, 0);
  CheckRecognizerRows(app, controller, router);
  EXPECT_EQ(controller->RemoveAndDestroyGestureReco(nullptr), S_OK);
}

struct RouterlessControllerFixture : ControllerFixture {
  RouterlessControllerFixture() : ControllerFixture(false) {}
};

TEST_F(RouterlessControllerFixture, RecognizersAreMadeUnregisteredAndStillEnded) {
  CheckRecognizerRows(app, controller, nullptr);
}

TEST_F(ControllerFixture, StopAndTheDestructorEndEveryRecognizerStillHeld) {
  VekImmersiveNotificationRouter* router = nullptr;
  VekImmersiveNotificationRouter::GetRouterInstance(router, 0);
  auto addAll = [&] {
    for (const RecognizerRow& row : RecognizerRows()) {
      VekIVGestureRecognizer* answered = nullptr;
      row.addIt(*controller, answered);
    }
    EXPECT_EQ(controller->GetChildCount(), 8);
  };
  addAll();
  EXPECT_EQ(controller->Stop(), S_OK);
  EXPECT_EQ(controller->GetAnalyseNotificationCBCount(), 0);
  app->RunIdle();
  EXPECT_EQ(controller->GetChildCount(), 0);
  addAll();
  Destroy();  // destroyed with all eight still held: none is left
}

TEST_F(ControllerFixture, ARecognizerKeepsTheMappingOfItsCreation) {
  VekXrSimRig rig;
  rig.Connect(5);  // a stylus and the right hand: with the stylus mapping the right hand is secondary
  rig.Connect(1);
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(1);
  VekImmersiveSessionControllerTestPeer::SetDeviceHandle(session, rig.Handle());
  Rebase();
  VekImmersiveServices::UseStylusDefaultMapping(0);
  VekIVButtonClickGestureRecognizer* click = controller->AddAnalogClickGestureRecognizer();
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->TriggerAtomicID(), VekImmersiveServices::LeftAnalogButton());
  VekImmersiveServices::UseStylusDefaultMapping(1);
  ASSERT_EQ(VekImmersiveServices::SecondaryHandID(), VekImmersiveServices::RightHandID());
  EXPECT_EQ(controller->AddAnalogClickGestureRecognizer()->TriggerAtomicID(), VekImmersiveServices::LeftAnalogButton());
  controller->DestroyAnalogClickGestureRecognizer();
  EXPECT_EQ(controller->AddAnalogClickGestureRecognizer()->TriggerAtomicID(),
            VekImmersiveServices::RightAnalogButton());
  Destroy();
  VekImmersiveSessionControllerTestPeer::ReleaseDeviceHandle(session);
}
