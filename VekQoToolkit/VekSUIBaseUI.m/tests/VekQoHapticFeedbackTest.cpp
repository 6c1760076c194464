/*
 * Checks which pulse LaunchControllerFeedback sends for a level and which status it answers. Each
 * Session puts a device handle on the one session controller that the feedback code looks up, and
 * its destructor takes it off again, so no handle reaches the next test. The handles record the
 * pulses they get, and the tests read that record back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "IVIOpenVRHandle.h"
#include "VekImmersiveSessionControllerTestPeer.h"
#include "VekQoHapticFeedback.h"

typedef VekImmersiveSessionControllerTestPeer Peer;

namespace {

// An OpenVR device that refuses every pulse (after recording it).
class RefusingHandle : public IVIOpenVRHandle {
public:
  HRESULT HapticPulse(unsigned int hand, double value, int reserved) override {
    IVIOpenVRHandle::HapticPulse(hand, value, reserved);
    return E_FAIL;
  }
};

// The session controller holding `handle` (or none) for the test's time.
struct Session {
  VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(1);
  // A null handle is not set at all, which gives the case of a controller without a device.
  explicit Session(IVIDeviceHandle* handle) {
    if (handle) Peer::SetDeviceHandle(controller, handle);
  }
  ~Session() { Peer::ReleaseDeviceHandle(controller); }
};

VekQoHapticFeedback_Level Level(unsigned int level) { return static_cast<VekQoHapticFeedback_Level>(level); }

}  // namespace

TEST(HapticFeedback, LevelsGiveTheirPulseOnAnyHand) {
  auto* handle = new IVIOpenVRHandle();
  Session session(handle);
  // Levels 1 and 2 give 0.2 and 1.0; their neighbours 0 and 3 must fail without a pulse. Hand
  // 0xFFFFFFFF shows that the hand is passed on unchecked.
  struct Row {
    unsigned int hand, level;
    HRESULT status;
    double value;  // < 0: no pulse
  } rows[] = {{1, 1, S_OK, 0.2}, {2, 2, S_OK, 1.0}, {0xFFFFFFFFu, 1, S_OK, 0.2},
              {1, 0, E_FAIL, -1},  {1, 3, E_FAIL, -1}};
  for (const Row& r : rows) {
    // Cleared for each row, so that the count of one below is this row's pulse alone.
    handle->ClearHapticPulses();
    EXPECT_EQ(VekQoHapticFeedback::LaunchControllerFeedback(r.hand, Level(r.level)), r.status) << r.level;
    if (r.value < 0) {
      EXPECT_TRUE(handle->HapticPulses().empty()) << r.level;
      continue;
    }
    ASSERT_EQ(handle->HapticPulses().size(), 1u) << r.level;
    EXPECT_EQ(handle->HapticPulses()[0].hand, r.hand);
    EXPECT_EQ(handle->HapticPulses()[0].value, r.value);
    EXPECT_EQ(handle->HapticPulses()[0].reserved, 0);
  }
  handle->Release();
}

TEST(HapticFeedback, OnlyAnOpenVRHandleTakesPulses) {
  EXPECT_EQ(VekQoHapticFeedback::LaunchControllerFeedback(1, VekQoHapticFeedback_Short), E_FAIL);  // no controller
  {
    Session none(nullptr);
    EXPECT_EQ(VekQoHapticFeedback::LaunchControllerFeedback(1, VekQoHapticFeedback_Short), E_FAIL);
  }
  auto* plain = new IVIDeviceHandle();
  {
    Session session(plain);
    EXPECT_EQ(VekQoHapticFeedback::LaunchControllerFeedback(1, VekQoHapticFeedback_Strong), E_FAIL);
  }
  plain->Release();
}

TEST(HapticFeedback, APulseTheDeviceRefusesIsStillSent) {
  auto* handle = new RefusingHandle();
  Session session(handle);
  // S_OK against the E_FAIL of HapticPulse shows that the device's status is not passed on; the
  // recorded pulse proves that the call was made.
  EXPECT_EQ(VekQoHapticFeedback::LaunchControllerFeedback(2, VekQoHapticFeedback_Strong), S_OK);
  ASSERT_EQ(handle->HapticPulses().size(), 1u);
  EXPECT_EQ(handle->HapticPulses()[0].hand, 2u);
  handle->Release();
}
