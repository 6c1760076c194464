/*
 * Checks how a dictionary value announces its changes. A successful SetParam on a value with a
 * listener has the value's dispatcher send the one ValueChangedEvent, with arguments holding the
 * value's name and a clone of it, so handlers read a snapshot and not the live value. Dispatchers
 * appear on demand and belong to a single value; pointer values also announce when they are
 * destroyed. Further tests arm allocation failures to follow what happens when the clone, the
 * event or its factory cannot be made. The order matters there: whatever should succeed is created
 * before the failure is armed.
 */
#include <gtest/gtest.h>

#include "Vek3DBagRep.h"
#include "VekCheck.h"
#include "VekQoEventArgs.h"
#include "VekQoRepPtrParam.h"
#include "VekQoTypedArrayParam.h"
#include "VekQoTypedParam.h"
#include "VekQoUnknownPtrParam.h"
#include "VekQoValueTestSupport.h"

namespace {
// Yields -1 for null and for a value of another type as well, so the tests use it with
// non-negative numbers.
int IntOf(VekQoParam* p) {
  auto* typed = dynamic_cast<VekQoTypedParam<int>*>(p);
  return typed ? typed->Value() : -1;
}

class CountedObject : public VekBaseUnknown {};

// A dispatcher whose dispatch fails, to see the failure reported.
class FailingDispatcher : public VekQoParamEventDispatcher {
public:
  FailingDispatcher() : VekQoParamEventDispatcher("failing") {}
  int Dispatch(VekSYPEventArgs*) override { return 0; }
};
}  // namespace

using VekQoParamEventTest = ValueTest;

TEST_F(VekQoParamEventTest, EverySettingIsAnnouncedWithASnapshot) {
  TestDictionary* d = new TestDictionary();
  // Set before the listener joins, so this first value is not among those heard.
  d->SetParam("n", 1);
  VekQoParam* p = d->Param("n");
  ValueListener* listener = new ValueListener();
  ASSERT_EQ(listener->Listen(p), S_OK);
  d->SetParam("n", 2);
  d->SetParam("n", 3);
  d->SetParam("n", 3);  // unchanged, still announced
  ASSERT_EQ(listener->heard.size(), 3u);
  for (const ValueListener::Heard& h : listener->heard) {
    EXPECT_EQ(h.name, VekUnicodeString("n"));
    ASSERT_NE(h.value, nullptr);
    EXPECT_NE(h.value, p);
    EXPECT_EQ(h.value->Type(), VekUnicodeString("int"));
    EXPECT_EQ(h.sender, ParamAccess::Dispatcher(p, 0));
    EXPECT_EQ(ParamAccess::Dispatcher(h.value, 0), nullptr);  // a clone has no dispatcher
  }
  // Each clone is the value at its own change.
  EXPECT_EQ(IntOf(listener->heard[0].value), 2);
  EXPECT_EQ(IntOf(listener->heard[1].value), 3);
  d->Release();
  listener->Release();
}

TEST_F(VekQoParamEventTest, RefusedSettingsAnnounceNothing) {
  TestDictionary* d = new TestDictionary();
  const int two[] = {1, 2};
  d->SetParam("n", 1);
  d->SetParam("a", 2, two);
  ValueListener* listener = new ValueListener();
  listener->Listen(d->Param("n"));
  listener->Listen(d->Param("a"));
  // A double does not go into an int value, and an array cannot be set to zero elements. Both are
  // refused without an announcement; the shrink to one element that follows is a real change and
  // is heard.
  EXPECT_EQ(d->SetParam("n", 1.0), E_FAIL);
  EXPECT_EQ(d->SetParam("a", 0, two), E_FAIL);
  EXPECT_TRUE(listener->heard.empty());
  ASSERT_EQ(d->SetParam("a", 1, two), S_OK);
  ASSERT_EQ(listener->heard.size(), 1u);
  auto* clone = dynamic_cast<VekQoTypedArrayParam<int>*>(listener->heard[0].value);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Count(), 1);
  EXPECT_EQ(clone->Values()[0], 1);
  d->Release();
  listener->Release();
}

