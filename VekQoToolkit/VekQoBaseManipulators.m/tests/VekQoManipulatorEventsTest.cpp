/*
 * Checks how a manipulator announces changes of its area and of its pose through events, and what
 * happens when sending one fails. A listener attached to a manipulator writes down the event's
 * name and the sender's name, so a test can compare the whole sequence of announcements. The
 * remaining tests cover arguments without a manipulator name, a dispatch that answers 0 and an
 * event that cannot be created at first.
 */
#include <gtest/gtest.h>

#include "VekCheck.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoManipulatorTestSupport.h"
#include "VekSYPEvent.h"
#include "VekSYPWRefMethEventHandler.h"

namespace {
typedef ManipulatorFixture EventsTest;

// Logs "<event> <sender name>" for every manipulator event it hears.
class EventListener : public VekBaseUnknown {
public:
  void OnEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
    lines.push_back(args->GetEvent()->GetName().Std() + " " + VekQoManipulatorEventArgs::Name(args).Std());
  }
  void Listen(VekQoManipulator* m, VekSYPEvent* e) {
    // The creation reference is given up as soon as the handler is attached; from then on the
    // subscription has to keep it alive.
    auto* h = new VekSYPWRefMethEventHandler<EventListener>(this, &EventListener::OnEvent);
    m->AddHandler(e, h, 0);
    h->Release();
  }
  std::vector<std::string> lines;
};

class SilentManipulator : public LoggingManipulator {
public:
  using LoggingManipulator::LoggingManipulator;
  // Answering 0 stands for an event that was not delivered, whatever the arguments are.
  int Dispatch(VekSYPEventArgs*) override { return 0; }
};

TEST_F(EventsTest, EventsAreSharedAndCarryTheCurrentName) {
  VekSYPEvent* area = VekQoManipulator::GeomAreaUpdatedEvent();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(VekQoManipulator::GeomAreaUpdatedEvent(), area);
  EXPECT_EQ(area->GetName(), "GeomAreaUpdatedEvent");
  EXPECT_EQ(area->GetPropagation(), 2);
  EXPECT_EQ(VekQoManipulator::PositionInFatherRefUpdatedEvent()->GetName(), "PositionInFatherRefUpdatedEvent");

  LoggingManipulator* m = Make("Old");
  auto* listener = new EventListener();
  listener->Listen(m, area);
  listener->Listen(m, VekQoManipulator::PositionInFatherRefUpdatedEvent());
  m->GeometricalArea(1);  // installing an area announces it
  m->ActivatedNotification();
  m->SetName("New");
  m->GeometricalArea(1)->SetLayoutingBoundingBox(VekQoBox(VekMathPoint(0, 0, 0), 1.0));
  m->SetPositionInFatherRef(VekMathTransformation(VekMathVector(1, 0, 0)), 0);
  EXPECT_EQ(listener->lines, (std::vector<std::string>{"GeomAreaUpdatedEvent Old", "GeomAreaUpdatedEvent New",
                                                       "PositionInFatherRefUpdatedEvent New"}));
  // The notification was first asked for before the rename and keeps that name, whereas the events
  // above carry the name valid when they are sent.
  EXPECT_EQ(m->ActivatedNotification()->GetName(), "Old");
  listener->Release();
}

TEST_F(EventsTest, ArgumentNamesAndDispatchResults) {
  EXPECT_EQ(VekQoManipulatorEventArgs::Name(nullptr), "");
  auto* plain = new VekSYPEventArgs(VekQoManipulator::GeomAreaUpdatedEvent());
  EXPECT_EQ(VekQoManipulatorEventArgs::Name(plain), "");
  LoggingManipulator* m = Make("M");
  EXPECT_EQ(m->Dispatch(nullptr), 0);
  // Having no subscriber is not a failure: 0 is the answer for null arguments.
  EXPECT_EQ(m->Dispatch(plain), 1);  // nobody subscribed
  plain->Release();
}

TEST_F(EventsTest, AFailedDispatchIsReported) {
  VekCheckRecorder checks;
  auto* m = new SilentManipulator("M", &log);
  made.push_back(m);
  m->GeometricalArea(1);
  // Installing the area sends one event, so the overridden Dispatch fails one check.
  EXPECT_EQ(checks.Count("Dispatch(pEventArgs)"), 1);
}

TEST_F(EventsTest, AMissingFactoryIsReportedAndTriedAgainLater) {
  VekCheckRecorder checks;
  // One refused allocation is enough to lose the factory. The second request has memory again and
  // must succeed, which shows that the null answer is not kept.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(VekQoManipulator::PositionInFatherRefUpdatedEvent(), nullptr);
  EXPECT_EQ(checks.Count("pEventFactory"), 1);
  EXPECT_NE(VekQoManipulator::PositionInFatherRefUpdatedEvent(), nullptr);
}
}  // namespace
