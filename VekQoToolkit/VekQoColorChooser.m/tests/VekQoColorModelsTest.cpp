#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "VekMathConstants.h"
#include "VekPixelImage.h"
#include "VekQoColorChooserTestSupport.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Triple {
  float a, b, c;
};

void ExpectNear(const Triple& got, const Triple& want, float tolerance, const std::string& what) {
  EXPECT_NEAR(got.a, want.a, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
  EXPECT_NEAR(got.c, want.c, tolerance) << what;
}

std::string Row(const Triple& in) {
  return "(" + std::to_string(in.a) + ", " + std::to_string(in.b) + ", " + std::to_string(in.c) + ")";
}

TEST(VekQoColorModels, HsvToRgb) {
  const struct {
    Triple hsv, rgb;
  } rows[] = {
      {{1.0f, 1.0f, 1.0f}, {1, 0, 0}},              // a full turn wraps to red
      {{0.5f, 1.0f, 1.0f}, {0, 1, 1}},
      {{0.3f, 0.0f, 0.4f}, {0.4f, 0.4f, 0.4f}},     // no saturation: grey at any hue
      // One row per sixth of the turn, at its middle.
      {{1 / 12.0f, 1, 1}, {1, 0.5f, 0}},
      {{3 / 12.0f, 1, 1}, {0.5f, 1, 0}},
      {{5 / 12.0f, 1, 1}, {0, 1, 0.5f}},
      {{7 / 12.0f, 1, 1}, {0, 0.5f, 1}},
      {{9 / 12.0f, 1, 1}, {0.5f, 0, 1}},
      {{11 / 12.0f, 1, 1}, {1, 0, 0.5f}},
      {{0.0f, 0.5f, 0.8f}, {0.8f, 0.4f, 0.4f}},
      // Inputs are clamped first, NaN to 0.
      {{2.0f, 1.0f, 1.0f}, {1, 0, 0}},
      {{-1.0f, 2.0f, 1.0f}, {1, 0, 0}},
      {{kNaN, 1.0f, 1.0f}, {1, 0, 0}},
      {{0.5f, kNaN, 1.0f}, {1, 1, 1}},
      {{0.5f, 1.0f, kNaN}, {0, 0, 0}},
  };
  for (const auto& row : rows) {
    Triple got{};
    WheelPeer::HSVToRGB(row.hsv.a, row.hsv.b, row.hsv.c, &got.a, &got.b, &got.c);
    ExpectNear(got, row.rgb, 1e-6f, Row(row.hsv));
  }
  int r = 0, g = 0, b = 0;
  WheelPeer::HSVToIntRGB(0.25f, 1.0f, 1.0f, &r, &g, &b);  // 127.5 rounds up
  EXPECT_EQ(r, 128);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 0);
}

TEST(VekQoColorModels, RgbToHsv) {
  const struct {
    Triple rgb, hsv;
  } rows[] = {
      {{0.5f, 0.5f, 0.5f}, {0, 0.000002f, 0.5f}},   // greys keep a saturation of 1e-6 / v
      {{1, 1, 1}, {0, 0.000001f, 1}},
      {{0, 0, 0}, {0, 0, 0}},
      {{1, 0, 0}, {0, 1, 1}},
      {{0, 1, 0}, {1 / 3.0f, 1, 1}},
      {{0, 0, 1}, {2 / 3.0f, 1, 1}},
      {{1, 0, 1}, {5 / 6.0f, 1, 1}},                 // a negative hue turns once
      {{0.8f, 0.4f, 0.4f}, {0, 0.5f, 0.8f}},
      {{2.0f, -1.0f, 0.5f}, {11 / 12.0f, 1, 1}},     // clamped to (1, 0, 0.5)
      {{kNaN, kNaN, kNaN}, {0, 0, 0}},
      {{kNaN, 1.0f, kNaN}, {1 / 3.0f, 1, 1}},
  };
  for (const auto& row : rows) {
    Triple got{};
    WheelPeer::RGBToHSV(row.rgb.a, row.rgb.b, row.rgb.c, &got.a, &got.b, &got.c);
    ExpectNear(got, row.hsv, 1e-6f, Row(row.rgb));
  }
  Triple got{};
  WheelPeer::IntRGBToHSV(0, 255, 0, &got.a, &got.b, &got.c);
  ExpectNear(got, {1 / 3.0f, 1, 1}, 1e-6f, "int green");
}

