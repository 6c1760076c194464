/*
 * Feeds button presses, releases, axis values and waited time into a simulated rig and checks what
 * the button recognizers answer, as text in one shared log. The father records the notifications,
 * and its own callback adds the press recognizer's ratio after each one, while a probe subclass
 * writes the base's hooks into the same log. Reading the log also empties it, so an expected
 * string covers just the events since the last read. A recognizer must get its button before it is
 * adopted, because activation already looks at that button.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "GestureTestSupport.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVButtonHoldGestureRecognizer.h"
#include "VekIVButtonPressGestureRecognizer.h"
#include "VekIVButtonReleaseGestureRecognizer.h"
#include "VekQoLinkedRig.h"

namespace {

const unsigned int kTrigger = 4;       // right trigger
// Buttons and axes are numbered apart: axis 2 is the trigger's reading, while button 2 is the
// grip.
const unsigned int kTriggerAxis = 2;   // its analog reading
const unsigned int kPadXAxis = 0;

// Logs the base's hooks with the time between the last two events.
class ProbeButton : public VekIVButtonGestureRecognizer {
public:
  // Borrows the father's log, so the father must not be null and must outlive the probe.
  explicit ProbeButton(TestFather* father) : VekIVButtonGestureRecognizer(father), log(father->log) {}
  using VekIVButtonGestureRecognizer::getDt;
  // Writes first and resets second, so the press is logged and then forgotten while the base is
  // still inside its press step.
  void OnPress() override {
    Write("press");
    if (forgetPress) ResetGestureData();
  }
  void OnRelease() override { Write("release"); }
  void OnHold() override { Write("hold"); }
  void OnSqueezeBegan() override { Write("squeeze-began"); }
  void OnSqueezeChanged() override { Write("squeeze-changed"); }
  void OnSqueezeEnded() override { Write("squeeze-ended"); }
  // Gives entries such as "release@300", the hook and the milliseconds between the last two
  // events.
  void Write(const char* hook) { log->push_back(std::string(hook) + "@" + std::to_string(getDt())); }
  GestureLog* log;
  bool forgetPress = false;
};

// Records the press recognizer's ratio at each notification it receives.
class RatioFather : public TestFather {
public:
  // The null sender and the base notification class let the callback see each kind of notification
  // from whichever recognizer sends it.
  explicit RatioFather(GestureLog* l) : TestFather(l) {
    AddAnalyseNotificationCB(nullptr, "VekNotification", static_cast<VekCommandMethod>(&RatioFather::OnRatio),
                             nullptr);
  }
  // Reads the ratio while the notification is being sent, which shows whether the recognizer
  // stored the new reading before or after sending. Without a press recognizer to ask, it logs
  // -1.0.
  void OnRatio(VekCommand*, VekNotification*, VekCommandClientData) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", press ? press->Ratio() : -1.0);
    log->push_back(text);
  }
  // Not owned. Tests set it after Make returns and leave it null when they compare notification
  // names alone.
  VekIVButtonPressGestureRecognizer* press = nullptr;
};

struct ButtonTest : LinkedGestureTest<RatioFather> {
  // A recognizer of the trigger (or of `button`).
  template <class R>
  R* Make(unsigned int button = kTrigger) {
    R* r = new R(father);
    // Has to come before Adopt: a button that is already down at activation counts as a press, and
    // that check needs the id.
    r->SetTriggerAtomicID(button);
    return Adopt(r);
  }
  std::string Taken() { return TakeLog(log); }
};

}  // namespace

TEST(ButtonClasses, MetaclassesAndDefaultNames) {
  VekApplication app("App");
  VekIVButtonGestureRecognizer* made[] = {
      new VekIVButtonGestureRecognizer(nullptr), new VekIVButtonClickGestureRecognizer(nullptr),
      new VekIVButtonHoldGestureRecognizer(nullptr), new VekIVButtonPressGestureRecognizer(nullptr),
      new VekIVButtonReleaseGestureRecognizer(nullptr)};
  const char* names[] = {"VekIVButtonGestureRecognizer", "VekIVButtonClickGestureRecognizer",
                         "VekIVButtonHoldGestureRecognizer", "VekIVButtonPressGestureRecognizer",
                         "VekIVButtonReleaseGestureRecognizer"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(names[i]);
    VekMetaClass* meta = made[i]->GetMetaObject();
    EXPECT_STREQ(meta->GetName(), names[i]);
    EXPECT_EQ(meta->GetKind(), 1);
    EXPECT_STREQ(meta->GetBase()->GetName(), i == 0 ? "VekIVGestureRecognizer" : "VekIVButtonGestureRecognizer");
    EXPECT_STREQ(meta->GetFramework(), "VekQoToolkit");
    EXPECT_EQ(made[i]->CreateItself(), nullptr);
    EXPECT_EQ(made[i]->Name(), names[i]);
    EXPECT_EQ(made[i]->TriggerAtomicID(), 0xFFFFFFFFu);
    EXPECT_EQ(made[i]->State(), IVGestureRecognizerStateUnknown);
  }
  auto* named = new VekIVButtonClickGestureRecognizer(nullptr, VekString("Select"));
  EXPECT_EQ(named->Name(), "Select");
  named->Release();
  for (VekIVButtonGestureRecognizer* r : made) r->Release();
  app.RunIdle();
}

// Click and hold split at the same 500 ms. At 499 the release makes a click, and the hold goes
// through Failed, which is silent, back to Possible. At 500 the countdown has already failed the
// click and begun the hold, so the release brings just Possible for the click, and Ended then
// Possible for the hold.
TEST_F(ButtonTest, ClickAndHoldByReleaseTime) {
  struct Row {
    int heldMs;
    const char* click;  // notifications through the release
    VekIVGestureRecognizerState clickBeforeRelease;
    const char* hold;
    VekIVGestureRecognizerState holdBeforeRelease;
  } rows[] = {
      {499, "Possible Recognized Possible", IVGestureRecognizerStatePossible, "Possible Possible",
       IVGestureRecognizerStatePossible},
      // The countdown ends at 500 ms exactly: the hold step comes first.
      {500, "Possible Possible", IVGestureRecognizerStateFailed, "Possible Recognized Began Ended Possible",
       IVGestureRecognizerStateBegan},
      {501, "Possible Possible", IVGestureRecognizerStateFailed, "Possible Recognized Began Ended Possible",
       IVGestureRecognizerStateBegan},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.heldMs);
    for (bool click : {true, false}) {
      // Click and hold are sibling types, so one branch is cast to their base to give the
      // conditional expression a type.
      VekIVButtonGestureRecognizer* r = click ? static_cast<VekIVButtonGestureRecognizer*>(
                                                    Make<VekIVButtonClickGestureRecognizer>())
                                              : Make<VekIVButtonHoldGestureRecognizer>();
      linked.rig.PressButton(kTrigger);
      linked.Wait(row.heldMs);
      // Read between the wait and the release, to tell what the countdown did from what the
      // release did.
      EXPECT_EQ(r->State(), click ? row.clickBeforeRelease : row.holdBeforeRelease);
      linked.rig.ReleaseButton(kTrigger);
      EXPECT_EQ(TakeNotifications(log), click ? row.click : row.hold) << (click ? "click" : "hold");
      if (!click) {
        // A short hold ends Failed before Possible: nothing is sent for Failed.
        EXPECT_EQ(r->State(), IVGestureRecognizerStatePossible);
      }
      Watch watch(r);
      // Each pass drops its recognizer, or it would answer the next pass's press as well.
      Drop(r);
      linked.Wait(1000);  // nothing left running, and the router has destroyed it
      EXPECT_EQ(TakeNotifications(log), "");
      EXPECT_FALSE(watch.Alive());
    }
  }
}

TEST_F(ButtonTest, PressAndReleaseRecognizers) {
  Make<VekIVButtonPressGestureRecognizer>();
  linked.rig.PressButton(kTrigger);
  linked.Wait(600);
  linked.rig.ReleaseButton(kTrigger);
  // Neither the wait past 500 ms nor the release adds a notification to the one for the press.
  EXPECT_EQ(TakeNotifications(log), "Recognized");
}

TEST_F(ButtonTest, ReleaseRecognizerOnlyAtTheRelease) {
  VekIVButtonReleaseGestureRecognizer* r = Make<VekIVButtonReleaseGestureRecognizer>();
  linked.rig.PressButton(kTrigger);
  linked.Wait(700);
  linked.rig.SetAxis(kTriggerAxis, 0.5);
  // A long press and a squeeze send nothing, and neither spoils the Recognized that follows at the
  // release.
  EXPECT_EQ(TakeNotifications(log), "");
  linked.rig.ReleaseButton(kTrigger);
  EXPECT_EQ(TakeNotifications(log), "Recognized");
  EXPECT_EQ(r->State(), IVGestureRecognizerStateRecognized);
}

TEST_F(ButtonTest, AButtonAlreadyDownAtActivationIsAPress) {
  linked.rig.PressButton(kTrigger);
  auto* r = new VekIVButtonClickGestureRecognizer(father);
  r->SetTriggerAtomicID(kTrigger);
  Adopt(r);
  // No press event came after Adopt, so this Possible stems from the state read at activation.
  EXPECT_EQ(TakeNotifications(log), "Possible");
  linked.Wait(100);
  linked.rig.ReleaseButton(kTrigger);
  EXPECT_EQ(TakeNotifications(log), "Recognized Possible");
}

TEST_F(ButtonTest, OnlyEdgesOfItsOwnButtonCount) {
  Make<VekIVButtonClickGestureRecognizer>();
  linked.rig.ReleaseButton(kTrigger);  // released without a press: only the state is read
  linked.rig.PressButton(kTrigger);
  linked.rig.PressButton(kTrigger);  // the same state again: no step
  linked.rig.PressButton(12);        // another button
  EXPECT_EQ(TakeNotifications(log), "Possible");
  linked.Wait(100);
  linked.rig.ReleaseButton(kTrigger);
  linked.rig.ReleaseButton(kTrigger);
  EXPECT_EQ(TakeNotifications(log), "Recognized Possible");
}

// The base runs the release step just for a press it still remembers, and here the probe erases
// that memory from inside OnPress.
TEST_F(ButtonTest, AReleaseWithoutAnAcceptedPressRunsNoStep) {
  ProbeButton* r = Make<ProbeButton>();
  r->forgetPress = true;  // the press is dropped while its step runs
  linked.rig.PressButton(kTrigger);
  linked.rig.ReleaseButton(kTrigger);
  EXPECT_EQ(Taken(), "press@0");
  // The release was recorded: the next press is an edge again.
  r->forgetPress = false;
  linked.rig.PressButton(kTrigger);
  EXPECT_EQ(Taken(), "press@0");
}

TEST_F(ButtonTest, DeactivationStopsTheCountdownAndForgetsThePress) {
  VekIVButtonClickGestureRecognizer* click = Make<VekIVButtonClickGestureRecognizer>();
  VekIVButtonHoldGestureRecognizer* hold = Make<VekIVButtonHoldGestureRecognizer>();
  linked.rig.PressButton(kTrigger);
  EXPECT_EQ(TakeNotifications(log), "Possible Possible");
  linked.Wait(200);
  click->Desactivate();
  hold->Desactivate();
  // 200 + 400 = 600 ms since the press, so a countdown still running would have fired by now.
  linked.Wait(400);  // past the hold time: nothing fires on the inactive recognizers
  EXPECT_EQ(TakeNotifications(log), "");
  EXPECT_EQ(click->State(), IVGestureRecognizerStatePossible);
  EXPECT_EQ(hold->State(), IVGestureRecognizerStatePossible);
  // Released while both are inactive. Were it still down, activation would take it for a press.
  linked.rig.ReleaseButton(kTrigger);
  click->Activate();
  hold->Activate();
  // The next click is recognized, not taken for the end of a hold.
  linked.rig.PressButton(kTrigger);
  linked.Wait(100);
  linked.rig.ReleaseButton(kTrigger);
  // The press gives one Possible each, then the release gives Recognized Possible for the click
  // and Possible for the failed hold.
  EXPECT_EQ(TakeNotifications(log), "Possible Possible Recognized Possible Possible");
}

// Began is sent after the new reading is stored, but Changed and Ended before it, so a father
// reading the ratio in those two sees the previous value.
TEST_F(ButtonTest, RatioAroundEachSqueezeNotification) {
  father->press = Make<VekIVButtonPressGestureRecognizer>();
  VekIVButtonPressGestureRecognizer* r = father->press;
  linked.rig.SetAxis(kTriggerAxis, 0.3);
  EXPECT_EQ(Taken(), "Began 0.3");  // the new value already
  linked.rig.SetAxis(kTriggerAxis, 0.6);
  EXPECT_EQ(Taken(), "Changed 0.3");  // still the previous one
  EXPECT_DOUBLE_EQ(r->Ratio(), 0.6);
  linked.rig.SetAxis(kPadXAxis, 0.9);  // any axis re-reads the trigger
  EXPECT_EQ(Taken(), "Changed 0.6");
  linked.rig.SetAxis(kTriggerAxis, 0.0);
  EXPECT_EQ(Taken(), "Ended 0.6");
  EXPECT_DOUBLE_EQ(r->Ratio(), 0.0);
  linked.rig.SetAxis(kPadXAxis, 0.1);  // no squeeze: nothing
  EXPECT_EQ(Taken(), "");
}

TEST_F(ButtonTest, AReleaseCutsASqueezeWithoutEnded) {
  father->press = Make<VekIVButtonPressGestureRecognizer>();
  linked.rig.PressButton(kTrigger);
  linked.rig.SetAxis(kTriggerAxis, 0.5);
  // The press comes before the first reading, hence the ratio of 0.0.
  EXPECT_EQ(Taken(), "Recognized 0.0 Began 0.5");
  linked.rig.ReleaseButton(kTrigger);
  EXPECT_EQ(Taken(), "");
  EXPECT_DOUBLE_EQ(father->press->Ratio(), 0.5);  // the release leaves the ratio
  linked.rig.SetAxis(kTriggerAxis, 0.7);
  // Began rather than Changed, because the release ended the squeeze silently although the ratio
  // stayed at 0.5.
  EXPECT_EQ(Taken(), "Began 0.7");
}

// The probe would log a squeeze hook if either axis were taken for the grip's reading.
TEST_F(ButtonTest, AButtonWithoutAnalogReadingHasNoSqueeze) {
  Make<ProbeButton>(2);  // grip
  linked.rig.SetAxis(kTriggerAxis, 0.5);
  linked.rig.SetAxis(kPadXAxis, 0.5);
  EXPECT_EQ(Taken(), "");
}

TEST_F(ButtonTest, TimeBetweenEventsAtTheRelease) {
  ProbeButton* r = Make<ProbeButton>();
  linked.rig.PressButton(kTrigger);
  linked.Wait(300);
  linked.rig.ReleaseButton(kTrigger);
  EXPECT_EQ(Taken(), "press@0 release@300");
  EXPECT_EQ(r->getDt(), 0);  // the reset clears every time
  linked.rig.PressButton(kTrigger);
  linked.Wait(700);
  linked.rig.ReleaseButton(kTrigger);
  // The hold step counts as an event, so a 700 ms press splits into 500 up to the hold and 200
  // from there to the release.
  EXPECT_EQ(Taken(), "press@0 hold@500 release@200");
}
