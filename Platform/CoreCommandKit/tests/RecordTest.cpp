/*
 * Checks that the first record constructed is main until its release, and that its mode can change
 * meanwhile.
 */
#include <gtest/gtest.h>

#include "VekRecord.h"

TEST(Record, FirstRecordIsMainAndTellsCaptureAndReplay) {
  EXPECT_EQ(VekRecord::GetMain(), nullptr);
  auto* main = new VekRecord(VekRecord::Capture);
  auto* other = new VekRecord(VekRecord::Replay);
  EXPECT_EQ(VekRecord::GetMain(), main);
  EXPECT_EQ(main->IsCapture(), 1);
  EXPECT_EQ(main->IsReplay(), 0);
  main->SetMode(VekRecord::Replay);
  EXPECT_EQ(main->IsCapture(), 0);
  EXPECT_EQ(main->IsReplay(), 1);
  main->SetMode(42);  // anything else is no record
  EXPECT_EQ(main->GetMode(), VekRecord::NoRecord);
  EXPECT_EQ(main->IsReplay(), 0);
  main->Release();
  // The second record has not been released yet, so null here means the main role is not passed
  // on.
  EXPECT_EQ(VekRecord::GetMain(), nullptr);
  other->Release();
}
