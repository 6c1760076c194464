#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "VekApplication.h"
#include "VekSysWeakRef.h"

class TestNotification : public VekNotification {
  VekDeclareClass;
};
VekImplementClass(TestNotification, VekNotification)

// Every allocation of this test program (but the aligned forms) is counted;
// all the forms are replaced together, so that each block is freed as it was
// allocated, sanitizers included.
static std::atomic<long> g_plainAllocations{0};
static void* CountedAllocation(std::size_t size) noexcept {
  ++g_plainAllocations;
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

std::vector<std::string> g_trace;

class Listener : public VekCommand {
public:
  using VekCommand::VekCommand;
  void OnNotified(VekCommand* sender, VekNotification*, VekCommandClientData data) {
    g_trace.push_back(GetName().Std() + "<-" + sender->GetName().Std() + ":" + static_cast<const char*>(data));
  }
};

void OnTimeOut(VekCommand* command, int value, void* data) {
  g_trace.push_back(command->GetName().Std() + "@" + std::to_string(VekApplication::CurrentTime()) + "/" +
                    std::to_string(value) + (data ? static_cast<const char*>(data) : ""));
}

struct AppFixture : testing::Test {
  VekApplication* app = new VekApplication("App");
  ~AppFixture() override { app->Release(); }
};

}  // namespace

TEST_F(AppFixture, NotificationsTravelUpTheTreeToTheFirstMatchingCallback) {
  g_trace.clear();
  auto* root = new Listener(app, "root");
  auto* mid = new Listener(root, "mid");
  auto* leaf = new Listener(mid, "leaf");
  auto* n = new TestNotification();
  auto* other = new TestNotification();
  root->AddAnalyseNotificationCB(leaf, n, (VekCommandMethod)&Listener::OnNotified, (void*)"byObject");
  root->AddAnalyseNotificationCB(nullptr, "TestNotification", (VekCommandMethod)&Listener::OnNotified,
                                 (void*)"byClass");
  leaf->SendNotification(mid, n);   // mid has no callback: goes on to root, where both match
  leaf->SendNotification(mid, other);  // only the class callback matches
  EXPECT_EQ(g_trace, (std::vector<std::string>{"root<-leaf:byObject", "root<-leaf:byClass", "root<-leaf:byClass"}));

  mid->AddAnalyseNotificationCB(leaf, n, (VekCommandMethod)&Listener::OnNotified, (void*)"mid");
  g_trace.clear();
  leaf->SendNotification(mid, n);  // handled by mid: root never sees it
  EXPECT_EQ(g_trace, (std::vector<std::string>{"mid<-leaf:mid"}));

  root->RemoveAnalyseNotificationCB(leaf, n);
  root->RemoveAnalyseNotificationCB(nullptr, "TestNotification");
  EXPECT_EQ(root->GetAnalyseNotificationCBCount(), 0);
  n->Release();
  other->Release();
  leaf->Release();
  mid->Release();
  root->Release();
}

TEST_F(AppFixture, ADyingCommandOrphansItsChildrenAndLeavesItsFather) {
  auto* father = new VekCommand(app, "father");
  auto* child = new VekCommand(father, "child");
  EXPECT_EQ(father->GetChildCount(), 1);
  EXPECT_EQ(child->GetFather(), father);
  father->Release();
  EXPECT_EQ(child->GetFather(), nullptr);
  child->SetFather(app);
  EXPECT_EQ(app->GetChild(app->GetChildCount()), child);
  child->Release();
  EXPECT_EQ(app->GetChildCount(), 0);
}

