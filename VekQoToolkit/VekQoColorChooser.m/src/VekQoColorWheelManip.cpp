/*
 * Turns a hand drag into a colour, with the hue on a ring and a triangle inside it mixing that hue
 * with white and black. Each drag move projects the hand on the wheel's plane, converts the point
 * to a texture column and row, and lets UpdateColorWheel change the colour before the father is
 * notified. The colour is kept as integer RGB, with the hue and ring angle beside it because a
 * grey or black has no hue of its own. The disc and the two cursors are rebuilt from that state
 * under fixed names, each new rep replacing the old one.
 */
#include "VekQoColorWheelManip.h"

#include <cmath>
#include <new>

#include "Vek3DBagRep.h"
#include "Vek3DCustomRep.h"
#include "Vek3DFaceGP.h"
#include "VekGraphicMaterial.h"
#include "VekIVRepDisplayer.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekMathConstants.h"
#include "VekPixelImage.h"
#include "VekQoClassMacros.h"
#include "VekQoColorChangeNotification.h"
#include "VekQoColorChooserSupport.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoGeometricalArea.h"
#include "VekQoHapticFeedback.h"
#include "VekQoMathServices.h"
#include "VekSUIElasticRep.h"
#include "VekSUIImageRep.h"
#include "VekSUIRepPattern.h"
#include "VekSUISphereRep.h"
#include "VekTexturePixelImage.h"

VekQoImplementClass(VekQoColorWheelManip, 1, VekQoManipulator, "VekNull")

namespace {
constexpr float kTwoPi = 2.0f * VekPIf;
// Names under which the displayer holds the reps. Replacing and removing go by name, so an update
// must use the same one as the rep it supersedes.
const VekUnicodeString kDisc("ColorWheel");
const VekUnicodeString kWheelCursor("wheelCursor");
const VekUnicodeString kTriangleCursor("triangleCursor");
const VekUnicodeString kProjectedPoint("projectedPoint");
const VekUnicodeString kTrackerPoint("trackerPoint");

bool Finite(float x) { return std::isfinite(x); }

// The hue of a ring angle: (2 pi - angle) / 2 pi.
float AngleToHue(float angle) { return static_cast<float>((2.0 * VekPI - angle) / (2.0 * VekPI)); }
}  // namespace

VekQoColorWheelManip::VekQoColorWheelManip(const VekUnicodeString& name, VekCommandMode mode)
    : VekQoManipulator(name, mode) {
  Init();
}

VekQoColorWheelManip::~VekQoColorWheelManip() {
  if (_pNotification) {
    _pNotification->Release();
    _pNotification = nullptr;
  }
  // Detaches the drag callbacks before the reps they work on are destroyed.
  DestroyGestureRecognizer();
  if (VekIVRepDisplayer* d = RepDisplayer()) d->RemoveAndDestroyAllReps();
  Update();
}

void VekQoColorWheelManip::Init() {
  const unsigned int hand = VekImmersiveServices::PrimaryHandID();
  if (auto* contact = new (std::nothrow) VekQoContactActivationBehavior(Name())) {
    contact->SetAtomicID(hand);
    SetActivationBehavior(contact);
    contact->Release();
  }
  // Kept as a plain pointer for the callbacks; DestroyGestureRecognizer has the recognizer
  // destroyed along with the others and clears the pointer.
  _pDragRecognizer = new (std::nothrow) VekIVSpatialDragGestureRecognizer(this);
  if (_pDragRecognizer) {
    _pDragRecognizer->SetHandAtomicID(hand);
    _pDragRecognizer->SetTriggerAtomicID(VekImmersiveServices::PrimaryTriggerButton());
    AddGestureRecognizer(_pDragRecognizer);
    AddAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureBeganNotification(),
                             static_cast<VekCommandMethod>(&VekQoColorWheelManip::OnDragBegin), _pDragRecognizer);
    AddAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureChangedNotification(),
                             static_cast<VekCommandMethod>(&VekQoColorWheelManip::OnDragChanged), _pDragRecognizer);
    AddAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureEndedNotification(),
                             static_cast<VekCommandMethod>(&VekQoColorWheelManip::OnDragEnded), _pDragRecognizer);
  }
  // With the three corners in one place the triangle is flat, and a pick in it changes nothing.
  _ax = _ay = _bx = _by = _cx = _cy = 0.0f;
  // The default plane turned a quarter about X: the wheel's XZ plane, rows
  // running towards +z.
  _plane = VekMathPlane(VekMathPoint(), VekMathVector(1, 0, 0), VekMathVector(0, 0, -1));
  // Hue 0 with full saturation and value is pure red, (255, 0, 0). The colour and the plane must
  // be set before the reps are made, because the cursors are placed and coloured from them.
  SetFloatHSLColor(0.0f, 1.0f, 1.0f);
  if (VekIVRepDisplayer* d = RepDisplayer()) {
    if (Vek3DBagRep* disc = CreateColorChooserRep(); disc && FAILED(d->AddRep(kDisc, disc, 1))) disc->Release();
  }
  Update();
  SetCursorPos();
}

