/*
 * Checks the viewpoint's two conversions, from scene point to pixel and from pixel to sight line.
 * Both projection tests feed the pixel they computed into the reverse conversion and compare the
 * line with the starting point. The last test covers refused input, then the defaults of a new
 * viewer.
 */
#include <gtest/gtest.h>

#include "Vek3DViewer.h"
#include "Vek3DViewpoint.h"

namespace {
// Looking down -Z from (0, 0, 100), up +Y.
Vek3DViewpoint* LookingDown() {
  auto* vp = new Vek3DViewpoint();
  const float sight[3] = {0, 0, -1}, up[3] = {0, 1, 0};
  vp->SetOriginSightUp(VekMathPoint(0, 0, 100), sight, up);
  return vp;
}
// Pixels. The sight axis meets the centre, (400, 300), and screen y grows along the up vector.
const float kSize[2] = {800, 600};
}  // namespace

TEST(Vek3DViewpoint, PerspectiveProjectsFromTheEye) {
  Vek3DViewpoint* vp = LookingDown();
  EXPECT_EQ(vp->GetProjectionType(), Vek3DViewpoint::Perspective);
  float screen[2];
  // 50 in front, 10 right and 5 up: centre + (10, 5) / 50 * 300.
  ASSERT_EQ(vp->ComputeScreenPoint(VekMathPoint(10, 5, 50), kSize, 0.25f, screen), S_OK);
  EXPECT_FLOAT_EQ(screen[0], 460.0f);
  EXPECT_FLOAT_EQ(screen[1], 330.0f);
  VekMathPoint nearPoint, farPoint;
  ASSERT_EQ(vp->ComputeSightLine(screen, kSize, 0.25f, nearPoint, farPoint), S_OK);
  EXPECT_EQ(nearPoint, VekMathPoint(0, 0, 100));
  // Back through the same point, away from the eye.
  const VekMathVector along = farPoint - nearPoint, toPoint = VekMathPoint(10, 5, 50) - nearPoint;
  EXPECT_NEAR(along.Norm(), 1.0, 1e-9);
  // For a unit vector the cross product's length is the point's distance from the line. The
  // tolerance is wide because the pixel went through floats.
  EXPECT_NEAR(along.Cross(toPoint).Norm(), 0.0, 1e-4);
  // The cross product is zero for the opposite direction too, so the sign is checked apart.
  EXPECT_GT(along.Dot(toPoint), 0.0);
  // Not in front of the eye.
  EXPECT_EQ(vp->ComputeScreenPoint(VekMathPoint(0, 0, 100), kSize, 0.25f, screen), E_FAIL);
  EXPECT_EQ(vp->ComputeScreenPoint(VekMathPoint(0, 0, 150), kSize, 0.25f, screen), E_FAIL);
  vp->Release();
}

TEST(Vek3DViewpoint, ParallelProjectsAlongTheSight) {
  Vek3DViewpoint* vp = LookingDown();
  EXPECT_EQ(vp->SetProjectionType(Vek3DViewpoint::Parallel), S_OK);
  // A refused type leaves the one set before in place.
  EXPECT_EQ(vp->SetProjectionType(2), E_INVALIDARG);
  EXPECT_EQ(vp->GetProjectionType(), Vek3DViewpoint::Parallel);
  float screen[2];
  // 10 mm right at 0.25 mm a pixel; depth does not count, behind the eye neither.
  ASSERT_EQ(vp->ComputeScreenPoint(VekMathPoint(10, -5, 200), kSize, 0.25f, screen), S_OK);
  // 400 + 10 / 0.25 = 440, and 300 - 5 / 0.25 = 280.
  EXPECT_FLOAT_EQ(screen[0], 440.0f);
  EXPECT_FLOAT_EQ(screen[1], 280.0f);
  VekMathPoint nearPoint, farPoint;
  ASSERT_EQ(vp->ComputeSightLine(screen, kSize, 0.25f, nearPoint, farPoint), S_OK);
  // The line starts in the eye's plane, z = 100, not at the projected point's z = 200.
  EXPECT_EQ(nearPoint, VekMathPoint(10, -5, 100));
  EXPECT_EQ(farPoint - nearPoint, VekMathVector(0, 0, -1));
  // At zero mm a pixel the scale has no inverse.
  EXPECT_EQ(vp->ComputeScreenPoint(VekMathPoint(), kSize, 0.0f, screen), E_FAIL);
  vp->Release();
}

TEST(Vek3DViewpoint, NoFrameOrNoScreenRefuses) {
  auto* vp = new Vek3DViewpoint();
  const float sight[3] = {0, 1, 0}, up[3] = {0, 2, 0};  // sight along up: no right
  vp->SetOriginSightUp(VekMathPoint(), sight, up);
  float screen[2] = {1, 2};
  VekMathPoint a, b;
  // The point lies 5 along the sight, so only the missing frame can cause the refusal.
  EXPECT_EQ(vp->ComputeScreenPoint(VekMathPoint(0, 5, 0), kSize, 0.25f, screen), E_FAIL);
  EXPECT_EQ(vp->ComputeSightLine(screen, kSize, 0.25f, a, b), E_FAIL);
  // A zero height alone is enough to refuse, even with a good frame.
  const float flat[2] = {800, 0};
  Vek3DViewpoint* down = LookingDown();
  EXPECT_EQ(down->ComputeScreenPoint(VekMathPoint(), flat, 0.25f, screen), E_FAIL);
  EXPECT_EQ(down->ComputeSightLine(screen, flat, 0.25f, a, b), E_FAIL);
  down->Release();
  vp->Release();

  auto* viewer = new Vek3DViewer();
  float size[2];
  viewer->GetGraphicSize(size);
  EXPECT_EQ(size[0], 800.0f);
  EXPECT_EQ(size[1], 600.0f);
  EXPECT_EQ(viewer->GetMMBySupportUnit(), 0.25f);
  viewer->Release();
}