TEST_F(AppFixture, TimeOutsFireOnceInDueOrderWhenTheClockPasses) {
  g_trace.clear();
  auto* a = new VekCommand(nullptr, "a");
  auto* b = new VekCommand(nullptr, "b");
  EXPECT_EQ(app->AddTimeOut(500, a, nullptr, &OnTimeOut), 0);
  EXPECT_EQ(app->AddTimeOut(200, b, (void*)"!", &OnTimeOut), 0);
  EXPECT_EQ(app->AddTimeOut(200, a, nullptr, &OnTimeOut), 0);
  EXPECT_NE(app->AddTimeOut(10, a, nullptr, nullptr), 0);
  app->AdvanceTime(199);
  EXPECT_TRUE(g_trace.empty());
  app->AdvanceTime(400);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"b@200/200!", "a@200/200", "a@500/500"}));
  EXPECT_EQ(VekApplication::CurrentTime(), 599);
  app->AdvanceTime(1000);
  EXPECT_EQ(g_trace.size(), 3u);

  EXPECT_EQ(app->AddTimeOut(100, a, nullptr, &OnTimeOut), 0);
  EXPECT_EQ(app->RemoveTimeOut(100, b), 1);  // the command identifies it
  EXPECT_EQ(app->RemoveTimeOut(100, a), 0);
  EXPECT_EQ(app->PendingTimeOutCount(), 0);
  EXPECT_EQ(app->AddTimeOut(100, a, nullptr, &OnTimeOut), 0);
  a->Release();  // a dead command's time-outs are dropped
  EXPECT_EQ(app->PendingTimeOutCount(), 0);
  b->Release();
}

// Many commands counting down at once, as recognizers do: a removal takes the
// earliest of that command and delay, ties fire in the order they were added,
// and a dead command takes only its own time-outs with it.
TEST_F(AppFixture, ManyTimeOutsKeepTheirOrderThroughRemovalsAndDeaths) {
  g_trace.clear();
  std::vector<VekCommand*> commands;
  for (int i = 0; i < 4; ++i) commands.push_back(new VekCommand(nullptr, std::string(1, char('a' + i)).c_str()));
  for (int round = 0; round < 3; ++round)
    for (VekCommand* c : commands) EXPECT_EQ(app->AddTimeOut(100, c, nullptr, &OnTimeOut), 0);
  app->AdvanceTime(50);
  EXPECT_EQ(app->AddTimeOut(50, commands[0], (void*)"+", &OnTimeOut), 0);  // due with the others
  EXPECT_EQ(app->AddTimeOut(100, commands[1], (void*)"late", &OnTimeOut), 0);
  EXPECT_EQ(app->RemoveTimeOut(100, commands[1]), 0);  // its earliest, not the late one
  EXPECT_EQ(app->RemoveTimeOut(50, commands[1]), 1);
  commands[2]->Release();
  EXPECT_EQ(app->PendingTimeOutCount(), 3 * 4 + 2 - 1 - 3);
  app->AdvanceTime(50);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a@100/100", "d@100/100", "a@100/100", "b@100/100", "d@100/100",
                                               "a@100/100", "b@100/100", "d@100/100", "a@100/50+"}));
  app->AdvanceTime(50);
  EXPECT_EQ(g_trace.back(), "b@150/100late");
  EXPECT_EQ(app->PendingTimeOutCount(), 0);
  for (VekCommand* c : {commands[0], commands[1], commands[3]}) c->Release();
}

TEST_F(AppFixture, DelayedDestructionHappensOnTheNextIdlePassOnly) {
  long live = VekBaseUnknown::LiveObjectCount();
  auto* c = new VekCommand(app, "c");
  VekSysWeakRef* w = c->GetComponentWeakRef();
  c->RequestDelayedDestruction();
  c->RequestDelayedDestruction();  // queued once
  EXPECT_EQ(VekApplication::PendingDestructionCount(), 1);
  EXPECT_NE(w->GetComponent(), nullptr);
  app->RunIdle();
  EXPECT_EQ(w->GetComponent(), nullptr);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
  w->Release();
}

namespace {
int g_idleCalls = 0;
void OnIdle(VekCommand* command, int, void*) {
  ++g_idleCalls;
  VekApplication::MainApplication()->RemoveSubscribe(2, command);
}
}  // namespace

