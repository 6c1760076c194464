// A manipulator tree with each allocation refused in turn: what answers made
// is in the tree, and once released nothing of it is left.
#include <gtest/gtest.h>

#include <initializer_list>

#include "VekQoAllocationSweep.h"
#include "VekQoManipulatorTestSupport.h"

namespace {

struct ManipulatorSweep : testing::Test {
  VekQoLinkedRig linked;
};

bool ComponentActive(VekQoManipulatorComponent* k) {
  unsigned char active = 0;
  return k->GetActivationState(active) == S_OK && active == 1;
}

}  // namespace

// A root with a layout over a child with an activation behaviour and a
// component; the hand comes to the child, which its behaviour activates, then
// the hand leaves and the tree is released.
TEST_F(ManipulatorSweep, ATreeActivatedByAHandThenReleased) {
  VekQoAllocationSweep([this](VekQoSweepRun& run) {
    ManipLog log;
    auto* father = new (std::nothrow) LoggingFather(&log);
    auto* root = new (std::nothrow) LoggingManipulator("Root", &log);
    auto* child = new (std::nothrow) LoggingManipulator("Child", &log);
    auto* layout = new (std::nothrow) LoggingLayout(&log);
    auto* activation = new (std::nothrow) LoggingActivationBehavior(&log);
    auto* component = new (std::nothrow) LoggingComponent("K", &log);
    if (father && root && child && layout && activation && component) {
      root->SetFather(father);
      run.ExpectClean(root->SetManipulatorLayout(layout) == S_OK, "the layout is set");
      HRESULT behaviour = child->SetActivationBehavior(activation);
      run.ExpectClean(behaviour == S_OK, "the activation behaviour is set");
      run.Expect(behaviour != S_OK || child->ActivationBehavior() == activation, "a set behaviour is the child's");
      HRESULT added = child->AddComponent(component);
      run.ExpectClean(added == S_OK, "the component is added");
      HRESULT inTree = root->Add(child, 0);
      run.ExpectClean(inTree == S_OK, "the child is in the tree");
      root->Sleep(1, 1);

      // The hand reaches the child: its behaviour asks for the activation.
      linked.Pose(1, 0.1, 0.2, 0.3);
      VekIQoActivationBehaviorDelegate_var delegate = activation->Delegate();
      HRESULT activated = delegate ? delegate->ActivateDelegation() : E_FAIL;
      run.ExpectClean(activated == S_OK && child->State() == VekQoManipulatorActivated, "the hand activates the child");
      run.Expect(added != S_OK || child->State() != VekQoManipulatorActivated || ComponentActive(component),
                 "an activated child's component is active");
      linked.Pose(1, 0.5, 0.2, 0.3);

      // The hand leaves.
      if (delegate) delegate->SleepDelegation();
      run.Expect(child->State() != VekQoManipulatorActivated, "the child sleeps once the hand left");
      root->Desactivate(1, 1);
    } else {
      run.ExpectClean(false, "the tree's objects");
    }
    for (VekBaseUnknown* o : std::initializer_list<VekBaseUnknown*>{component, activation, layout, child, root})
      if (o) o->Release();
    for (int i = 0; i < 4; ++i) linked.app->RunIdle();
    if (father) father->Release();
  }, {.expectedChecks = {"pEventFactory", "i_pEvent"}});  // refused process-wide events are reported
}
