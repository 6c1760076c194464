/*
 * Checks when a session's activation hooks run and what its calls answer. A counting subclass
 * shows that the hooks run only on a real change of state, and the VR session shows the same
 * activity counter behind a constant S_FALSE. The fixture supplies the application whose idle pass
 * carries out the destructions that a last Release only asks for.
 */
#include <gtest/gtest.h>

#include "VekApplication.h"
#include "VekQoSessionVR.h"

namespace {

class CountingSession : public VekQoSession {
public:
  CountingSession() : VekQoSession("Counting") {}
  int activations = 0, deactivations = 0;

protected:
  HRESULT OnActivate() override {
    ++activations;
    return S_OK;
  }
  HRESULT OnDeactivate() override {
    ++deactivations;
    return E_FAIL;  // ignored by Deactivate
  }
};

struct SessionFixture : testing::Test {
  VekApplication* app = new VekApplication("App");
  ~SessionFixture() override {
    // The idle pass comes before the release because sessions let go by the test body are still
    // waiting for their destruction and need the application to run it.
    app->RunIdle();
    app->Release();
  }
};

}  // namespace

TEST_F(SessionFixture, ActivateRunsTheHookOnceAndDeactivateAlwaysAnswersSFalse) {
  auto* s = new CountingSession();
  EXPECT_EQ(s->Activity(), 0);
  EXPECT_EQ(s->Deactivate(), S_FALSE);  // inactive: no hook
  EXPECT_EQ(s->deactivations, 0);
  EXPECT_EQ(s->Activate(), S_OK);       // the hook's answer
  EXPECT_EQ(s->Activity(), 1);
  EXPECT_EQ(s->Activate(), S_FALSE);    // already active: no second hook
  EXPECT_EQ(s->activations, 1);
  EXPECT_EQ(s->Deactivate(), S_FALSE);  // the hook's failure is not passed on
  EXPECT_EQ(s->deactivations, 1);
  EXPECT_EQ(s->Activity(), 0);
  s->Release();
}

TEST_F(SessionFixture, VRSessionAnswersSFalseAndEndsByDelayedDestruction) {
  long live = VekBaseUnknown::LiveObjectCount();
  auto* s = new VekQoSessionVR("VRSession");
  EXPECT_EQ(s->GetName(), VekString("VRSession"));
  EXPECT_EQ(s->GetFather(), nullptr);
  // Even the first activation answers S_FALSE here, so the return value cannot tell it from a
  // repeated one; Activity can.
  EXPECT_EQ(s->Activate(), S_FALSE);
  EXPECT_EQ(s->Activity(), 1);
  EXPECT_EQ(s->Activate(), S_FALSE);
  EXPECT_EQ(s->Deactivate(), S_FALSE);
  EXPECT_EQ(s->Activity(), 0);
  EXPECT_TRUE(s->IsAKindOf("VekQoSession"));
  EXPECT_TRUE(s->IsAKindOf("VekQoCmd"));
  EXPECT_STREQ(VekQoSessionVR::MetaObject()->GetFramework(), "VekQoToolkit");
  EXPECT_EQ(VekQoSessionVR::CreateItself(), nullptr);
  s->Release();  // the last release of a toolkit command asks for delayed destruction
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live + 1);
  app->RunIdle();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}
