#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Vek3DCustomRep.h"
#include "Vek3DCylinderGP.h"
#include "Vek3DFaceGP.h"
#include "Vek3DSUICurveRep.h"
#include "VekFillDictionary.h"
#include "VekIVGestureRecognizer.h"
#include "VekIVPointerTestPeer.h"
#include "VekImmersiveServices.h"
#include "VekMetaClass.h"
#include "VekQoQuarterTurns.h"
#include "VekQoWidgetScene.h"
#include "VekSUIElasticRep.h"
#include "VekSUISphereRep.h"
#include "VekSurfacicRep.h"
#include "VisStylusDevice.h"

namespace {

using Peer = VekIVPointerTestPeer;
const unsigned int NoID = VekImmersiveServices::NoID;

// A session on the simulated rig, shown in the current window's viewer, whose
// stylus device picks along -Z of the tracked device.
struct PointerTest : VekQoWidgetScene {
  PointerTest() {
    Stylus(true);
    // The drag events a light saber's trigger raises, made before counting too.
    VekIVGestureRecognizer::GestureBeganEvent();
    VekIVGestureRecognizer::GestureEndedEvent();
    before = VekBaseUnknown::LiveObjectCount();
  }
  ~PointerTest() override { viz->SetStylusDevice(nullptr); }
  // Without its stylus device the viewer gives no picking direction.
  void Stylus(bool on) {
    auto* stylus = on ? new VisStylusDevice() : nullptr;
    viz->SetStylusDevice(stylus);
    if (stylus) stylus->Release();
  }
  // One tracker event of the hand: one notification of its pointers' recognizers.
  void Pose(unsigned int hand, const VekMathTransformation& t) { linked.rig.SetPose(hand, t); }
};

VekMathTransformation At(double x, double y, double z) { return VekMathTransformation(VekMathVector(x, y, z)); }

bool Shown(VekIVRepDisplayer* d, const char* name) {
  unsigned char visible = 0;
  return SUCCEEDED(d->GetRepVisibility(name, visible)) && visible == 1;
}

bool Finite(const VekMathPoint& p) {
  return std::isfinite(p.GetX()) && std::isfinite(p.GetY()) && std::isfinite(p.GetZ());
}

#define EXPECT_POINT(p, q)                             \
  do {                                                 \
    EXPECT_NEAR((p).GetX(), (q).GetX(), 1e-6);         \
    EXPECT_NEAR((p).GetY(), (q).GetY(), 1e-6);         \
    EXPECT_NEAR((p).GetZ(), (q).GetZ(), 1e-6);         \
  } while (0)

// The sphere rep's radius about `centre`: every vertex of its face lies there
// (-1 when they do not agree or there is no face).
double SphereRadius(const VekSUISphereRep& rep, const VekMathPoint& centre) {
  auto* child = rep.GetChildren()->Size() == 1 ? dynamic_cast<VekSurfacicRep*>((*rep.GetChildren())[1]) : nullptr;
  auto* face = child ? dynamic_cast<const Vek3DFaceGP*>(child->GetPrimitive(1)) : nullptr;
  if (!face || face->GetVertexCount() == 0) return -1;
  double low = 1e30, high = -1;
  const std::vector<float>& v = face->GetVertices();
  for (int k = 0; k < face->GetVertexCount(); ++k) {
    const double d = (VekMathPoint(v[3 * k], v[3 * k + 1], v[3 * k + 2]) - centre).Norm();
    low = std::min(low, d);
    high = std::max(high, d);
  }
  return high - low < 1e-3 ? high : -1;
}

// What an elastic beam draws: its cylinder's ends, radius and colour, its end
// spheres' colour, and the bounds of the whole (the spheres at both ends).
struct BeamLook {
  VekMathPoint from, to;
  float radius = 0;
  std::uint32_t cylinderColour = 0, sphereColour1 = 0, sphereColour2 = 0;
  float bound = 0;
};
bool ReadBeam(const VekSUIElasticRep& rep, BeamLook& look) {
  if (rep.GetChildren()->Size() != 2) return false;
  auto* cylinderChild = dynamic_cast<Vek3DCustomRep*>((*rep.GetChildren())[1]);
  auto* spheresChild = dynamic_cast<VekSurfacicRep*>((*rep.GetChildren())[2]);
  auto* cylinder = cylinderChild ? dynamic_cast<Vek3DCylinderGP*>(cylinderChild->GetPrimitive(1)) : nullptr;
  if (!cylinder || !spheresChild || spheresChild->GetPrimitiveCount() != 2) return false;
  const float* b = cylinder->GetBase();
  const float* a = cylinder->GetAxis();
  look.from = VekMathPoint(b[0], b[1], b[2]);
  look.to = VekMathPoint(b[0] + a[0], b[1] + a[1], b[2] + a[2]);
  look.radius = cylinder->GetRadius();
  look.cylinderColour = cylinderChild->GetPrimitiveAttributes(1)->GetColorWord();
  look.sphereColour1 = spheresChild->GetPrimitiveAttributes(1)->GetColorWord();
  look.sphereColour2 = spheresChild->GetPrimitiveAttributes(2)->GetColorWord();
  look.bound = rep.GetBoundingElement().GetRadius();
  return true;
}

const std::uint32_t kWhite = 0xFFFFFFFFu, kBlue = 0x42A2DAFFu;

}  // namespace

