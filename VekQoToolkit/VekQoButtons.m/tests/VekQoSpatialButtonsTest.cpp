#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonTestSupport.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVButtonHoldGestureRecognizer.h"
#include "VekIVButtonPressGestureRecognizer.h"
#include "VekIVButtonReleaseGestureRecognizer.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoManipulatorTestSupport.h"
#include "VekQoWidgetScene.h"

namespace {

using Lines = std::vector<std::string>;
constexpr unsigned int kRight = 1, kRightTrigger = 4;

// Buttons at the origin, pressed with the right hand and its trigger. A
// button's area hangs right and down from its origin, 5 to 15 in front of it.
struct SpatialButtonTest : ButtonScene {
  ControlListener* listener = new ControlListener();
  SpatialButtonTest() { before = VekBaseUnknown::LiveObjectCount(); }
  ~SpatialButtonTest() override { listener->Release(); }
  void HandOn() { linked.Pose(kRight, 10, -9, 10); }
  void HandOff() { linked.Pose(kRight, 500, 500, 500); }
  // A press held for `ms`, then the release.
  void Trigger(int ms) {
    linked.rig.PressButton(kRightTrigger);
    linked.Wait(ms);
    linked.rig.ReleaseButton(kRightTrigger);
  }
  size_t Pulses() const { return linked.rig.Handle()->HapticPulses().size(); }
  Lines Heard() {
    Lines out = listener->heard;
    listener->heard.clear();
    return out;
  }
};

}  // namespace

TEST_F(SpatialButtonTest, APushCycleFocusesPulsesHighlightsAndFlashesSelected) {
  auto* b = new VekQoButton("Push", kRight, kRightTrigger, VekQoButton::HorizontalStyle);
  b->SetTitle("Push");
  listener->Listen(b);
  EXPECT_EQ(b->GetControlState(), 2u);
  EXPECT_EQ(b->State(), VekQoManipulatorSleeping);

  HandOn();
  EXPECT_EQ(b->State(), VekQoManipulatorActivated);
  ASSERT_EQ(Pulses(), 1u);
  EXPECT_EQ(linked.rig.Handle()->HapticPulses()[0].hand, kRight);
  EXPECT_DOUBLE_EQ(linked.rig.Handle()->HapticPulses()[0].value, 0.2);
  EXPECT_EQ(Heard(), (Lines{"FocusEvent 10", "ControlNormalFocusedEvent 10"}));

  linked.rig.PressButton(kRightTrigger);
  EXPECT_EQ(Heard(), (Lines{"FocusOutEvent 18", "ControlNormalHighlightedEvent 18"}));
  linked.Wait(100);
  linked.rig.ReleaseButton(kRightTrigger);
  EXPECT_EQ(Heard(), (Lines{"SelectEvent 4", "ControlSelectedEvent 4", "NormalEvent 2", "ControlNormalEvent 2"}));
  // Normal with the hand still on it.
  EXPECT_EQ(b->State(), VekQoManipulatorActivated);

  // Asleep, the button does not hear the trigger.
  HandOff();
  EXPECT_EQ(b->State(), VekQoManipulatorSleeping);
  Trigger(100);
  Trigger(700);
  EXPECT_EQ(Heard(), Lines{});
  EXPECT_EQ(b->GetControlState(), 2u);
  EXPECT_EQ(Pulses(), 1u);

  HandOn();  // each touch pulses once
  EXPECT_EQ(Pulses(), 2u);
  b->Release();
  ExpectNothingLeft();
}

TEST_F(SpatialButtonTest, TheInteractorIdsPlaceTheBehaviourAndTheRecognizers) {
  const char* suffixes[] = {"_QoButton_internalClick", "_QoButton_internalHold", "_QoButton_internalPress",
                            "_QoButton_internalRelease"};
  const char* classes[] = {"VekIVButtonClickGestureRecognizer", "VekIVButtonHoldGestureRecognizer",
                           "VekIVButtonPressGestureRecognizer", "VekIVButtonReleaseGestureRecognizer"};
  // No controller button: the behaviour is made all the same, no recognizer.
  auto* b = new OpenButton("B", kRight, 0xFFFFFFFFu, VekQoButton::HorizontalStyle);
  VekQoActivationBehavior* behaviour = b->ActivationBehavior();
  ASSERT_NE(behaviour, nullptr);
  EXPECT_EQ(behaviour->GetName(), "PaletteActivationBehavior");
  ASSERT_TRUE(behaviour->IsAKindOf("VekQoContactActivationBehavior"));
  EXPECT_EQ(static_cast<VekQoContactActivationBehavior*>(behaviour)->AtomicID(), kRight);
  for (const char* suffix : suffixes) EXPECT_EQ(b->GestureRecognizer(VekString("B") + suffix), nullptr);

  EXPECT_EQ(b->SetInteractorID(2, 12), S_OK);
  EXPECT_EQ(b->ActivationBehavior(), behaviour);  // the same behaviour, on the other hand
  EXPECT_EQ(static_cast<VekQoContactActivationBehavior*>(behaviour)->AtomicID(), 2u);
  EXPECT_EQ(b->HandID(), 2u);
  EXPECT_EQ(b->ButtonID(), 12u);
  for (int i = 0; i < 4; ++i) {
    auto* r = static_cast<VekIVButtonGestureRecognizer*>(b->GestureRecognizer(VekString("B") + suffixes[i]));
    ASSERT_NE(r, nullptr) << suffixes[i];
    EXPECT_TRUE(r->IsAKindOf(classes[i])) << suffixes[i];
    EXPECT_EQ(r->TriggerAtomicID(), 12u);
    EXPECT_EQ(r->GetFather(), b);
  }
  // Made anew: the old ones are gone.
  auto* before = b->GestureRecognizer(VekString("B") + suffixes[2]);
  EXPECT_EQ(b->SetInteractorID(1, 4), S_OK);
  EXPECT_NE(b->GestureRecognizer(VekString("B") + suffixes[2]), before);
  EXPECT_EQ(b->SetInteractorID(1, 0xFFFFFFFFu), E_FAIL);
  b->Release();
  ExpectNothingLeft();
}