// ---- Colour -----------------------------------------------------------------

HRESULT VekQoColorWheelManip::SetColor(const int& r, const int& g, const int& b) {
  // Setting the present colour again changes nothing, which also keeps the hue of a grey or black
  // that could not be recovered from its RGB. The comparison uses the values as given, so 300 does
  // not match a stored 255 and goes through the full update.
  if (r == _color.red && g == _color.green && b == _color.blue) return S_OK;
  _color.red = VekQoClampColor(r);
  _color.green = VekQoClampColor(g);
  _color.blue = VekQoClampColor(b);
  float h = 0.0f, s = 0.0f, v = 0.0f;
  VekConvertIntRGBToFloatHSV(_color.red, _color.green, _color.blue, &h, &s, &v);
  _hue = h;
  // The inverse of AngleToHue: a hue of 0.25 gives 3 pi / 2, and (2 pi - 3 pi / 2) / 2 pi is 0.25
  // again.
  _angle = kTwoPi - kTwoPi * h;
  ReplaceRep(kDisc, CreateColorChooserRep());
  SetCursorPos();
  return S_OK;
}

HRESULT VekQoColorWheelManip::GetColor(int& r, int& g, int& b) const {
  r = _color.red;
  g = _color.green;
  b = _color.blue;
  return S_OK;
}

// The three values are hue, saturation and value, as the conversion shows, not lightness. Only the
// hue and the RGB change here; the caller sets the angle and rebuilds the disc and the cursors.
HRESULT VekQoColorWheelManip::SetFloatHSLColor(const float& h, const float& s, const float& v) {
  _hue = h;
  VekConvertFloatHSVToIntRGB(h, s, v, &_color.red, &_color.green, &_color.blue);
  return S_OK;
}

HRESULT VekQoColorWheelManip::GetFloatHSLColor(float* h, float* s, float* v) const {
  // Saturation and value come from the RGB, but the hue is then replaced by the stored one, which
  // survives greys and rounding to integers. The h pointer must therefore be valid.
  VekConvertIntRGBToFloatHSV(_color.red, _color.green, _color.blue, h, s, v);
  *h = _hue;
  return S_OK;
}

HRESULT VekQoColorWheelManip::GetRGBA(VekVisColor& color) const {
  color.red = _color.red;
  color.green = _color.green;
  color.blue = _color.blue;
  return S_OK;
}

HRESULT VekQoColorWheelManip::SetRGBA(const VekVisColor& color) {
  // Copies the channels as they are; the hue, the angle and the drawn reps stay as they were.
  _color.red = color.red;
  _color.green = color.green;
  _color.blue = color.blue;
  return S_OK;
}

HRESULT VekQoColorWheelManip::SetWheelRadius(const float& radius) {
  // A refused radius leaves the wheel as it was. The finite test is explicit because a NaN would
  // pass both range comparisons.
  if (!Finite(radius) || radius < 1.0f || radius > MaxWheelRadius) return E_FAIL;
  _radius = radius;
  ReplaceRep(kDisc, CreateColorChooserRep());
  SetCursorPos();
  // The area is sized from the radius, so it has to be made again. SetWheelThickness has no such
  // step because the outer edge does not move.
  if (VekQoGeometricalArea* area = CreateGeometricalArea()) {
    SetGeometricalArea(area);
    area->Release();
  }
  return S_OK;
}

