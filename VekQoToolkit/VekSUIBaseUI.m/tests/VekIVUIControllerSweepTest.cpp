// The UI controller's life with each allocation refused in turn: whatever
// could not be made, once it is stopped and destroyed nothing of it is left.
#include <gtest/gtest.h>

#include "VekIVUIController.h"
#include "VekQoAllocationSweep.h"
#include "VekQoLinkedRig.h"

namespace {
const VekQoSweepOptions kOptions{.expectedChecks = {"pEventFactory"}};
}  // namespace

TEST(UIControllerSweep, StartedWithEveryRecognizerStoppedAndDestroyed) {
  VekQoLinkedRig linked;
  VekQoAllocationSweep([&](VekQoSweepRun& run) {
    auto* controller = new (std::nothrow) VekIVUIController(nullptr, "SweptUIController");
    run.ExpectClean(controller != nullptr, "the controller");
    if (!controller) return;
    run.Expect(controller->Start() == S_OK, "a start answers S_OK");
    run.ExpectClean(controller->GetTrackerUIController(0) != nullptr, "the tracker UI controller");
    controller->AddGripPressGestureRecognizer();
    controller->AddGripReleaseGestureRecognizer();
    controller->AddGripClickGestureRecognizer();
    controller->AddGripHoldGestureRecognizer();
    run.ExpectClean(controller->AddAnalogPadGestureRecognizer() != nullptr, "the pad recognizer");
    controller->AddAnalogClickGestureRecognizer();
    controller->AddSystemClickGestureRecognizer();
    controller->AddSecSystemClickGestureRecognizer();
    controller->Stop();
    controller->RequestDelayedDestruction();
    linked.app->RunIdle();
    linked.app->RunIdle();
  }, kOptions);
}
