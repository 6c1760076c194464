#pragma once
// What a render draws on: a size in pixels, with or without a window. A
// viewer has one with its window; renders that only measure make their own
// without a window. The stand-in draws no pixels: the support only says where
// a render was made.
class VekSupport {
public:
  VekSupport(int width, int height, unsigned char hasWindow = 0)
      : _width(width), _height(height), _hasWindow(hasWindow) {}

  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }
  unsigned char HasWindow() const { return _hasWindow; }

private:
  int _width;
  int _height;
  unsigned char _hasWindow;
};
