/*
 * Drives the pad and controller buttons, in their plain, check and header-bound forms, and
 * compares the control state, the control events and the header's start and stop counts with
 * tables of expected values. Input comes by three roads: Press() and Lift() called on the button
 * itself, clicks on the rig that must pass through activation and the gesture recognizers, and
 * events announced by a command header. The fixture shares one listener, whose record is emptied
 * as it is read, and the object count taken at its start. That count has to follow the headers a
 * test declares or deletes, because the tests end by checking that nothing else is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonTestSupport.h"
#include "VekIVButtonPressGestureRecognizer.h"
#include "VekIVButtonReleaseGestureRecognizer.h"
#include "VekQoAnalogButton.h"
#include "VekQoAnalogCheckButton.h"
#include "VekQoAnalogHeaderButton.h"
#include "VekQoButtonActivationBehavior.h"
#include "VekQoControllerButton.h"
#include "VekQoControllerCheckButton.h"
#include "VekQoControllerHeaderButton.h"
#include "VekQoGeometricalArea.h"
#include "VekImmersiveSessionControllerTestPeer.h"
#include "VekQoTestHeaders.h"

namespace {

using Lines = std::vector<std::string>;
// kRight goes in as the first interactor argument and the other three as the button argument, so
// the value 1 shared by kRight and kMenu does not mix them up.
constexpr unsigned int kRight = 1, kMenu = 1, kGrip = 2, kPad = 3;

using OpenAnalog = Open<VekQoAnalogButton>;
using OpenAnalogCheck = Open<VekQoAnalogCheckButton>;
using OpenController = Open<VekQoControllerButton>;
using OpenControllerCheck = Open<VekQoControllerCheckButton>;
using OpenAnalogHeader = Open<VekQoAnalogHeaderButton>;
using OpenControllerHeader = Open<VekQoControllerHeaderButton>;

struct PadButtonTest : ButtonScene {
  // Member initializers run before the constructor body, so the listener already exists when the
  // baseline count is read and does not show up as a leftover. It is released only in the
  // destructor, after the test body has made its own check.
  ControlListener* listener = new ControlListener();
  PadButtonTest() { before = VekBaseUnknown::LiveObjectCount(); }
  ~PadButtonTest() override { listener->Release(); }
  // Returns its argument, so that a button can be built and listened to in one expression. What
  // the button announces in its constructor is not recorded.
  template <class B>
  B* Listened(B* b) {
    listener->Listen(b);
    return b;
  }
  // Reading empties the record, so each call gives only what was heard since the one before. A
  // bare call is used to throw away events of the preparation.
  Lines Heard() {
    Lines out = listener->ControlEvents();
    listener->heard.clear();
    return out;
  }
  // A header the frame keeps for the rest of the process.
  VekCommandHeader* Declare(const std::string& id, int behavior, int state = 0) {
    VekCommandHeader* h = VekQoDeclareTestHeader(id.c_str(), behavior, "Title", "I_Hdr", "", state);
    EXPECT_NE(h, nullptr) << id;
    // The header outlives the test, so the baseline rises with it. A test that deletes its header
    // has to lower the count again.
    ++before;
    return h;
  }
  static std::vector<int> Dim(VekQoIconWithLabel* child) {
    int w = 0, h = 0, d = 0;
    child->GetGraphicalContentDim(w, h, d);
    return {w, h, d};
  }
  // Reads the size the button holds for a given control state, which need not be the current one;
  // Dim() reads what the child widget has now.
  template <class B>
  static std::vector<int> Size(B* b, unsigned int state) {
    int w = 0, h = 0, d = 0;
    b->GetGraphicalContentSize(state, w, h, d);
    return {w, h, d};
  }
  // Press and release of a controller button on the rig.
  void Click(unsigned int button) {
    // This road needs an awake button or an activation behaviour that wakes it. Press() and Lift()
    // reach the button directly and work on a sleeping one too.
    linked.rig.PressButton(button);
    linked.rig.ReleaseButton(button);
  }
};

}  // namespace

TEST_F(PadButtonTest, TheLooksShowTheIconOnlyCentredAndHideAnalogButtonsWhenDisabled) {
  // The size the child has of its own, which the controller buttons keep.
  auto* plain = new VekQoIconWithLabel(VekQoIconWithLabel::IconOnly, "Plain", 3);
  const std::vector<int> own = Dim(plain);
  plain->Release();
  struct Case {
    const char* what;
    bool analog;
    unsigned int state;
    // When false, the size and transparency below are not compared, so the 0.0f in the disabled
    // row is only a filler.
    bool content;
    float transparency;
  };
  // Control states are sums of bits: 1 disabled, 2 normal, 4 selected, 8 focused, 16 highlighted.
  // So 10 is normal and focused, 12 selected and focused. The transparency of the normal pad
  // button is 1 - 220/255, about 0.137.
  const Case cases[] = {
      {"analog normal", true, 2, true, 1.0f - 220.0f / 255.0f},
      {"analog focused", true, 10, true, 0.0f},
      {"analog selected", true, 4, true, 0.0f},
      {"analog selected focused (12, 4)", true, 12, true, 0.0f},
      {"analog disabled", true, 1, false, 0.0f},
      {"controller normal", false, 2, true, 0.0f},
      {"controller focused", false, 10, true, 0.0f},
      {"controller selected", false, 4, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The base pointer serves only the common release at the end; the child is fetched in each
    // branch, through the concrete type.
    VekQoAbstractButton* b = nullptr;
    VekQoIconWithLabel* child = nullptr;
    if (c.analog) {
      auto* a = new OpenAnalog("B", kRight, kPad, 3);
      a->SetGraphicalContent(2, VekQoAbstractButton::ImageContent, "pin.png", 8);
      // A new button is in state 2 already, so only the other states have to be set.
      if (c.state != 2) a->SetControlState(c.state, 0);
      child = a->Child();
      b = a;
    } else {
      auto* k = new OpenController("B", kRight, kMenu, 3);
      k->SetGraphicalContent(2, VekQoAbstractButton::ImageContent, "pin.png", 8);
      if (c.state != 2) k->SetControlState(c.state, 0);
      child = k->Child();
      b = k;
    }
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Alignment(), VekQoIconWithLabel::Centered);
    EXPECT_EQ(child->TitleVisibility(), 0);
    EXPECT_EQ(child->BackgroundVisibility(), 0);
    EXPECT_EQ(child->GraphicalContentVisibility(), c.content ? 1 : 0);
    if (c.content) {
      EXPECT_FLOAT_EQ(child->GraphicalContentTransparency(), c.transparency);
      // Pad buttons give their child 11 in each dimension, the same unfitted size the fit test
      // expects. Controller buttons leave the child as the plain widget measured above.
      EXPECT_EQ(Dim(child), c.analog ? std::vector<int>({11, 11, 11}) : own);
      // Icon only: the widget is the icon, centred on its origin.
      const VekQoBox box = child->GeometricalArea(1)->LayoutingBoundingBox();
      // Corner plus half the width must come to zero: a box 11 wide has to start at -5.5. Only X
      // is checked.
      EXPECT_NEAR(box.Corner().GetX() + box.U().Norm() / 2.0, 0.0, 1e-9);
    }
    b->Release();
  }
  ExpectNothingLeft();
}

TEST_F(PadButtonTest, PressesAndReleasesSetTheStateOfEachFamily) {
  struct Case {
    const char* family;
    unsigned int from;
    bool press;  // else the release
    unsigned int to;
    Lines events;
  };
  // The plain families replace the whole state, so 12 released becomes 2 and the focus bit is
  // lost. The check families swap only normal and selected and keep the other bits: 18 (2 + 16)
  // becomes 20 (4 + 16), and 1 becomes 5 (1 + 4), still disabled.
  const Case cases[] = {
      // Only the exact Disabled state stops the pad.
      {"analog", 1, true, 1, {}},
      {"analog", 1, false, 1, {}},
      {"analog", 3, true, 4, {"ControlSelectedEvent 4"}},
      {"analog", 3, false, 2, {}},  // normal already: no entry
      {"analog", 10, true, 4, {"ControlSelectedEvent 4"}},
      {"analog", 4, false, 2, {"ControlNormalEvent 2"}},
      // Controller buttons react in every state.
      {"controller", 1, true, 4, {"ControlSelectedEvent 4"}},
      {"controller", 1, false, 2, {"ControlNormalEvent 2"}},
      {"controller", 3, true, 4, {"ControlSelectedEvent 4"}},
      {"controller", 10, true, 4, {"ControlSelectedEvent 4"}},
      {"controller", 12, false, 2, {"ControlNormalEvent 2"}},
      {"controller", 4, true, 4, {}},
      // Check variants: the press highlights, each release toggles, disabled or not.
      {"analog check", 2, true, 18, {"ControlNormalHighlightedEvent 18"}},
      {"analog check", 18, false, 20, {"ControlSelectedEvent 20"}},
      {"analog check", 1, false, 5, {"ControlSelectedEvent 5"}},
      {"controller check", 2, true, 18, {"ControlNormalHighlightedEvent 18"}},
      {"controller check", 4, false, 2, {"ControlNormalEvent 2"}},
      {"controller check", 1, false, 5, {"ControlSelectedEvent 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " from " + std::to_string(c.from) + (c.press ? " press" : " release"));
    const std::string family = c.family;
    // A generic lambda, as the four families are separate types and the helper calls are made on
    // the concrete one.
    auto run = [&](auto* b) {
      // The starting state is set before the listener is attached, so that reaching it adds
      // nothing to the events compared below.
      if (b->GetControlState() != c.from) b->SetControlState(c.from, 0);
      Listened(b);
      if (c.press)
        b->Press();
      else
        b->Lift();
      EXPECT_EQ(b->GetControlState(), c.to);
      EXPECT_EQ(Heard(), c.events);
      b->Release();
    };
    // The family name picks the type to build. A new family in the table needs its own line here,
    // since a row is run only by the line that matches it.
    if (family == "analog") run(new OpenAnalog("B", kRight, kPad, 3));
    if (family == "controller") run(new OpenController("B", kRight, kMenu, 3));
    if (family == "analog check") run(new OpenAnalogCheck("B", kRight, kPad, 3));
    if (family == "controller check") run(new OpenControllerCheck("B", kRight, kMenu, 3));
  }
  ExpectNothingLeft();
}

TEST_F(PadButtonTest, OnlyTheControllerCheckButtonHonoursTheNotifyFlag) {
  struct Case {
    bool analog;
    unsigned char notify;
    Lines events;
  };
  const Case cases[] = {{true, 0, {"ControlSelectedEvent 4"}},
                        {true, 1, {"ControlSelectedEvent 4"}},
                        {false, 0, {}},
                        {false, 1, {"ControlSelectedEvent 4"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.analog ? "analog" : "controller") + " notify " + std::to_string(c.notify));
    auto run = [&](auto* b) {
      Listened(b);
      EXPECT_EQ(b->SetCheckState(1, c.notify), S_OK);
      unsigned char checked = 0;
      EXPECT_EQ(b->GetCheckState(checked), S_OK);
      EXPECT_EQ(checked, 1);
      EXPECT_EQ(Heard(), c.events);
      // Made after the events were compared, so the list above covers the first call alone. The
      // failure means that the button was already checked.
      EXPECT_EQ(b->SetCheckState(1, c.notify), E_FAIL);  // unchanged
      b->Release();
    };
    if (c.analog)
      run(new OpenAnalogCheck("B", kRight, kPad, 3));
    else
      run(new OpenControllerCheck("B", kRight, kMenu, 3));
  }
  ExpectNothingLeft();
}

TEST_F(PadButtonTest, TheRecognizersWatchThePadButtonOnlyWhileActivated) {
  auto* a = Listened(new OpenAnalog("A", kRight, kPad, 3));
  // Recognizers are found by a name that begins with the button's own name, so "A" gives
  // "A_AnalogButton_internalPress". Renaming the button in the test means changing these strings
  // too.
  auto* r = a->GestureRecognizer("A_AnalogButton_internalPress");
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->IsAKindOf("VekIVButtonPressGestureRecognizer"));
  EXPECT_EQ(static_cast<VekIVButtonGestureRecognizer*>(r)->TriggerAtomicID(), kPad);
  ASSERT_NE(a->GestureRecognizer("A_AnalogButton_internalRelease"), nullptr);
  EXPECT_EQ(a->ActivationBehavior(), nullptr);  // woken by its toolbar
  Click(kPad);  // asleep: not heard
  EXPECT_EQ(Heard(), Lines{});
  a->Activate(1, 1);
  EXPECT_EQ(linked.rig.Handle()->HapticPulses().size(), 0u);  // no pulse, only the focus
  Click(kPad);
  // Activation adds the focus bit (2 + 8 = 10), the press replaces the whole state with 4, and the
  // release brings back 2. The list starts with the activation because the click made asleep left
  // no trace.
  EXPECT_EQ(Heard(), (Lines{"ControlNormalFocusedEvent 10", "ControlSelectedEvent 4", "ControlNormalEvent 2"}));
  a->Release();

  // No pad button: no recognizer.
  auto* none = new OpenAnalog("N", kRight, 0xFFFFFFFFu, 3);
  EXPECT_EQ(none->GestureRecognizer("N_AnalogButton_internalPress"), nullptr);
  none->Release();
  ExpectNothingLeft();
}

TEST_F(PadButtonTest, AControllerButtonIsWokenAndPressedByItsButtonAlone) {
  auto* k = Listened(new OpenController("K", kRight, kMenu, 3));
  VekQoActivationBehavior* first = k->ActivationBehavior();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetName(), "AnalogActivationBehavior");
  ASSERT_TRUE(first->IsAKindOf("VekQoButtonActivationBehavior"));
  EXPECT_EQ(static_cast<VekQoButtonActivationBehavior*>(first)->GetButtonAtomicID(), kMenu);
  EXPECT_EQ(k->State(), VekQoManipulatorSleeping);

  // The press wakes the sleeping button and presses it: its press recognizer,
  // started by the wake-up, finds the button down at once.
  const Lines pressed{"ControlSelectedEvent 4", "ControlSelectedFocusEvent 12", "ControlNormalEvent 2"};
  linked.rig.PressButton(kMenu);
  EXPECT_EQ(k->State(), VekQoManipulatorActivated);
  // The press selects first (4) and the focus of the wake-up is added afterwards (4 + 8 = 12),
  // which is why the two events come in that order.
  EXPECT_EQ(k->GetControlState(), 12u);
  linked.rig.ReleaseButton(kMenu);
  EXPECT_EQ(k->GetControlState(), 2u);
  EXPECT_EQ(Heard(), pressed);

  // Remapped to the grip: the menu no longer wakes it, the grip does.
  k->Sleep(1, 1);
  EXPECT_EQ(k->SetInteractorID(kRight, kGrip), S_OK);
  // Fetched again rather than reusing the first pointer, as the remapping may have replaced the
  // behaviour.
  VekQoActivationBehavior* second = k->ActivationBehavior();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(static_cast<VekQoButtonActivationBehavior*>(second)->GetButtonAtomicID(), kGrip);
  EXPECT_EQ(k->ButtonID(), kGrip);
  // Drops whatever the sleep and the remapping announced, so that the silence checked after the
  // menu click belongs to that click.
  Heard();
  Click(kMenu);
  EXPECT_EQ(k->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(Heard(), Lines{});
  Click(kGrip);
  EXPECT_EQ(k->State(), VekQoManipulatorActivated);
  EXPECT_EQ(Heard(), pressed);

  // The same button again keeps the behaviour; no button: the behaviour stays, no recognizer.
  EXPECT_EQ(k->SetInteractorID(kRight, kGrip), S_OK);
  EXPECT_EQ(k->ActivationBehavior(), second);
  k->Release();
  auto* none = new OpenController("N", kRight, 0xFFFFFFFFu, 3);
  EXPECT_NE(none->ActivationBehavior(), nullptr);
  EXPECT_EQ(none->GestureRecognizer("N_AnalogButton_internalPress"), nullptr);
  EXPECT_EQ(none->SetInteractorID(kRight, 0xFFFFFFFFu), E_FAIL);
  none->Release();
  ExpectNothingLeft();
}

TEST_F(PadButtonTest, FitAnalogSizeCoversNineTenthsOfThePadOnceTheDeviceIsThere) {
  auto* a = new OpenAnalog("A", kRight, kPad, 3);  // never drawn: the fit is not undone by the first drawing
  // The fit changes width and height only; the depth stays 11.
  const std::vector<int> fitted{31, 31, 11}, unfitted{11, 11, 11};
  EXPECT_EQ(a->FitAnalogSize(1), S_OK);
  // The fit has to reach the size held for each of these states, not just the current one, or the
  // button would change size with its state.
  for (unsigned int s : {2u, 4u, 1u}) EXPECT_EQ(Size(a, s), fitted) << s;
  EXPECT_EQ(Dim(a->Child()), fitted);
  EXPECT_EQ(a->FitAnalogSize(1), S_FALSE);  // once
  EXPECT_EQ(a->FitAnalogSize(0), S_OK);
  for (unsigned int s : {2u, 4u, 1u}) EXPECT_EQ(Size(a, s), unfitted) << s;
  EXPECT_EQ(Dim(a->Child()), unfitted);
  EXPECT_EQ(a->FitAnalogSize(0), S_FALSE);

  // Without device handle the pad cannot be measured: unfitted, and asked again later.
  VekImmersiveSessionControllerTestPeer::ReleaseDeviceHandle(linked.controller);
  // Asked from the unfitted state, so that the answer is not the S_FALSE of a fit already in
  // place. The failed attempt must not count as a fit, otherwise the repeat below would answer
  // S_FALSE instead of S_OK.
  EXPECT_EQ(a->FitAnalogSize(1), E_FAIL);
  EXPECT_EQ(Size(a, 2), unfitted);
  // The rig's own handle goes back in, which makes the pad measurable again.
  VekImmersiveSessionControllerTestPeer::SetDeviceHandle(linked.controller, linked.rig.Handle());
  EXPECT_EQ(a->FitAnalogSize(1), S_OK);
  EXPECT_EQ(Dim(a->Child()), fitted);
  a->Release();
  ExpectNothingLeft();
}

TEST_F(PadButtonTest, AnAnalogHeaderButtonSelectsOrTogglesOnRelease) {
  struct Case {
    const char* what;
    int headerBehavior;
    VekQoAnalogHeaderButton::QoButtonBehavior behaviour;
    int releases;
    unsigned int control;
    int starts, stops;
  };
  using B = VekQoAnalogHeaderButton;
  // Releases are traced one by one. A push header followed twice goes 4, 4 with one start, while
  // toggling goes 4, 2 with one start and one stop. Three toggles go 4, 2, 4, hence two starts and
  // one stop.
  const Case cases[] = {
      {"push, following, once", 0, B::FollowHeader, 1, 4, 1, 0},
      {"push, following, twice: stays selected", 0, B::FollowHeader, 2, 4, 1, 0},
      {"push, toggling, twice", 0, B::Toggle, 2, 2, 1, 1},
      {"check, following, once", 1, B::FollowHeader, 1, 4, 1, 0},
      {"check, following, twice", 1, B::FollowHeader, 2, 2, 1, 1},
      {"check, toggling, three times", 1, B::Toggle, 3, 4, 2, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a header of its own, so the start and stop counts begin at zero and can be
    // compared as absolute numbers.
    const std::string id = "Pad" + std::to_string(++n);
    VekCommandHeader* h = Declare(id, c.headerBehavior);
    auto* b = new OpenAnalogHeader(id.c_str(), id.c_str(), kRight, kPad, 3, c.behaviour);
    EXPECT_EQ(b->GetCallbackCount(), 8);
    for (int i = 0; i < c.releases; ++i) b->Lift();
    EXPECT_EQ(b->GetControlState(), c.control);
    EXPECT_EQ(h->GetStartCount(), c.starts);
    EXPECT_EQ(h->GetStopCount(), c.stops);
    b->Release();
    Idle();
  }
  ExpectNothingLeft();
}

TEST_F(PadButtonTest, AnAnalogHeaderButtonFollowsItsHeaderAndItsAvailability) {
  VekCommandHeader* h = Declare("Measure", 0, 0);
  // Title and icon are changed before the button is built, so that it binds to these and not to
  // the defaults given by Declare().
  h->SetTitle("Measure it");
  h->SetIconName("I_Measure");
  auto* b = Listened(new OpenAnalogHeader("M", "Measure", kRight, kPad, 3, VekQoAnalogHeaderButton::FollowHeader));
  EXPECT_EQ(b->HeaderName(), VekUnicodeString("Measure"));
  EXPECT_EQ(b->Title(), VekUnicodeString("Measure it"));
  VekUnicodeString normal, selected;
  b->GetGraphicalContentPath(2, normal);
  b->GetGraphicalContentPath(4, selected);
  // The paths are built from the header's icon name: the normal state adds ".png" and the selected
  // state adds "_Active.png".
  EXPECT_EQ(normal, VekUnicodeString("I_Measure.png"));
  EXPECT_EQ(selected, VekUnicodeString("I_Measure_Active.png"));
  // Only the release is watched: pressing does not highlight.
  EXPECT_EQ(b->GestureRecognizer("M_AnalogButton_internalPress"), nullptr);
  EXPECT_EQ(b->GestureRecognizer("M_AnalogButton_internalRelease"), nullptr);
  ASSERT_NE(b->GestureRecognizer("M_AnalogHeaderButton_internalRelease"), nullptr);

  // The steps run in order on one header and one button, each starting from what the step before
  // left behind. Inserting or moving a row changes what the later rows must expect.
  struct Step {
    const char* what;
    const char* event;  // announced by the header, or "release"
    int stateBefore;     // the command state set first (-1: left)
    unsigned int control;
    Lines events;
    // Total since the header was declared, not the stops of this step. It goes to 1 when the
    // command fails, 2 when it becomes unavailable while running, and 3 when it is cancelled.
    int stops;
  };
  const Step steps[] = {
      {"started elsewhere", VekCommandHeader::Activate(), 1, 4, {"ControlSelectedEvent 4"}, 0},
      {"failed", VekCommandHeader::CommandFailed(), -1, 2, {"ControlNormalEvent 2"}, 1},
      {"unavailable while running: stopped, disabled", VekCommandHeader::BecomeUnavailableEvent(), 1, 1, {}, 2},
      {"a release while unavailable is ignored", "release", -1, 1, {}, 2},
      {"available again, silently", VekCommandHeader::BecomeAvailableEvent(), -1, 2, {}, 2},
      {"released: selected", "release", -1, 4, {"ControlSelectedEvent 4"}, 2},
      {"cancelled", VekCommandHeader::Cancel(), -1, 2, {"ControlNormalEvent 2"}, 3},
      {"deactivate changes nothing", VekCommandHeader::Deactivate(), -1, 2, {}, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.stateBefore >= 0) h->SetCmdState(s.stateBefore);
    // Emptied after the command state is set, so that only the step's own event or release is
    // compared.
    Heard();
    // The conversion to std::string makes this a comparison of text and not of pointers.
    if (std::string(s.event) == "release")
      b->Lift();
    else
      h->Announce(s.event);
    EXPECT_EQ(b->GetControlState(), s.control);
    EXPECT_EQ(Heard(), s.events);
    EXPECT_EQ(h->GetStopCount(), s.stops);
  }

  // A checked check header comes back Selected.
  VekCommandHeader* grid = Declare("Grid", 1, 3);
  EXPECT_EQ(b->SetHeader("Grid"), S_OK);
  // The first header can still be asked, because the frame keeps it after the button has moved on
  // to another.
  EXPECT_EQ(VekEventSubscriber::CallbackCount(h, VekCommandHeader::Activate()), 0);  // the old binding went
  EXPECT_EQ(b->GetControlState(), 4u);
  grid->Announce(VekCommandHeader::BecomeUnavailableEvent());
  EXPECT_EQ(grid->GetCmdState(), 0);  // a check header's command is stopped like any other
  // The stop above put the command state to 0. It is set to checked again so that the return to
  // availability has something to show as selected.
  grid->SetCmdState(3);
  grid->Announce(VekCommandHeader::BecomeAvailableEvent());
  EXPECT_EQ(b->GetControlState(), 4u);
  EXPECT_EQ(b->SetHeader("Grid"), E_FAIL);
  // Both this and the repeated id above answer E_FAIL, so the return value does not tell them
  // apart. The empty name and the callback count below show that an unknown id has dropped the
  // binding.
  EXPECT_EQ(b->SetHeader("Nothing"), E_FAIL);
  EXPECT_EQ(b->HeaderName(), VekUnicodeString());
  EXPECT_EQ(b->GetCallbackCount(), 0);
  b->Release();
  ExpectNothingLeft();
}

TEST_F(PadButtonTest, ADeletedHeaderLeavesTheHeaderButtonsDisabledAndUnbound) {
  for (bool analog : {true, false}) {
    SCOPED_TRACE(analog ? "analog" : "controller");
    const char* id = analog ? "GoneA" : "GoneC";
    VekCommandHeader* h = Declare(id, 0, 1);
    VekQoAbstractButton* b = nullptr;
    if (analog)
      b = new OpenAnalogHeader("B", id, kRight, kPad, 3, VekQoAnalogHeaderButton::FollowHeader);
    else
      b = new OpenControllerHeader("B", id, kRight, kMenu, 3);
    // The command is running (state 1) when the button binds, so it starts out selected, and the
    // deletion has to clear that as well as disable it.
    EXPECT_EQ(b->GetControlState(), 4u);
    // The test took no reference of its own on the header, so nothing may be read through h after
    // this call.
    EXPECT_EQ(VekCommandHeader::DeleteHeader(id), S_OK);
    // Takes back the increment made by Declare(), as this header does not outlive the test.
    --before;
    EXPECT_EQ(h == nullptr, false);
    EXPECT_EQ(b->GetControlState(), 1u);
    EXPECT_EQ(b->GetCallbackCount(), 0);
    // HeaderName() is called on the concrete types, so the base pointer is cast back according to
    // the branch that built the button.
    if (analog)
      EXPECT_EQ(static_cast<VekQoAnalogHeaderButton*>(b)->HeaderName(), VekUnicodeString());
    else
      EXPECT_EQ(static_cast<VekQoControllerHeaderButton*>(b)->HeaderName(), VekUnicodeString());
    b->Release();
    Idle();
  }
  ExpectNothingLeft();
}

TEST_F(PadButtonTest, AControllerHeaderButtonIsSelectedByItsHeaderWithoutTitle) {
  struct Case {
    int commandState;
    unsigned int control;
    Lines events;
  };
  // 7 maps to Disabled: the button is left as it is.
  const Case cases[] = {{0, 2, {}}, {1, 4, {"ControlSelectedEvent 4"}}, {2, 2, {}}, {3, 4, {"ControlSelectedEvent 4"}},
                        {7, 2, {}}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("command state " + std::to_string(c.commandState));
    const std::string id = "Ctl" + std::to_string(++n);
    Declare(id, 0, c.commandState);
    // Built without a header id and bound only once the listener is attached, so that the
    // selection made by the binding itself is heard. States 1 and 3 give an event; 0 and 2 map to
    // normal, where the button already is.
    auto* b = new OpenControllerHeader("B", VekUnicodeString(), kRight, kMenu, 3);
    Listened(b);
    EXPECT_EQ(b->SetHeader(id.c_str()), S_OK);
    EXPECT_EQ(b->GetControlState(), c.control);
    EXPECT_EQ(Heard(), c.events);
    // Five callbacks against the eight of the pad's header button; the end of this test shows that
    // unavailability and failure go unheard here.
    EXPECT_EQ(b->GetCallbackCount(), 5);
    EXPECT_EQ(b->Title(), VekUnicodeString());
    VekUnicodeString normal;
    b->GetGraphicalContentPath(2, normal);
    EXPECT_EQ(normal, VekUnicodeString("I_Hdr.png"));
    b->Release();
    Idle();
  }

  // Its events and its release, announced; the press does nothing.
  VekCommandHeader* h = Declare("Ctl", 0, 0);
  auto* b = Listened(new OpenControllerHeader("B", "Ctl", kRight, kMenu, 3));
  b->Press();
  // Also empties the record, so the next list holds the release alone.
  EXPECT_EQ(Heard(), Lines{});
  b->Lift();
  EXPECT_EQ(Heard(), Lines{"ControlSelectedEvent 4"});
  EXPECT_EQ(h->GetStartCount(), 1);
  h->Announce(VekCommandHeader::Cancel());
  EXPECT_EQ(Heard(), Lines{"ControlNormalEvent 2"});
  EXPECT_EQ(h->GetStopCount(), 1);
  // The command state is set to running before Activate is announced, as if it had been started
  // elsewhere. The button must then select itself without starting the command a second time.
  h->SetCmdState(1);
  h->Announce(VekCommandHeader::Activate());
  EXPECT_EQ(Heard(), Lines{"ControlSelectedEvent 4"});
  EXPECT_EQ(h->GetStartCount(), 1);  // it runs already
  // Not listened to: availability and failure.
  h->Announce(VekCommandHeader::BecomeUnavailableEvent());
  h->Announce(VekCommandHeader::CommandFailed());
  EXPECT_EQ(b->GetControlState(), 4u);
  b->Release();
  ExpectNothingLeft();
}
