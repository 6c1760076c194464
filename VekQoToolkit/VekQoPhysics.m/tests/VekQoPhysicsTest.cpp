/*
 * Runs the physics world frame by frame on small sets of boxes and compares the overlap events and
 * recorded pairs with what the geometry and categories call for. A body is put on a manipulator,
 * given categories and activated; a frame then tests the registered bodies and dispatches began,
 * overlap or ended to the testing body, where a shared listener turns them into text lines. Tests
 * take those lines after the frames they ran, so the order of moves, frames and takes is part of
 * what is checked. Others cover registration answers, queries outside a frame, shape ownership,
 * the debug collider and fitting to the owner's area. The last two compare a frame's contacts with
 * a pair-by-pair test of the same scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VekApplication.h"
#include "VekCheck.h"
#include "VekImmersiveSessionController.h"
#include "VekQoBoxColliderComponent.h"
#include "VekQoContactEventArgs.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulatorTestSupport.h"
#include "VekQoPhysicsWorld.h"
#include "VekQoRepManipulator.h"
#include "VekQoTestWatch.h"
#include "VekSUIBoxRep.h"
#include "VekSurfacicRep.h"
#include "VekSYPEventHandler.h"

namespace {

VekMathTransformation At(double x, double y, double z) { return VekMathTransformation(VekMathVector(x, y, z)); }
// The point is a corner, not the centre: the default cube spans 0 to 1 from (x, y, z) along each
// axis, so Cube(0, 0, 0) and Cube(1, 0, 0) share a face.
VekQoBox Cube(double x, double y, double z, double side = 1.0) {
  return VekQoBox(VekMathPoint(x, y, z), VekMathVector(side, 0, 0), VekMathVector(0, side, 0),
                  VekMathVector(0, 0, side));
}
std::string Str(const VekUnicodeString& s) { return s.ConvertToChar(); }

// Records "<status> <body's name>: <ManipA> -> <ManipB>" for each overlap event.
class ContactLog : public VekSYPEventHandler {
public:
  // The lines are borrowed, so the vector must outlive every dispatch to this handler.
  explicit ContactLog(std::vector<std::string>* lines) : _lines(lines) {}
  void Invoke(VekBaseUnknown* sender, VekSYPEventArgs* args) override {
    VekQoPhysicsContact c;
    // A failed ASSERT returns from Invoke, so no line is built from a contact that was not filled
    // in.
    ASSERT_TRUE(VekQoContactEventArgs::Contact(args, c));
    // Indexed by the status value, so the order here must follow the enum: 0 began, 1 overlap, 2
    // ended.
    static const char* kStatus[] = {"began", "overlap", "ended"};
    auto name = [](VekQoManipulator* m) { return m ? Str(m->Name()) : std::string("-"); };
    // The sender is cast without a check; the handler may therefore be added to physics bodies
    // only.
    _lines->push_back(std::string(kStatus[c.Status()]) + " " +
                      Str(static_cast<VekQoPhysicsBodyComponent*>(sender)->Name()) + ": " + name(c.ManipA()) +
                      " -> " + name(c.ManipB()));
  }

private:
  std::vector<std::string>* _lines;
};

// A body whose dispatches fail.
class DeafCollider : public VekQoBoxColliderComponent {
public:
  using VekQoBoxColliderComponent::VekQoBoxColliderComponent;
  // Answers 0, as a dispatch that reached nobody would, and never calls the base, so handlers
  // added to this body hear nothing.
  int Dispatch(VekSYPEventArgs*) override { return 0; }
};

// The listener is built from the address of the events, so the events must stay declared before
// it. The destructor gives back the reference that came with new.
struct PhysicsTest : ManipulatorFixture {
  std::vector<std::string> events;
  ContactLog* listener = new ContactLog(&events);
  ~PhysicsTest() override { listener->Release(); }

  // Neither step is checked for null, so the fixture's controller has to be able to give a scene
  // controller.
  VekQoPhysicsWorld* World() { return linked.controller->SceneController()->PhysicsWorld(); }
  void Frames(int n = 1) {
    // Each step stands for one frame of 1/90 second; one call is one pass of overlap tests and
    // events.
    for (int i = 0; i < n; ++i) linked.controller->SceneController()->ProcessAnimationStep(1.0 / 90);
  }
  // An active collider on the manipulator (which keeps it), listened to.
  template <class T = VekQoBoxColliderComponent>
  T* Body(VekQoManipulator* owner, const char* name, std::vector<const char*> categories,
          std::vector<const char*> tests, const VekQoBox& box = Cube(0, 0, 0)) {
    // The new body's reference is released once the manipulator has taken its own, so the pointer
    // returned is borrowed and lasts as long as the owner keeps the component. Categories are set
    // before activation and handlers added after it; both come before the next frame, so no event
    // is missed.
    auto* body = new T(name, box);
    for (const char* c : categories) body->AddCategory(c);
    for (const char* c : tests) body->AddOverlapCategory(c);
    EXPECT_EQ(owner->AddComponent(body), S_OK);
    body->Release();
    body->Activate();
    Listen(body);
    return body;
  }
  void Listen(VekQoPhysicsBodyComponent* body) {
    for (VekSYPEvent* e : {VekQoPhysicsBodyComponent::OnOverlapBeganEvent(), VekQoPhysicsBodyComponent::OnOverlapEvent(),
                           VekQoPhysicsBodyComponent::OnOverlapEndedEvent()})
      body->AddHandler(e, listener, 0);
  }
  // One frame, whose contacts must be those of testing every pair of the
  // bodies' manipulators, in the same order; answers how many there were.
  size_t FrameAsEveryPair(const std::vector<LoggingManipulator*>& manipulators, int frame) {
    // The expected contacts must be gathered before the frame. The frame records the pairs, and a
    // pair tested after it would no longer count as just begun, so the statuses would differ. The
    // query records nothing itself, and it appends, so the contacts of successive manipulators
    // build up in the order given.
    std::vector<VekQoPhysicsContact> expected;
    for (LoggingManipulator* m : manipulators) World()->OverlapTest(m, expected);
    Frames();
    const std::vector<VekQoPhysicsContact>& got = World()->Contacts();
    EXPECT_EQ(got.size(), expected.size()) << "frame " << frame;
    // A size mismatch does not stop the test, so the loop is bounded by both vectors.
    for (size_t i = 0; i < got.size() && i < expected.size(); ++i) {
      EXPECT_EQ(got[i].BodyA(), expected[i].BodyA()) << "frame " << frame << " contact " << i;
      EXPECT_EQ(got[i].ManipB(), expected[i].ManipB()) << "frame " << frame << " contact " << i;
      EXPECT_EQ(got[i].Status(), expected[i].Status()) << "frame " << frame << " contact " << i;
    }
    return got.size();
  }
  // Swapping leaves the log empty, so the next call answers only what was raised since this one.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
};

typedef std::vector<std::string> Lines;

// The body that tests a category gets the event, and its own manipulator is ManipA whatever the
// order of creation. BodyA tests K2, which BodyB has, so one line appears; BodyB tests nothing yet
// and gets none.
TEST_F(PhysicsTest, EventsGoToTheTestingBodyWithItsOwnerAsManipA) {
  LoggingManipulator* a = Make("A");
  LoggingManipulator* b = Make("B");
  VekQoPhysicsBodyComponent* ba = Body(a, "BodyA", {"K1"}, {"K2"});
  Body(b, "BodyB", {"K2"}, {});
  Frames();
  EXPECT_EQ(Take(), Lines({"began BodyA: A -> B"}));
  // Both ways: one contact each, raised on its own body.
  ba->RemoveOverlapCategory("K2");
  // BodyA drops K2 and takes it back with no frame in between, so its recorded pair survives and
  // goes on as "overlap". BodyB starts testing K1 here, and its direction is a pair of its own
  // that has yet to begin.
  VekQoPhysicsBodyComponent::PhysicsBody(b)->AddOverlapCategory("K1");
  ba->AddOverlapCategory("K2");
  Frames();
  EXPECT_EQ(Take(), Lines({"overlap BodyA: A -> B", "began BodyB: B -> A"}));
}

// Five frames give four lines: began, overlap, overlap while together, then ended on the first
// frame after the move. The fifth frame is silent because the pair is already gone.
TEST_F(PhysicsTest, APairBeginsGoesOnAndEndsOnce) {
  LoggingManipulator* a = Make("A");
  LoggingManipulator* b = Make("B");
  Body(a, "BodyA", {}, {"K"});
  Body(b, "BodyB", {"K"}, {});
  Frames(3);
  b->SetPosition(At(5, 0, 0), 0);
  Frames(2);
  EXPECT_EQ(Take(), Lines({"began BodyA: A -> B", "overlap BodyA: A -> B", "overlap BodyA: A -> B",
                           "ended BodyA: A -> B"}));
  EXPECT_EQ(World()->NbOverlappingPairs(), 0);
}

// Both manipulators sit at the origin when a case is tested, so the boxes' own coordinates can be
// compared directly. Touching counts as contact, while a gap of 1e-9 does not, so a tolerance as
// wide as that would break the second case.
TEST_F(PhysicsTest, BoxGeometryDecidesTheContact) {
  LoggingManipulator* a = Make("A");
  LoggingManipulator* b = Make("B");
  auto* ba = Body(a, "BodyA", {}, {"K"});
  auto* bb = Body(b, "BodyB", {"K"}, {});
  const double s = std::sqrt(0.5);
  // The left corner is the point plus V: 1.6 - 0.707 = 0.89 and -0.2 + 0.707 = 0.51, inside the
  // unit cube. Starting from x = 1.8 instead puts it at 1.09, past the face at x = 1, though the
  // axis-aligned extents would still be close.
  const VekQoBox turned(VekMathPoint(1.6, -0.2, 0), VekMathVector(s, s, 0), VekMathVector(-s, s, 0),
                        VekMathVector(0, 0, 1));  // a diamond whose left corner is at (0.89, 0.51)
  // An all-zero box acts as a single point at the origin: inside the cube from -0.5 to 0.5,
  // outside the one from 1 to 2.
  struct Case {
    const char* what;
    VekQoBox a, b;
    bool contact;
  } cases[] = {
      {"faces touching", Cube(0, 0, 0), Cube(1, 0, 0), true},
      {"1e-9 apart", Cube(0, 0, 0), Cube(1 + 1e-9, 0, 0), false},
      {"turned box reaching in", Cube(0, 0, 0), turned, true},
      {"turned box clear", Cube(0, 0, 0), VekQoBox(VekMathPoint(1.8, -0.2, 0), turned.U(), turned.V(), turned.W()),
       false},
      {"all-zero collider inside", VekQoBox(), Cube(-0.5, -0.5, -0.5), true},
      {"all-zero collider outside", VekQoBox(), Cube(1, 1, 1), false},
  };
  for (const Case& c : cases) {
    ba->SetBox(c.a);
    bb->SetBox(c.b);
    Frames();
    EXPECT_EQ(Take(), c.contact ? Lines({"began BodyA: A -> B"}) : Lines()) << c.what;
    b->SetPosition(At(50, 0, 0), 0);  // ends the pair before the next case
    Frames();
    // Drops the "ended" line of a case that had contact, so the next case starts with an empty
    // log.
    Take();
    b->SetPosition(At(0, 0, 0), 0);
  }
}

// Testing has a direction: the first argument of CheckCategory is the tester, so (a, b) fails
// because A tests nothing, while (b, a) holds because B tests K and A has it.
TEST_F(PhysicsTest, CategoriesFilterTheTests) {
  LoggingManipulator* a = Make("A");
  LoggingManipulator* b = Make("B");
  Body(a, "BodyA", {"K"}, {});  // tests nothing
  Body(b, "BodyB", {}, {"K"});  // tested by nobody, tests A
  Frames();
  EXPECT_EQ(Take(), Lines({"began BodyB: B -> A"}));
  EXPECT_FALSE(World()->CheckCategory(a, b));
  EXPECT_TRUE(World()->CheckCategory(b, a));
}

// Deactivating takes the body out of the world along with its pair, so the middle frame raises no
// "ended". After reactivation the same overlap counts as new, hence two "began" lines and no
// "overlap".
TEST_F(PhysicsTest, RemovalForgetsThePairWithoutAnEnd) {
  LoggingManipulator* a = Make("A");
  LoggingManipulator* b = Make("B");
  Body(a, "BodyA", {}, {"K"});
  auto* bb = Body(b, "BodyB", {"K"}, {});
  Frames();
  EXPECT_EQ(bb->Deactivate(), S_OK);
  Frames();
  EXPECT_EQ(bb->Activate(), S_OK);
  Frames();
  EXPECT_EQ(Take(), Lines({"began BodyA: A -> B", "began BodyA: A -> B"}));
}

TEST_F(PhysicsTest, PairsAreKeptPerBodyEvenWhenUniqueNamesCoincide) {
  LoggingManipulator* t = Make("T");
  LoggingManipulator* x = Make("X");
  LoggingManipulator* y = Make("Y");
  Body(t, "Tester", {}, {"K"});
  // The counter is set so that the numbers put in front of the names make them collide: 1 before
  // "1Body" and 11 before "Body" both read "11Body".
  VekQoManipulatorComponent::__manipulatorComponentCount = 0;
  auto* bx = Body(x, "1Body", {"K"}, {});
  VekQoManipulatorComponent::__manipulatorComponentCount = 10;
  auto* by = Body(y, "Body", {"K"}, {});
  // Without the collision the test would prove nothing, so it stops here if the names differ.
  ASSERT_EQ(Str(bx->UniqueName()), Str(by->UniqueName()));  // both "11Body"
  y->SetPosition(At(9, 0, 0), 0);
  Frames();
  y->SetPosition(At(0, 0, 0), 0);
  Frames();
  // Y joins while X still overlaps, then X leaves while Y stays. Pairs keyed by unique name would
  // take Y for X, giving no "began" for Y and no "ended" for X.
  x->SetPosition(At(9, 0, 0), 0);
  Frames();
  EXPECT_EQ(Take(), Lines({"began Tester: T -> X", "overlap Tester: T -> X", "began Tester: T -> Y",
                           "ended Tester: T -> X", "overlap Tester: T -> Y"}));
}

// The first body tests K2 and the second K3, so a world that looked at one body per manipulator,
// or merged their categories, would lose a line or put it on the wrong body.
TEST_F(PhysicsTest, TwoBodiesOnOneManipulatorEachGetTheirOwnContacts) {
  LoggingManipulator* m = Make("M");
  LoggingManipulator* n = Make("N");
  LoggingManipulator* o = Make("O");
  Body(m, "First", {}, {"K2"});
  Body(m, "Second", {}, {"K3"});
  Body(n, "OfN", {"K2"}, {});
  Body(o, "OfO", {"K3"}, {});
  Frames();
  EXPECT_EQ(Take(), Lines({"began First: M -> N", "began Second: M -> O"}));
}

TEST_F(PhysicsTest, ADestroyedBodyLeavesTheWorldWithItsPairs) {
  LoggingManipulator* a = Make("A");
  LoggingManipulator* b = Make("B");
  Body(a, "BodyA", {"K"}, {"K"});
  // Given its owner by SetOwner rather than AddComponent, so the reference held here is what keeps
  // it alive and the Release below destroys it.
  auto* loose = new VekQoBoxColliderComponent("Loose", Cube(0, 0, 0));
  loose->SetOwner(b);
  loose->AddCategory("K");
  loose->AddOverlapCategory("K");
  loose->Activate();
  Listen(loose);
  Frames();
  EXPECT_EQ(Take(), Lines({"began BodyA: A -> B", "began Loose: B -> A"}));
  // Two bodies testing each other count as two pairs, one for each direction.
  EXPECT_EQ(World()->NbOverlappingPairs(), 2);
  loose->Release();
  // The idle run follows the release so that the destruction is complete before the next frame.
  // The body is never deactivated by the test: its end alone must take it and both pairs out of
  // the world.
  linked.app->RunIdle();
  Frames();
  EXPECT_EQ(Take(), Lines());
  EXPECT_EQ(World()->NbElems(), 1);
  EXPECT_EQ(World()->NbOverlappingPairs(), 0);
}

// Adding what is already in, or removing what is not, answers E_FAIL and leaves the count alone. A
// manipulator stands for the body it carries, so adding A after its body fails, as does adding one
// that has no body.
TEST_F(PhysicsTest, RegistrationAnswers) {
  LoggingManipulator* a = Make("A");
  LoggingManipulator* bare = Make("Bare");
  auto* body = Keep(new VekQoBoxColliderComponent("Body"));
  auto* other = Keep(new VekQoBoxColliderComponent("Other"));
  a->AddComponent(body);  // the manipulator is deactivated: nothing registered
  VekQoPhysicsWorld* w = World();
  EXPECT_EQ(w->AddElem(body), S_OK);
  EXPECT_EQ(w->AddElem(body), E_FAIL);
  EXPECT_EQ(w->AddElem(a), E_FAIL);
  EXPECT_EQ(w->AddElem(bare), E_FAIL);
  // The cast picks the manipulator overload, since a bare nullptr could match more than one.
  EXPECT_EQ(w->AddElem(static_cast<VekQoManipulator*>(nullptr)), E_FAIL);
  EXPECT_EQ(w->RemoveElem(other), E_FAIL);
  EXPECT_EQ(w->RemoveElem(a), S_OK);
  EXPECT_EQ(w->AddElem(a), S_OK);
  VekListPtr<VekQoPhysicsBodyComponent> bodies;
  bodies.Append(body);
  bodies.Append(other);
  EXPECT_EQ(w->AddElem(bodies), E_FAIL);  // the first is in; the second still goes in
  EXPECT_EQ(w->NbElems(), 2);
  // Both bodies are in by now, so the whole list succeeds; the second removal finds neither and
  // fails.
  EXPECT_EQ(w->RemoveElem(bodies), S_OK);
  EXPECT_EQ(w->RemoveElem(bodies), E_FAIL);
  // An empty list has nothing that can fail, so it answers S_OK.
  EXPECT_EQ(w->AddElem(VekListPtr<VekQoPhysicsBodyComponent>()), S_OK);
  VekListPtrVekQoManipulator manips;
  manips.Append(bare);
  manips.Append(a);
  // The failing item comes first this time: Bare has no body, yet A after it is still added and
  // the count becomes 1. The removal below answers E_FAIL for the same reason and still brings it
  // to 0.
  EXPECT_EQ(w->AddElem(manips), E_FAIL);
  EXPECT_EQ(w->NbElems(), 1);
  EXPECT_EQ(w->RemoveElem(manips), E_FAIL);
  EXPECT_EQ(w->NbElems(), 0);
}

TEST_F(PhysicsTest, QueriesLeaveThePairsAlone) {
  LoggingManipulator* a = Make("A");
  LoggingManipulator* b = Make("B");
  auto* ba = Body(a, "BodyA", {"K"}, {"K"});
  Body(b, "BodyB", {"K"}, {});
  std::vector<VekQoPhysicsContact> found;
  // Asked before a frame has run, the query reports the overlap as beginning. The frame after it
  // still raises "began", which shows that the query recorded no pair.
  World()->OverlapTest(a, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Status(), VekQoPhysicsContact::OverlapBegan);
  EXPECT_EQ(found[0].ManipB(), b);
  Frames();
  EXPECT_EQ(Take(), Lines({"began BodyA: A -> B"}));

  // BodyA both has and tests K, so the categories alone would match; a body or manipulator is
  // nevertheless not tested against itself, and the answer is an empty contact.
  EXPECT_FALSE(World()->CheckCategory(ba, ba));
  EXPECT_FALSE(World()->CheckCategory(a, a));
  EXPECT_EQ(World()->OverlapTest(ba, ba), VekQoPhysicsContact());
  const VekQoPhysicsContact pair = World()->OverlapTest(a, b);
  EXPECT_TRUE(pair.Contact());
  EXPECT_EQ(pair.ManipA(), a);
  EXPECT_EQ(pair.ManipB(), b);
}

// Both bodies test each other, so the frame has two events to send. The first fails in
// DeafCollider and is reported once; the second must still reach BodyB's listener.
TEST_F(PhysicsTest, AFailedDispatchIsReportedAndTheOthersStillGo) {
  LoggingManipulator* a = Make("A");
  LoggingManipulator* b = Make("B");
  Body<DeafCollider>(a, "Deaf", {"K"}, {"K"});
  Body(b, "BodyB", {"K"}, {"K"});
  VekCheckRecorder checks;
  Frames();
  // Checks are counted by their text, so rewording the checked expression in the world means
  // changing this string too.
  EXPECT_EQ(checks.Count("ipPhysicsBody->Dispatch(pEventArgs)"), 1);
  EXPECT_EQ(Take(), Lines({"began BodyB: B -> A"}));
}

TEST(PhysicsEvents, AMissingFactoryIsReported) {
  VekCheckRecorder checks;
  // One refused allocation makes the event unavailable and reported once. The failure is not
  // remembered: the next call, with memory back, answers a usable event.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(VekQoPhysicsBodyComponent::OnOverlapEndedEvent(), nullptr);
  EXPECT_EQ(checks.Count("pEventFactory"), 1);
  VekSYPEvent* ended = VekQoPhysicsBodyComponent::OnOverlapEndedEvent();
  ASSERT_NE(ended, nullptr);
  EXPECT_EQ(ended->GetName(), "OnOverlapEndedEvent");
}

// With an application but no session controller there is no world to register with. Activate and
// Deactivate answer E_FAIL, yet the activation flag still changes, so the return value alone does
// not tell the state.
TEST(PhysicsBody, WithoutWorldActivationSetsTheFlagAndFails) {
  VekApplication* app = new VekApplication("App");
  auto* body = new VekQoBoxColliderComponent("Body");
  unsigned char active = 0;
  EXPECT_EQ(body->Activate(), E_FAIL);
  body->GetActivationState(active);
  EXPECT_EQ(active, 1);
  EXPECT_EQ(body->Deactivate(), E_FAIL);
  body->GetActivationState(active);
  EXPECT_EQ(active, 0);
  // Activation must not have created a controller on its way to looking for the world.
  EXPECT_EQ(VekImmersiveSessionController::GetInstance(0), nullptr);
  body->Release();
  app->RunIdle();
  app->Release();
}

TEST(PhysicsBody, CategoriesAndShape) {
  VekApplication* app = new VekApplication("App");
  auto* body = new VekQoBoxColliderComponent("Body");
  typedef HRESULT (VekQoPhysicsBodyComponent::*Edit)(const VekUnicodeString&);
  // Own categories and tested categories follow the same rules, so one loop runs both through
  // member pointers: a duplicate is refused without growing the list, and a second removal fails.
  struct Lists {
    Edit add, remove;
    VekListValVekUnicodeString (VekQoPhysicsBodyComponent::*list)() const;
  } lists[] = {
      {&VekQoPhysicsBodyComponent::AddCategory, &VekQoPhysicsBodyComponent::RemoveCategory,
       &VekQoPhysicsBodyComponent::CategoryList},
      {&VekQoPhysicsBodyComponent::AddOverlapCategory, &VekQoPhysicsBodyComponent::RemoveOverlapCategory,
       &VekQoPhysicsBodyComponent::OverlapTestCategoryList},
  };
  for (const Lists& l : lists) {
    EXPECT_EQ((body->*l.add)("K"), S_OK);
    EXPECT_EQ((body->*l.add)("K"), E_FAIL);
    EXPECT_EQ((body->*l.list)().Size(), 1);
    EXPECT_EQ((body->*l.remove)("k"), E_FAIL);  // exact strings
    EXPECT_EQ((body->*l.remove)("K"), S_OK);
    EXPECT_EQ((body->*l.remove)("K"), E_FAIL);
  }
  EXPECT_EQ(body->Box(), VekQoBox());
  EXPECT_EQ(body->SetShape(nullptr), E_FAIL);
  auto* shape = new VekQoBox(Cube(1, 2, 3));
  EXPECT_EQ(body->SetShape(shape), S_OK);
  // One reference is the test's and one the body's. Setting the same shape again fails and must
  // not add a third.
  EXPECT_EQ(shape->GetRefCount(), 2u);
  EXPECT_EQ(body->SetShape(shape), E_FAIL);
  EXPECT_EQ(shape->GetRefCount(), 2u);
  EXPECT_EQ(body->Box(), Cube(1, 2, 3));
  EXPECT_EQ(body->SetBox(Cube(0, 0, 0)), S_OK);
  // SetBox puts another shape in place, so the body gives up its reference to the old one and the
  // test's is left.
  EXPECT_EQ(shape->GetRefCount(), 1u);
  shape->Release();
  EXPECT_EQ(body->SetType(VekQoPhysicsBodyComponent::BodyTypeDynamic), S_OK);
  EXPECT_EQ(body->Type(), VekQoPhysicsBodyComponent::BodyTypeDynamic);
  VekQoBox box = Cube(0, 0, 0);
  // The body has no owner here, so there is no position to place the shape by and the conversion
  // fails.
  EXPECT_EQ(body->FromLocalToWorldRefShape(box), E_FAIL);
  body->Release();
  app->RunIdle();
  app->Release();
}

// The collider's colour as the rep's face attributes hold it.
std::uint32_t ColourOf(Vek3DBagRep* rep) {
  // Answers 0 when the rep or its faces are missing, which matches neither colour expected below,
  // so a missing rep cannot pass.
  auto* faces = rep ? dynamic_cast<VekSurfacicRep*>((*rep->GetChildren())[1]) : nullptr;
  return faces ? faces->GetPrimitiveAttributes(1)->GetColorWord() : 0;
}

// The debug collider is a child of the owner that exists while debug mode is on. Deactivation
// hides it without removing it, and turning the mode off removes it. Asking for the mode already
// set fails, as does colouring a collider that is not there.
TEST_F(PhysicsTest, DebugColliderFollowsActivationAndShape) {
  LoggingManipulator* a = Make("A");
  auto* body = Body(a, "Body", {}, {});
  const VekUnicodeString name = body->DebugColliderRepManipName();
  EXPECT_EQ(Str(name), "debugColliderRepManip_" + Str(body->UniqueName()));
  EXPECT_EQ(Str(body->DebugColliderRepName()), "debugColliderRep_" + Str(body->UniqueName()));
  EXPECT_EQ(body->SetDebugMode(0), E_FAIL);
  EXPECT_EQ(body->SetColorDebugColliderRep(0, 0, 255, 255, 1), E_FAIL);
  EXPECT_EQ(body->SetDebugMode(1), S_OK);
  EXPECT_EQ(body->SetDebugMode(1), E_FAIL);
  EXPECT_EQ(body->GetDebugMode(), 1);
  VekQoRepManipulator* collider = body->DebugColliderRepManip();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(a->Manip(name), collider);
  // Left out of the owner's area, so showing the collider does not enlarge the very box it may be
  // fitted to.
  EXPECT_EQ(collider->ShouldBeIncludedInFatherGeomArea(), 0);
  EXPECT_EQ(collider->IsVisible(), 1);
  // The word holds red, green, blue and alpha from the high byte down: FF 00 00 B4 is red with
  // alpha 180.
  EXPECT_EQ(ColourOf(body->DebugColliderRep()), 0xFF0000B4u);

  EXPECT_EQ(body->SetColorDebugColliderRep(0.9f, 0, 255.7f, 255, 1), S_OK);  // truncated: (0, 0, 255, 255)
  EXPECT_EQ(ColourOf(body->DebugColliderRep()), 0x0000FFFFu);
  EXPECT_EQ(body->SetBox(Cube(0, 0, 0, 2)), S_OK);
  // A new shape brings the default colour back; the blue set above is not carried over.
  EXPECT_EQ(ColourOf(body->DebugColliderRep()), 0xFF0000B4u);

  EXPECT_EQ(body->Deactivate(), S_OK);
  EXPECT_EQ(collider->IsVisible(), 0);
  EXPECT_EQ(a->Manip(name), collider);
  EXPECT_EQ(body->Activate(), S_OK);
  EXPECT_EQ(collider->IsVisible(), 1);
  EXPECT_EQ(body->SetDebugMode(0), S_OK);
  EXPECT_EQ(a->Manip(name), nullptr);
  EXPECT_EQ(body->DebugColliderRepManip(), nullptr);
  EXPECT_EQ(body->GetDebugMode(), 0);
}

TEST_F(PhysicsTest, DebugColliderLeavesWithTheOwnerOrTheBody) {
  LoggingManipulator* a = Make("A");
  LoggingManipulator* other = Make("Other");
  auto* moved = Keep(new VekQoBoxColliderComponent("Moved", Cube(0, 0, 0)));
  moved->SetOwner(a);
  EXPECT_EQ(moved->SetDebugMode(1), S_OK);
  const VekUnicodeString movedName = moved->DebugColliderRepManipName();
  EXPECT_EQ(a->Manip(movedName)->IsVisible(), 0);  // made hidden: the body is inactive
  // Changing owner removes the collider from the old one and turns debug mode off, rather than
  // moving the collider across.
  moved->SetOwner(other);
  EXPECT_EQ(a->Manip(movedName), nullptr);
  EXPECT_EQ(moved->GetDebugMode(), 0);

  auto* dying = new VekQoBoxColliderComponent("Dying", Cube(0, 0, 0));
  dying->SetOwner(a);
  dying->SetDebugMode(1);
  // The name is read while the body lives, since it is needed for the lookup after the body is
  // gone.
  const VekUnicodeString dyingName = dying->DebugColliderRepManipName();
  ASSERT_NE(a->Manip(dyingName), nullptr);
  dying->Release();
  linked.app->RunIdle();
  EXPECT_EQ(a->Manip(dyingName), nullptr);

  // An owner that dies with its body in debug mode takes the collider along.
  auto* doomed = new LoggingManipulator("Doomed", &log);
  auto* body = new VekQoBoxColliderComponent("Body", Cube(0, 0, 0));
  doomed->AddComponent(body);
  body->Release();
  EXPECT_EQ(body->SetDebugMode(1), S_OK);
  // The watch must be set before the release, because afterwards the body can no longer be asked
  // for its collider.
  Watch collider(body->DebugColliderRepManip());
  doomed->Release();
  linked.app->RunIdle();
  EXPECT_FALSE(collider.Alive());
}

TEST_F(PhysicsTest, AFittedColliderFollowsItsOwnersAreaOnly) {
  LoggingManipulator* a = Make("A");
  LoggingManipulator* other = Make("Other");
  auto* body = Keep(new VekQoBoxColliderComponent("Fit"));
  // Without an owner there is no box to fit, so both calls fail.
  EXPECT_EQ(body->FitOwnerBoundingBox(), E_FAIL);
  EXPECT_EQ(body->AlwaysFitOwnerBoundingBox(), E_FAIL);
  body->SetOwner(a);
  EXPECT_EQ(body->AlwaysFitOwnerBoundingBox(), S_OK);
  EXPECT_EQ(body->AlwaysFitOwnerBoundingBox(), S_OK);  // still one subscription
  EXPECT_EQ(body->Box(), VekQoBox());                  // no fit before the next area update
  EXPECT_EQ(body->SetDebugMode(1), S_OK);
  VekQoGeometricalArea* area = a->GeometricalArea(1);
  // Changing the area's box is what triggers the fit; no frame or explicit call is needed.
  area->SetLayoutingBoundingBox(Cube(0, 0, 0, 4));
  EXPECT_EQ(body->Box(), Cube(0, 0, 0, 4));
  area->SetLayoutingBoundingBox(Cube(1, 1, 1, 1));  // shrinks, the collider's child notwithstanding
  EXPECT_EQ(body->Box(), Cube(1, 1, 1, 1));
  EXPECT_EQ(body->SetDebugMode(0), S_OK);

  const VekQoBox kept = body->Box();
  // The subscription ends with the ownership: the old owner's area grows to 8 and the box must
  // stay as it was. FitOwnerBoundingBox then reads the new owner's area once.
  body->SetOwner(other);
  area->SetLayoutingBoundingBox(Cube(0, 0, 0, 8));
  EXPECT_EQ(body->Box(), kept);
  EXPECT_EQ(body->FitOwnerBoundingBox(), S_OK);
  EXPECT_EQ(body->Box(), other->GeometricalArea(0)->LayoutingBoundingBox());
}

}  // namespace

// The frame tests only bodies whose extents meet, and pairs that overlapped
// before: its contacts must be those of testing every pair, in the same order.
TEST_F(PhysicsTest, AFrameFindsWhatTestingEveryPairFinds) {
  std::vector<LoggingManipulator*> row;
  // The y offsets of 0, 0.4 and 0.8 stay below the side of 1, so x decides: M3 at 3 and M4 at 3.9
  // overlap, M0 and M2 touch at x = 1, and M6 at 8 meets nobody. The values are unsorted so that
  // registration order differs from order along the axis.
  const double xs[] = {0, 0.5, 1.0, 3, 3.9, 4.2, 8, 2.2, 0.7, 12, 11.5, -0.9};
  for (int i = 0; i < 12; ++i) {
    std::string name = "M" + std::to_string(i);
    LoggingManipulator* m = Make(name.c_str());
    m->SetPosition(At(xs[i], (i % 3) * 0.4, 0), 0);
    Body(m, (name + "Body").c_str(), {"K"}, {"K"});
    row.push_back(m);
  }
  for (int frame = 0; frame < 3; ++frame) {
    FrameAsEveryPair(row, frame);
    // Then some move apart and some together.
    row[frame]->SetPosition(At(20 + frame, 0, 0), 0);
    // After frame 0, M0 goes to 20 while M9 comes from 12 to 0, among M1, M8 and M11, so the next
    // frame has pairs to end and pairs to begin. The moves after the last frame are not tested.
    row[9]->SetPosition(At(frame, 0, 0), 0);
  }
  // Two empty lists would agree as well, so some pairs must remain for the comparison to mean
  // anything.
  EXPECT_GT(World()->NbOverlappingPairs(), 0);
}

// The same agreement whatever the arrangement: rows, columns and stacks along
// each axis, a 3-D grid, turned boxes, one large box over many small ones and
// boxes piled at one place, each with neighbours that overlap, touch or stay
// apart, a few bodies that test nothing or are not tested, and moves between
// frames that start and end overlaps.
TEST_F(PhysicsTest, EveryArrangementFindsWhatTestingEveryPairFinds) {
  struct Arrangement {
    const char* name;
    // Plain function pointers, which the lambdas below can convert to because they capture
    // nothing.
    VekMathTransformation (*place)(int i);
    double (*side)(int i);
  };
  // With side 1 the spacing sets the relation. In the row, bodies 0 and 1 are 0.8 apart and
  // overlap, while 3 and 4 are 1.0 apart. The grid touches along X, overlaps along Y at 0.95 and
  // is clear along Z at 1.1. The large box spans -1 to 5, so small ones at x = 6 stay outside it.
  // Piled bodies lie within 0.17 of each other, so all their boxes overlap.
  const Arrangement arrangements[] = {
      {"row along X", [](int i) { return At(0.9 * i + (i % 4 == 0 ? 0.1 : 0), 0, 0); }, [](int) { return 1.0; }},
      {"column along Y", [](int i) { return At(0, 0.8 * i + (i % 3 == 0 ? 0.2 : 0), 0); }, [](int) { return 1.0; }},
      {"stack along Z", [](int i) { return At(0.05 * (i % 2), 0, 1.0 * i); }, [](int) { return 1.0; }},
      {"3-D grid", [](int i) { return At(1.0 * (i % 3), 0.95 * ((i / 3) % 3), 1.1 * (i / 9)); },
       [](int) { return 1.0; }},
      {"turned column",
       [](int i) {
         return VekMathTransformation(VekMathVector(0, 1.1 * i, 0)) *
                VekMathTransformation(0.3 * i, VekMathLine(VekMathPoint(0, 0, 0), VekMathVector(0.3, 0.4, 1)));
       },
       [](int) { return 1.0; }},
      {"one large over small ones", [](int i) { return i == 0 ? At(-1, -1, -1) : At(1.5 * (i % 5), 1.5 * (i / 5), 0); },
       [](int i) { return i == 0 ? 6.0 : 1.0; }},
      {"piled", [](int i) { return At(0.01 * i, 0, 0); }, [](int) { return 1.0; }},
  };
  for (const Arrangement& arrangement : arrangements) {
    SCOPED_TRACE(arrangement.name);
    std::vector<LoggingManipulator*> bodies;
    std::vector<VekQoBoxColliderComponent*> colliders;
    // Of the 18 bodies, 4, 9 and 14 find nothing themselves, and 6 and 13 are found by nobody.
    for (int i = 0; i < 18; ++i) {
      std::string name = std::string(arrangement.name) + std::to_string(i);
      LoggingManipulator* m = Make(name.c_str());
      m->SetPosition(arrangement.place(i), 0);
      const double side = arrangement.side(i);
      // Every fifth tests nothing; every seventh is of a category nobody tests.
      colliders.push_back(Body(m, (name + "Body").c_str(), {i % 7 == 6 ? "Other" : "K"},
                               i % 5 == 4 ? std::vector<const char*>{} : std::vector<const char*>{"K"},
                               Cube(0, 0, 0, side)));
      bodies.push_back(m);
    }
    for (int frame = 0; frame < 4; ++frame) {
      const size_t contacts = FrameAsEveryPair(bodies, frame);
      // Checked before the moves, so that an arrangement cannot pass by having no contacts at all.
      if (frame == 0) {
        EXPECT_GT(contacts, 0u);
      }
      // Some leave, one lands on another, one moves along its neighbours.
      bodies[frame * 3]->SetPosition(At(100 + frame, 0, 0), 0);
      // After frame 0, body 0 leaves and 17 lands on 5; after frame 1, 3 leaves and 16 lands on 6.
      // Taking the whole position copies the turn too, so in the turned column the two boxes
      // coincide.
      bodies[17 - frame]->SetPosition(bodies[frame + 5]->Position(), 0);
      bodies[8]->ApplyTransfo(At(0.3, 0.3, 0.3), 0);
    }
    // Out of the world before the next arrangement.
    for (VekQoBoxColliderComponent* c : colliders) c->Deactivate();
  }
}
