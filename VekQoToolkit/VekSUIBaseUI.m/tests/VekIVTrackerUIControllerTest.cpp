/*
 * Runs the tracker UI controller against a simulated headset rig with a live session and viewer.
 * The fixture creates the rig, the current layout and the options, and hands out tracker UIs that
 * it releases at the end. Controllers are made per hand on request, with a class chosen from the
 * connected systems and a name chosen from the hand's role at that moment; most calls are
 * forwarded to them. Icons, button reps and the skill-set name go to a rep displayer instead,
 * under text keys, and are checked there for identity, placement, visibility and lifetime.
 * Destroying controllers takes an idle run of the application, so tests that check this run it
 * first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "IVIRepServices.h"
#include "Vek3DBagRep.h"
#include "Vek3DCustomRep.h"
#include "VekFrmLayout.h"
#include "VekIVGestureRecognizer.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekIVTrackerUIController.h"
#include "VekImmersiveServices.h"
#include "VekQoAllocationSweep.h"
#include "VekQoController.h"
#include "VekQoLinkedRig.h"
#include "VekQoTestWatch.h"
#include "VekSUI2DTextRep.h"
#include "VekSUIImageRep.h"

typedef VekImmersiveServices IS;

namespace {

// The protected rep operations, for the tests.
class OpenTrackerUI : public VekIVTrackerUIController {
public:
  using VekIVTrackerUIController::AddButtonRep;
  using VekIVTrackerUIController::ButtonRep;
  using VekIVTrackerUIController::RemoveButtonRep;
  using VekIVTrackerUIController::RepDisplayer;
  using VekIVTrackerUIController::VekIVTrackerUIController;
};

const unsigned int kTrigger = 4;  // the right trigger

// The vector must hold twelve values: the images of the three axes, three values each, then the
// translation.
VekMathTransformation Coefs(const std::vector<double>& c) {
  VekMathTransformation t;
  t.SetCoef(c.data());
  return t;
}

// A quarter turn about Z (I -> J, J -> -I), then the translation.
VekMathTransformation QuarterTurnZ(double x, double y, double z) {
  return Coefs({0, 1, 0, -1, 0, 0, 0, 0, 1, x, y, z});
}

// The quarter turn about X that lays reps flat (J -> -K, K -> J), then the translation.
VekMathTransformation FlatAt(double x, double y, double z) { return Coefs({1, 0, 0, 0, 0, -1, 0, 1, 0, x, y, z}); }

VekMathTransformation Translation(double x, double y, double z) {
  return VekMathTransformation(VekMathVector(x, y, z));
}

// The rounded cosine of a quarter turn keeps the comparisons approximate.
void ExpectPlaced(Vek3DBagRep* rep, const VekMathTransformation& expected, const std::string& what) {
  // A failed ASSERT returns from this helper only: it prevents the use of a null rep below, but
  // the calling test goes on.
  ASSERT_NE(rep, nullptr) << what;
  VekMathTransformation t;
  VekIVRepServices::GetBagRepTransfo(rep, t);
  double got[12], want[12];
  t.GetCoef(got);
  expected.GetCoef(want);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << what << ", coefficient " << i;
}

// A running session on the rig, shown in the current window's viewer.
struct TrackerUI : testing::Test {
  // Declared before layout, whose initializer uses its viewer; members are initialized in the
  // order of declaration.
  VekQoLinkedRig linked;
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer(linked.viewer);
  // Handed to each tracker UI in Make, so a test sets its values before calling it.
  VekQoDictionary options;
  // The tracker UIs still to be released by the fixture. A test that releases one itself has to
  // take it out first.
  std::vector<VekIVTrackerUIController*> made;

  // The tracker UIs go first and the idle run then completes the destruction of their controllers,
  // all while the layout is still current. The stylus mapping is static state that would otherwise
  // carry over into the next test.
  ~TrackerUI() override {
    for (VekIVTrackerUIController* ui : made) ui->Release();
    IS::UseStylusDefaultMapping(0);
    linked.app->RunIdle();
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
  }
  OpenTrackerUI* Make() {
    auto* ui = new OpenTrackerUI(nullptr, "TrackerUICOntroller", options);
    made.push_back(ui);
    return ui;
  }
  // Only the given trackers' systems are known to the device manager.
  void Systems(const std::vector<std::pair<unsigned int, const char*>>& connected) {
    // Every tracker the tests use is disconnected and the device manager emptied before anything
    // is connected, so the outcome depends on the list alone and not on what the rig started with.
    for (unsigned int id : {1u, 2u, 5u}) linked.rig.Handle()->DisconnectTracker(id);
    while (linked.rig.DeviceManager()->GetDeviceCount() > 0) linked.rig.DeviceManager()->RemoveDevice(0);
    for (const auto& [tracker, system] : connected) linked.rig.Connect(tracker, system);
  }
  // The session loses its device handle until one is set again, so a test that goes on to need it
  // must put it back.
  void DropHandle() { VekImmersiveSessionControllerTestPeer::ReleaseDeviceHandle(linked.controller); }
  // True only if the displayer knows the name and reports exactly 1; an unknown name counts as not
  // visible.
  static bool Visible(VekIVRepDisplayer* d, const VekUnicodeString& name) {
    unsigned char visible = 0;
    return SUCCEEDED(d->GetRepVisibility(name, visible)) && visible == 1;
  }
  // Anchored to the tracker's bag of the displayer.
  static bool OnTracker(VekIVRepDisplayer* d, Vek3DBagRep* rep, const char* tracker) {
    // The displayer holds a bag for each tracker under the tracker's number as text, such as "1",
    // and the rep's first parent must be that bag.
    return rep && !rep->GetParents().empty() && rep->GetParents()[0] == d->Rep(tracker);
  }
};

}  // namespace

TEST_F(TrackerUI, HandControllerClassFollowsTheConnectedSystemAndTheWMROption) {
  const std::pair<unsigned int, const char*> htc{1, "lighthouse"}, wmr{2, "holographic"};
  struct Row {
    std::vector<std::pair<unsigned int, const char*>> systems;
    // Kept apart from 0 so that a row can leave the key out of the options altogether; both cases
    // must give the same class.
    int supportWMR;  // -1: absent
    const char* hands;
  } rows[] = {
      {{htc}, 1, "VekQoHTCController"},  {{htc}, 0, "VekQoHTCController"},     {{htc, wmr}, 1, "VekQoHTCController"},
      {{wmr}, 1, "VekQoWMRController"},  {{wmr}, 0, "VekQoDefaultController"}, {{wmr}, -1, "VekQoDefaultController"},
      {{}, 1, "VekQoDefaultController"}, {{}, -1, "VekQoDefaultController"},
  };
  // A lighthouse system decides for the HTC class, whatever the option says and even beside a
  // holographic one. A holographic system alone gives the WMR class only with the option at 1; all
  // other rows fall back to the default class.
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.systems.size() << " systems, WMR option " << r.supportWMR);
    Systems(r.systems);
    // Cleared for each row, or a value set by an earlier row would remain when the option is meant
    // to be absent.
    options.RemoveAllParamsValue();
    if (r.supportWMR >= 0) options.SetParam("shouldSupportWMR", static_cast<unsigned char>(r.supportWMR));
    options.SetParam("shouldSupportStylus", static_cast<unsigned char>(0));  // read by nobody here
    OpenTrackerUI* ui = Make();
    for (unsigned int hand : {1u, 2u}) {
      VekQoController* c = ui->GetController(hand);
      ASSERT_NE(c, nullptr);
      // The class is the same for both hands: with both systems connected, hand 2 gets the HTC
      // class although its own tracker is the holographic one.
      EXPECT_STREQ(c->IsA(), r.hands);
      EXPECT_EQ(c->HandID(), hand);
      EXPECT_EQ(c->GetFather(), nullptr);
      EXPECT_EQ(ui->GetController(hand), c);  // made once
    }
    // The stylus has its own class in every row, whatever systems are connected and although its
    // option is set to 0.
    VekQoController* stylus = ui->GetController(5);
    ASSERT_NE(stylus, nullptr);
    EXPECT_STREQ(stylus->IsA(), "VekQoVRInkController");
  }
}

// Each forward answers what a fresh controller of the hand (or of the button's
// hand) answers for the same call; a hand without controller class gets
// E_FAIL or null and makes nothing.
TEST_F(TrackerUI, ForwardsReachTheHandsControllerAndHand3GetsNothing) {
  typedef std::function<HRESULT(VekIVTrackerUIController&, unsigned int)> Via;
  typedef std::function<HRESULT(VekQoController&, unsigned int)> Direct;
  // Turns a returned pointer into a result code, so that calls that make something and calls that
  // answer a code share one comparison. Only null or not null is compared, not the object itself.
  auto ok = [](const void* p) { return p ? S_OK : E_FAIL; };
  const QoPosition at = QoPosition2;
  struct Row {
    const char* name;
    // Tells which number both lambdas receive: a button, from which the tracker UI works out the
    // hand, or the hand itself.
    bool byButton;
    Via via;
    Direct direct;
  } rows[] = {
      {"AddAnalogButton", false,
       [&](VekIVTrackerUIController& u, unsigned int h) {
         return ok(u.AddAnalogButton(h, "b", "t", "n.png", "s.png"));
       },
       [&](VekQoController& c, unsigned int) { return ok(c.AddAnalogButton("b", "t", "n.png", "s.png")); }},
      {"AddAnalogButton at", false,
       [&](VekIVTrackerUIController& u, unsigned int h) {
         return ok(u.AddAnalogButton(h, at, "b", "t", "n.png", "s.png"));
       },
       [&](VekQoController& c, unsigned int) { return ok(c.AddAnalogButton(at, "b", "t", "n.png", "s.png")); }},
      {"AddAnalogHeaderButton", false,
       [&](VekIVTrackerUIController& u, unsigned int h) { return ok(u.AddAnalogHeaderButton(h, "VekIVFlyHdr")); },
       [&](VekQoController& c, unsigned int) { return ok(c.AddAnalogHeaderButton("VekIVFlyHdr")); }},
      {"AddAnalogHeaderButton at", false,
       [&](VekIVTrackerUIController& u, unsigned int h) {
         return ok(u.AddAnalogHeaderButton(h, at, "VekIVFlyHdr", VekQoAnalogHeaderButton::Toggle));
       },
       [&](VekQoController& c, unsigned int) {
         return ok(c.AddAnalogHeaderButton(at, "VekIVFlyHdr", VekQoAnalogHeaderButton::Toggle));
       }},
      {"RemoveAnalogButton", false,
       [](VekIVTrackerUIController& u, unsigned int h) { return u.RemoveAnalogButton(h, "b"); },
       [](VekQoController& c, unsigned int) { return c.RemoveAnalogButton("b"); }},
      {"AddButton", true,
       [&](VekIVTrackerUIController& u, unsigned int b) { return ok(u.AddButton(b, "n.png", "s.png")); },
       [&](VekQoController& c, unsigned int b) { return ok(c.AddButton(b, "n.png", "s.png")); }},
      {"AddCheckButton", true,
       [&](VekIVTrackerUIController& u, unsigned int b) { return ok(u.AddCheckButton(b, "n.png", "s.png")); },
       [&](VekQoController& c, unsigned int b) { return ok(c.AddCheckButton(b, "n.png", "s.png")); }},
      {"AddHeaderButton", true,
       [&](VekIVTrackerUIController& u, unsigned int b) { return ok(u.AddHeaderButton(b, "VekIVFlyHdr")); },
       [&](VekQoController& c, unsigned int b) { return ok(c.AddHeaderButton(b, "VekIVFlyHdr")); }},
      {"RemoveButton", true, [](VekIVTrackerUIController& u, unsigned int b) { return u.RemoveButton(b); },
       [](VekQoController& c, unsigned int b) { return c.RemoveButton(b); }},
      {"DisplayTriggerName", false,
       [](VekIVTrackerUIController& u, unsigned int h) { return u.DisplayTriggerName(h, "Select", 1); },
       [](VekQoController& c, unsigned int) { return c.DisplayTriggerName("Select", 1); }},
      {"DisplayGripName", false,
       [](VekIVTrackerUIController& u, unsigned int h) { return u.DisplayGripName(h, "Grab", 0); },
       [](VekQoController& c, unsigned int) { return c.DisplayGripName("Grab", 0); }},
      {"DisplayMenuName", false,
       [](VekIVTrackerUIController& u, unsigned int h) { return u.DisplayMenuName(h, "Menu"); },
       [](VekQoController& c, unsigned int) { return c.DisplayMenuName("Menu"); }},
      {"RemoveTriggerName", false, [](VekIVTrackerUIController& u, unsigned int h) { return u.RemoveTriggerName(h); },
       [](VekQoController& c, unsigned int) { return c.RemoveTriggerName(); }},
      {"RemoveGripName", false, [](VekIVTrackerUIController& u, unsigned int h) { return u.RemoveGripName(h); },
       [](VekQoController& c, unsigned int) { return c.RemoveGripName(); }},
      {"RemoveMenuName", false, [](VekIVTrackerUIController& u, unsigned int h) { return u.RemoveMenuName(h); },
       [](VekQoController& c, unsigned int) { return c.RemoveMenuName(); }},
      {"DisplayControllerRay", false,
       [](VekIVTrackerUIController& u, unsigned int h) { return u.DisplayControllerRay(h); },
       [](VekQoController& c, unsigned int) { return c.DisplayControllerRay(); }},
      {"HideControllerRay", false, [](VekIVTrackerUIController& u, unsigned int h) { return u.HideControllerRay(h); },
       [](VekQoController& c, unsigned int) { return c.HideControllerRay(); }},
      {"ImpactPoint", false,
       [](VekIVTrackerUIController& u, unsigned int h) {
         // A point of its own for each side, with equal values, so the two calls share no
         // variable.
         VekMathPoint p(0, 0, -100);
         return u.ImpactPoint(h, p);
       },
       [](VekQoController& c, unsigned int) {
         VekMathPoint p(0, 0, -100);
         return c.RayImpactPoint(p);
       }},
      {"LockPoint", false,
       [](VekIVTrackerUIController& u, unsigned int h) {
         VekMathPoint p(0, 0, -100);
         return u.LockPoint(h, p);
       },
       [](VekQoController& c, unsigned int) {
         VekMathPoint p(0, 0, -100);
         return c.LockRayPoint(p);
       }},
      {"UnlockPoint", false, [](VekIVTrackerUIController& u, unsigned int h) { return u.UnlockPoint(h); },
       [](VekQoController& c, unsigned int) { return c.UnlockRayPoint(); }},
      {"RemoveImpactPoint", false, [](VekIVTrackerUIController& u, unsigned int h) { return u.RemoveImpactPoint(h); },
       [](VekQoController& c, unsigned int) { return c.RemoveRayImpactPoint(); }},
  };
  // Each row works on new tracker UIs, so nothing added by one row reaches the next. The remove
  // and unlock rows therefore compare the answers given when there is nothing to remove.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The left hand, by hand or by its trigger.
    OpenTrackerUI* via = Make();
    // A second tracker UI supplies the controller for the direct call, so that the forwarded call
    // cannot already have changed it.
    OpenTrackerUI* direct = Make();
    const unsigned int arg = r.byButton ? IS::LeftTriggerButton() : IS::LeftHandID();
    EXPECT_EQ(r.via(*via, arg), r.direct(*direct->GetController(IS::LeftHandID()), arg));
    // Hand 3, or a button of no hand.
    OpenTrackerUI* none = Make();
    // Counted after the tracker UI is made, so only objects left behind by the refused call itself
    // would show.
    const long before = VekBaseUnknown::LiveObjectCount();
    EXPECT_EQ(r.via(*none, r.byButton ? 7u : 3u), E_FAIL);
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
  }
  EXPECT_EQ(Make()->GetController(3), nullptr);
}

TEST_F(TrackerUI, ControllersAreNamedByTheRoleTheirHandHadWhenMade) {
  OpenTrackerUI* ui = Make();
  // With the default mapping the right hand, 1, is the primary one and the left, 2, the secondary.
  EXPECT_EQ(ui->GetController(1)->GetName(), VekString("PrimaryHandController"));
  EXPECT_EQ(ui->GetController(2)->GetName(), VekString("SecondaryHandController"));
  // The stylus takes the primary hand over: made now, it is the primary one,
  // and the right hand's controller keeps its name.
  linked.rig.Connect(5);
  IS::UseStylusDefaultMapping(1);
  ASSERT_EQ(IS::PrimaryHandID(), 5u);
  EXPECT_EQ(ui->GetController(5)->GetName(), VekString("PrimaryHandController"));
  // Names are given once and not updated, so two controllers now bear the primary name and the
  // name alone does not identify a hand.
  EXPECT_EQ(ui->GetController(1)->GetName(), VekString("PrimaryHandController"));
  // Made afresh after a stop, the right hand is no longer the primary one.
  ui->Stop();
  // Stop discarded the old controller; this one is named by the present mapping, in which the
  // stylus is primary.
  EXPECT_EQ(ui->GetController(1)->GetName(), VekString("SecondaryHandController"));
}

TEST_F(TrackerUI, StartMakesBothHandsAndStopDestroysEveryControllerAndMakesNothingWhenAgain) {
  OpenTrackerUI* ui = Make();
  ASSERT_EQ(ui->Start(), S_OK);
  VekQoController* primary = ui->GetController(IS::PrimaryHandID());
  VekQoController* secondary = ui->GetController(IS::SecondaryHandID());
  ASSERT_NE(primary, nullptr);
  ASSERT_NE(secondary, nullptr);
  // The watches tell later whether an object still exists. The stylus controller is made right
  // here by the request, so that Stop has more than the two hands to destroy.
  Watch primaryWatch(primary), secondaryWatch(secondary), stylusWatch(ui->GetController(5));
  ASSERT_EQ(ui->DisplayAnalogIcon(1, "I_IV_Menu_Open.png"), S_OK);
  Watch iconWatch(ui->ButtonRep(IS::RightAnalogButton(), "Icon"));
  ASSERT_EQ(ui->Stop(), S_OK);
  EXPECT_EQ(ui->ButtonRep(IS::RightAnalogButton(), "Icon"), nullptr);
  EXPECT_FALSE(iconWatch.Alive());  // the displayer went, its reps with it
  // The icon is already gone by now, but the controllers are only expected to be gone once the
  // idle work has run.
  linked.app->RunIdle();
  EXPECT_FALSE(primaryWatch.Alive());
  EXPECT_FALSE(secondaryWatch.Alive());
  EXPECT_FALSE(stylusWatch.Alive());
  // A second stop, as the destructor makes, builds nothing to destroy.
  const long before = VekBaseUnknown::LiveObjectCount();
  EXPECT_EQ(ui->Stop(), S_OK);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
  // Started again, the hands get fresh controllers.
  ASSERT_EQ(ui->Start(), S_OK);
  VekQoController* again = ui->GetController(IS::PrimaryHandID());
  Watch againWatch(again);
  // The tracker UI is released by the test itself here; left in the list, it would be released a
  // second time by the fixture.
  made.clear();
  // No Stop this time: the release alone has to lead to the destruction of the controllers made by
  // the second start.
  ui->Release();
  linked.app->RunIdle();
  EXPECT_FALSE(againWatch.Alive());
}

TEST_F(TrackerUI, IconsSitOnTheirButtonsAndASecondCallChangesThePicture) {
  OpenTrackerUI* ui = Make();
  VekIVRepDisplayer* d = ui->RepDisplayer();
  struct Row {
    const char* what;
    std::function<HRESULT(const char*)> display;
    // The key is made of a fixed prefix, the button's number and the rep's name: for hand 2 the
    // analog button is 11 and the menu button 9.
    const char* key;
    VekMathTransformation placed;  // the rig's placement, with the analog pad's lift
  } rows[] = {
      {"analog", [&](const char* p) { return ui->DisplayAnalogIcon(2, p); }, "trackerUI_Button_11Icon",
       Translation(0, 12, -42)},
      {"menu", [&](const char* p) { return ui->DisplayMenuIcon(2, p); }, "trackerUI_Button_9Icon",
       Translation(0, 8, -62)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ASSERT_EQ(r.display("I_IV_Menu_Open.png"), S_OK);
    Vek3DBagRep* icon = d->Rep(r.key);
    ASSERT_NE(icon, nullptr);
    // Established before the cast further down, which does no check of its own.
    ASSERT_STREQ(icon->IsA(), "VekSUIImageRep");
    ExpectPlaced(icon, r.placed, r.what);
    EXPECT_TRUE(OnTracker(d, icon, "2"));
    EXPECT_TRUE(Visible(d, r.key));
    ASSERT_EQ(r.display("I_IV_Menu_Close.png"), S_OK);
    // The rep stays the same object; only its picture changes, so a pointer to the icon remains
    // good across calls.
    EXPECT_EQ(d->Rep(r.key), icon);
    EXPECT_EQ(static_cast<VekSUIImageRep*>(icon)->ImagePath(), VekUnicodeString("I_IV_Menu_Close.png"));
  }
  EXPECT_EQ(ui->RemoveMenuIcon(2), S_OK);
  EXPECT_EQ(d->Rep("trackerUI_Button_9Icon"), nullptr);
  // Nothing is held under the key any more, and removing it again is reported as a failure.
  EXPECT_EQ(ui->RemoveMenuIcon(2), E_FAIL);
}

// Without device handle the button cannot be asked for: no icon is made.
TEST_F(TrackerUI, IconsFailWithoutDeviceHandleBeforeMakingAnything) {
  OpenTrackerUI* ui = Make();
  // Asked for before anything is counted, so that whatever it takes to make the displayer is not
  // charged to the icon calls.
  ASSERT_NE(ui->RepDisplayer(), nullptr);
  DropHandle();
  for (auto display : {&VekIVTrackerUIController::DisplayAnalogIcon, &VekIVTrackerUIController::DisplayMenuIcon}) {
    // Allocations are counted here instead of live objects, so that an icon made and dropped again
    // within the call would show too.
    const long allocations = VekBaseUnknown::AllocationCount();
    EXPECT_EQ((ui->*display)(1, "I_IV_Menu_Open.png"), E_FAIL);
    EXPECT_EQ(VekBaseUnknown::AllocationCount(), allocations);
  }
  EXPECT_EQ(ui->ButtonRep(IS::RightAnalogButton(), "Icon"), nullptr);
  EXPECT_EQ(ui->ButtonRep(IS::RightMenuButton(), "Icon"), nullptr);
}

TEST_F(TrackerUI, AddButtonRepReplacesAnotherRepOnlyWhenTheNewOneCanBePlaced) {
  // The trigger turned: the flat form takes only its origin.
  linked.rig.HMDServices()->SetButtonInfo(kTrigger, QuarterTurnZ(5, 6, 7), 14.0f, 20.0f);
  // The rep handed to the call: a new one, the one already held under the key, or none.
  enum Given { Fresh, Same, Null };
  struct Row {
    const char* what;
    Given rep;
    // 0 takes over the button's whole placement, 1 lays the rep flat at the button's origin, and 2
    // is refused. It is a plain number so that the table can hold a refused value.
    unsigned int orientation;
    bool withHandle;
    HRESULT result;
    VekMathTransformation placed;  // when attached
  } rows[] = {
      {"another rep", Fresh, 0, true, S_OK, QuarterTurnZ(5, 6, 7)},
      {"flat at the origin", Fresh, 1, true, S_OK, FlatAt(5, 6, 7)},
      {"the same rep", Same, 0, true, E_FAIL, {}},
      {"orientation 2", Fresh, 2, true, E_FAIL, {}},
      {"null rep", Null, 0, true, E_FAIL, {}},
      {"no device handle", Fresh, 0, false, E_FAIL, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Done before the tracker UI is made, so that it lives entirely without a handle; the end of
    // the loop body puts the handle back for any row that follows.
    if (!r.withHandle) DropHandle();
    OpenTrackerUI* ui = Make();
    VekIVRepDisplayer* d = ui->RepDisplayer();
    // What the key held before.
    auto* old = new Vek3DBagRep();
    Watch oldWatch(old);
    // Anchored directly through the displayer, under the very key the call forms from button 4 and
    // the name Mark, so the call finds the place taken.
    ASSERT_EQ(d->AnchorToTracker("trackerUI_Button_4Mark", 1, old), S_OK);
    auto* fresh = new Vek3DBagRep();
    Watch freshWatch(fresh);
    // The new rep is made in every row, also where it is not the one given, which lets the failure
    // branch release it without telling the rows apart.
    Vek3DBagRep* given = r.rep == Fresh ? fresh : r.rep == Same ? old : nullptr;
    EXPECT_EQ(ui->AddButtonRep(kTrigger, given, "Mark",
                               static_cast<VekIVTrackerUIController::VekIVTrackerRepOrientation>(r.orientation)),
              r.result);
    Vek3DBagRep* held = ui->ButtonRep(kTrigger, "Mark");
    if (r.result == S_OK) {
      EXPECT_EQ(held, fresh);
      // The replaced rep is destroyed within the call; no idle run is needed for it.
      EXPECT_FALSE(oldWatch.Alive());
      EXPECT_TRUE(OnTracker(d, fresh, "1"));
      EXPECT_TRUE(Visible(d, "trackerUI_Button_4Mark"));
      // The trigger is turned a quarter about Z: orientation 0 keeps that turn, while the flat
      // form drops it and keeps only (5 6 7).
      ExpectPlaced(fresh, r.placed, r.what);
    } else {
      // A refused call leaves the earlier rep in place, so everything that can fail has to be
      // settled before the old rep is removed.
      EXPECT_EQ(held, old);
      EXPECT_TRUE(oldWatch.Alive());
      EXPECT_TRUE(fresh->GetParents().empty());  // the caller's still
      // Ownership passes to the displayer only on success; here the test still holds the rep and
      // has to give it up.
      fresh->Release();
    }
    if (!r.withHandle) VekImmersiveSessionControllerTestPeer::SetDeviceHandle(linked.controller, linked.rig.Handle());
  }
}

TEST_F(TrackerUI, SkillSetNameStandsFlatAboveThePrimaryHandAndReplacesTheLastOne) {
  OpenTrackerUI* ui = Make();
  VekIVRepDisplayer* d = ui->RepDisplayer();
  ASSERT_EQ(ui->DisplaySkillSetName("Navigate", "", 10, 20, 30, 40), S_OK);
  auto* first = dynamic_cast<VekSUI2DTextRep*>(d->Rep("infoTextRep"));
  ASSERT_NE(first, nullptr);
  // Kept to see the first name destroyed when the second one takes over the same key.
  Watch firstWatch(first);
  ASSERT_EQ(ui->DisplaySkillSetName("Fly", "second", 200, 100, 50, 0), S_OK);
  EXPECT_FALSE(firstWatch.Alive());
  auto* name = dynamic_cast<VekSUI2DTextRep*>(d->Rep("infoTextRep"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->PrimaryText(), VekUnicodeString("Fly"));
  EXPECT_EQ(name->SecondaryText(), VekUnicodeString("second"));
  EXPECT_FLOAT_EQ(name->PrimaryTextheight(), 8.0f);
  EXPECT_EQ(name->DisplayBackground(), 0);
  // The text is opaque whatever the alpha asked for.
  ASSERT_EQ(name->GetChildren()->Size(), 1);
  // This list counts from 1, so index 1 is the first and only child.
  auto* text = dynamic_cast<Vek3DCustomRep*>((*name->GetChildren())[1]);
  ASSERT_NE(text, nullptr);
  // 200, 100 and 50 are C8, 64 and 32; the last byte is FF although an alpha of 0 was given.
  EXPECT_EQ(text->GetPrimitiveAttributes(1)->GetColorWord(), 0xC86432FFu);
  // The expected position uses half the width, and a width of zero would leave the centring
  // untested.
  ASSERT_GT(name->Width(), 0.0f);
  // Shifted left by half its width, so the text is centred on the tracker: a width of 60 would put
  // its start at x = -30.
  ExpectPlaced(name, FlatAt(-name->Width() / 2, -10, 188), "the name");
  EXPECT_TRUE(OnTracker(d, name, "1"));
  EXPECT_TRUE(Visible(d, "infoTextRep"));
  EXPECT_EQ(ui->RemoveSkillSetName(), S_OK);
  EXPECT_EQ(d->Rep("infoTextRep"), nullptr);
  EXPECT_EQ(ui->RemoveSkillSetName(), E_FAIL);
}

// Icons, a button rep and the skill-set name with each allocation refused in
// turn: an answered success shows the rep, and nothing is left once the
// tracker UI is gone (a rep made by a call that failed to attach it included).
TEST_F(TrackerUI, RepsMadeByTheCallsAreNeverLeftBehind) {
  // Process-wide objects the displayer comes to use, made before the sweep.
  IVIRepServices::GetInstance();
  VekIVGestureRecognizer::GesturePossibleEvent();
  VekIVGestureRecognizer::GesturePerformedEvent();
  // The body is run again and again with a different allocation refused, so it has to build and
  // give up everything it uses within a single run.
  VekQoAllocationSweep([this](VekQoSweepRun& run) {
    // The nothrow form lets a refused allocation come back as null. The object is not entered in
    // the fixture's list, because it must be gone before the run ends.
    auto* ui = new (std::nothrow) OpenTrackerUI(nullptr, "TrackerUICOntroller", options);
    // ExpectClean takes conditions that a refused allocation may break, whereas Expect takes those
    // that must hold in any run that reaches them.
    run.ExpectClean(ui != nullptr, "the tracker UI");
    if (!ui) return;
    const HRESULT analog = ui->DisplayAnalogIcon(1, "I_IV_Menu_Open.png");
    run.ExpectClean(analog == S_OK, "the analog icon");
    // The call may fail under a refusal, but it may not answer S_OK without the rep being there.
    if (analog == S_OK) run.Expect(ui->ButtonRep(IS::RightAnalogButton(), "Icon") != nullptr, "the analog icon held");
    run.ExpectClean(ui->DisplayMenuIcon(2, "I_IV_Menu_Open.png") == S_OK, "the menu icon");
    const HRESULT named = ui->DisplaySkillSetName("Navigate", "", 10, 20, 30, 40);
    run.ExpectClean(named == S_OK, "the skill-set name");
    // The displayer is itself checked for null before it is asked for the name.
    if (named == S_OK && ui->RepDisplayer())
      run.Expect(ui->RepDisplayer()->Rep("infoTextRep") != nullptr, "the name held");
    // The allocation of this rep can be the refused one, in which case there is nothing to add and
    // the step is passed over.
    if (auto* rep = new (std::nothrow) Vek3DBagRep()) {
      const HRESULT added = ui->AddButtonRep(kTrigger, rep, "Mark", VekIVTrackerUIController::TurnedToButtonOrigin);
      run.ExpectClean(added == S_OK, "the button rep");
      if (FAILED(added)) rep->Release();  // refused, it stays the caller's
    }
    // The release and the idle run belong inside the body: controllers are destroyed only during
    // idle work and would otherwise still count as left behind when the run ends.
    ui->Release();
    linked.app->RunIdle();
  });
}
