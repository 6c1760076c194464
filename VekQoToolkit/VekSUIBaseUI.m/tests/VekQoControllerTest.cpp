/*
 * Runs four controller classes on a simulated rig and checks what they show for one hand: button
 * labels, analog and physical button toolbars, an own model and the dot that follows the thumb.
 * Hand 1 is the right one and hand 2 the left. Tests call the public operations and then look
 * inside through Peer and the member-pointer helpers below. Expected places are worked out from
 * the rig's own button and pad data. Each test ends by releasing its controller and checking that
 * no counted object is left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "IVIHMDServices.h"
#include "Vek3DBagRep.h"
#include "Vek3DCustomRep.h"
#include "VekIVAnalogPadGestureRecognizer.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekIVTrackerUIServices.h"
#include "VekImmersiveServices.h"
#include "VekQoAbstractAnalogToolbar.h"
#include "VekQoControllerButton.h"
#include "VekQoControllerTestPeer.h"
#include "VekQoControllerToolbar.h"
#include "VekQoUIControl.h"
#include "VekQoDefaultController.h"
#include "VekQoHTCController.h"
#include "VekQoLabel.h"
#include "VekQoRepManipulator.h"
#include "VekQoVRInkController.h"
#include "VekQoWMRController.h"
#include "VekQoWidgetScene.h"
#include "VekSUI2DTextRep.h"
#include "VekSUIImageRep.h"

typedef VekQoControllerTestPeer Peer;

namespace {

// Protected parts reached through member pointers named in a subclass.
struct LabelParts : VekQoLabel {
  // Naming the member through LabelParts satisfies the access check, while the pointer's type
  // belongs to the declaring base, so it works on a label that is no LabelParts.
  static VekSUI2DTextRep* Text(VekQoLabel* label) { return (label->*&LabelParts::TextRep)(); }
};
struct ButtonParts : VekQoAbstractButton {
  // In the checks below state 2 gives the normal picture and state 4 the switched-on one.
  static VekUnicodeString Icon(VekQoAbstractButton* button, unsigned int state) {
    VekUnicodeString path;
    (button->*&ButtonParts::GetGraphicalContentPath)(state, path);
    return path;
  }
};

// Children count from 1, and the first one carries the text. The answer 0 stands for no text rep,
// which none of the expected colours equals.
unsigned int TextColor(VekSUI2DTextRep* rep) {
  if (!rep || rep->GetChildren()->Size() < 1) return 0;
  auto* text = dynamic_cast<Vek3DCustomRep*>((*rep->GetChildren())[1]);
  return text ? text->GetPrimitiveAttributes(1)->GetColorWord() : 0;
}

// 1 when the text starts at the label's anchor, 2 when it ends there.
int TextSide(VekSUI2DTextRep* rep) {
  // An end within 1e-4 of the anchor counts as on it, and 0 means neither end is. The b[2] test
  // comes first, so a box with no width at the anchor answers 1.
  float b[8];
  rep->BoundingBox(b);
  if (std::fabs(b[2]) < 1e-4) return 1;
  if (std::fabs(b[0]) < 1e-4) return 2;
  return 0;
}

// Rotations by pi / 2 leave rounding residue, so the coefficients are compared with a tolerance.
// EXPECT rather than ASSERT lists every differing coefficient.
void ExpectNear(const VekMathTransformation& a, const VekMathTransformation& b, const std::string& what) {
  double x[12], y[12];
  a.GetCoef(x);
  b.GetCoef(y);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(x[i], y[i], 1e-9) << what << ", coefficient " << i;
}

VekMathTransformation Translation(double x, double y, double z) {
  return VekMathTransformation(VekMathVector(x, y, z));
}

// Where a new label at the button goes: the button's origin, turned upright, then the offset.
VekMathTransformation LabelPlace(unsigned int button, double offsetX) {
  VekMathTransformation t;
  float w = 0, h = 0;
  VekIVTrackerUIServices::ButtonInfo(button, t, w, h);
  const VekMathTransformation upright(-std::numbers::pi / 2,
                                      VekMathLine(VekMathPoint(0, 0, 0), VekMathVector(1, 0, 0)));
  // Only the button's origin is used; its own rotation is dropped. The upright turn is about x, so
  // it leaves the x offset as it is: an offset of -33 lands 33 to the negative side of the origin.
  return VekMathTransformation(t.GetVector()) * upright * Translation(offsetX, 0, 0);
}

typedef std::function<VekQoController*(unsigned int hand, unsigned char custom)> Factory;
template <class C>
Factory Make() {
  return [](unsigned int hand, unsigned char custom) -> VekQoController* { return new C("C", hand, custom); };
}

struct ControllerTest : VekQoWidgetScene {
  IVIHMDServices* hmd = linked.rig.HMDServices();

  // The process-wide events that the toolbars and the pad come to use, made before the count.
  ControllerTest() {
    for (VekSYPEvent* (*event)() : {&VekQoUIControl::NormalEvent, &VekQoUIControl::SelectEvent,
                                    &VekQoUIControl::FocusEvent, &VekQoUIControl::FocusOutEvent,
                                    &VekIVGestureRecognizer::GestureBeganEvent,
                                    &VekIVGestureRecognizer::GestureEndedEvent})
      event();
    before = VekBaseUnknown::LiveObjectCount();
  }

  VekQoLabel* Label(VekQoController* c, unsigned int button) {
    // Null covers three cases: no view manipulator yet, nothing under the button's key, or
    // something there that is no label.
    VekQoRepManipulator* view = Peer::View(c);
    return view ? dynamic_cast<VekQoLabel*>(view->Manip(VekIVTrackerUIServices::ButtonKey(button))) : nullptr;
  }
  // The left pad's axes.
  void Pad(double x, double y) {
    linked.rig.SetAxis(VekImmersiveServices::LeftHandXAxisAnalogID(), x);
    linked.rig.SetAxis(VekImmersiveServices::LeftHandYAxisAnalogID(), y);
  }
  // Two settling lines, one that takes the first values, then the move.
  void Thumb(double x, double y) {
    // Thumb(1, -1) sends (0.5, -0.5) three times and then (1, -1), so the last line is a real
    // change from the value taken as the start.
    for (int i = 0; i < 3; ++i) Pad(x / 2, y / 2);
    Pad(x, y);
  }
  void Finish(VekQoController* c) {
    c->Release();
    ExpectNothingLeft();
  }
};

// The key starts with the character of code 2, not the digit. The literal is split because a hex
// escape takes every hex digit after it, and the A would be read as part of the code.
const VekUnicodeString kLeftDot = VekUnicodeString("\x02") + VekUnicodeString("AnalogFeedback");

}  // namespace

TEST_F(ControllerTest, LabelsGoToTheSideOfTheHand) {
  enum Kind { Trigger, Grip, Menu };
  // The offsets run along x from the button's origin. Trigger and grip go to one side of the hand
  // and menu to the other; hand 2 swaps the sides, though for grip not by the same distance: -10
  // against 50. Hand 0 has no offset and starts its text at the anchor.
  struct Row {
    Kind label;
    unsigned int hand;  // 1 side 1, 2 side 2, 0 no side
    double deviceOffset;
    int deviceText;
    int defaultText;  // the default controller puts no offset
  } rows[] = {{Trigger, 1, -33, 1, 1}, {Trigger, 2, 33, 2, 2}, {Trigger, 0, 0, 1, 1},
              {Grip, 1, -10, 1, 1},    {Grip, 2, 50, 2, 2},    {Grip, 0, 0, 1, 1},
              {Menu, 1, 20, 2, 2},     {Menu, 2, -20, 1, 1},   {Menu, 0, 0, 1, 1}};
  struct Class {
    const char* name;
    Factory make;
    bool isDefault;
  } classes[] = {{"HTC", Make<VekQoHTCController>(), false},
                 {"VRInk", Make<VekQoVRInkController>(), false},
                 {"WMR", Make<VekQoWMRController>(), false},
                 {"Default", Make<VekQoDefaultController>(), true}};
  for (const Class& k : classes)
    for (const Row& r : rows) {
      const std::string what = std::string(k.name) + " hand " + std::to_string(r.hand) + " label " +
                               std::to_string(static_cast<int>(r.label));
      // A new controller for each of the 36 combinations, so no earlier label is reused. It is
      // never started: labels do not need that.
      VekQoController* c = k.make(r.hand, 0);
      unsigned int button = 0;
      HRESULT hr = E_FAIL;
      switch (r.label) {
        case Trigger:
          button = VekImmersiveServices::TriggerButton(r.hand);
          hr = c->DisplayTriggerName("T", 0);
          break;
        case Grip:
          button = VekImmersiveServices::GripButton(r.hand);
          hr = c->DisplayGripName("G", 0);
          break;
        case Menu:
          button = VekImmersiveServices::MenuButton(r.hand);
          hr = c->DisplayMenuName("M");
          break;
      }
      EXPECT_EQ(hr, S_OK) << what;
      VekQoLabel* label = Label(c, button);
      ASSERT_NE(label, nullptr) << what;
      ExpectNear(label->PositionInFatherRef(), LabelPlace(button, k.isDefault ? 0 : r.deviceOffset), what);
      EXPECT_EQ(TextSide(LabelParts::Text(label)), k.isDefault ? r.defaultText : r.deviceText) << what;
      c->Release();
    }
  ExpectNothingLeft();
}

TEST_F(ControllerTest, ALabelShownTwiceKeepsItsPlaceAndTakesTheNewTextAndColour) {
  VekQoController* c = new VekQoHTCController("C", 1, 0);
  const unsigned int trigger = VekImmersiveServices::RightTriggerButton();
  // The text holds a backslash and an n, two characters, which the title turns into one line
  // break.
  ASSERT_EQ(c->DisplayTriggerName("Grab\\nnow", 1), S_OK);
  VekQoLabel* label = Label(c, trigger);
  ASSERT_NE(label, nullptr);
  const VekMathTransformation placed = label->PositionInFatherRef();
  EXPECT_EQ(label->Title(), VekUnicodeString("Grab\nnow"));
  EXPECT_EQ(label->TitleHeight(), 6.0f);
  EXPECT_EQ(label->DisplayBackground(), 1);
  EXPECT_EQ(TextColor(LabelParts::Text(label)), 0x42A2DAFFu);  // highlighted
  EXPECT_EQ(label->IsVisible(), 1);

  // The trigger moves: the label stays where it was put.
  hmd->SetButtonInfo(trigger, Translation(50, 50, 50), 1, 1);
  ASSERT_EQ(c->DisplayTriggerName("Drop", 0), S_OK);
  // The same label is reused, so the new text and colour must reach an existing object, and no
  // second manipulator appears.
  EXPECT_EQ(Label(c, trigger), label);
  EXPECT_EQ(Peer::View(c)->NbManips(), 1);
  EXPECT_EQ(label->PositionInFatherRef(), placed);
  EXPECT_EQ(label->Title(), VekUnicodeString("Drop"));
  EXPECT_EQ(TextColor(LabelParts::Text(label)), 0xFFFFFFFFu);

  EXPECT_EQ(c->RemoveTriggerName(), S_OK);
  EXPECT_EQ(Label(c, trigger), nullptr);
  Finish(c);
}

TEST_F(ControllerTest, LabelsCannotBeRemovedBeforeThereIsAViewManipulator) {
  // Nothing has been shown or started, so there is no view manipulator to remove from, and each
  // call fails.
  VekQoController* c = new VekQoDefaultController("C", 1, 0);
  EXPECT_EQ(c->RemoveTriggerName(), E_FAIL);
  EXPECT_EQ(c->RemoveGripName(), E_FAIL);
  EXPECT_EQ(c->RemoveMenuName(), E_FAIL);
  Finish(c);
}

TEST_F(ControllerTest, AnalogButtonsOfTheOtherKindReplaceTheToolbar) {
  VekQoController* c = new VekQoHTCController("C", 1, 0);
  EXPECT_EQ(c->RemoveAnalogButton("A"), E_FAIL);
  VekQoUIControl* a = c->AddAnalogButton("A", "a", "a.png", "a_on.png");
  ASSERT_NE(a, nullptr);
  VekQoAbstractAnalogToolbar* toolbar = Peer::AnalogToolbar(c);
  EXPECT_STREQ(toolbar->IsA(), "VekQoRadialAnalogToolbar");
  EXPECT_EQ(toolbar->Name(), VekUnicodeString("VekQoRadialAnalogToolbar_1"));
  EXPECT_EQ(toolbar->Item("A"), a);
  EXPECT_EQ(ButtonParts::Icon(static_cast<VekQoAbstractButton*>(a), 4), VekUnicodeString("a_on.png"));

  // A positioned add: the radial toolbar goes with its button.
  VekQoUIControl* b = c->AddAnalogButton(QoPosition5, "B", "b", "b.png", "b_on.png");
  ASSERT_NE(b, nullptr);
  // Must be fetched again, since the old pointer led to the radial toolbar that was replaced.
  toolbar = Peer::AnalogToolbar(c);
  EXPECT_STREQ(toolbar->IsA(), "VekQoCrossAnalogToolbar");
  EXPECT_EQ(toolbar->Name(), VekUnicodeString("VekQoCrossAnalogToolbar_1"));
  EXPECT_EQ(toolbar->Item("A"), nullptr);
  EXPECT_EQ(toolbar->Item("B"), b);
  // The same place again: the old button leaves it.
  VekQoUIControl* d = c->AddAnalogButton(QoPosition5, "D", "d", "d.png", "d_on.png");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(toolbar->Item("B"), nullptr);
  EXPECT_EQ(c->RemoveAnalogButton("D"), S_OK);
  // And back to radial.
  ASSERT_NE(c->AddAnalogButton("E", "e", "e.png", "e_on.png"), nullptr);
  EXPECT_STREQ(Peer::AnalogToolbar(c)->IsA(), "VekQoRadialAnalogToolbar");
  Finish(c);
}

TEST_F(ControllerTest, APhysicalButtonIsKeptOnlyForTheSameClass) {
  typedef std::function<VekQoControllerButton*(VekQoController*, const char*)> Adder;
  const unsigned int button = VekImmersiveServices::RightMenuButton();
  const Adder plain = [button](VekQoController* c, const char* icon) { return c->AddButton(button, icon, "on.png"); };
  const Adder check = [button](VekQoController* c, const char* icon) {
    return c->AddCheckButton(button, icon, "on.png");
  };
  // A header button takes a header name in place of pictures, so the icon goes unused and the
  // picture check is skipped for it.
  const Adder header = [button](VekQoController* c, const char*) { return c->AddHeaderButton(button, "NoSuchHdr"); };
  struct Row {
    const char* what;
    Adder first, second;
    const char* secondClass;
    bool kept;
  } rows[] = {{"check then plain", check, plain, "VekQoControllerButton", false},
              {"plain then plain", plain, plain, "VekQoControllerButton", true},
              {"plain then check", plain, check, "VekQoControllerCheckButton", false},
              {"check then check", check, check, "VekQoControllerCheckButton", true},
              {"header then plain", header, plain, "VekQoControllerButton", false},
              {"plain then header", plain, header, "VekQoControllerHeaderButton", false}};
  for (const Row& r : rows) {
    VekQoController* c = new VekQoWMRController("C", 1, 0);
    EXPECT_EQ(c->RemoveButton(button), E_FAIL) << r.what;
    VekQoControllerButton* first = r.first(c, "first.png");
    ASSERT_NE(first, nullptr) << r.what;
    VekQoControllerButton* second = r.second(c, "second.png");
    ASSERT_NE(second, nullptr) << r.what;
    EXPECT_STREQ(second->IsA(), r.secondClass) << r.what;
    // The first button is only compared here, not followed: when the class differs it has been
    // replaced and may be gone.
    EXPECT_EQ(second == first, r.kept) << r.what;
    VekQoControllerToolbar* toolbar = Peer::ButtonsToolbar(c);
    EXPECT_EQ(toolbar->Name(), VekUnicodeString("ControllersButtonsToolbar_1")) << r.what;
    EXPECT_EQ(toolbar->NbManips(), 1) << r.what;
    EXPECT_EQ(toolbar->Item(VekIVTrackerUIServices::ButtonKey(button)), second) << r.what;
    EXPECT_EQ(second->ButtonID(), button) << r.what;
    if (std::string(r.secondClass) != "VekQoControllerHeaderButton") {
      // For a kept button this shows that it took the second call's picture.
      EXPECT_EQ(ButtonParts::Icon(second, 2), VekUnicodeString("second.png")) << r.what;
    }
    EXPECT_EQ(c->RemoveButton(button), S_OK) << r.what;
    // The toolbar outlives its last button, which is why the pointer can still be used.
    EXPECT_EQ(toolbar->NbManips(), 0) << r.what;
    c->Release();
  }
  ExpectNothingLeft();
}

TEST_F(ControllerTest, OnlyAnOwnModelTakesATint) {
  // A tint needs an HTC or VR Ink controller, made with custom set to 1 and already started; each
  // failing row misses one of these.
  struct Row {
    const char* what;
    Factory make;
    unsigned char custom;
    bool start;
    HRESULT expected;
  } rows[] = {{"HTC before Start", Make<VekQoHTCController>(), 1, false, E_FAIL},
              {"HTC without own model", Make<VekQoHTCController>(), 0, true, E_FAIL},
              {"WMR", Make<VekQoWMRController>(), 1, true, E_FAIL},
              {"default", Make<VekQoDefaultController>(), 1, true, E_FAIL},
              {"HTC", Make<VekQoHTCController>(), 1, true, S_OK},
              {"VR Ink", Make<VekQoVRInkController>(), 1, true, S_OK}};
  for (const Row& r : rows) {
    VekQoController* c = r.make(1, r.custom);
    if (r.start) c->Start();
    int tint[4] = {10, 20, 30, 255};
    EXPECT_EQ(c->SetControllerTintColor(tint), r.expected) << r.what;
    c->Release();
  }
  ExpectNothingLeft();
}

TEST_F(ControllerTest, TheThumbMovesTheDotOfItsHand) {
  VekQoController* c = new VekQoHTCController("C", 2, 0);
  ASSERT_EQ(c->Start(), S_OK);
  EXPECT_EQ(Peer::View(c)->Name(), VekUnicodeString("ControllerViewManipulator_Left"));
  ASSERT_NE(Peer::Pad(c), nullptr);
  EXPECT_EQ(Peer::Pad(c)->Name(), VekString("tracker_1_analogPadGR2"));
  Thumb(1, -1);
  VekIVRepDisplayer* displayer = Peer::Displayer(c);
  ASSERT_NE(displayer, nullptr);
  auto* dot = dynamic_cast<VekSUIImageRep*>(displayer->Rep(kLeftDot));
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(displayer->Rep("2AnalogFeedback"), nullptr);
  EXPECT_EQ(dot->ImagePath(), VekUnicodeString("I_IV_AnalogFeedback.png"));
  EXPECT_FLOAT_EQ(dot->Transparency(), 0.6f);
  VekMathTransformation pad, placed;
  float w = 0, h = 0;
  ASSERT_EQ(VekIVTrackerUIServices::AnalogInfo(2, pad, w, h), S_OK);
  VekIVRepServices::GetBagRepTransfo(dot, placed);
  // With the pad at (1, -1) the dot sits 17.5 along x and 17.5 along z: the pad's y counts against
  // z. The offset multiplies from the left, so it runs along the outer axes and not the pad's.
  ExpectNear(placed, Translation(17.5, 2, 17.5) * pad, "the dot");
  unsigned char visible = 0;
  EXPECT_EQ(displayer->GetRepVisibility(kLeftDot, visible), S_OK);
  EXPECT_EQ(visible, 1);
  // The thumb leaves: the dot hides and stays.
  Pad(0, 0);
  // The same object as before: hiding does not remove the dot.
  EXPECT_EQ(displayer->Rep(kLeftDot), dot);
  EXPECT_EQ(displayer->GetRepVisibility(kLeftDot, visible), S_OK);
  EXPECT_EQ(visible, 0);
  Finish(c);
}

TEST_F(ControllerTest, ADotTheDisplayerRefusesIsNotKept) {
  VekQoController* c = new VekQoHTCController("C", 2, 0);
  ASSERT_EQ(c->Start(), S_OK);
  // Something that is no picture holds the dot's key.
  VekIVRepDisplayer* displayer = Peer::MakeDisplayer(c);
  // The test does not release it: the displayer holds it from here, and the final count would show
  // it if it stayed behind.
  auto* squatter = new Vek3DBagRep();
  ASSERT_EQ(displayer->AddRep(kLeftDot, squatter), S_OK);
  // The dot finds its key taken and is refused. The squatter stays, and a dot left over from the
  // attempt would show in the count.
  Thumb(1, -1);
  EXPECT_EQ(displayer->Rep(kLeftDot), squatter);
  Finish(c);
}

TEST_F(ControllerTest, StartedAgainAfterStopWithItsOwnModel) {
  IVISUIScenarioMultipipe* scenario = linked.rig.Scenario();
  // The scenario is lent to the session for its settings log and has to be given back before the
  // final count.
  VekImmersiveSessionControllerTestPeer::SetScenario(linked.controller, scenario);
  // Keeps the lines that start with "controllers:" and joins them in order, so one string compares
  // both their number and their sequence.
  const auto logged = [&] {
    std::string s;
    for (const std::string& line : scenario->SettingsLog())
      if (line.rfind("controllers:", 0) == 0) s += line + " ";
    return s;
  };
  const std::string before = logged();
  VekQoController* c = new VekQoHTCController("C", 1, 1);
  ASSERT_EQ(c->Start(), S_OK);
  EXPECT_NE(Peer::View(c)->Rep("ControllerRep"), nullptr);
  // Start with an own model writes 0, and Stop writes 1 again.
  EXPECT_EQ(logged(), before + "controllers:0 ");
  ASSERT_EQ(c->Stop(), S_OK);
  EXPECT_EQ(Peer::View(c), nullptr);
  EXPECT_EQ(Peer::Pad(c), nullptr);
  EXPECT_EQ(logged(), before + "controllers:0 controllers:1 ");
  // Deferred deletions run here, so the second Start begins with the first run's recognizer gone.
  Idle();
  ASSERT_EQ(c->Start(), S_OK);
  EXPECT_NE(Peer::View(c)->Rep("ControllerRep"), nullptr);
  EXPECT_NE(Peer::Pad(c), nullptr);
  EXPECT_EQ(logged(), before + "controllers:0 controllers:1 controllers:0 ");
  // Released while started: the setting goes back to 1 without a Stop.
  c->Release();
  EXPECT_EQ(logged(), before + "controllers:0 controllers:1 controllers:0 controllers:1 ");
  VekImmersiveSessionControllerTestPeer::ReleaseScenario(linked.controller);
  ExpectNothingLeft();  // the recognizers too
}

TEST_F(ControllerTest, HideAnalogFeedbackEndsTheDotUntilTheNextStart) {
  VekQoController* c = new VekQoVRInkController("C", 2, 0);
  EXPECT_EQ(c->HideAnalogFeedback(2), E_FAIL);  // no dot ever shown
  ASSERT_EQ(c->Start(), S_OK);
  Thumb(1, -1);
  ASSERT_NE(Peer::Displayer(c)->Rep(kLeftDot), nullptr);
  EXPECT_EQ(c->HideAnalogFeedback(2), S_OK);
  EXPECT_EQ(Peer::Displayer(c)->Rep(kLeftDot), nullptr);
  // The pad recognizer goes with the dot, so the thumb moves below have nothing to call.
  EXPECT_EQ(Peer::Pad(c), nullptr);
  Idle();  // the recognizer is gone now
  Pad(0, 0);
  Thumb(1, -1);
  EXPECT_EQ(Peer::Displayer(c)->Rep(kLeftDot), nullptr);
  EXPECT_EQ(c->Stop(), S_OK);  // hands nothing to the router again
  Idle();
  ASSERT_EQ(c->Start(), S_OK);
  Thumb(1, -1);
  EXPECT_NE(Peer::Displayer(c)->Rep(kLeftDot), nullptr);
  Finish(c);
}