TEST_F(VekQoParamEventTest, DestroyingAPointerValueAnnouncesItEmptyOnce) {
  TestDictionary* d = new TestDictionary();
  Vek3DBagRep* bag = new Vek3DBagRep();
  CountedObject* obj = new CountedObject();
  d->SetParam("rep", bag);
  d->SetParam("obj", obj, 0);
  d->SetParam("n", 1);
  ValueListener* listener = new ValueListener();
  for (const char* n : {"rep", "obj", "n"}) listener->Listen(d->Param(n));
  long objectRefsSeen = -1;
  // Runs for "rep" too, when obj is still held by its value; the later announcement of "obj"
  // overwrites that count, so the check below sees the last one.
  listener->onHeard = [&] { objectRefsSeen = obj->GetRefCount(); };

  EXPECT_EQ(d->RemoveParamValue("rep"), S_OK);
  ASSERT_EQ(listener->heard.size(), 1u);
  EXPECT_EQ(listener->heard[0].name, VekUnicodeString("rep"));
  EXPECT_EQ(dynamic_cast<VekQoRepPtrParam*>(listener->heard[0].value)->RepWeakRef(), nullptr);

  d->Release();  // "obj" announces; "n" does not
  ASSERT_EQ(listener->heard.size(), 2u);
  EXPECT_EQ(listener->heard[1].name, VekUnicodeString("obj"));
  EXPECT_EQ(dynamic_cast<VekQoUnknownPtrParam*>(listener->heard[1].value)->Object(), nullptr);
  EXPECT_EQ(objectRefsSeen, 1);  // the reference was given up before the announcement
  bag->Release();
  obj->Release();
  listener->Release();
}

TEST_F(VekQoParamEventTest, DispatcherIsMadeOnDemandAndNamedAfterTheValue) {
  TestDictionary* d = new TestDictionary();
  d->SetParam("speed", 1.0);
  VekQoParam* p = d->Param("speed");
  EXPECT_EQ(ParamAccess::Dispatcher(p, 0), nullptr);
  // With 0 the call only looks for a dispatcher, with 1 it makes one if there is none. A second
  // call with 1 returns the same one, so the handlers of a value gather in one place.
  VekQoParamEventDispatcher* disp = ParamAccess::Dispatcher(p, 1);
  ASSERT_NE(disp, nullptr);
  EXPECT_EQ(ParamAccess::Dispatcher(p, 0), disp);
  EXPECT_EQ(ParamAccess::Dispatcher(p, 1), disp);
  EXPECT_EQ(disp->NameAsUnicodeString(), VekUnicodeString("speed"));
  EXPECT_EQ(disp->GetFather(), nullptr);
  EXPECT_STREQ(disp->IsA(), "VekQoParamEventDispatcher");
  EXPECT_TRUE(disp->IsAKindOf("VekQoCmd"));

  ValueListener* listener = new ValueListener();
  listener->Listen(p);
  // Handlers live in the dispatcher, so destroying it drops the listener as well: the next setting
  // goes unheard though the listener still exists.
  ParamAccess::DestroyDispatcherOf(p);
  EXPECT_EQ(ParamAccess::Dispatcher(p, 0), nullptr);
  d->SetParam("speed", 2.0);
  EXPECT_TRUE(listener->heard.empty());
  d->Release();
  listener->Release();
}

TEST_F(VekQoParamEventTest, ValueChangedEventIsOneForTheProcess) {
  VekSYPEvent* event = VekQoParamEventDispatcher::ValueChangedEvent();
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(ParamAccess::Event(), event);
  EXPECT_EQ(event->GetName().Std(), "ValueChangedEvent");
  EXPECT_EQ(event->GetPropagation(), 2);
  EXPECT_EQ(event->GetArgsMetaClass(), VekQoParamEventArgs::MetaObject());
  EXPECT_EQ(event->GetSenderMetaClass(), VekQoParamEventDispatcher::MetaObject());
}

