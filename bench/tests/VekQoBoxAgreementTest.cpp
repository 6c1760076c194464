// The toolkit's box overlap test and Bullet's box-box detection agree on every
// pair of the benchmark's set that is clearly apart or clearly overlapping;
// the pairs within the tolerance (touching, where Bullet's contact thresholds
// and the toolkit's closed boxes may differ) are counted, not compared.
#include <gtest/gtest.h>

#include "VekQoBenchBoxPairs.h"
#include "VekQoBenchBulletBoxes.h"

TEST(VekQoBoxAgreement, ToolkitAndBulletAgreeOutsideTheTolerance) {
  const double tolerance = 1e-4;  // well above Bullet's single-precision rounding at these sizes
  int compared = 0, withinTolerance = 0, overlapping = 0, flat = 0;
  const std::vector<VekQoBenchBoxPair> pairs = VekQoBenchBoxes::MakePairs(999);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const VekQoBenchBoxPair& p = pairs[i];
    flat += p.a.half[0] == 0 || p.a.half[1] == 0 || p.a.half[2] == 0;
    if (std::fabs(p.separation) <= tolerance) {
      ++withinTolerance;
      continue;
    }
    ++compared;
    const bool expected = p.separation < 0;
    overlapping += expected;
    VekQoBenchBulletPair bullet(p);
    EXPECT_EQ(p.a.ToBox().Intersect(p.b.ToBox()) != 0, expected) << "pair " << i << ", separation " << p.separation;
    EXPECT_EQ(bullet.Overlap(), expected) << "pair " << i << ", separation " << p.separation;
  }
  // The set is what the benchmark promises: a third of each kind, flat boxes among them.
  EXPECT_EQ(withinTolerance, 333);
  EXPECT_EQ(overlapping, 333);
  EXPECT_EQ(compared, 666);
  EXPECT_GT(flat, 150);
}