HRESULT VekQoColorWheelManip::SetWheelThickness(const float& thickness) {
  // The strict limits keep the inner radius, which is the radius less the thickness, above zero.
  // The test uses the present radius, so a larger wheel must get its radius first.
  if (!Finite(thickness) || !(thickness > 0.0f && thickness < _radius)) return E_FAIL;
  _thickness = thickness;
  ReplaceRep(kDisc, CreateColorChooserRep());
  SetCursorPos();
  return S_OK;
}

// One notification object is reused for the life of the wheel and refilled on each call. The wheel
// owns it: a receiver must not release it and should read it at once, since the next move
// overwrites it.
VekQoColorChangeNotification* VekQoColorWheelManip::GetColorChangeNotification(const bool& transaction) {
  if (!_pNotification) _pNotification = new (std::nothrow) VekQoColorChangeNotification();
  if (_pNotification) {
    _pNotification->SetColor(_color.red, _color.green, _color.blue);
    _pNotification->SetTransactionStatus(transaction ? 1 : 0);
  }
  return _pNotification;
}

// ---- Hooks --------------------------------------------------------------------

VekQoGeometricalArea* VekQoColorWheelManip::CreateGeometricalArea() {
  VekQoGeometricalArea* area = VekQoManipulator::CreateGeometricalArea();
  if (!area) return nullptr;
  // The diameter rounded to a whole number: a radius of 72.4 gives 145, and a box from -72.5 to
  // 72.5 in x and z. It is 5 deep, and the activation zone is then stretched eightfold along Y.
  const double s = std::floor(2.0 * static_cast<double>(_radius) + 0.5);
  area->SetLayoutingBoundingBox(VekQoBox(VekMathPoint(-s / 2.0, -2.5, -s / 2.0), VekMathVector(s, 0, 0),
                                         VekMathVector(0, 5, 0), VekMathVector(0, 0, s)));
  area->ScaleActivationArea(1.0, 8.0, 1.0);
  return area;
}

HRESULT VekQoColorWheelManip::ActivateInternal(int mode, unsigned char& notify) {
  VekQoManipulator::ActivateInternal(mode, notify);
  VekQoHapticFeedback::LaunchControllerFeedback(VekImmersiveServices::PrimaryHandID(), VekQoHapticFeedback_Strong);
  return S_OK;
}

// The base has already stopped the recognizer, and started (sleep) or stopped
// (deactivation) the contact behaviour.
HRESULT VekQoColorWheelManip::DesactivateInternal(int mode, unsigned char& notify) {
  // The drag ends before the base method runs, so listeners still get the closing notification
  // with status 0. The argument is false because restarting the contact behaviour here would undo
  // the state change in progress.
  if (_dragging) EndDrag(false);
  return VekQoManipulator::DesactivateInternal(mode, notify);
}

HRESULT VekQoColorWheelManip::SleepInternal(int mode, unsigned char& notify) {
  if (_dragging) EndDrag(false);
  return VekQoManipulator::SleepInternal(mode, notify);
}

// ---- Drag ---------------------------------------------------------------------

void VekQoColorWheelManip::OnDragBegin(VekCommand*, VekNotification*, void*) {
  // Opens the gate for OnDragChanged. Whether the drag belongs to the ring or the triangle is
  // settled by the first move that lands on one of them.
  _dragging = 1;
  // The wheel stays active while the hand leaves it.
  if (VekQoActivationBehavior* behavior = ActivationBehavior()) behavior->Desactivate();
}