TEST_F(VekQoParamEventTest, ADispatcherWithoutHandlersReportsNothing) {
  TestDictionary* d = new TestDictionary();
  d->SetParam("n", 1);
  ASSERT_NE(ParamAccess::Dispatcher(d->Param("n"), 1), nullptr);
  // The dispatcher exists but has no handler. That must not be taken for a failed dispatch, which
  // would be recorded.
  VekCheckRecorder recorder;
  EXPECT_EQ(d->SetParam("n", 2), S_OK);
  EXPECT_TRUE(recorder.Failures().empty());
  d->Release();
}

// Nobody listens: the setting makes no arguments and no clone. The armed
// allocation failure is still pending afterwards, so nothing was allocated.
TEST_F(VekQoParamEventTest, ASettingNobodyListensToAllocatesNothing) {
  TestDictionary* d = new TestDictionary();
  d->SetParam("n", 1);
  ASSERT_NE(ParamAccess::Dispatcher(d->Param("n"), 1), nullptr);
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(d->SetParam("n", 2), S_OK);
  // This allocation should be the one to meet the armed failure, and nothrow new then gives null.
  // Had the setting allocated a toolkit object, it would have used the failure up and the probe
  // would exist, which is why it is released below.
  VekBaseUnknown* probe = new (std::nothrow) VekQoParamEventArgs(nullptr);
  VekBaseUnknown::FailNextAllocations(0);
  EXPECT_EQ(probe, nullptr);
  if (probe) probe->Release();
  int n = 0;
  d->GetParam("n", n);
  EXPECT_EQ(n, 2);
  d->Release();
}

// Given the clone it already holds, the arguments clone it before letting it go.
TEST_F(VekQoParamEventTest, ArgumentsTakeTheirOwnValueAgain) {
  TestDictionary* d = new TestDictionary();
  d->SetParam("n", 5);
  auto* args = new VekQoParamEventArgs(nullptr);
  ASSERT_EQ(args->SetParam(*d->Param("n")), S_OK);
  VekQoParam* held = VekQoParamEventArgs::Param(args);
  ASSERT_NE(held, nullptr);
  // The clone that held points to is gone after this call, so the pointer is fetched again and not
  // reused.
  EXPECT_EQ(args->SetParam(*held), S_OK);
  VekQoParam* again = VekQoParamEventArgs::Param(args);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsOfType(*d->Param("n")));
  args->Release();
  d->Release();
}

// A clone that cannot be made lets the previous one go: no handler reads the
// old value under a new change.
TEST_F(VekQoParamEventTest, AFailedCloneLeavesNoValueHeld) {
  TestDictionary* d = new TestDictionary();
  d->SetParam("n", 5);
  auto* args = new VekQoParamEventArgs(nullptr);
  ASSERT_EQ(args->SetParam(*d->Param("n")), S_OK);
  d->SetParam("n", 6);
  // Counted with the old clone still alive. The failed allocation adds no object and the old clone
  // goes, so one fewer remains.
  const long before = VekBaseUnknown::LiveObjectCount();
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(args->SetParam(*d->Param("n")), E_FAIL);
  VekBaseUnknown::FailNextAllocations(0);
  EXPECT_EQ(VekQoParamEventArgs::Param(args), nullptr);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before - 1);  // the old clone is gone
  ASSERT_EQ(args->SetParam(*d->Param("n")), S_OK);
  EXPECT_EQ(IntOf(VekQoParamEventArgs::Param(args)), 6);
  args->Release();
  d->Release();
}

TEST_F(VekQoParamEventTest, AFailedDispatchIsReported) {
  TestDictionary* d = new TestDictionary();
  d->SetParam("n", 1);
  // The dispatcher is used by itself and is not the one belonging to "n", so the event and the
  // value are passed to it directly.
  FailingDispatcher* disp = new FailingDispatcher();
  VekCheckRecorder recorder;
  EXPECT_EQ(disp->DispatchParamEvent(VekQoParamEventDispatcher::ValueChangedEvent(), d->Param("n")), E_FAIL);
  // The recorder finds a failed check by the text of the checked expression, so changing that text
  // in the toolkit breaks this count.
  EXPECT_EQ(recorder.Count("Dispatch(pEventArgs)"), 1);
  disp->Release();
  d->Release();
}

