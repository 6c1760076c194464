/*
 * Checks the dispatch rules for handlers: their order, changes to the list while it is running,
 * weakly held listeners and failed allocation. Handlers append to a trace, and the tests compare
 * that trace with the calls expected. Each object made with new starts with one reference owned by
 * the test, and registration adds another, so the releases at the end of a test matter as much as
 * the calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VekCheck.h"
#include "VekSYPEventFactory.h"
#include "VekSYPEventHandlersSupport.h"
#include "VekSYPSingleEventPathBuilder.h"
#include "VekSYPWRefMethEventHandler.h"

// A class derived from the arguments, needed to show that SYPEventDynamicCast tells it from the
// base class.
class TestArgs : public VekSYPEventArgs {
  VekDeclareClass;
  using VekSYPEventArgs::VekSYPEventArgs;
};
VekImplementClass(TestArgs, VekSYPEventArgs)

namespace {

// Records each call as "name:event", for example "a:TestEvent". When toRemove is set it then
// removes that handler, which needs support and event to be set too.
struct Listener : VekBaseUnknown {
  std::vector<std::string>* trace = nullptr;
  std::string name;
  VekSYPEventHandlersSupport* support = nullptr;
  VekSYPEvent* event = nullptr;
  VekSYPEventHandler* toRemove = nullptr;
  void On(VekBaseUnknown*, VekSYPEventArgs* args) {
    trace->push_back(name + ":" + args->GetEvent()->GetName().Std());
    if (toRemove) support->RemoveHandler(event, toRemove);
  }
};

// A tie-like object whose implementation is another object.
struct Forwarder : VekBaseUnknown {
  VekBaseUnknown* impl;
  explicit Forwarder(VekBaseUnknown* i) : impl(i) {}
  VekBaseUnknown* GetImpl(int = 0) override { return impl; }
};

// Runs a closure in place of a listener, so a test can act on the handler list from inside a
// dispatch.
struct FnHandler : VekSYPEventHandler {
  std::function<void()> fn;
  void Invoke(VekBaseUnknown*, VekSYPEventArgs*) override { fn(); }
};

}  // namespace

// What a handler does to the list while it is being dispatched, one case per
// row: handler 1 acts once; the traces of that dispatch and of the next.
TEST(EventRoute, ChangesDuringADispatchTakeEffectAsTheRulesSay) {
  enum Act { RemoveAndDropNext, RemoveAndAddNextAgain, AddNew, DestroySupport };
  struct Case {
    Act act;
    std::string first, second;
  } cases[] = {
      {RemoveAndDropNext, "01", "01"},      // removed and freed mid-dispatch: not called
      {RemoveAndAddNextAgain, "01", "012"},  // added again: now a new registration, waits
      {AddNew, "012", "012N"},             // added during: waits for the next dispatch
      {DestroySupport, "01", ""},           // the support goes: nobody else is called
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.act);
    VekSYPEventFactory factory;
    VekSYPEvent* ev = factory.NewEvent("TestEvent", 2, TestArgs::MetaObject(), nullptr);
    auto* support = new VekSYPEventHandlersSupport;
    std::string trace;
    // Limits the change to the first dispatch; the second one then shows only its lasting effect.
    bool acted = false;
    FnHandler* h[3];
    for (int i = 0; i < 3; ++i) h[i] = new FnHandler;
    auto* extra = new FnHandler;
    extra->fn = [&] { trace += "N"; };
    for (int i = 0; i < 3; ++i) {
      // The index is captured by value because the loop variable is gone by the time the handler
      // runs; the rest is shared by reference so that changes to support and h are seen outside.
      h[i]->fn = [&, i] {
        trace += char('0' + i);
        if (i != 1 || acted) return;
        acted = true;
        if (c.act == RemoveAndDropNext) {
          support->RemoveHandler(ev, h[2]);
          // Removal dropped the list's reference and this drops the test's, so the handler is
          // freed while the dispatch still has its entry. The cleared flag must stop the dispatch
          // before it touches the pointer.
          h[2]->Release();  // its last reference
          h[2] = nullptr;
        } else if (c.act == RemoveAndAddNextAgain) {
          support->RemoveHandler(ev, h[2]);
          // The test's own reference keeps the handler alive between the two calls. Adding it
          // makes a new entry, while the running dispatch holds the old one, now unregistered:
          // hence "01" first and "012" next.
          support->AddHandler(ev, h[2], 0);
        } else if (c.act == AddNew) {
          support->AddHandler(ev, extra, 0);
        } else {
          // Deletes the list whose InvokeHandlers is on the call stack. The null set next makes
          // the test skip the second dispatch, so its trace stays empty.
          delete support;
          support = nullptr;
        }
      };
      support->AddHandler(ev, h[i], 0);
    }
    auto* args = new TestArgs(ev);
    // A new builder for each dispatch, since it stores the support pointer and the support may be
    // deleted during the call.
    VekSYPSingleEventPathBuilder(support).Dispatch(nullptr, args);
    EXPECT_EQ(trace, c.first);
    trace.clear();
    if (support) VekSYPSingleEventPathBuilder(support).Dispatch(nullptr, args);
    EXPECT_EQ(trace, c.second);
    // Does nothing in the DestroySupport case, where the pointer is already null.
    delete support;
    args->Release();
    for (FnHandler* x : h)
      if (x) x->Release();
    extra->Release();
    ev->Release();
  }
}

TEST(EventRoute, HandlersRunInRegistrationOrderAndMayRemoveOthersDuringDispatch) {
  VekSYPEventFactory factory;
  VekSYPEvent* ev = factory.NewEvent("TestEvent", 2, TestArgs::MetaObject(), nullptr);
  std::vector<std::string> trace;
  VekSYPEventHandlersSupport support;
  auto* a = new Listener;
  auto* b = new Listener;
  auto* c = new Listener;
  a->trace = b->trace = c->trace = &trace;
  a->name = "a", b->name = "b", c->name = "c";
  auto* ha = new VekSYPWRefMethEventHandler<Listener>(a, &Listener::On);
  auto* hb = new VekSYPWRefMethEventHandler<Listener>(b, &Listener::On);
  auto* hc = new VekSYPWRefMethEventHandler<Listener>(c, &Listener::On);
  EXPECT_EQ(support.AddHandler(ev, ha, 1), 1);
  EXPECT_EQ(support.AddHandler(ev, hb, 1), 1);
  EXPECT_EQ(support.AddHandler(ev, hc, 1), 1);
  EXPECT_EQ(support.AddHandler(ev, hc, 1), 0);  // once per event
  EXPECT_EQ(support.AddHandler(nullptr, hc, 1), 0);
  // b removes c during the dispatch: c is not called.
  b->support = &support, b->event = ev, b->toRemove = hc;
  auto* args = new TestArgs(ev);
  VekSYPSingleEventPathBuilder builder(&support);
  EXPECT_EQ(builder.Dispatch(nullptr, args), 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a:TestEvent", "b:TestEvent"}));
  EXPECT_EQ(builder.Dispatch(nullptr, nullptr), 0);

  // A dead listener's handler does nothing.
  trace.clear();
  b->toRemove = nullptr;
  // Drops the last reference to a. Its handler stays registered and is still invoked, but finds no
  // target.
  a->Release();
  builder.Dispatch(nullptr, args);
  EXPECT_EQ(trace, (std::vector<std::string>{"b:TestEvent"}));
  // The first dispatch already removed hc, so nothing is left to remove. ha is still registered
  // although its listener is gone.
  EXPECT_EQ(support.RemoveHandler(ev, hc), 0);
  EXPECT_EQ(support.RemoveHandler(ev, ha), 1);

  EXPECT_EQ(SYPEventDynamicCast<TestArgs>(args), args);
  // Takes its own reference on the event and, being a local, gives it back only after the releases
  // at the end of the test.
  VekSYPEventArgs plain(ev);
  EXPECT_EQ(SYPEventDynamicCast<TestArgs>(&plain), nullptr);

  args->Release();
  ha->Release();
  hb->Release();
  hc->Release();
  b->Release();
  c->Release();
  ev->Release();
}

TEST(EventRoute, AHandlerForAnObjectThatIsNotItsOwnImplementationHasNoTarget) {
  auto* impl = new Listener;
  auto* fwd = new Forwarder(impl);
  VekCheckRecorder rec;
  testing::internal::CaptureStderr();
  // Breaks both constructor checks at once: the method is null, and GetImpl answers impl instead
  // of fwd. The checks are recorded and construction goes on, leaving the handler without a weak
  // reference.
  auto* h = new VekSYPWRefMethEventHandler<Forwarder>(fwd, nullptr);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(rec.Count("i_pObj->GetImpl() == i_pObj"), 1);
  EXPECT_EQ(rec.Count("_pMemberFunc != NULL"), 1);
  EXPECT_EQ(h->GetTarget(), nullptr);
  h->Release();
  fwd->Release();
  impl->Release();
}

TEST(EventRoute, NewEventAnswersNullWhenAllocationFails) {
  VekSYPEventFactory factory;
  // Only one allocation is made to fail, so the second NewEvent must succeed again.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(factory.NewEvent("TestEvent", 2, TestArgs::MetaObject(), nullptr), nullptr);
  VekSYPEvent* ev = factory.NewEvent("TestEvent", 2, TestArgs::MetaObject(), nullptr);
  ASSERT_NE(ev, nullptr);
  ev->Release();
}
