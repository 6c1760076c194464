/*
 * Exercises the registration and dispatch of callbacks between publishers and subscribers. Each
 * test starts with one publisher and two subscribers; OnEvent adds one line per call to g_heard,
 * and the tests compare that log with the calls they expect, in order. The `then` hook lets a test
 * change registrations or destroy objects while a dispatch is running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VekEventSubscriber.h"

namespace {

// Shared by the subscribers, so it shows the order of calls across them; the fixture's constructor
// empties it.
std::vector<std::string> g_heard;

// A publisher that forgets its callbacks when it dies, as publishers must.
class TestPublisher : public VekBaseUnknown {
public:
  ~TestPublisher() override { VekEventSubscriber::ForgetPublisher(this); }
};

class TestSubscriber : public VekEventSubscriber {
public:
  explicit TestSubscriber(const char* name) : _name(name) {}
  // Run by OnEvent after it logged, once per call.
  std::function<void(int id)> then;
  void OnEvent(const char* event, void* publisher, VekNotification* notification, void* data, int id) {
    // With id 1 and data "x" this reads "a Activate id 1 data x". The data is read as a C string,
    // so tests must pass null or terminated text.
    g_heard.push_back(_name + " " + event + " id " + std::to_string(id) + (publisher ? "" : " no publisher") +
                      (notification ? " with notification" : "") +
                      (data ? " data " + std::string(static_cast<const char*>(data)) : ""));
    if (then) then(id);
  }
  int Add(VekBaseUnknown* publisher, const char* event, void* data = nullptr) {
    // Converts to the common callback type. The method must then run on a TestSubscriber, which
    // holds because the object registers itself.
    return AddCallback(publisher, event, static_cast<VekSubscriberMethod>(&TestSubscriber::OnEvent), data);
  }

private:
  std::string _name;
};

struct EventSubscriberTest : testing::Test {
  TestPublisher* publisher = new TestPublisher();
  TestSubscriber* a = new TestSubscriber("a");
  TestSubscriber* b = new TestSubscriber("b");
  EventSubscriberTest() { g_heard.clear(); }
  ~EventSubscriberTest() override {
    // A test that gives up one of these objects sets its pointer to null, which keeps it from
    // being released twice here.
    if (a) a->Release();
    if (b) b->Release();
    if (publisher) publisher->Release();
  }
};

}  // namespace

TEST_F(EventSubscriberTest, DispatchCallsTheEventsCallbacksInRegistrationOrder) {
  char data[] = "x";
  const int first = a->Add(publisher, "Activate", data);
  const int second = b->Add(publisher, "Activate");
  const int third = a->Add(publisher, "Activate");  // the same method again is a callback of its own
  const int other = b->Add(publisher, "Cancel");
  EXPECT_GT(first, 0);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_NE(other, third);
  // This counts one event over both subscribers, the next line one subscriber over its events; b's
  // "Cancel" is in neither.
  EXPECT_EQ(VekEventSubscriber::CallbackCount(publisher, "Activate"), 3);
  EXPECT_EQ(a->GetCallbackCount(), 2);

  // Names are compared by text, not by address.
  const std::string name = "Activate";
  // `name` has storage of its own, so comparing addresses would find no callback.
  EXPECT_EQ(VekEventSubscriber::DispatchCallbacks(publisher, name.c_str(), nullptr), 3);
  const std::vector<std::string> want = {"a Activate id " + std::to_string(first) + " data x",
                                         "b Activate id " + std::to_string(second),
                                         "a Activate id " + std::to_string(third)};
  EXPECT_EQ(g_heard, want);

  // A callback belongs to one publisher and one event: "Cancel" is registered only on `publisher`,
  // and "Delete" nowhere.
  auto* elsewhere = new TestPublisher();
  EXPECT_EQ(VekEventSubscriber::DispatchCallbacks(elsewhere, "Cancel", nullptr), 0);
  EXPECT_EQ(VekEventSubscriber::DispatchCallbacks(publisher, "Delete", nullptr), 0);
  elsewhere->Release();
}

TEST_F(EventSubscriberTest, RefusalsAndRemovals) {
  const VekSubscriberMethod method = static_cast<VekSubscriberMethod>(&TestSubscriber::OnEvent);
  EXPECT_EQ(a->AddCallback(nullptr, "Activate", method, nullptr), 0);
  EXPECT_EQ(a->AddCallback(publisher, nullptr, method, nullptr), 0);
  EXPECT_EQ(a->AddCallback(publisher, "", method, nullptr), 0);
  EXPECT_EQ(a->AddCallback(publisher, "Activate", nullptr, nullptr), 0);
  // The refused calls left no entry behind.
  EXPECT_EQ(VekEventSubscriber::CallbackCount(publisher, "Activate"), 0);

  const int id = a->Add(publisher, "Activate");
  auto* elsewhere = new TestPublisher();
  EXPECT_EQ(b->RemoveCallback(publisher, id), E_FAIL);  // another subscriber's callback
  EXPECT_EQ(a->RemoveCallback(elsewhere, id), E_FAIL);  // on another publisher
  EXPECT_EQ(a->RemoveCallback(publisher, id), S_OK);
  EXPECT_EQ(a->RemoveCallback(publisher, id), E_FAIL);
  EXPECT_EQ(VekEventSubscriber::DispatchCallbacks(publisher, "Activate", nullptr), 0);
  EXPECT_TRUE(g_heard.empty());
  elsewhere->Release();
}

TEST_F(EventSubscriberTest, CallbacksMayRemoveThemselvesAndOthersWhileCalled) {
  const int first = a->Add(publisher, "Activate");
  const int second = b->Add(publisher, "Activate");
  const int third = a->Add(publisher, "Activate");
  int added = 0;
  a->then = [&](int id) {
    // Both of a's callbacks run this hook; the guard lets only the first one act.
    if (id != first) return;
    a->RemoveCallback(publisher, first);
    a->RemoveCallback(publisher, third);
    added = a->Add(publisher, "Activate");  // waits for the next dispatch
  };
  // The first call removes itself and the third and adds a new one. b's callback still runs, which
  // makes two; neither the removed nor the added one is among them.
  EXPECT_EQ(VekEventSubscriber::DispatchCallbacks(publisher, "Activate", nullptr), 2);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"a Activate id " + std::to_string(first),
                                               "b Activate id " + std::to_string(second)}));
  g_heard.clear();
  a->then = nullptr;
  // What remains is b's callback and then the added one.
  EXPECT_EQ(VekEventSubscriber::DispatchCallbacks(publisher, "Activate", nullptr), 2);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"b Activate id " + std::to_string(second),
                                               "a Activate id " + std::to_string(added)}));
}

TEST_F(EventSubscriberTest, DeathOfEitherSideEndsTheCallbacks) {
  a->Add(publisher, "Activate");
  b->Add(publisher, "Activate");
  // A subscriber that dies during a dispatch is not called afterwards.
  a->then = [&](int) {
    // Dropping the creator's reference destroys b while its own callback is still waiting in this
    // dispatch.
    b->Release();
    b = nullptr;
  };
  // a registered first, so b dies before its turn: one call is made and one registration is left.
  EXPECT_EQ(VekEventSubscriber::DispatchCallbacks(publisher, "Activate", nullptr), 1);
  EXPECT_EQ(VekEventSubscriber::CallbackCount(publisher, "Activate"), 1);

  // The publisher stays alive for the dispatch when a callback drops it, and
  // takes the callbacks with it when it dies.
  const int id = a->Add(publisher, "Delete");
  a->then = [&](int) {
    publisher->Release();
    publisher = nullptr;
  };
  // Keeps the address, since the hook sets `publisher` to null.
  TestPublisher* going = publisher;
  EXPECT_EQ(VekEventSubscriber::DispatchCallbacks(going, "Delete", nullptr), 1);
  EXPECT_EQ(a->GetCallbackCount(), 0);
  EXPECT_EQ(a->RemoveCallback(going, id), E_FAIL);
}