void VekQoColorWheelManip::OnDragChanged(VekCommand*, VekNotification*, void*) {
  if (!_dragging) return;
  VekMathPoint p;
  // When the tracker gives no position this move is dropped and the drag goes on.
  if (FAILED(ProjectHandOnPlane(p))) return;
  // The plane's origin is the middle of the texture, so half the size is added to each coordinate.
  // With a radius of 40, x = 0.4 and z = 30.9 become column 40 and row 70, while x = 500 stops at
  // 80.
  const double ri = std::trunc(static_cast<double>(_radius));
  // Limited in doubles: a hand far away must not overflow the conversion.
  auto texel = [ri](double coordinate) {
    const double c = std::trunc(coordinate) + ri;
    return static_cast<int>(c > 0.0 ? (c < 2.0 * ri ? c : 2.0 * ri) : 0.0);
  };
  UpdateColorWheel(texel(p.GetX()), texel(p.GetZ()));
  // Sent after each projected move, even if the colour stayed the same. Status 1 tells the palette
  // that the drag is still running.
  SendNotification(GetFather(), GetColorChangeNotification(true));
}

void VekQoColorWheelManip::OnDragEnded(VekCommand*, VekNotification*, void*) {
  // If a deactivation or a sleep has already ended the drag, the flag is clear and no second
  // closing notification is sent.
  if (_dragging) EndDrag(true);
}

void VekQoColorWheelManip::EndDrag(bool restartActivation) {
  // Cleared first, so that a deactivation or sleep set off by the calls below does not end the
  // same drag again.
  _dragging = 0;
  if (restartActivation)
    if (VekQoActivationBehavior* behavior = ActivationBehavior()) behavior->Activate();
  RemoveRepAndUpdate(kTrackerPoint);
  RemoveRepAndUpdate(kProjectedPoint);
  // Both latches are opened so that the next drag can choose between the ring and the triangle
  // afresh.
  _ringDrag = 0;
  _triangleDrag = 0;
  SendNotification(GetFather(), GetColorChangeNotification(false));
}

// Gives the touching point in the wheel's own frame, lying on its plane. The plane is carried out
// by the wheel's position, the point is projected there, and the inverse position brings it back.
// On failure the argument is left as it was.
HRESULT VekQoColorWheelManip::ProjectHandOnPlane(VekMathPoint& point) {
  VekMathTransformation offset;
  VekQoActivationBehavior* behavior = ActivationBehavior();
  if (behavior && behavior->IsAKindOf("VekQoContactActivationBehavior"))
    offset = static_cast<VekQoContactActivationBehavior*>(behavior)->OffsetTransfoInLocalRef();
  VekMathTransformation hand;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(VekImmersiveServices::PrimaryHandID(), hand)))
    return E_FAIL;
  // The point that touches: the hand carried by the contact offset.
  const VekMathPoint touching = VekQoMathServices::Point(hand * offset);
  const VekMathTransformation position = Position();
  const VekMathPlane plane(position * _plane.GetOrigin(), position * _plane.GetFirstDirection(),
                           position * _plane.GetSecondDirection());
  VekMathTransformation inverse;
  position.ComputeInverse(inverse);
  point = inverse * plane.Project(touching);
  return S_OK;
}

// A failed projection is not reported here: the default point is returned. Call ProjectHandOnPlane
// where the difference matters.
VekMathPoint VekQoColorWheelManip::GetValueProjectedOnPlane() {
  VekMathPoint point;
  ProjectHandOnPlane(point);
  return point;
}

