#include <gtest/gtest.h>

#include "VekApplication.h"
#include "VisGetSystemTime.h"

TEST(VisGetSystemTime, FollowsTheApplicationClock) {
  VekApplication* app = new VekApplication("App");
  const long long start = VisGetSystemTime();
  EXPECT_EQ(start, VekApplication::CurrentTime());
  app->AdvanceTime(250);
  EXPECT_EQ(VisGetSystemTime(), start + 250);
  // Read during a time-out callback: the clock stands at the due time.
  static long long seen = -1;
  app->AddTimeOut(100, app, nullptr, [](VekCommand*, int, void*) { seen = VisGetSystemTime(); });
  app->AdvanceTime(300);
  EXPECT_EQ(seen, start + 350);
  EXPECT_EQ(VisGetSystemTime(), start + 550);
  app->Release();
}
