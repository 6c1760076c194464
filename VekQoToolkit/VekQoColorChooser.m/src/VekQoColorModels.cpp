// The colour wheel's arithmetic: RGB, HSV and HSL conversions, the sRGB
// transfer and the procedural texture of the ring and its triangle.
#include <cmath>

#include "VekMathConstants.h"
#include "VekPixelImage.h"
#include "VekQoColorChooserSupport.h"
#include "VekQoColorWheelManip.h"
#include "VekTexturePixelImage.h"

namespace {

// A full turn and a third of one, as floats.
constexpr float kTwoPi = 2.0f * VekPIf;
constexpr float kOneThird = 0.33333334f;

// Into [0, 1]; NaN gives 0, so no NaN reaches a conversion to an integer.
float Clamp01(float x) { return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; }

// A channel in [0, 1] as a byte, rounded.
unsigned char Byte(float x) { return static_cast<unsigned char>(std::floor(255.0f * Clamp01(x) + 0.5f)); }

}  // namespace

void VekQoColorWheelManip::VekConvertFloatHSVToFloatRGB(float h, float s, float v, float* r, float* g, float* b) {
  h = Clamp01(h);
  s = Clamp01(s);
  v = Clamp01(v);
  if (s == 0.0f) {
    *r = *g = *b = v;
    return;
  }
  // A hue of 1 is a full turn: red again.
  const float x = h == 1.0f ? 0.0f : 6.0f * h;
  const int i = static_cast<int>(std::floor(x));
  const float f = x - static_cast<float>(i);
  const float p = (1.0f - s) * v, q = (1.0f - f * s) * v, u = (1.0f - (1.0f - f) * s) * v;
  switch (i) {
    case 0: *r = v, *g = u, *b = p; break;
    case 1: *r = q, *g = v, *b = p; break;
    case 2: *r = p, *g = v, *b = u; break;
    case 3: *r = p, *g = q, *b = v; break;
    case 4: *r = u, *g = p, *b = v; break;
    default: *r = v, *g = p, *b = q; break;
  }
}

void VekQoColorWheelManip::VekConvertFloatHSVToIntRGB(float h, float s, float v, int* r, int* g, int* b) {
  float fr = 0.0f, fg = 0.0f, fb = 0.0f;
  VekConvertFloatHSVToFloatRGB(h, s, v, &fr, &fg, &fb);
  *r = static_cast<int>(fr * 255.0f + 0.5f);
  *g = static_cast<int>(fg * 255.0f + 0.5f);
  *b = static_cast<int>(fb * 255.0f + 0.5f);
}

void VekQoColorWheelManip::VekConvertFloatRGBToFloatHSV(float r, float g, float b, float* h, float* s, float* v) {
  r = Clamp01(r);
  g = Clamp01(g);
  b = Clamp01(b);
  const float max = std::fmax(r, std::fmax(g, b)), min = std::fmin(r, std::fmin(g, b));
  // Never 0, so greys divide safely (and keep a tiny saturation).
  const float delta = std::fmax(max - min, 0.000001f);
  *v = max;
  if (max == 0.0f) {
    *h = 0.0f;
    *s = 0.0f;
    return;
  }
  *s = delta / max;
  float hue = 0.0f;
  if (r == max)
    hue = (g - b) / delta;
  else if (g == max)
    hue = (b - r) / delta + 2.0f;
  else
    hue = (r - g) / delta + 4.0f;
  hue /= 6.0f;
  if (hue < 0.0f) hue += 1.0f;
  if (hue > 1.0f) hue -= 1.0f;
  *h = hue;
}

void VekQoColorWheelManip::VekConvertIntRGBToFloatHSV(int r, int g, int b, float* h, float* s, float* v) {
  VekConvertFloatRGBToFloatHSV(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                               static_cast<float>(b) / 255.0f, h, s, v);
}

void VekQoColorWheelManip::VekConvertFloatHSLToFloatRGB(float h, float s, float l, float* r, float* g, float* b) {
  h = Clamp01(h);
  s = Clamp01(s);
  l = Clamp01(l);
  if (s == 0.0f) {
    *r = *g = *b = l;
    return;
  }
  const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
  const float m1 = 2.0f * l - m2;
  *r = H_to_RGB(m1, m2, h + kOneThird);
  *g = H_to_RGB(m1, m2, h);
  *b = H_to_RGB(m1, m2, h - kOneThird);
}