// Applies one pick, given as a texture column and row. Returns 1 for a point on the ring, 2 when
// the call starts a pick in the triangle, and 0 otherwise. A ring drag goes on turning the hue
// even where the result is 0.
int VekQoColorWheelManip::UpdateColorWheel(const int& x, const int& y) {
  const float R = _radius, inner = _radius - _thickness;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float dx = fx - R, dy = fy - R, d = std::sqrt(dx * dx + dy * dy);
  // Angles and hues in doubles, kept as floats: (40, 70) on the default
  // wheel is hue 0.25 exactly, (128, 255, 0).
  double angle = d > 0.0f ? std::acos(std::fmax(-1.0, std::fmin(1.0, static_cast<double>(dx) / d))) : 0.0;
  // The arc cosine covers half a turn, so rows beyond the centre take the other half. With a
  // radius of 40, (40, 70) gives pi / 2, turned into 3 pi / 2 and hue 0.25, while (40, 10) stays
  // at pi / 2 and gives hue 0.75.
  if (fy > std::trunc(R)) angle = 2.0 * VekPI - angle;
  int result = inner < d && d < R ? 1 : 0;

  // The two latches exclude each other: a drag begun in the triangle does not turn the hue when it
  // crosses the ring.
  if (!_triangleDrag && (_ringDrag || result == 1)) {
    // Once on the ring, the drag turns the hue wherever the hand goes; the
    // exact centre has no angle and keeps the hue.
    _ringDrag = 1;
    if (d > 0.0f) {
      _angle = static_cast<float>(angle);
      float h = 0.0f, s = 0.0f, v = 0.0f;
      // Saturation and value are read back from the present colour so that the ring changes the
      // hue alone. For a grey the RGB stays the same while the stored hue and angle still move.
      VekConvertIntRGBToFloatHSV(_color.red, _color.green, _color.blue, &h, &s, &v);
      SetFloatHSLColor(AngleToHue(_angle), s, v);
      ReplaceRep(kDisc, CreateColorChooserRep());
      SetCursorPos();
    }
    return result;
  }

  // Rows are counted from the other edge for the triangle test: with a radius of 40, row 70
  // becomes 80 - 70 = 10.
  const float yUp = std::floor(2.0f * R + 0.5f) - fy;
  float wA = 0.0f, wC = 0.0f;
  // Outside the triangle a pick starts nothing; once started it sticks to the
  // edges. A flat triangle keeps the colour.
  if (!VekQoTriangleWeights(inner, fx, yUp, _ax, _ay, _bx, _by, _cx, _cy, _triangleDrag != 0, wA, wC)) {
    SetCursorPos();
    return result;
  }
  if (!_triangleDrag) {
    _triangleDrag = 1;
    // Reported once, by the move that starts the pick; later moves of the same drag keep the value
    // found above.
    result = 2;
  }
  float pure[3];
  VekConvertFloatHSLToFloatRGB(AngleToHue(_angle), 1.0f, 0.5f, &pure[0], &pure[1], &pure[2]);
  // The first weight scales the pure hue, the second adds white, and what remains is black. For
  // the hue (0.5, 1, 0) with weights 0.5 and 0.25 the result is (128, 191, 64). The stored hue and
  // angle are left alone, so dragging to white or black does not lose them.
  int* channels[3] = {&_color.red, &_color.green, &_color.blue};
  for (int k = 0; k < 3; ++k)
    *channels[k] = VekQoClampColor(static_cast<int>(std::floor(255.0f * (pure[k] * wA + wC) + 0.5f)));
  SetCursorPos();
  return result;
}

// ---- Reps -----------------------------------------------------------------------

HRESULT VekQoColorWheelManip::RemoveRepAndUpdate(const VekUnicodeString& name) {
  // Fails when there is no displayer or no rep of that name.
  VekIVRepDisplayer* d = RepDisplayer();
  if (!d || FAILED(d->RemoveAndDestroyRep(name))) return E_FAIL;
  return Update();
}

// Takes over the rep whatever happens: it goes to the displayer or is released here, so the caller
// must not use it after a failure. A null rep still removes the old one and reports failure.
HRESULT VekQoColorWheelManip::ReplaceRep(const VekUnicodeString& name, Vek3DBagRep* rep) {
  VekIVRepDisplayer* d = RepDisplayer();
  if (!d) {
    if (rep) rep->Release();
    return E_FAIL;
  }
  // The result is ignored because the first call for a name has nothing to remove.
  d->RemoveAndDestroyRep(name);
  Update();
  if (!rep) return E_FAIL;
  if (FAILED(d->AddRep(name, rep, 1))) {
    rep->Release();
    return E_FAIL;
  }
  return Update();
}

