#pragma once
// A flat colour picker: a hue ring around a triangle that blends the ring's
// hue with white and black, drawn as one procedural texture. The primary hand
// touches it (contact activation) and drags with its trigger held: a drag that
// starts on the ring turns the hue, one that starts in the triangle picks
// saturation and value. Each drag step reaches the father as the wheel's one
// colour change notification with transaction status 1, the drag's end with 0.
//
// The wheel lies in its own XZ plane: the texture pixel at column c and row r
// is the wheel-frame point (c - R, 0, r - R). Its reps ("ColorWheel",
// "wheelCursor", "triangleCursor") live in its rep displayer's local bag.
//
// The colour models ("HSL" in the names, HSV in the arithmetic) and the
// texture builder are operations of the class that read only R, t, the hue and
// the triangle's vertices.
#include "VekMathPlane.h"
#include "VekMathPoint.h"
#include "VekQoManipulator.h"
#include "VekVisColor.h"

class Vek3DBagRep;
class VekIVSpatialDragGestureRecognizer;
class VekQoColorChangeNotification;
class VekTexturePixelImage;

class VekQoColorWheelManip : public VekQoManipulator {
  VekDeclareClass;
  VekQoColorWheelManip(const VekUnicodeString& name, VekCommandMode mode);
  ~VekQoColorWheelManip() override;

  // The texture is N x N with N = floor(2R + 0.5), at most this many pixels a
  // side; radii are taken from 1 to MaxWheelRadius.
  static constexpr int MaxTextureSize = 2048;
  static constexpr float MaxWheelRadius = 1024.0f;

  // Sends nothing. An unchanged colour (compared before clamping) does nothing;
  // otherwise the values are clamped to [0, 255] and the hue, the disc and the
  // cursors follow.
  HRESULT SetColor(const int& r, const int& g, const int& b);
  HRESULT GetColor(int& r, int& g, int& b) const;
  // E_FAIL, the old values kept, for a value that is not finite, a radius
  // below 1 or above MaxWheelRadius, a thickness not strictly between 0 and R.
  HRESULT SetWheelRadius(const float& radius);
  HRESULT SetWheelThickness(const float& thickness);
  float WheelRadius() const { return _radius; }
  float WheelThickness() const { return _thickness; }
  float Hue() const { return _hue; }
  // Radians, 2 pi - 2 pi h for the hue of the last colour set or ring pick.
  float RingAngle() const { return _angle; }

  // A cube s x 5 x s about the origin (s the texture size), its activation
  // area eight times as thick.
  VekQoGeometricalArea* CreateGeometricalArea() override;

protected:
  // A strong pulse on the primary hand.
  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  // A drag cut short by leaving Activated ends as a release does.
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override;
  HRESULT SleepInternal(int mode, unsigned char& notify) override;

  // The one notification, its colour and transaction status set now.
  VekQoColorChangeNotification* GetColorChangeNotification(const bool& transaction);
  void OnDragBegin(VekCommand* sender, VekNotification* notification, void* data);
  void OnDragChanged(VekCommand* sender, VekNotification* notification, void* data);
  void OnDragEnded(VekCommand* sender, VekNotification* notification, void* data);
  // The pick at texture point (x, y): 0 outside the ring band, 1 strictly
  // inside it, 2 when a triangle pick starts.
  int UpdateColorWheel(const int& x, const int& y);
  // The primary hand's touching point projected on the wheel's plane, in the
  // wheel's frame (y 0); the origin when the hand cannot be read.
  VekMathPoint GetValueProjectedOnPlane();
  HRESULT SetCursorPos();
  HRESULT DestroyGestureRecognizer();

private:
  friend class VekQoColorWheelManipTestPeer;  // unit tests reach the colour models and the texture

  void Init();
  Vek3DBagRep* CreateColorChooserRep();
  Vek3DBagRep* CreateTriangleCursorRep(const VekMathPoint& point, const int& r, const int& g, const int& b);
  // Removes the rep of that name, then adds the new one (released when the
  // add fails or there is no displayer).
  HRESULT ReplaceRep(const VekUnicodeString& name, Vek3DBagRep* rep);
  HRESULT RemoveRepAndUpdate(const VekUnicodeString& name);
  HRESULT SetFloatHSLColor(const float& h, const float& s, const float& v);
  HRESULT GetFloatHSLColor(float* h, float* s, float* v) const;
  HRESULT GetRGBA(VekVisColor& color) const;
  HRESULT SetRGBA(const VekVisColor& color);
  HRESULT DisplayProjectedPoint(const VekMathPoint& point);
  HRESULT DisplayTrackerPoint();
  // E_FAIL when the hand cannot be read.
  HRESULT ProjectHandOnPlane(VekMathPoint& point);
  // The end of a drag: the flags cleared, the debug points gone and the
  // status-0 notification sent; the contact behaviour restarts when asked.
  void EndDrag(bool restartActivation);

  // Colour models. Float inputs are clamped to [0, 1] first (NaN to 0).
  static void VekConvertFloatHSVToFloatRGB(float h, float s, float v, float* r, float* g, float* b);
  static void VekConvertFloatHSVToIntRGB(float h, float s, float v, int* r, int* g, int* b);
  // Greys get h = 0 and s = 1e-6 / v.
  static void VekConvertFloatRGBToFloatHSV(float r, float g, float b, float* h, float* s, float* v);
  static void VekConvertIntRGBToFloatHSV(int r, int g, int b, float* h, float* s, float* v);
  static void VekConvertFloatHSLToFloatRGB(float h, float s, float l, float* r, float* g, float* b);
  static float H_to_RGB(float m1, float m2, float h);
  static double ConvertLinearToSRGB(double x);
  // The three channels (clamped to [0, 1]) as bytes.
  static void ApplyRGBOnRepresentationPixel(unsigned char* pixel, float r, float g, float b);
  // The wheel's texture for the present hue, R and t; it stores the triangle's
  // vertices. Null for a size below 1 or above MaxTextureSize, or when the
  // pixels cannot be had.
  VekTexturePixelImage* CreateTextureImage();

  VekQoColorChangeNotification* _pNotification = nullptr;
  VekIVSpatialDragGestureRecognizer* _pDragRecognizer = nullptr;
  unsigned char _ringDrag = 0;
  float _radius = 40.0f;
  float _thickness = 20.0f;
  unsigned char _triangleDrag = 0;
  float _ax = 0.0f, _ay = 0.0f, _bx = 0.0f, _by = 0.0f, _cx = 0.0f, _cy = 0.0f;
  float _angle = 0.0f;
  float _hue = 0.0f;
  VekVisColor _color{255, 255, 255, 255};
  VekMathPlane _plane;
  // Set by a drag's begin: the recognizer's changes and end count only then,
  // so a drag cut short is not heard of again.
  unsigned char _dragging = 0;
};
