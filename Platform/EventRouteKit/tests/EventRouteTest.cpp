#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VekCheck.h"
#include "VekSYPEventFactory.h"
#include "VekSYPEventHandlersSupport.h"
#include "VekSYPSingleEventPathBuilder.h"
#include "VekSYPWRefMethEventHandler.h"

class TestArgs : public VekSYPEventArgs {
  VekDeclareClass;
  using VekSYPEventArgs::VekSYPEventArgs;
};
VekImplementClass(TestArgs, VekSYPEventArgs)

namespace {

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

}  // namespace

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
  a->Release();
  builder.Dispatch(nullptr, args);
  EXPECT_EQ(trace, (std::vector<std::string>{"b:TestEvent"}));
  EXPECT_EQ(support.RemoveHandler(ev, hc), 0);
  EXPECT_EQ(support.RemoveHandler(ev, ha), 1);

  EXPECT_EQ(SYPEventDynamicCast<TestArgs>(args), args);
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
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(factory.NewEvent("TestEvent", 2, TestArgs::MetaObject(), nullptr), nullptr);
  VekSYPEvent* ev = factory.NewEvent("TestEvent", 2, TestArgs::MetaObject(), nullptr);
  ASSERT_NE(ev, nullptr);
  ev->Release();
}