// The caller owns the returned bag. It is empty when the texture or its image rep cannot be made.
Vek3DBagRep* VekQoColorWheelManip::CreateColorChooserRep() {
  auto* bag = new (std::nothrow) Vek3DBagRep();
  if (!bag) return nullptr;
  if (VekTexturePixelImage* texture = CreateTextureImage()) {
    // The disc is as wide as its texture has pixels, so one unit on the plane is one texel. The
    // conversion in OnDragChanged relies on this.
    const float size = static_cast<float>(texture->GetPixelImage()->GetWidth());
    auto* disc = new (std::nothrow) VekSUIImageRep(_plane.GetOrigin(), _plane.GetFirstDirection(),
                                                   _plane.GetSecondDirection(), size, size, texture);
    // The texture is destroyed here only when no image rep took it; after that it goes with the
    // rep.
    if (!disc)
      texture->Destroy();
    else if (FAILED(bag->AddChild(disc)))
      disc->Release();
  }
  return bag;
}

// Places both cursors from the stored colour and hue, so it must follow a change of either, and of
// the radius or thickness.
HRESULT VekQoColorWheelManip::SetCursorPos() {
  float h = 0.0f, s = 0.0f, v = 0.0f;
  VekConvertIntRGBToFloatHSV(_color.red, _color.green, _color.blue, &h, &s, &v);
  const float R = _radius, inner = _radius - _thickness;
  // For hue 0.25 the angle is 5 pi / 2, which puts the ring cursor at x = 0 and z = R, the
  // direction that UpdateColorWheel reads back as 0.25.
  const float a0 = kTwoPi + kTwoPi * _hue;
  // In texture columns and rows: A the pure hue, B white, C black.
  const float ax = R + inner * std::cos(a0), ay = R + inner * std::sin(a0);
  // The corners lie on the inner circle, a third of a turn apart.
  const float bx = R + inner * std::cos(a0 + kTwoPi / 3.0f), by = R + inner * std::sin(a0 + kTwoPi / 3.0f);
  const float cx = R + inner * std::cos(a0 + 2.0f * kTwoPi / 3.0f),
              cy = R + inner * std::sin(a0 + 2.0f * kTwoPi / 3.0f);

  // A bar across the ring, from its outer to its inner edge.
  auto* cursor = new (std::nothrow) VekSUIElasticRep(VekMathPoint(R * std::cos(a0), 0.0, R * std::sin(a0)),
                                                     VekMathPoint(inner * std::cos(a0), 0.0, inner * std::sin(a0)));
  if (cursor) {
    cursor->SetCylinderRadius(5.0f, 1);
    cursor->SetSphereVisibility(0, 1);
    cursor->SetCylinderColor(0, 0, 0, 200, 1);
    ReplaceRep(kWheelCursor, cursor);
  }

  // The three weights add up to 1, so the marker stays within the triangle. Full saturation and
  // value put it on A, value 0 puts it on C, and 0.5 for both gives 0.25 A + 0.25 B + 0.5 C.
  const float x = ax * v * s + bx * v * (1.0f - s) + cx * (1.0f - v);
  const float y = ay * v * s + by * v * (1.0f - s) + cy * (1.0f - v);
  // Subtracting R goes from texture columns and rows back to the wheel's centred frame. The marker
  // is set 7 units off the plane of the disc.
  if (Vek3DBagRep* marker = CreateTriangleCursorRep(VekMathPoint(x - R, 7.0, y - R), _color.red, _color.green,
                                                    _color.blue))
    ReplaceRep(kTriangleCursor, marker);
  return S_OK;
}