TEST(VekQoColorModels, HslToRgb) {
  const struct {
    Triple hsl, rgb;
  } rows[] = {
      // The third of a turn is the float 0.33333334: blue is left at about 2e-7.
      {{0.0f, 1.0f, 0.5f}, {1, 0, 0.0000002f}},
      {{0.0f, 1.0f, 1.0f}, {1, 1, 1}},
      {{0.7f, 0.0f, 0.3f}, {0.3f, 0.3f, 0.3f}},
      {{1 / 3.0f, 1.0f, 0.5f}, {0, 1, 0}},
      {{0.0f, 1.0f, 0.25f}, {0.5f, 0, 0}},
      {{0.5f, 0.5f, 0.75f}, {0.625f, 0.875f, 0.875f}},
      {{kNaN, 1.0f, 0.5f}, {1, 0, 0}},
      {{0.0f, 1.0f, 2.0f}, {1, 1, 1}},
  };
  for (const auto& row : rows) {
    Triple got{};
    WheelPeer::HSLToRGB(row.hsl.a, row.hsl.b, row.hsl.c, &got.a, &got.b, &got.c);
    ExpectNear(got, row.rgb, 1e-6f, Row(row.hsl));
  }
}

TEST(VekQoColorModels, LinearToSRGB) {
  EXPECT_NEAR(WheelPeer::LinearToSRGB(0.0031308), 0.040449936, 1e-12);  // the linear branch
  EXPECT_NEAR(WheelPeer::LinearToSRGB(1.0), 1.0, 1e-12);
  // The exponent is 0.41666, not 1 / 2.4 (which gives 0.7353570).
  EXPECT_NEAR(WheelPeer::LinearToSRGB(0.5), 0.7353606, 1e-7);
  EXPECT_NEAR(WheelPeer::LinearToSRGB(0.0), 0.0, 1e-12);
}

TEST(VekQoColorModels, PixelChannelsAreClampedBytes) {
  unsigned char pixel[4] = {9, 9, 9, 77};
  WheelPeer::ApplyPixel(pixel, 0.5f, 1.2f, kNaN);
  EXPECT_EQ(pixel[0], 128);
  EXPECT_EQ(pixel[1], 255);
  EXPECT_EQ(pixel[2], 0);
  EXPECT_EQ(pixel[3], 77);  // alpha is not the channels' business
  WheelPeer::ApplyPixel(pixel, -0.1f, 0.0f, 1.0f);
  EXPECT_EQ(pixel[0], 0);
  EXPECT_EQ(pixel[2], 255);
}

TEST(VekQoColorModels, RoundTrips) {
  // Int RGB -> HSV -> int RGB within 1 per channel, greys and black among them.
  for (int r = 0; r <= 255; r += 17)
    for (int g = 0; g <= 255; g += 17)
      for (int b = 0; b <= 255; b += 17) {
        float h = 0, s = 0, v = 0;
        WheelPeer::IntRGBToHSV(r, g, b, &h, &s, &v);
        int rr = -1, gg = -1, bb = -1;
        WheelPeer::HSVToIntRGB(h, s, v, &rr, &gg, &bb);
        ASSERT_LE(std::abs(rr - r), 1) << r << " " << g << " " << b;
        ASSERT_LE(std::abs(gg - g), 1) << r << " " << g << " " << b;
        ASSERT_LE(std::abs(bb - b), 1) << r << " " << g << " " << b;
      }
  // Float RGB -> HSV -> RGB within 1e-5.
  for (float r = 0.0f; r <= 1.0f; r += 0.125f)
    for (float g = 0.05f; g <= 1.0f; g += 0.15f)
      for (float b = 0.0f; b <= 1.0f; b += 0.2f) {
        Triple hsv{}, back{};
        WheelPeer::RGBToHSV(r, g, b, &hsv.a, &hsv.b, &hsv.c);
        WheelPeer::HSVToRGB(hsv.a, hsv.b, hsv.c, &back.a, &back.b, &back.c);
        ExpectNear(back, {r, g, b}, 1e-5f, Row({r, g, b}));
      }
}

// ---- The texture ------------------------------------------------------------------

struct ColourTexture : ColourChooserFixture {
  VekQoColorWheelManip* wheel = Keep(new VekQoColorWheelManip("Wheel", 0));

  // The texture for that shape; null stays null.
  VekTexturePixelImage* Texture(float radius, float thickness, float hue) {
    WheelPeer::SetShape(wheel, radius, thickness, hue);
    VekTexturePixelImage* t = WheelPeer::Texture(wheel);
    if (t) Keep(t);
    return t;
  }
  static std::array<int, 4> PixelAt(VekTexturePixelImage* t, int row, int col) {
    const unsigned char* p = t->GetPixelImage()->Pixel(col, row);
    return {p[0], p[1], p[2], p[3]};
  }
};

