// Recognizers on a simulated controller with each allocation refused in turn:
// one that could not be routed hears nothing, and nothing is left behind.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "GestureTestSupport.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVButtonHoldGestureRecognizer.h"
#include "VekIVSpatialPinchGestureRecognizer.h"
#include "VekQoAllocationSweep.h"
#include "VekQoLinkedRig.h"

namespace {

const unsigned int kRight = 1, kLeft = 2;
const unsigned int kRightTrigger = 4, kLeftTrigger = 12;

// A refused event factory is reported by a check.
const VekQoSweepOptions kOptions{.expectedChecks = {"pEventFactory"}};

struct GestureSweep : testing::Test {
  VekQoLinkedRig linked;

  // A recognizer of class R made and routed for `body`, then given back.
  template <class R>
  void WithRecognizer(VekQoSweepRun& run, const std::function<void(GestureLog&, bool)>& body) {
    GestureLog log;
    auto* father = new (std::nothrow) TestFather(&log);
    R* r = father ? new (std::nothrow) R(father) : nullptr;
    HRESULT added = E_FAIL;
    if (r) {
      if constexpr (std::is_base_of_v<VekIVButtonGestureRecognizer, R>) r->SetTriggerAtomicID(kRightTrigger);
      added = linked.router->AddGestureRecognizer(r, 1);
    }
    run.ExpectClean(added == S_OK, "the recognizer is routed");
    log.clear();
    body(log, added == S_OK);
    if (r) r->Release();
    linked.Wait(1000);
    run.Expect(TakeNotifications(log).empty(), "a recognizer given back hears nothing more");
    if (father) father->Release();
  }
};

}  // namespace

TEST_F(GestureSweep, AClickAndAHoldOnTheController) {
  VekQoAllocationSweep([this](VekQoSweepRun& run) {
    // The trigger held for `ms`, then what the recognizer heard.
    auto press = [&](int ms, const std::string& expected) {
      return [&, ms, expected](GestureLog& log, bool routed) {
        linked.rig.PressButton(kRightTrigger);
        linked.Wait(ms);
        linked.rig.ReleaseButton(kRightTrigger);
        std::string heard = TakeNotifications(log);
        run.ExpectClean(heard == expected, "heard: " + heard);
        run.Expect(routed || heard.empty(), "a recognizer not routed hears nothing");
      };
    };
    WithRecognizer<VekIVButtonClickGestureRecognizer>(run, press(100, "Possible Recognized Possible"));
    WithRecognizer<VekIVButtonHoldGestureRecognizer>(run, press(600, "Possible Recognized Began Ended Possible"));
  }, kOptions);
}

TEST_F(GestureSweep, ATwoHandPinch) {
  VekQoAllocationSweep([this](VekQoSweepRun& run) {
    linked.Pose(kLeft, 0.0, 0, 0);
    linked.Pose(kRight, 0.2, 0, 0);
    WithRecognizer<VekIVSpatialPinchGestureRecognizer>(run, [&](GestureLog& log, bool routed) {
      linked.rig.PressButton(kRightTrigger);
      linked.rig.PressButton(kLeftTrigger);
      linked.Pose(kRight, 0.4, 0, 0);
      linked.rig.ReleaseButton(kLeftTrigger);
      linked.rig.ReleaseButton(kRightTrigger);
      std::string heard = TakeNotifications(log);
      run.ExpectClean(heard.find("Began Changed Ended") != std::string::npos, "the pinch: " + heard);
      run.Expect(routed || heard.empty(), "a recognizer not routed hears nothing");
    });
  }, kOptions);
}
