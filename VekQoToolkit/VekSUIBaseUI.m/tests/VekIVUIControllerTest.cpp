#include <gtest/gtest.h>

#include "VekApplication.h"
#include "VekIVInteractiveContextController.h"
#include "VekIVSkillSetUIController.h"
#include "VekQoClassMacros.h"
#include "VekQoUIControllerDelegate.h"

// An application delegate as the launchers make them: derived from the default one.
class TestDelegate : public VekQoUIControllerDelegate {
  VekDeclareClass;
  HRESULT ShouldSupportStylus(unsigned char& out) const override {
    out = 1;
    return S_OK;
  }
};
VekQoImplementClass(TestDelegate, 1, VekIQoUIControllerDelegate, "VekNull")

TEST(UIController, SkillSetControllerStartsBareAndHoldsItsDelegateCounted) {
  VekApplication* app = new VekApplication("App");
  long live = VekBaseUnknown::LiveObjectCount();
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
