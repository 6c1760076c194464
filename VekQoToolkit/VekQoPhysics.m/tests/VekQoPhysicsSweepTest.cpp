// Two bodies brought together and apart with each allocation refused in turn:
// an overlap is told only between bodies the world took, the world's pairs
// follow the boxes whether or not their events could be told, and once all is
// released nothing of it is left.
#include <gtest/gtest.h>

#include <initializer_list>
#include <new>
#include <string>

#include "VekQoAllocationSweep.h"
#include "VekQoBoxColliderComponent.h"
#include "VekQoContactEventArgs.h"
#include "VekQoManipulatorTestSupport.h"
#include "VekQoPhysicsWorld.h"
#include "VekSYPEventHandler.h"

namespace {

VekQoBox Cube() {
  return VekQoBox(VekMathPoint(0, 0, 0), VekMathVector(1, 0, 0), VekMathVector(0, 1, 0), VekMathVector(0, 0, 1));
}

// Appends "b", "o" or "e" for each overlap began, goes on or ended.
class ContactTrace : public VekSYPEventHandler {
public:
  explicit ContactTrace(std::string* trace) : _trace(trace) {}
  void Invoke(VekBaseUnknown*, VekSYPEventArgs* args) override {
    VekQoPhysicsContact c;
    if (!VekQoContactEventArgs::Contact(args, c)) {
      *_trace += "?";
      return;
    }
    *_trace += "boe"[c.Status()];
  }

private:
  std::string* _trace;
};

struct PhysicsSweep : testing::Test {
  VekQoLinkedRig linked;

  // The scene controller is made on first use, so it may be refused too.
  VekQoPhysicsWorld* World() {
    VekQoSceneController* scene = linked.controller->SceneController();
    return scene ? scene->PhysicsWorld() : nullptr;
  }
  void Frame() {
    if (VekQoSceneController* scene = linked.controller->SceneController()) scene->ProcessAnimationStep(1.0 / 90);
  }
};

}  // namespace

// A tester on A and a target on B, registered apart; B moves onto A, frames
// run until the overlap begins, B moves away for the end, and all is released.
TEST_F(PhysicsSweep, TwoBodiesReportAnOverlap) {
  VekQoAllocationSweep([this](VekQoSweepRun& run) {
    ManipLog log;
    std::string trace;
    auto* father = new (std::nothrow) LoggingFather(&log);
    auto* a = new (std::nothrow) LoggingManipulator("A", &log);
    auto* b = new (std::nothrow) LoggingManipulator("B", &log);
    auto* tester = new (std::nothrow) VekQoBoxColliderComponent("Tester", Cube());
    auto* target = new (std::nothrow) VekQoBoxColliderComponent("Target", Cube());
    auto* listener = new (std::nothrow) ContactTrace(&trace);
    if (father && a && b && tester && target && listener) {
      a->SetFather(father);
      b->SetFather(father);
      run.ExpectClean(tester->Box() == Cube() && target->Box() == Cube(), "the colliders have their boxes");
      tester->AddOverlapCategory("K");
      target->AddCategory("K");
      HRESULT ownedA = a->AddComponent(tester);
      HRESULT ownedB = b->AddComponent(target);
      run.ExpectClean(ownedA == S_OK && ownedB == S_OK, "each body is on its manipulator");
      bool heard = true;
      for (VekSYPEvent* e : {VekQoPhysicsBodyComponent::OnOverlapBeganEvent(), VekQoPhysicsBodyComponent::OnOverlapEvent(),
                             VekQoPhysicsBodyComponent::OnOverlapEndedEvent()})
        heard = e && tester->AddHandler(e, listener, 0) && heard;
      run.ExpectClean(heard, "the tester is listened to");

      b->SetPosition(VekMathTransformation(VekMathVector(5, 0, 0)), 0);
      VekQoPhysicsWorld* world = World();
      const int before = world ? world->NbElems() : 0;
      const bool inA = tester->Activate() == S_OK;
      const bool inB = target->Activate() == S_OK;
      world = World();
      run.ExpectClean(inA && inB, "both bodies are registered");
      run.Expect((world ? world->NbElems() - before : 0) == int(inA) + int(inB), "a body answered registered is in the world");
      const bool boxes = tester->Box() == Cube() && target->Box() == Cube();
      const bool pairable = inA && inB && boxes && ownedA == S_OK && ownedB == S_OK;

      // Together: the overlap is told on the frame it begins, unless its
      // event could not be made; the pair is recorded either way.
      b->SetPosition(VekMathTransformation(VekMathVector(0.5, 0, 0)), 0);
      for (int i = 0; i < 3 && trace.find('b') == std::string::npos; ++i) Frame();
      run.ExpectClean(trace.find('b') == 0, "the overlap began: " + trace);
      run.Expect(pairable || trace.empty(), "no overlap told without both bodies in the world: " + trace);
      run.Expect(!world || world->NbOverlappingPairs() == (pairable ? 1 : 0), "the world records the pair");

      // Apart: the end is told once and the pair is gone.
      const std::size_t together = trace.size();
      b->SetPosition(VekMathTransformation(VekMathVector(5, 0, 0)), 0);
      Frame();
      run.ExpectClean(trace.substr(together) == "e", "the overlap ended: " + trace);
      run.Expect(trace.find('e') == std::string::npos || trace.find('e') == trace.size() - 1, "one end, last: " + trace);
      run.Expect(trace.find('?') == std::string::npos, "every event carries its contact: " + trace);
      run.Expect(!world || world->NbOverlappingPairs() == 0, "no pair after the bodies parted");

      run.Expect((tester->Deactivate() == S_OK) == inA, "a registered tester leaves the world");
      run.Expect((target->Deactivate() == S_OK) == inB, "a registered target leaves the world");
      run.Expect(!world || world->NbElems() == before, "the world holds no body of the scenario");
    } else {
      run.ExpectClean(false, "the scenario's objects");
    }
    for (VekBaseUnknown* o : std::initializer_list<VekBaseUnknown*>{listener, target, tester, b, a})
      if (o) o->Release();
    for (int i = 0; i < 4; ++i) linked.app->RunIdle();
    if (father) father->Release();
  }, {.expectedChecks = {"pEventFactory"}});  // a refused overlap event is reported
}
