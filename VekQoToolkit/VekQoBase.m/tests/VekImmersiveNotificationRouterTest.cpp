#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VekApplication.h"
#include "VekFillDictionary.h"
#include "VekIVGestureRecognizer.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekSysWeakRef.h"

namespace {

// Counts activations; stands for any concrete recognizer.
class RoutedRecognizer : public VekIVGestureRecognizer {
public:
  explicit RoutedRecognizer(VekCommand* father, const char* name = "Routed")
      : VekIVGestureRecognizer(father, VekString(name)) {}
  HRESULT ActivateInternal() override {
    ++activations;
    return S_OK;
  }
  int activations = 0;
};

class Watch {
public:
  explicit Watch(VekBaseUnknown* o) : _ref(o->GetComponentWeakRef()) {}
  ~Watch() { _ref->Release(); }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
  bool Alive() const { return _ref->GetComponent() != nullptr; }

private:
  VekSysWeakRef* _ref;
};

struct RouterTest : testing::Test {
  VekApplication* app = new VekApplication("App");
  VekCommand* father = new VekCommand(nullptr, "Father");
  VekImmersiveNotificationRouter* router = Make();

  static VekImmersiveNotificationRouter* Make() {
    VekImmersiveNotificationRouter* r = nullptr;
    VekImmersiveNotificationRouter::GetRouterInstance(r, 1);
    return r;
  }
  // Registered: a second registration is refused.
  bool IsRegistered(VekIVGestureRecognizer* r) {
    if (router->AddGestureRecognizer(r, 0) == E_FAIL) return true;
    router->RemoveGestureRecognizer(r, 0);
    app->RunIdle();
    return false;
  }
  ~RouterTest() override {
    app->RunIdle();
    father->Release();
    app->Release();
  }
};

}  // namespace

TEST(RouterSingleton, IsMadeOnlyWithCreateFlagOne) {
  VekApplication* app = new VekApplication("App");
  VekImmersiveNotificationRouter* router = nullptr;
  for (unsigned char flag : {0, 2}) {
    EXPECT_EQ(VekImmersiveNotificationRouter::GetRouterInstance(router, flag), E_FAIL);
    EXPECT_EQ(router, nullptr);
  }
  EXPECT_EQ(VekImmersiveNotificationRouter::GetRouterInstance(router, 1), S_OK);
  ASSERT_NE(router, nullptr);
  EXPECT_EQ(router->GetName(), "SingletonImmersiveRouter");
  EXPECT_EQ(router->GetFather(), app);
  VekImmersiveNotificationRouter* again = nullptr;
  EXPECT_EQ(VekImmersiveNotificationRouter::GetRouterInstance(again, 0), S_OK);
  EXPECT_EQ(again, router);
  app->Release();
}

TEST(RouterSingleton, AnswersTypeQuestionsAsAPlainObject) {
  VekMetaClass* meta = VekImmersiveNotificationRouter::MetaObject();
  EXPECT_STREQ(meta->GetName(), "VekImmersiveNotificationRouter");
  EXPECT_EQ(meta->GetBase(), VekBaseUnknown::MetaObject());
  EXPECT_STREQ(meta->GetFramework(), "VekQoToolkit");
  EXPECT_EQ(VekImmersiveNotificationRouter::CreateItself(), nullptr);
  VekImmersiveNotificationRouter* router = nullptr;
  VekImmersiveNotificationRouter::GetRouterInstance(router, 1);
  // Its command base plays no part in the answer.
  EXPECT_FALSE(router->IsAKindOf("VekCommand"));
  EXPECT_TRUE(router->IsAKindOf("VekBaseUnknown"));
  bool adhered = false;
  for (const VekRegistrationRecord& r : VekFillDictionary::Log())
    adhered = adhered || (r.form == VekRegistrationRecord::Adhesion && r.name == "VekImmersiveNotificationRouter" &&
                          r.interfaceName == "VekBaseUnknown");
  EXPECT_TRUE(adhered);
}