TEST_F(SpatialButtonTest, ACheckButtonTogglesOncePerPressAndNeverNotifiesItsActivation) {
  ManipLog log;
  auto* father = new LoggingFather(&log);
  auto* c = new OpenCheck("Check", kRight, kRightTrigger, VekQoButton::HorizontalStyle);
  c->SetFather(father);
  c->SetTitle("Check");
  listener->Listen(c);

  HandOn();
  EXPECT_EQ(c->GetControlState(), 10u);
  EXPECT_EQ(Pulses(), 1u);
  EXPECT_EQ(Heard(), Lines{"FocusEvent 10"});  // bit events only

  struct Press {
    const char* what;
    int ms;
    unsigned char checked;
    const char* entry;
  };
  // A click reports before the release; a hold only at the release.
  const Press presses[] = {{"click", 100, 1, "ControlSelectedEvent 28"},
                           {"hold", 700, 0, "ControlNormalEvent 26"},
                           {"hold", 600, 1, "ControlSelectedEvent 28"},
                           {"click", 50, 0, "ControlNormalEvent 26"}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    Trigger(p.ms);
    unsigned char checked = 9;
    c->GetCheckState(checked);
    EXPECT_EQ(checked, p.checked);
    // One toggle: one selection or normal entry.
    Lines toggles;
    for (const std::string& e : listener->ControlEvents())
      if (e.rfind("ControlSelectedEvent ", 0) == 0 || e.rfind("ControlNormalEvent ", 0) == 0) toggles.push_back(e);
    EXPECT_EQ(toggles, Lines{p.entry});
    Heard();
  }

  // Asleep: focus and highlight go, silently; the father heard nothing at all.
  HandOff();
  EXPECT_EQ(c->GetControlState(), 2u);
  EXPECT_EQ(listener->ControlEvents(), Lines{});
  EXPECT_EQ(log.lines, Lines{});
  c->Desactivate(1, 1);
  EXPECT_EQ(c->GetControlState(), 3u);
  EXPECT_EQ(listener->ControlEvents(), Lines{});
  EXPECT_EQ(log.lines, Lines{});
  c->Release();
  father->Release();
  ExpectNothingLeft();
}

TEST_F(SpatialButtonTest, CheckStateIsSetSilentlyAndSurvivesAPureDisabledState) {
  auto* c = new OpenCheck("Check", kRight, kRightTrigger, VekQoButton::HorizontalStyle);
  listener->Listen(c);
  EXPECT_EQ(c->SetCheckState(1, 0), S_OK);
  EXPECT_EQ(c->GetControlState(), 4u);
  EXPECT_EQ(Heard(), Lines{"SelectEvent 4"});
  EXPECT_EQ(c->SetCheckState(1, 0), E_FAIL);
  EXPECT_EQ(c->SetCheckState(0, 1), S_OK);
  EXPECT_EQ(Heard(), (Lines{"NormalEvent 2", "ControlNormalEvent 2"}));
  c->SetCheckState(1, 0);

  struct Case {
    const char* what;
    unsigned int disabled;  // the state it is put in
    unsigned int afterSleep;
  };
  // Only the pure Disabled state gives the saved state back; the bit itself stays otherwise.
  const Case cases[] = {{"pure disabled", 1, 4}, {"disabled and selected", 5, 5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c->Activate(1, 1);  // selected, focused: 12
    EXPECT_EQ(c->SetControlState(k.disabled, 0), S_OK);
    c->Sleep(1, 1);
    EXPECT_EQ(c->GetControlState(), k.afterSleep);
    c->SetControlState(4, 0);
  }
  c->Release();
  ExpectNothingLeft();
}