// One redraw per tracker event: the beam leaves the hand along its picking
// direction; a lock point bends it to end there, an impact point stops it at
// its foot on the straight line, before the lock point; the marker tells which.
TEST_F(PointerTest, RayEndsAtFifteenThousandAtItsLockPointOrAtTheFootOfItsImpactPoint) {
  enum Kind { Lock, Unlock, Impact, RemoveImpact };
  struct Act {
    Kind kind;
    VekMathPoint point;
  };
  struct Step {
    const char* what;
    std::vector<Act> acts;
    VekMathTransformation hand;
    VekMathPoint end;
    int samples;   // 2 for a straight beam, 51 for a bent one
    float marker;  // 0: none shown
  };
  const VekMathPoint lock(100, 0, -500), impact(30, 40, -200);
  const VekMathTransformation aboutY = VekQoQuarterTurns()[1].turn;  // -Z goes to -X
  const std::vector<Step> steps = {
      {"along (0, 0, -1)", {}, At(0, 0, 0), {0, 0, -15000}, 2, 0},
      {"the hand moved", {}, At(10, 20, 30), {10, 20, -14970}, 2, 0},
      {"the hand turned", {}, aboutY, {-15000, 0, 0}, 2, 0},
      {"locked", {{Lock, lock}}, At(0, 0, 0), lock, 51, 12.0f},
      {"locked, the hand turned", {}, aboutY, lock, 51, 12.0f},
      {"unlocked", {{Unlock, {}}}, At(0, 0, 0), {0, 0, -15000}, 2, 0},
      {"locked with an impact", {{Lock, lock}, {Impact, impact}}, At(0, 0, 0), {0, 0, -200}, 2, 5.0f},
      {"the next redraw", {}, At(0, 0, 0), {0, 0, -200}, 2, 5.0f},
      {"the hand moved aside", {}, At(10, 0, 0), {10, 0, -200}, 2, 5.0f},
      {"a second impact point", {{Impact, {0, 50, -300}}}, At(0, 0, 0), {0, 0, -300}, 2, 5.0f},
      {"the impact removed twice", {{RemoveImpact, {}}, {RemoveImpact, {}}}, At(0, 0, 0), lock, 51, 12.0f},
      {"unlocked twice", {{Unlock, {}}, {Unlock, {}}}, At(0, 0, 0), {0, 0, -15000}, 2, 0},
  };
  auto* ray = new VekIVRayController(1);
  Pose(1, At(0, 0, 0));
  ASSERT_EQ(ray->DisplayRay(), S_OK);
  VekIVRepDisplayer* d = Peer::Displayer(ray);
  EXPECT_EQ(d->Rep("raypointid_1"), nullptr);  // no marker made for a free end
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    for (const Act& a : s.acts) {
      switch (a.kind) {
        case Lock: EXPECT_EQ(ray->LockPoint(a.point), S_OK); break;
        case Unlock: EXPECT_EQ(ray->UnlockPoint(), S_OK); break;
        case Impact: EXPECT_EQ(ray->ImpactPoint(a.point), S_OK); break;
        case RemoveImpact: EXPECT_EQ(ray->RemoveImpactPoint(), S_OK); break;
      }
    }
    Pose(1, s.hand);
    auto* beam = dynamic_cast<Vek3DSUICurveRep*>(d->Rep("curveid_1"));
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(Shown(d, "curveid_1"));
    const VekListValVekMathPoint& samples = beam->GetListVertices();
    ASSERT_EQ(samples.Size(), s.samples);
    const VekMathVector origin = s.hand.GetVector();
    EXPECT_POINT(samples[1], VekMathPoint(origin.GetX(), origin.GetY(), origin.GetZ()));
    EXPECT_POINT(samples[s.samples], s.end);
    if (s.marker == 0) {
      EXPECT_FALSE(Shown(d, "raypointid_1"));
      continue;
    }
    auto* marker = dynamic_cast<VekSUISphereRep*>(d->Rep("raypointid_1"));
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(Shown(d, "raypointid_1"));
    EXPECT_NEAR(SphereRadius(*marker, s.end), s.marker, 1e-3);
  }
  ray->Release();
  ExpectNothingLeft();
}