TEST_F(AppFixture, IdleSubscribersRunOnEachPassUntilTheyUnsubscribe) {
  auto* c = new VekCommand(app, "c");
  EXPECT_EQ(app->Subscribe(2, c, &OnIdle, nullptr), 0);
  EXPECT_EQ(app->SubscriptionCount(2), 1);
  app->RunIdle();
  app->RunIdle();
  EXPECT_EQ(g_idleCalls, 1);
  EXPECT_EQ(app->RemoveSubscribe(2, c), 1);
  c->Release();
}

TEST(Application, NoMainApplicationUntilOneIsMade) {
  EXPECT_EQ(VekApplication::MainApplication(), nullptr);
  auto* app = new VekApplication();
  auto* second = new VekApplication("second");
  EXPECT_EQ(VekApplication::MainApplication(), app);
  second->Release();
  app->Release();
  EXPECT_EQ(VekApplication::MainApplication(), nullptr);
}

TEST_F(AppFixture, DialogCommandHasNoFatherAndKeepsItsMode) {
  VekCommand plain(nullptr, "Plain");
  VekCommand dialog(VekString("Dialog"), 3);
  EXPECT_EQ(plain.GetCommandMode(), 0);
  EXPECT_EQ(dialog.GetCommandMode(), 3);
  EXPECT_EQ(dialog.GetFather(), nullptr);
  EXPECT_EQ(dialog.GetName(), "Dialog");
}

namespace {
// Idle subscriber whose call may unsubscribe or subscribe others.
struct IdleProbe : VekCommand {
  using VekCommand::VekCommand;
  IdleProbe* drop = nullptr;
  IdleProbe* add = nullptr;
  static void OnIdle(VekCommand* command, int, void*) {
    auto* self = static_cast<IdleProbe*>(command);
    g_trace.push_back(self->GetName().Std());
    VekApplication* app = VekApplication::MainApplication();
    if (self->drop) app->RemoveSubscribe(2, self->drop);
    if (self->add) app->Subscribe(2, self->add, &IdleProbe::OnIdle, nullptr);
    self->drop = self->add = nullptr;
  }
};
// Releases another command when it dies.
struct Holder : VekCommand {
  using VekCommand::VekCommand;
  VekCommand* held = nullptr;
  ~Holder() override {
    if (held) held->Release();
  }
};
}  // namespace