// Builds a square of 12 units centred on the point and parallel to the wheel, with a material that
// carries the colour. The caller owns the returned bag.
Vek3DBagRep* VekQoColorWheelManip::CreateTriangleCursorRep(const VekMathPoint& point, const int& r, const int& g,
                                                           const int& b) {
  auto* bag = new (std::nothrow) Vek3DBagRep();
  if (!bag) return nullptr;
  VekMathVector u = _plane.GetFirstDirection(), v = _plane.GetSecondDirection();
  // Normalized so that the offsets of 6 below are true lengths whatever the plane's vectors
  // measure.
  u.Normalize();
  v.Normalize();
  // With the plane set in Init, the product of (0, 0, -1) and (1, 0, 0) is (0, -1, 0).
  const VekMathVector n = v.Cross(u);
  const VekMathPoint corners[4] = {point - u * 6.0 - v * 6.0, point - u * 6.0 + v * 6.0, point + u * 6.0 - v * 6.0,
                                   point + u * 6.0 + v * 6.0};
  float vertices[12], normals[12];
  for (int i = 0; i < 4; ++i) {
    const double c[3] = {corners[i].GetX(), corners[i].GetY(), corners[i].GetZ()};
    const double m[3] = {n.GetX(), n.GetY(), n.GetZ()};
    for (int k = 0; k < 3; ++k) {
      vertices[3 * i + k] = static_cast<float>(c[k]);
      normals[3 * i + k] = static_cast<float>(m[k]);
    }
  }
  // Offsets into the vertex array: three floats a vertex.
  const int triangles[6] = {0, 3, 6, 6, 3, 9};
  const float texture[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  if (Vek3DCustomRep* quad = Vek3DCustomRep::CreateRep()) {
    auto* face = new (std::nothrow) Vek3DFaceGP(vertices, 12, normals, 12, triangles, 2, nullptr, 0, nullptr, nullptr,
                                                0, nullptr, texture, 2, 21);
    if (face) quad->AddPrimitive(face, VekSUIRepPattern::MakeAttributeSet(0, 0, 0, 255, 0));
    if (FAILED(bag->AddChild(quad))) quad->Release();
  }
  const float white[4] = {1, 1, 1, 0.3f}, values[6] = {0.5859f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f};
  if (auto* material = new (std::nothrow) VekGraphicMaterial(white, white, white, values)) {
    material->SetShaderMode(5);
    material->SetMaterialPropertiesActivation(1);
    material->SetShaderFile("VekQoColorPaletteWheelCursorShader");
    material->GenerateShader();
    // Without the picture the quad keeps its material, untextured.
    if (VekPixelImage* circle = VekQoLoadGraphicPicture("I_IV_ColorWheel_Circle.png")) {
      material->SetShaderTextureParameter("CursorImage", circle, "CursorImage.procedural", 1);
      circle->Release();
    }
    // Channels are scaled to the 0 to 1 range: 51 becomes 0.2.
    const float colour[4] = {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
    material->SetShaderParameter("Color", VekGraphicMaterial::ColorParameter, colour);
    VekSUIRepPattern::SetMaterial(*bag, material, 2);
    material->Release();
  }
  return bag;
}

// The point is in the wheel's own frame, as ProjectHandOnPlane returns it. EndDrag removes the
// sphere by its name.
HRESULT VekQoColorWheelManip::DisplayProjectedPoint(const VekMathPoint& point) {
  auto* sphere = new (std::nothrow) VekSUISphereRep(point, 2.0f);
  if (!sphere) return E_FAIL;
  sphere->SetColor(_color.red, _color.green, _color.blue, 255, 1);
  return ReplaceRep(kProjectedPoint, sphere);
}

HRESULT VekQoColorWheelManip::DisplayTrackerPoint() {
  VekMathPoint hand;
  if (FAILED(VekImmersiveServices::TrackerLocationPointInWord(VekImmersiveServices::PrimaryHandID(), hand)))
    return E_FAIL;
  // The tracker gives the hand in world coordinates, and the inverse position brings it into the
  // wheel's frame. This is the hand itself, without the contact offset that ProjectHandOnPlane
  // applies.
  VekMathTransformation inverse;
  Position().ComputeInverse(inverse);
  auto* sphere = new (std::nothrow) VekSUISphereRep(inverse * hand, 5.0f);
  if (!sphere) return E_FAIL;
  sphere->SetColor(_color.red, _color.green, _color.blue, 255, 1);
  return ReplaceRep(kTrackerPoint, sphere);
}

HRESULT VekQoColorWheelManip::DestroyGestureRecognizer() {
  // The callbacks are removed while the recognizer still exists, because it supplies the
  // notifications that identify them. Once the pointer is cleared, a second call skips this part.
  if (_pDragRecognizer) {
    RemoveAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureBeganNotification());
    RemoveAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureChangedNotification());
    RemoveAnalyseNotificationCB(_pDragRecognizer, _pDragRecognizer->GetGestureEndedNotification());
  }
  RemoveAndDestroyAllGestureRecognizers();
  _pDragRecognizer = nullptr;
  return S_OK;
}