// Lock and impact points wait for the next redraw; hiding takes both reps at
// once; a hand that cannot be located leaves the last drawing and fails.
TEST_F(PointerTest, RayRequestsWaitForTheNextRedrawAndAMissingHandLeavesTheLastDrawing) {
  auto* ray = new VekIVRayController(1);
  EXPECT_EQ(ray->RemoveImpactPoint(), S_OK);  // nothing to remove
  EXPECT_EQ(ray->UnlockPoint(), S_OK);
  Pose(1, At(0, 0, 0));
  ASSERT_EQ(ray->DisplayRay(), S_OK);
  VekIVRepDisplayer* d = Peer::Displayer(ray);
  auto* beam = dynamic_cast<Vek3DSUICurveRep*>(d->Rep("curveid_1"));
  ASSERT_NE(beam, nullptr);

  EXPECT_EQ(ray->LockPoint(VekMathPoint(100, 0, -500)), S_OK);
  EXPECT_EQ(ray->ImpactPoint(VekMathPoint(30, 40, -200)), S_OK);
  ASSERT_EQ(beam->GetListVertices().Size(), 2);
  EXPECT_POINT(beam->GetListVertices()[2], VekMathPoint(0, 0, -15000));
  EXPECT_EQ(d->Rep("raypointid_1"), nullptr);
  EXPECT_EQ(ray->Update(), S_OK);
  EXPECT_POINT(beam->GetListVertices()[2], VekMathPoint(0, 0, -200));
  EXPECT_TRUE(Shown(d, "raypointid_1"));

  // Hidden, the reps stay hidden at every redraw, and need no hand.
  EXPECT_EQ(ray->HideRay(), S_OK);
  EXPECT_FALSE(Shown(d, "curveid_1"));
  EXPECT_FALSE(Shown(d, "raypointid_1"));
  Pose(1, At(0, 0, 10));
  EXPECT_FALSE(Shown(d, "curveid_1"));
  EXPECT_FALSE(Shown(d, "raypointid_1"));
  EXPECT_POINT(beam->GetListVertices()[1], VekMathPoint(0, 0, 0));  // not redrawn either
  ASSERT_EQ(linked.rig.Handle()->SetTrackerTracked(1, 0), S_OK);
  EXPECT_EQ(ray->HideRay(), S_OK);

  // Shown again without a hand location: the redraw fails and draws nothing.
  EXPECT_EQ(ray->DisplayRay(), E_FAIL);
  EXPECT_EQ(ray->Update(), E_FAIL);
  EXPECT_FALSE(Shown(d, "curveid_1"));
  ASSERT_EQ(linked.rig.Handle()->SetTrackerTracked(1, 1), S_OK);
  EXPECT_EQ(ray->DisplayRay(), S_OK);
  EXPECT_TRUE(Shown(d, "curveid_1"));
  EXPECT_TRUE(Shown(d, "raypointid_1"));
  EXPECT_POINT(beam->GetListVertices()[1], VekMathPoint(0, 0, 10));

  // Lost while shown: the last drawing stays, shown.
  ASSERT_EQ(linked.rig.Handle()->SetTrackerTracked(1, 0), S_OK);
  EXPECT_EQ(ray->RemoveImpactPoint(), S_OK);
  EXPECT_EQ(ray->Update(), E_FAIL);
  ASSERT_EQ(beam->GetListVertices().Size(), 2);
  EXPECT_POINT(beam->GetListVertices()[2], VekMathPoint(0, 0, -200));
  EXPECT_TRUE(Shown(d, "curveid_1"));
  EXPECT_TRUE(Shown(d, "raypointid_1"));
  ray->Release();
  ExpectNothingLeft();
}