// During a pass: one unsubscribed is not called, one subscribed waits for the next
// pass; a command destroyed by an earlier one of the same destruction batch is
// not released again.
TEST_F(AppFixture, AnIdlePassFollowsChangesMadeDuringIt) {
  g_trace.clear();
  long live = VekBaseUnknown::LiveObjectCount();
  auto* a = new IdleProbe(app, "a");
  auto* b = new IdleProbe(app, "b");
  auto* c = new IdleProbe(app, "c");
  auto* late = new IdleProbe(app, "late");
  for (IdleProbe* p : {a, b, c}) app->Subscribe(2, p, &IdleProbe::OnIdle, nullptr);
  a->drop = b;
  a->add = late;
  app->RunIdle();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a", "c"}));
  g_trace.clear();
  app->RunIdle();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a", "c", "late"}));
  for (IdleProbe* p : {a, b, c, late}) p->Release();

  auto* holder = new Holder(app, "holder");
  auto* held = new VekCommand(app, "held");
  holder->held = held;
  held->AddRef();  // the holder's reference
  holder->RequestDelayedDestruction();
  held->RequestDelayedDestruction();
  held->Release();  // the queue's reference is now the holder's alone
  app->RunIdle();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST(CommandActivity, ActivateDesactivateAndCancelAnswerSFalseWhenNothingChanges) {
  VekCommand c(nullptr, "C");
  EXPECT_EQ(c.IsActivated(), 0);
  EXPECT_EQ(c.Desactivate(nullptr, nullptr), S_FALSE);
  EXPECT_EQ(c.Activate(nullptr, nullptr), S_OK);
  EXPECT_EQ(c.Activate(nullptr, nullptr), S_FALSE);
  EXPECT_EQ(c.Cancel(nullptr, nullptr), S_OK);
  EXPECT_EQ(c.IsActivated(), 0);
  EXPECT_EQ(c.Cancel(nullptr, nullptr), S_FALSE);
}

// A command counting down again and again, as a recognizer does at each
// press: once the time-outs have had as many entries, adding, removing and
// firing them asks the heap for nothing.
TEST_F(AppFixture, RepeatedTimeOutsCostNoAllocationOnceWarm) {
  std::vector<VekCommand*> commands;
  for (int i = 0; i < 50; ++i) commands.push_back(new VekCommand(nullptr, "c"));
  auto nothing = [](VekCommand*, int, void*) {};
  auto round = [&] {
    for (VekCommand* c : commands) app->AddTimeOut(100, c, nullptr, nothing);
    for (size_t i = 0; i < commands.size(); i += 2) app->RemoveTimeOut(100, commands[i]);
    app->AdvanceTime(100);
  };
  round();
  const long before = g_plainAllocations;
  for (int i = 0; i < 10; ++i) round();
  EXPECT_EQ(g_plainAllocations - before, 0);
  EXPECT_EQ(app->PendingTimeOutCount(), 0);
  for (VekCommand* c : commands) c->Release();
}

// A long random run of additions, removals, clock moves and deaths over a few
// commands and delays fires exactly what a plain list kept in addition order
// and searched each time would fire, in the same order.
TEST_F(AppFixture, TimeOutsFireAsAPlainListWould) {
  struct Pending {
    long long due;
    int delay;
    int command;
  };
  std::vector<Pending> model;
  std::vector<std::string> expected;
  std::vector<VekCommand*> commands;
  for (int i = 0; i < 5; ++i) commands.push_back(new VekCommand(nullptr, std::string(1, char('a' + i)).c_str()));
  g_trace.clear();
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  const int delays[] = {0, 10, 25, 40};
  for (int step = 0; step < 2000; ++step) {
    const int c = static_cast<int>(next(5)), delay = delays[next(4)];
    switch (next(6)) {
      case 0:
      case 1:
      case 2:
        EXPECT_EQ(app->AddTimeOut(delay, commands[c], nullptr, &OnTimeOut), 0);
        model.push_back({VekApplication::CurrentTime() + delay, delay, c});
        break;
      case 3: {
        // The earliest of that command and delay: in addition order, the first.
        auto it = std::find_if(model.begin(), model.end(),
                               [&](const Pending& p) { return p.command == c && p.delay == delay; });
        EXPECT_EQ(app->RemoveTimeOut(delay, commands[c]), it == model.end() ? 1 : 0);
        if (it != model.end()) model.erase(it);
        break;
      }
      case 4: {
        const int ms = static_cast<int>(next(30));
        const long long end = VekApplication::CurrentTime() + ms;
        for (;;) {
          auto due = model.end();
          for (auto it = model.begin(); it != model.end(); ++it)
            if (it->due <= end && (due == model.end() || it->due < due->due)) due = it;
          if (due == model.end()) break;
          expected.push_back(commands[due->command]->GetName().Std() + "@" + std::to_string(due->due) + "/" +
                             std::to_string(due->delay));
          model.erase(due);
        }
        app->AdvanceTime(ms);
        break;
      }
      default:
        if (next(10) == 0) {
          // A death takes the command's time-outs; a new command takes its turn.
          std::erase_if(model, [&](const Pending& p) { return p.command == c; });
          commands[c]->Release();
          commands[c] = new VekCommand(nullptr, std::string(1, char('a' + c)).c_str());
        }
    }
    ASSERT_EQ(app->PendingTimeOutCount(), static_cast<int>(model.size())) << step;
  }
  EXPECT_GT(expected.size(), 500u);
  EXPECT_EQ(g_trace, expected);
  for (VekCommand* c : commands) c->Release();
}