// Without the toolkit's event factory the change is not announced, but made.
TEST(VekQoParamEvent, AMissingEventFactoryIsReported) {
  VekApplication app;
  TestDictionary* d = new TestDictionary();
  d->SetParam("n", 1);
  // Made before the failure is armed; otherwise the dispatcher and not the factory would be the
  // allocation that fails.
  ASSERT_NE(ParamAccess::Dispatcher(d->Param("n"), 1), nullptr);
  VekCheckRecorder recorder;
  VekBaseUnknown::FailNextAllocations(1);  // the factory, made on first use
  EXPECT_EQ(d->SetParam("n", 2), S_OK);
  VekBaseUnknown::FailNextAllocations(0);
  EXPECT_EQ(recorder.Count("pEventFactory"), 1);
  int n = 0;
  d->GetParam("n", n);
  EXPECT_EQ(n, 2);
  d->Release();
  app.RunIdle();
}

// A failed first allocation of the event is not kept: the next call makes it.
TEST(VekQoParamEvent, TheEventIsMadeAgainAfterAFailedAllocation) {
  // The factory must exist first, or it would use up one of the two armed failures. Both are then
  // spent by the first call, so the second succeeds without disarming.
  ASSERT_NE(VekQoCmd::GetEventFactory(), nullptr);
  VekBaseUnknown::FailNextAllocations(2);  // the first call tries twice
  EXPECT_EQ(VekQoParamEventDispatcher::ValueChangedEvent(), nullptr);
  VekSYPEvent* event = VekQoParamEventDispatcher::ValueChangedEvent();
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(VekQoParamEventDispatcher::ValueChangedEvent(), event);
  EXPECT_STREQ(event->GetName(), "ValueChangedEvent");
}

TEST_F(VekQoParamEventTest, HandlersLeavePerListener) {
  TestDictionary* d = new TestDictionary();
  d->SetParam("n", 1);
  VekQoParam* p = d->Param("n");
  ValueListener* stays = new ValueListener();
  ValueListener* leaves = new ValueListener();
  EXPECT_EQ(p->RemoveValueChangedHandler(leaves), E_FAIL);  // no dispatcher yet
  EXPECT_EQ(d->RemoveValueChangedHandler("n", leaves), E_FAIL);
  stays->Listen(p);
  leaves->Listen(p);
  // A name the dictionary lacks and a null listener are refused too, and neither disturbs the
  // handlers in place.
  EXPECT_EQ(d->RemoveValueChangedHandler("absent", leaves), E_FAIL);
  EXPECT_EQ(p->RemoveValueChangedHandler(nullptr), E_FAIL);
  EXPECT_EQ(d->RemoveValueChangedHandler("n", leaves), S_OK);
  d->SetParam("n", 2);
  EXPECT_EQ(stays->heard.size(), 1u);
  EXPECT_TRUE(leaves->heard.empty());
  d->Release();
  stays->Release();
  leaves->Release();
}

// A handler may remove the value it hears about.
TEST_F(VekQoParamEventTest, AHandlerMayRemoveTheValue) {
  TestDictionary* d = new TestDictionary();
  CountedObject* obj = new CountedObject();
  d->SetParam("n", 1);
  d->SetParam("obj", obj, 0);
  ValueListener* listener = new ValueListener();
  listener->Listen(d->Param("n"));
  listener->Listen(d->Param("obj"));
  // The value goes while the SetParam that announced it is still running. Setting "n" is heard
  // once and its removal is silent, as an int announces nothing on destruction. Setting "obj" is
  // heard, and the removal from inside that handler makes the third entry; removing the same name
  // once more from there adds none.
  listener->onHeard = [&] { d->RemoveParamValue(listener->heard.back().name); };
  EXPECT_EQ(d->SetParam("n", 2), S_OK);
  EXPECT_EQ(d->Contains("n"), 0);
  EXPECT_EQ(d->SetParam("obj", nullptr, 0), S_OK);
  EXPECT_EQ(d->Contains("obj"), 0);
  EXPECT_EQ(listener->heard.size(), 3u);  // the set, then the removal of "obj"
  d->Release();
  obj->Release();
  listener->Release();
}