// The light saber at each notification of its trigger drag: possible and
// ended give the short white beam, began and changed the long blue one. Hide
// answers E_FAIL and the beam goes at the next notification.
TEST_F(PointerTest, LightSaberIsShortAndWhiteUntilItsTriggerDragsThenLongAndBlue) {
  enum Kind { Show, Hide, Move, Press, Release };
  struct Step {
    const char* what;
    Kind kind;
    VekMathVector hand;  // where the hand stands after the step
    bool shown;
    double length;
    float radius;
    std::uint32_t colour;
  };
  const std::vector<Step> steps = {
      {"shown", Show, {0, 0, 0}, true, 800, 4.0f, kWhite},
      {"the hand moves", Move, {0, 10, 0}, true, 800, 4.0f, kWhite},
      {"trigger pressed: began", Press, {0, 10, 0}, true, 1000, 6.0f, kBlue},
      {"the hand moves: changed", Move, {5, 10, 0}, true, 1000, 6.0f, kBlue},
      {"trigger released: ended", Release, {5, 10, 0}, true, 800, 4.0f, kWhite},
      {"hidden: the beam stays", Hide, {5, 10, 0}, true, 800, 4.0f, kWhite},
      {"the next move takes it", Move, {0, 0, 0}, false, 0, 0, 0},
      {"pressed while hidden", Press, {0, 0, 0}, false, 0, 0, 0},
      {"shown while dragging", Show, {0, 0, 0}, true, 1000, 6.0f, kBlue},
      {"released", Release, {0, 0, 0}, true, 800, 4.0f, kWhite},
  };
  const unsigned int trigger = VekImmersiveServices::RightTriggerButton();
  auto* saber = new VekIVLightSaberController(1);
  Pose(1, At(0, 0, 0));
  VekIVRepDisplayer* d = Peer::Displayer(saber);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    switch (s.kind) {
      case Show: EXPECT_EQ(saber->Show(), S_OK); break;
      case Hide: EXPECT_EQ(saber->Hide(), E_FAIL); break;
      case Move: Pose(1, VekMathTransformation(s.hand)); break;
      case Press: linked.rig.PressButton(trigger); break;
      case Release: linked.rig.ReleaseButton(trigger); break;
    }
    EXPECT_EQ(Shown(d, "curveid_1"), s.shown);
    if (!s.shown) continue;
    auto* beam = dynamic_cast<VekSUIElasticRep*>(d->Rep(VekIVLightSaberController::CurveID(1)));
    ASSERT_NE(beam, nullptr);
    BeamLook look;
    ASSERT_TRUE(ReadBeam(*beam, look));
    const VekMathPoint from(s.hand.GetX(), s.hand.GetY(), s.hand.GetZ());
    EXPECT_POINT(look.from, from);
    EXPECT_POINT(look.to, from + VekMathVector(0, 0, -s.length));
    EXPECT_EQ(look.radius, s.radius);
    EXPECT_FLOAT_EQ(look.bound, static_cast<float>(s.length / 2) + s.radius);  // both end spheres of that radius
    EXPECT_EQ(look.cylinderColour, s.colour);
    EXPECT_EQ(look.sphereColour1, s.colour);
    EXPECT_EQ(look.sphereColour2, s.colour);
  }
  // Only the hand's own trigger and tracker reach it.
  linked.rig.PressButton(VekImmersiveServices::LeftTriggerButton());
  Pose(2, At(50, 50, 50));
  BeamLook look;
  ASSERT_TRUE(ReadBeam(*dynamic_cast<VekSUIElasticRep*>(d->Rep("curveid_1")), look));
  EXPECT_EQ(look.cylinderColour, kWhite);
  EXPECT_POINT(look.from, VekMathPoint(0, 0, 0));
  saber->Release();
  ExpectNothingLeft();
}

