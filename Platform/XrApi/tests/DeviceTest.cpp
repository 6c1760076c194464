/*
 * Checks the simulated input side: event argument layouts, the device handle, the device manager,
 * the HMD button placements and the rig that joins them. EventTrace turns events into short
 * strings, so one vector comparison covers which events came, in what order and with what values.
 * The managers are process-wide, so the tests that use them expect none at the start and release
 * theirs at the end. The rig tests also compare live object counts to prove that nothing is left
 * behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IVDeviceAnalogEvtArgs.h"
#include "IVDeviceButtonEvtArgs.h"
#include "IVDeviceHandleEvents.h"
#include "IVDeviceTrackerEvtArgs.h"
#include "IVSUIEvents.h"
#include "VekSYPWRefMethEventHandler.h"
#include "VekXrSimRig.h"

namespace {

// Records every device and entity event it hears, as "kind:fields".
class EventTrace : public VekBaseUnknown {
public:
  std::vector<std::string> lines;
  // Borrowed without a reference; set it only when button lines should show the state read back
  // from the handle.
  IVIDeviceHandle* handle = nullptr;
  void OnButton(VekBaseUnknown* sender, VekSYPEventArgs* args) {
    // The cast result is used unchecked, so each method must be attached only to the event whose
    // argument class it expects.
    auto* a = SYPEventDynamicCast<IVDeviceButtonEvtArgs>(args);
    // 99 is no state the tests set, so a line ending in "/99" means the handle was missing or did
    // not know the button.
    unsigned int state = 99;
    if (handle) handle->GetButtonState(a->GetButtonId(), state);  // already changed when raised
    // Pressing button 4 gives "button:4=1/1": the state in the event, then the state read from the
    // handle. A trailing "?" marks a sender other than the expected handle.
    lines.push_back("button:" + std::to_string(a->GetButtonId()) + "=" + std::to_string(a->GetState()) + "/" +
                    std::to_string(state) + (sender == handle ? "" : "?"));
  }
  void OnAnalog(VekBaseUnknown*, VekSYPEventArgs* args) {
    auto* a = SYPEventDynamicCast<IVDeviceAnalogEvtArgs>(args);
    // std::to_string prints a double with six decimals, so -0.25 appears as "-0.250000".
    lines.push_back("analog:" + std::to_string(a->GetAxisId()) + "=" + std::to_string(a->GetValue()));
  }
  void OnTracker(VekBaseUnknown*, VekSYPEventArgs* args) {
    auto* a = SYPEventDynamicCast<IVDeviceTrackerEvtArgs>(args);
    lines.push_back("tracker:" + std::to_string(a->GetTrackerId()));
  }
  void OnEntity(VekBaseUnknown* sender, VekSYPEventArgs*) {
    // The static cast holds only when the sender is an entity, so attach this method to entity
    // events alone.
    lines.push_back("entity:" + static_cast<IVISUIEntity*>(sender)->GetName().Std());
  }
};

typedef VekSYPWRefMethEventHandler<EventTrace> TraceHandler;

VekMathTransformation Translation(double x, double y, double z) {
  return VekMathTransformation(VekMathVector(x, y, z));
}

}  // namespace

TEST(DeviceHandle, ArgumentsCarryTheIdsAndValuesAfterThePlatformFields) {
  // The consumers rely on these layouts: the id first, then the state or value.
  IVDeviceButtonEvtArgs b(nullptr, 12, 1);
  IVDeviceAnalogEvtArgs a(nullptr, 10, 0.5);
  IVDeviceTrackerEvtArgs t(nullptr, 5);
  // Steps over the base class part by raw bytes: offset base is the id, and base + 4 is the button
  // state that follows the 32-bit id.
  auto ownPart = [](const void* args, std::size_t base) { return static_cast<const char*>(args) + base; };
  const std::size_t base = sizeof(VekSYPEventArgs);
  EXPECT_EQ(*reinterpret_cast<const std::uint32_t*>(ownPart(&b, base)), 12u);
  EXPECT_EQ(*reinterpret_cast<const std::uint32_t*>(ownPart(&b, base + 4)), 1u);
  EXPECT_EQ(*reinterpret_cast<const std::uint32_t*>(ownPart(&a, base)), 10u);
  EXPECT_EQ(*reinterpret_cast<const std::uint32_t*>(ownPart(&t, base)), 5u);
  // Read through the getter because alignment may put padding between the 32-bit id and the
  // double.
  EXPECT_DOUBLE_EQ(a.GetValue(), 0.5);
}

TEST(DeviceHandle, DrivingCallsChangeTheStateThenRaiseTheirEvent) {
  auto* h = new IVIOpenVRHandle();
  auto* trace = new EventTrace();
  trace->handle = h;
  VekSYPEventHandler* handlers[] = {new TraceHandler(trace, &EventTrace::OnButton),
                                    new TraceHandler(trace, &EventTrace::OnAnalog),
                                    new TraceHandler(trace, &EventTrace::OnTracker)};
  VekSYPEvent* events[] = {IVDeviceHandleEvents::IVDeviceButtonUpdated(), IVDeviceHandleEvents::IVDeviceAnalogUpdated(),
                           IVDeviceHandleEvents::IVDeviceTrackerUpdated()};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(h->AddHandler(events[i], handlers[i], 1), 1);
  // A second add of the same pair is refused with 0, which is why one press later gives one line
  // and not two.
  EXPECT_EQ(h->AddHandler(events[0], handlers[0], 1), 0);

  // The outputs start at values no call below sets, so a write by a failing call would show.
  unsigned int state = 7;
  double value = 7.0;
  VekMathTransformation where = Translation(9, 9, 9);
  EXPECT_EQ(h->GetButtonState(4, state), E_FAIL);  // never set
  EXPECT_EQ(h->GetAnalogValue(0, value), E_FAIL);
  EXPECT_EQ(h->GetTrackerLocation(1, where), E_FAIL);
  EXPECT_EQ(where, Translation(9, 9, 9));

  h->PressButton(4);
  h->ReleaseButton(4);
  h->SetAnalogValue(10, -0.25);
  h->SetTrackerLocation(1, Translation(1, 2, 3));
  // Four driving calls give four lines; equal numbers on both sides of the slash show that the
  // state had changed before the event was raised.
  EXPECT_EQ(trace->lines,
            (std::vector<std::string>{"button:4=1/1", "button:4=0/0", "analog:10=-0.250000", "tracker:1"}));
  // A released button is known with state 0, unlike a button never set, which fails.
  EXPECT_EQ(h->GetButtonState(4, state), S_OK);
  EXPECT_EQ(state, 0u);
  EXPECT_EQ(h->GetAnalogValue(10, value), S_OK);
  EXPECT_DOUBLE_EQ(value, -0.25);
  EXPECT_EQ(h->GetTrackerLocation(1, where), S_OK);
  EXPECT_EQ(where, Translation(1, 2, 3));

  // A tracker that is connected but not tracked is listed and reports no location.
  EXPECT_EQ(h->ConnectTracker(5), S_OK);
  EXPECT_EQ(h->ConnectTracker(5), S_FALSE);
  // Tracker 1 keeps its place in the list, but its earlier location is no longer reported once it
  // is untracked.
  EXPECT_EQ(h->SetTrackerTracked(1, 0), S_OK);
  EXPECT_EQ(h->GetTrackerLocation(1, where), E_FAIL);
  // One slot more than the two trackers: the last must still be -1, so nothing is written past the
  // requested count.
  int ids[3] = {-1, -1, -1};
  ASSERT_EQ(h->GetTrackerCount(), 2);
  EXPECT_EQ(h->GetTrackerIds(ids, 2), S_OK);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 5);
  EXPECT_EQ(ids[2], -1);
  EXPECT_EQ(h->GetTrackerIds(nullptr, 2), E_FAIL);
  EXPECT_EQ(h->DisconnectTracker(5), S_OK);
  EXPECT_EQ(h->DisconnectTracker(5), E_FAIL);
  EXPECT_EQ(h->SetTrackerTracked(5, 1), E_FAIL);

  EXPECT_EQ(h->HapticPulse(1, 0.2, 0), S_OK);
  ASSERT_EQ(h->HapticPulses().size(), 1u);
  EXPECT_EQ(h->HapticPulses()[0].hand, 1u);
  EXPECT_DOUBLE_EQ(h->HapticPulses()[0].value, 0.2);
  EXPECT_TRUE(h->IsAKindOf("IVIDeviceHandle"));

  for (int i = 0; i < 3; ++i) {
    // Removing the handler ends its subscription; the Release after it gives up the reference the
    // test got from new.
    EXPECT_EQ(h->RemoveHandler(events[i], handlers[i]), 1);
    handlers[i]->Release();
  }
  h->PressButton(1);
  // Still the four lines from before, so the press after removal reached no handler.
  EXPECT_EQ(trace->lines.size(), 4u);
  trace->Release();
  h->Release();
}

TEST(DeviceManager, DevicesAndTheirTrackingSystems) {
  EXPECT_EQ(IVIDeviceManager::GetManager(), nullptr);
  auto* m = new IVIDeviceManager();
  EXPECT_EQ(IVIDeviceManager::GetManager(), m);
  // AddDevice returns the index of the new device, counted from 0.
  EXPECT_EQ(m->AddDevice("lighthouse"), 0);
  EXPECT_EQ(m->AddDevice(nullptr), 1);
  EXPECT_EQ(m->GetDeviceCount(), 2);
  EXPECT_EQ(m->GetDeviceProperties(0)->GetTrackingSystemName(), VekString("lighthouse"));
  // A device added with a null name takes up an index but has no properties, so it answers like
  // index 2, which is out of range.
  EXPECT_EQ(m->GetDeviceProperties(1), nullptr);
  EXPECT_EQ(m->GetDeviceProperties(2), nullptr);
  EXPECT_EQ(m->RemoveDevice(0), S_OK);
  EXPECT_EQ(m->RemoveDevice(5), E_FAIL);
  EXPECT_EQ(m->GetDeviceCount(), 1);
  m->Release();
  EXPECT_EQ(IVIDeviceManager::GetManager(), nullptr);
}

TEST(SimRig, APoseMovesTheTrackerAndThenItsEntityInTheWorld) {
  // Both events are fetched before the count is taken, so that objects made on their first use are
  // not mistaken for leaks of the rig.
  IVDeviceHandleEvents::IVDeviceTrackerUpdated();
  IVSUIEvents::SUIEntityUpdated();
  long live = VekBaseUnknown::LiveObjectCount();
  {
    VekXrSimRig rig;
    rig.ConnectHeadsetAndControllers();
    EXPECT_EQ(rig.Manager()->GetScenario(0), rig.Scenario());
    EXPECT_EQ(rig.Scenario()->GetDeviceHandle(0), rig.Handle());
    EXPECT_EQ(rig.Scenario()->GetInteractionContext(), rig.Context());
    EXPECT_EQ(rig.DeviceManager()->GetDeviceCount(), 3);
    auto* trace = new EventTrace();
    auto* onTracker = new TraceHandler(trace, &EventTrace::OnTracker);
    auto* onEntity = new TraceHandler(trace, &EventTrace::OnEntity);
    rig.Handle()->AddHandler(IVDeviceHandleEvents::IVDeviceTrackerUpdated(), onTracker, 1);
    rig.Entity(1)->AddHandler(IVSUIEvents::SUIEntityUpdated(), onEntity, 0);
    // Must come before SetPose, which reads the context's transformation at the time of the call
    // and does not follow later changes.
    rig.Context()->SetTransformation(Translation(0, 0, 10));
    rig.SetPose(1, Translation(1, 0, 0));
    rig.SetPose(5, Translation(2, 0, 0));  // the stylus has no entity
    // The tracker event precedes the entity event because SetPose updates the handle first.
    // Tracker 5 raises only its own event.
    EXPECT_EQ(trace->lines, (std::vector<std::string>{"tracker:1", "entity:RightHand", "tracker:5"}));
    VekMathTransformation t;
    rig.Entity(1)->GetTransformation(t);
    EXPECT_EQ(t, Translation(1, 0, 10));
    EXPECT_EQ(rig.Entity(5), nullptr);
    // The handlers come off while the rig still owns the handle and the entity; after the block
    // both may be gone.
    rig.Handle()->RemoveHandler(IVDeviceHandleEvents::IVDeviceTrackerUpdated(), onTracker);
    rig.Entity(1)->RemoveHandler(IVSUIEvents::SUIEntityUpdated(), onEntity);
    onTracker->Release();
    onEntity->Release();
    trace->Release();
  }
  EXPECT_EQ(IVISUIManager::GetManager(), nullptr);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}

TEST(HMDServices, ButtonPlacementsByIdForAnyHandle) {
  EXPECT_EQ(IVIHMDServices::GetHMDServices(), nullptr);
  auto* s = new IVIHMDServices();
  // Creating a second object does not replace the current services, so only releasing the first
  // one clears them.
  auto* other = new IVIHMDServices();  // the first one stays the services
  EXPECT_EQ(IVIHMDServices::GetHMDServices(), s);
  auto* h = new IVIDeviceHandle();
  s->SetButtonInfo(3, Translation(1, 2, 3), 10.0f, 20.0f);
  s->SetButtonInfo(3, Translation(4, 5, 6), 30.0f, 40.0f);  // replaced
  VekMathTransformation t = Translation(9, 9, 9);
  float w = -1.0f, hh = -1.0f;
  ASSERT_EQ(s->GetButtonInfo(h, 3, t, w, hh), S_OK);
  EXPECT_EQ(t, Translation(4, 5, 6));
  EXPECT_EQ(w, 30.0f);
  EXPECT_EQ(hh, 40.0f);
  // Unknown button, forgotten button, no handle: E_FAIL, outputs untouched.
  t = Translation(9, 9, 9);
  EXPECT_EQ(s->GetButtonInfo(h, 4, t, w, hh), E_FAIL);
  EXPECT_EQ(s->GetButtonInfo(nullptr, 3, t, w, hh), E_FAIL);
  EXPECT_EQ(s->RemoveButtonInfo(3), S_OK);
  // The first removal already forgot the button, so a repeat fails.
  EXPECT_EQ(s->RemoveButtonInfo(3), E_FAIL);
  EXPECT_EQ(s->GetButtonInfo(h, 3, t, w, hh), E_FAIL);
  EXPECT_EQ(t, Translation(9, 9, 9));
  EXPECT_EQ(w, 30.0f);
  s->Release();
  EXPECT_EQ(IVIHMDServices::GetHMDServices(), nullptr);
  other->Release();
  h->Release();
}

TEST(SimRig, FillsTheHMDServicesWithTheDocumentedPlacements) {
  long live = VekBaseUnknown::LiveObjectCount();
  {
    VekXrSimRig rig;
    ASSERT_EQ(IVIHMDServices::GetHMDServices(), rig.HMDServices());
    // A hand-written copy of the rig's placement table; a change to kPlacements needs the same
    // change here.
    struct Row {
      unsigned int button;
      double x, y, z;
      float w, h;
    } rows[] = {{1, 0, 8, -62, 10, 6},    {2, 18, -6, -20, 8, 24},   {3, 0, 10, -42, 40, 40},
                {4, 0, -16, -52, 14, 20}, {9, 0, 8, -62, 10, 6},     {10, -18, -6, -20, 8, 24},
                {11, 0, 10, -42, 40, 40}, {12, 0, -16, -52, 14, 20}, {21, 0, 6, -70, 8, 8}};
    for (const Row& r : rows) {
      VekMathTransformation t;
      float w = 0, h = 0;
      ASSERT_EQ(rig.HMDServices()->GetButtonInfo(rig.Handle(), r.button, t, w, h), S_OK) << r.button;
      EXPECT_EQ(t, Translation(r.x, r.y, r.z)) << r.button;
      EXPECT_EQ(w, r.w) << r.button;
      EXPECT_EQ(h, r.h) << r.button;
    }
    VekMathTransformation t;
    float w = 0, h = 0;
    // Buttons 0 and 8 have no row in the table, so the lookup must fail for them.
    for (unsigned int system : {0u, 8u}) EXPECT_EQ(rig.HMDServices()->GetButtonInfo(rig.Handle(), system, t, w, h), E_FAIL);
  }
  EXPECT_EQ(IVIHMDServices::GetHMDServices(), nullptr);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}