TEST_F(RouterTest, AddRefusesNullAndDuplicatesAndActivatesOnRequest) {
  RoutedRecognizer* r = new RoutedRecognizer(father);
  EXPECT_EQ(router->AddGestureRecognizer(nullptr, 1), E_FAIL);
  EXPECT_EQ(router->AddGestureRecognizer(r, 1), S_OK);
  EXPECT_EQ(r->Activity(), 1);
  EXPECT_EQ(r->activations, 1);
  EXPECT_EQ(router->AddGestureRecognizer(r, 1), E_FAIL);
  EXPECT_EQ(r->activations, 1);
  r->Release();
}

TEST_F(RouterTest, RemoveQueuesOncePerQueue) {
  RoutedRecognizer* r = new RoutedRecognizer(father);
  EXPECT_EQ(router->RemoveGestureRecognizer(nullptr, 0), E_FAIL);
  EXPECT_EQ(router->RemoveGestureRecognizer(r, 0), S_OK);
  EXPECT_EQ(router->RemoveGestureRecognizer(r, 0), E_FAIL);
  EXPECT_EQ(app->SubscriptionCount(2), 1);
  Watch watch(r);
  // In both queues: the idle pass takes it out and destroys it.
  EXPECT_EQ(router->RemoveGestureRecognizer(r, 1), S_OK);
  EXPECT_EQ(router->RemoveGestureRecognizer(r, 1), E_FAIL);
  EXPECT_EQ(app->SubscriptionCount(2), 1);
  app->RunIdle();
  EXPECT_FALSE(watch.Alive());
  EXPECT_EQ(app->SubscriptionCount(2), 0);
}

TEST_F(RouterTest, IdlePassRemovesAndDestroysWhatWasQueued) {
  RoutedRecognizer* kept = new RoutedRecognizer(father, "Kept");
  RoutedRecognizer* removed = new RoutedRecognizer(father, "Removed");
  RoutedRecognizer* destroyed = new RoutedRecognizer(father, "Destroyed");
  for (RoutedRecognizer* r : {kept, removed, destroyed}) router->AddGestureRecognizer(r, 1);
  Watch watchRemoved(removed), watchDestroyed(destroyed);
  router->RemoveGestureRecognizer(removed, 0);
  router->RemoveGestureRecognizer(destroyed, 1);
  EXPECT_EQ(father->GetChildCount(), 3);
  app->RunIdle();
  // Taken out only: alive, still a child of its father, free to register again.
  EXPECT_TRUE(watchRemoved.Alive());
  EXPECT_EQ(removed->GetFather(), father);
  EXPECT_FALSE(IsRegistered(removed));
  // Taken out, detached and destroyed in the same pass.
  EXPECT_FALSE(watchDestroyed.Alive());
  EXPECT_EQ(father->GetChildCount(), 2);
  EXPECT_TRUE(IsRegistered(kept));
  EXPECT_EQ(app->SubscriptionCount(2), 0);
  kept->Release();
  removed->Release();
}

TEST_F(RouterTest, QuickDeactivateActivateKeepsTheRecognizerRegistered) {
  RoutedRecognizer* r = new RoutedRecognizer(father);
  router->AddGestureRecognizer(r, 1);
  EXPECT_EQ(r->Desactivate(), S_OK);
  EXPECT_EQ(r->Activate(), S_OK);
  app->RunIdle();
  // Without cancelling the pending removal the idle pass would take it out.
  EXPECT_EQ(r->Activity(), 1);
  EXPECT_TRUE(IsRegistered(r));
  r->Release();
}

TEST_F(RouterTest, AddCancelsAPendingRemovalButNotADestruction) {
  RoutedRecognizer* r = new RoutedRecognizer(father);
  // Queued for removal without ever being registered: the addition registers it.
  router->RemoveGestureRecognizer(r, 0);
  EXPECT_EQ(router->AddGestureRecognizer(r, 0), S_OK);
  app->RunIdle();
  EXPECT_TRUE(IsRegistered(r));
  Watch watch(r);
  r->Release();  // the last release queues it for destruction
  EXPECT_EQ(router->AddGestureRecognizer(r, 1), E_FAIL);
  EXPECT_EQ(r->activations, 0);
  app->RunIdle();
  EXPECT_FALSE(watch.Alive());
}