// Without a picking direction (no stylus device on the viewer) a beam would be
// made of NaNs: the redraw hides what the pointer shows and fails, and draws
// again once the direction is back.
TEST_F(PointerTest, APointerWithoutPickingDirectionHidesItsRepsAndFails) {
  struct Pointer {
    const char* what;
    std::function<VekIVBaseCmd*()> make;
    std::function<HRESULT(VekIVBaseCmd*)> show, update;
    std::function<VekIVRepDisplayer*(VekIVBaseCmd*)> displayer;
    std::vector<const char*> reps;
  };
  auto ray = [](VekIVBaseCmd* c) { return static_cast<VekIVRayController*>(c); };
  auto saber = [](VekIVBaseCmd* c) { return static_cast<VekIVLightSaberController*>(c); };
  const std::vector<Pointer> pointers = {
      {"ray, locked",
       [] {
         auto* r = new VekIVRayController(1);
         r->LockPoint(VekMathPoint(100, 0, -500));
         return r;
       },
       [ray](VekIVBaseCmd* c) { return ray(c)->DisplayRay(); }, [ray](VekIVBaseCmd* c) { return ray(c)->Update(); },
       [ray](VekIVBaseCmd* c) { return Peer::Displayer(ray(c)); },
       {"curveid_1", "raypointid_1"}},
      {"light saber", [] { return new VekIVLightSaberController(1); },
       [saber](VekIVBaseCmd* c) { return saber(c)->Show(); }, [saber](VekIVBaseCmd* c) { return saber(c)->Update(); },
       [saber](VekIVBaseCmd* c) { return Peer::Displayer(saber(c)); },
       {"curveid_1"}},
  };
  for (const Pointer& p : pointers) {
    SCOPED_TRACE(p.what);
    VekIVBaseCmd* pointer = p.make();
    VekIVRepDisplayer* d = p.displayer(pointer);
    Pose(1, At(0, 0, 0));
    Stylus(false);
    EXPECT_EQ(p.show(pointer), E_FAIL);
    for (const char* name : p.reps) EXPECT_EQ(d->Rep(name), nullptr) << name;  // nothing made

    Stylus(true);
    Pose(1, At(0, 0, 0));
    for (const char* name : p.reps) EXPECT_TRUE(Shown(d, name)) << name;
    Stylus(false);
    Pose(1, At(0, 0, 10));
    for (const char* name : p.reps) EXPECT_FALSE(Shown(d, name)) << name;
    EXPECT_EQ(p.update(pointer), E_FAIL);
    if (auto* beam = dynamic_cast<Vek3DSUICurveRep*>(d->Rep("curveid_1"))) {
      const VekListValVekMathPoint& samples = beam->GetListVertices();
      for (int i = 1; i <= samples.Size(); ++i) EXPECT_TRUE(Finite(samples[i])) << i;
    }
    if (auto* beam = dynamic_cast<VekSUIElasticRep*>(d->Rep("curveid_1"))) {
      BeamLook look;
      ASSERT_TRUE(ReadBeam(*beam, look));
      EXPECT_TRUE(Finite(look.from) && Finite(look.to));
    }
    Stylus(true);
    Pose(1, At(0, 0, 20));
    for (const char* name : p.reps) EXPECT_TRUE(Shown(d, name)) << name;
    pointer->Release();
  }
  ExpectNothingLeft();
}