TEST_F(ColourTexture, RingAndTriangleOfTheDefaultWheel) {
  VekTexturePixelImage* t = Texture(40, 20, 0);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetPixelImage()->GetWidth(), 80);
  EXPECT_EQ(t->GetPixelImage()->GetHeight(), 80);
  const struct {
    int row, col;
    std::array<int, 4> rgba;
    const char* what;
  } rows[] = {
      {40, 79, {255, 0, 0, 255}, "on the ring at hue 0, d = 39: opaque by the outer-edge rule"},
      {40, 0, {0, 255, 255, 0}, "hue 0.5 at d = 40: faded out"},
      {40, 60, {255, 0, 0, 0}, "the inner edge, d = 20: faded out"},
      {40, 61, {255, 0, 0, 255}, "one pixel in from the inner edge"},
      {40, 40, {170, 85, 85, 255}, "the centre: the three weights equal"},
      {0, 0, {0, 0, 0, 0}, "a corner, in neither part: transparent"},
  };
  for (const auto& row : rows) EXPECT_EQ(PixelAt(t, row.row, row.col), row.rgba) << row.what;
  // Above the centre (row < R) the angle turns the other way: hue 0.75, violet, not 0.25.
  const std::array<int, 4> above = PixelAt(t, 10, 40);
  EXPECT_NEAR(above[0], 128, 1);
  EXPECT_EQ(above[1], 0);
  EXPECT_EQ(above[2], 255);
  // A at the hue's place, then B and C a third of a turn on, y upwards.
  const std::array<float, 6> v = WheelPeer::Vertices(wheel);
  const float expected[6] = {60, 40, 30, 40 + 10 * std::sqrt(3.0f), 30, 40 - 10 * std::sqrt(3.0f)};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], expected[i], 1e-4f) << i;
}

TEST_F(ColourTexture, VertexAFollowsTheHueOnTheRing) {
  VekTexturePixelImage* t = Texture(40, 20, 0.25f);
  ASSERT_TRUE(t);
  const std::array<float, 6> v = WheelPeer::Vertices(wheel);
  EXPECT_NEAR(v[0], 40.0f, 1e-4f);
  EXPECT_NEAR(v[1], 20.0f, 1e-4f);
  // A is at y' = 20, row 80 - 20 = 60: the ring beyond it, at row 70, shows hue 0.25.
  EXPECT_EQ(PixelAt(t, 70, 40), (std::array<int, 4>{128, 255, 0, 255}));
  // The triangle blends that hue: at the centre a third of it, a third of
  // white (red on the 127.5 border).
  const std::array<int, 4> centre = PixelAt(t, 40, 40), want{128, 170, 85, 255};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(centre[k], want[k], 1) << k;
}

TEST_F(ColourTexture, FlatTrianglesAreTransparentNeverNaN) {
  const struct {
    float thickness, hue;
    const char* what;
  } rows[] = {
      {40, 0, "t = R: the triangle is a point"},
      {50, 0, "t > R"},
      {20, kNaN, "a hue without a value"},
  };
  for (const auto& row : rows) {
    VekTexturePixelImage* t = Texture(40, row.thickness, row.hue);
    ASSERT_TRUE(t) << row.what;
    for (int r = 0; r < 80; ++r)
      for (int c = 0; c < 80; ++c) {
        const float d = std::hypot(c - 40.0f, r - 40.0f);
        if (d > 0.0f && d >= 40.0f - row.thickness && d <= 40.0f) continue;  // the ring
        ASSERT_EQ(PixelAt(t, r, c)[3], 0) << row.what << " at " << r << ", " << c;
      }
  }
}

TEST_F(ColourTexture, SizeLimits) {
  const struct {
    float radius;
    int size;  // 0: no texture
  } rows[] = {
      {0.2f, 0},                                         // N = 0
      {0.25f, 1},
      {1.0f, 2},
      {VekQoColorWheelManip::MaxWheelRadius + 0.3f, 0},  // N one above the cap
      {1e9f, 0},
      {std::numeric_limits<float>::infinity(), 0},
      {kNaN, 0},
  };
  for (const auto& row : rows) {
    VekTexturePixelImage* t = Texture(row.radius, row.radius / 2, 0);
    if (!row.size) {
      EXPECT_FALSE(t) << row.radius;
      continue;
    }
    ASSERT_TRUE(t) << row.radius;
    EXPECT_EQ(t->GetPixelImage()->GetWidth(), row.size);
  }
}

}  // namespace
