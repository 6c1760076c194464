#pragma once
// The platform's RGBA colour value: four ints, each meant to lie in 0..255.
// A plain value type; widgets keep their colours in it and choose the alpha themselves.

class VekVisColor {
 public:
  VekVisColor() = default;
  VekVisColor(int r, int g, int b, int a = 255) : red(r), green(g), blue(b), alpha(a) {}

  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 255;

  friend bool operator==(const VekVisColor&, const VekVisColor&) = default;
};