// A rep of another kind under a pointer's name: the one made in its place is
// refused by the displayer and freed, and the redraw fails; the ray still
// draws the rep it could.
TEST_F(PointerTest, ARepRefusedByTheDisplayerIsFreedAndTheRedrawFails) {
  struct Case {
    const char* what;
    const char* taken;
    const char* drawn;  // the other rep, drawn all the same
  };
  const Case rayCases[] = {
      {"the beam's name taken", "curveid_1", "raypointid_1"},
      {"the marker's name taken", "raypointid_1", "curveid_1"},
  };
  Pose(1, At(0, 0, 0));
  for (const Case& c : rayCases) {
    SCOPED_TRACE(c.what);
    auto* ray = new VekIVRayController(1);
    ray->LockPoint(VekMathPoint(0, 0, -100));
    VekIVRepDisplayer* d = Peer::Displayer(ray);
    auto* squatter = new Vek3DBagRep();
    ASSERT_EQ(d->AddRep(c.taken, squatter), S_OK);
    EXPECT_EQ(ray->DisplayRay(), E_FAIL);
    EXPECT_EQ(d->Rep(c.taken), squatter);
    EXPECT_TRUE(Shown(d, c.drawn));
    ray->Release();
  }
  auto* saber = new VekIVLightSaberController(1);
  VekIVRepDisplayer* d = Peer::Displayer(saber);
  auto* squatter = new Vek3DBagRep();
  ASSERT_EQ(d->AddRep("curveid_1", squatter), S_OK);
  EXPECT_EQ(saber->Show(), E_FAIL);
  EXPECT_EQ(d->Rep("curveid_1"), squatter);
  saber->Release();
  ExpectNothingLeft();  // a refused rep kept alive would count here
}

// Both commands as the object model knows them, made with a hand or by name:
// a pointer made by name is for no hand, and draws only where a tracker of
// that id has a location.
TEST_F(PointerTest, PointersAreCommandsMadeForAHandOrByNameForNoHand) {
  struct Case {
    const char* cls;
    unsigned int hand;  // NoID: made by name
    unsigned int trigger;
  };
  const Case cases[] = {
      {"VekIVRayController", 1, NoID},
      {"VekIVRayController", 2, NoID},
      {"VekIVRayController", NoID, NoID},
      {"VekIVLightSaberController", 1, VekImmersiveServices::RightTriggerButton()},
      {"VekIVLightSaberController", 2, VekImmersiveServices::LeftTriggerButton()},
      {"VekIVLightSaberController", NoID, NoID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " for hand " + std::to_string(c.hand));
    const bool isRay = std::string(c.cls) == "VekIVRayController";
    VekIVBaseCmd* made = nullptr;
    if (c.hand == NoID)
      made = static_cast<VekIVBaseCmd*>(VekCreateObjectByName(c.cls, nullptr));
    else if (isRay)
      made = new VekIVRayController(c.hand);
    else
      made = new VekIVLightSaberController(c.hand);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->IsA(), c.cls);
    EXPECT_EQ(made->GetName(), VekString(c.cls));
    EXPECT_EQ(made->GetCommandMode(), 3);
    EXPECT_EQ(made->GetMetaObject()->GetKind(), 1);
    EXPECT_STREQ(made->GetMetaObject()->GetBase()->GetName(), "VekIVBaseCmd");
    EXPECT_STREQ(made->GetMetaObject()->GetFramework(), "VekQoToolkit");
    auto* ray = isRay ? static_cast<VekIVRayController*>(made) : nullptr;
    auto* saber = isRay ? nullptr : static_cast<VekIVLightSaberController*>(made);
    VekIVSpatialDragGestureRecognizer* r = ray ? Peer::Recognizer(ray) : Peer::Recognizer(saber);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetFather(), made);
    EXPECT_EQ(r->HandAtomicID(), c.hand);
    EXPECT_EQ(r->TriggerAtomicID(), c.trigger);
    if (c.hand == NoID) {
      auto show = [&] { return ray ? ray->DisplayRay() : saber->Show(); };
      EXPECT_EQ(show(), E_FAIL);
      Pose(NoID, At(0, 0, 0));
      EXPECT_EQ(show(), S_OK);
      VekIVRepDisplayer* d = ray ? Peer::Displayer(ray) : Peer::Displayer(saber);
      EXPECT_TRUE(Shown(d, "curveid_4294967295"));
      EXPECT_EQ(VekIVLightSaberController::CurveID(NoID), VekUnicodeString("curveid_4294967295"));
      linked.rig.Handle()->DisconnectTracker(NoID);
    }
    made->Release();
  }
  ExpectNothingLeft();
}