float VekQoColorWheelManip::H_to_RGB(float m1, float m2, float h) {
  if (h < 0.0f)
    h += 1.0f;
  else if (h > 1.0f)
    h -= 1.0f;
  if (6.0f * h < 1.0f) return m1 + (m2 - m1) * 6.0f * h;
  if (2.0f * h < 1.0f) return m2;
  if (3.0f * h < 2.0f) return m1 + (m2 - m1) * (4.0f - 6.0f * h);
  return m1;
}

double VekQoColorWheelManip::ConvertLinearToSRGB(double x) {
  if (x <= 0.0031308) return 12.92 * x;
  return 1.055 * std::pow(x, 0.41666) - 0.055;
}

void VekQoColorWheelManip::ApplyRGBOnRepresentationPixel(unsigned char* pixel, float r, float g, float b) {
  pixel[0] = Byte(r);
  pixel[1] = Byte(g);
  pixel[2] = Byte(b);
}

VekTexturePixelImage* VekQoColorWheelManip::CreateTextureImage() {
  const float R = _radius, inner = _radius - _thickness;
  // The triangle, its pure-hue vertex A at the hue's place on the ring, in
  // texture coordinates with y upwards.
  const float a = -kTwoPi * _hue;
  _ax = R + inner * std::cos(a);
  _ay = R + inner * std::sin(a);
  _bx = R + inner * std::cos(a + kTwoPi / 3.0f);
  _by = R + inner * std::sin(a + kTwoPi / 3.0f);
  _cx = R + inner * std::cos(a + 2.0f * kTwoPi / 3.0f);
  _cy = R + inner * std::sin(a + 2.0f * kTwoPi / 3.0f);

  const double size = std::floor(2.0 * static_cast<double>(R) + 0.5);
  if (!(size >= 1.0 && size <= MaxTextureSize)) return nullptr;
  const int n = static_cast<int>(size);
  VekPixelImage* image = VekPixelImage::Create(n, n);
  if (!image) return nullptr;

  float pure[3] = {0.0f, 0.0f, 0.0f};
  const float hue = Clamp01(_hue);
  pure[0] = H_to_RGB(0.0f, 1.0f, hue + kOneThird);
  pure[1] = H_to_RGB(0.0f, 1.0f, hue);
  pure[2] = H_to_RGB(0.0f, 1.0f, hue - kOneThird);
  // Weights below one pixel's worth fade the triangle's edges out.
  auto fade = [R](float x) { return x > 1.0f / R ? 1.0f : x * R; };

  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      unsigned char* pixel = image->Pixel(col, row);
      const float c = static_cast<float>(col), r = static_cast<float>(row);
      const float dx = c - R, dy = r - R, d = std::sqrt(dx * dx + dy * dy);
      // The exact centre has no angle: never a ring pixel.
      if (d > 0.0f && inner <= d && d <= R) {
        float theta = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dx / d)));
        if (r < R) theta = kTwoPi - theta;
        float red = 0.0f, green = 0.0f, blue = 0.0f;
        VekConvertFloatHSVToFloatRGB(theta / kTwoPi, 1.0f, 1.0f, &red, &green, &blue);
        ApplyRGBOnRepresentationPixel(pixel, red, green, blue);
        int alpha = 255;
        if (d >= R - 1.0f)
          alpha = static_cast<int>((R - d) * 255.0f);
        else if (d <= inner + 1.0f)
          alpha = static_cast<int>((d - inner) * 255.0f);
        pixel[3] = static_cast<unsigned char>(alpha);
        continue;
      }
      float wA = 0.0f, wC = 0.0f;
      // Outside the triangle, or no triangle at all: transparent (as made).
      if (!VekQoTriangleWeights(inner, c, static_cast<float>(n) - r, _ax, _ay, _bx, _by, _cx, _cy, false, wA, wC))
        continue;
      float channel[3];
      for (int k = 0; k < 3; ++k) channel[k] = pure[k] * wA + wC;
      ApplyRGBOnRepresentationPixel(pixel, channel[0], channel[1], channel[2]);
      // The third factor is the pixel's blue value, not a weight.
      pixel[3] = static_cast<unsigned char>(std::floor(255.0f * fade(wA) * fade(channel[2]) * fade(wC) + 0.5f));
    }
  }
  auto* texture = new (std::nothrow) VekTexturePixelImage(image, "ColorWheel");
  image->Release();
  return texture;
}