TEST_F(VekQoParamEventTest, ArgumentsHoldOneCloneAndReadSafely) {
  VekSYPEvent* event = VekQoParamEventDispatcher::ValueChangedEvent();
  TestDictionary* d = new TestDictionary();
  d->SetParam("n", 4);
  VekQoParamEventArgs* args = new VekQoParamEventArgs(event);
  EXPECT_EQ(args->Param(), nullptr);
  EXPECT_EQ(args->ParamName(), VekUnicodeString(""));
  ASSERT_EQ(args->SetParam(*d->Param("n")), S_OK);
  d->SetParam("n", 5);
  ASSERT_EQ(args->SetParam(*d->Param("n")), S_OK);  // the first clone is released
  args->SetParamName("n");
  EXPECT_EQ(IntOf(args->Param()), 5);
  EXPECT_EQ(VekQoParamEventArgs::Param(args), args->Param());
  EXPECT_EQ(VekQoParamEventArgs::ParamName(args), VekUnicodeString("n"));

  // Null and foreign arguments read as nothing.
  EXPECT_EQ(VekQoParamEventArgs::Param(nullptr), nullptr);
  EXPECT_EQ(VekQoParamEventArgs::ParamName(nullptr), VekUnicodeString(""));
  VekQoEventArgs* foreign = new VekQoEventArgs(event);
  // These arguments have an "n" in their own dictionary, yet the static readers give nothing,
  // since they go by the type of the arguments and not by their content.
  foreign->SetParam("n", 1);
  VekSYPEventArgs* plain = new VekSYPEventArgs(event);
  for (VekSYPEventArgs* other : {static_cast<VekSYPEventArgs*>(foreign), plain}) {
    EXPECT_EQ(VekQoParamEventArgs::Param(other), nullptr);
    EXPECT_EQ(VekQoParamEventArgs::ParamName(other), VekUnicodeString(""));
  }
  foreign->Release();
  plain->Release();
  args->Release();
  d->Release();
}

TEST_F(VekQoParamEventTest, EventArgumentsCarryADictionary) {
  VekQoEventArgs* args = new VekQoEventArgs(VekQoParamEventDispatcher::ValueChangedEvent());
  CountedObject* obj = new CountedObject();
  const int three[] = {7, 8, 9};
  EXPECT_EQ(args->SetParam("flag", static_cast<unsigned char>(1)), S_OK);
  EXPECT_EQ(args->SetParam("f", 0.5f), S_OK);
  EXPECT_EQ(args->SetParam("s", VekUnicodeString("txt")), S_OK);
  EXPECT_EQ(args->SetParam("v", VekMathVector(1, 0, 0)), S_OK);
  EXPECT_EQ(args->SetParam("arr", 3, three), S_OK);
  EXPECT_EQ(args->SetParam("obj", obj, 0), S_OK);
  EXPECT_EQ(obj->GetRefCount(), 2u);

  unsigned char flag = 0;
  float f = 0;
  VekUnicodeString s;
  VekMathPoint p;
  VekBaseUnknown* o = nullptr;
  // One place short on purpose: GetParam fills the two places, answers S_FALSE and still reports
  // the full count of 3.
  int arr[2] = {};
  int count = 0;
  EXPECT_EQ(args->GetParam("flag", flag), S_OK);
  EXPECT_EQ(args->GetParam("f", f), S_OK);
  EXPECT_EQ(args->GetParam("s", s), S_OK);
  EXPECT_EQ(args->GetParam("v", p), S_OK);  // a vector reads as a point
  EXPECT_EQ(args->GetParam("obj", o), S_OK);
  EXPECT_EQ(args->GetParam("arr", arr, 2, count), S_FALSE);
  // A string does not read as a float; f must keep the 0.5 read before.
  EXPECT_EQ(args->GetParam("s", f), E_FAIL);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(f, 0.5f);
  EXPECT_EQ(s, VekUnicodeString("txt"));
  EXPECT_EQ(p, VekMathPoint(1, 0, 0));
  EXPECT_EQ(o, obj);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(arr[1], 8);
  args->Release();  // its dictionary goes with it
  // Only the test's reference is left: GetParam handed out o without adding one, so o is not
  // released.
  EXPECT_EQ(obj->GetRefCount(), 1u);
  obj->Release();
}
