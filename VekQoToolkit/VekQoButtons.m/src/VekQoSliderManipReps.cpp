// How the slider draws itself and how large it is for the hands.
#include <algorithm>
#include <cmath>
#include <new>

#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekQoGeometricalArea.h"
#include "VekQoSliderManip.h"
#include "VekSUI2DTextRep.h"
#include "VekSUIElasticRep.h"
#include "VekSUISphereRep.h"

namespace {
// Keys under which the reps are stored. The update methods find or replace a rep by its key, so a
// shared key would make two drawings overwrite each other.
const VekUnicodeString kBar("Bar"), kProgressBar("ProgressBar"), kCursor("Cursor"), kCursorValue("CursorValue"),
    kLowerBoundary("LowerBoundaryVisu"), kUpperBoundary("UpperBoundaryVisu");
// The far end of a bar is nearly transparent.
const int kFarEndAlpha = 25;
const VekVisColor kHighlightedText(66, 162, 218, 255), kText(255, 255, 255, 255);

// The class is checked by name before the static_cast; a missing rep and a rep of another class
// both give null, which callers treat as not there.
template <class R>
R* Found(Vek3DBagRep* rep, const char* className) {
  return rep && rep->IsAKindOf(className) ? static_cast<R*>(rep) : nullptr;
}

VekUnicodeString Formatted(double value) {
  VekUnicodeString text;
  // The format prints six decimals, so 2.5 becomes "2.500000", followed by the two spaces added
  // below.
  text.BuildFromNum(value, "%f");
  return text + VekUnicodeString("  ");
}
}  // namespace

// ---- Rep access -----------------------------------------------------------

HRESULT VekQoSliderManip::AddRep(const VekUnicodeString& name, Vek3DBagRep* rep, const unsigned char& update) {
  // Without a displayer nothing is stored and E_FAIL is returned. On failure the rep still belongs
  // to the caller, who has to release it, as DrawElastic and DrawText do.
  VekIVRepDisplayer* d = RepDisplayer();
  const HRESULT hr = d ? d->AddRep(name, rep) : E_FAIL;
  if (update == 1) Update();
  return hr;
}

HRESULT VekQoSliderManip::RemoveRep(const VekUnicodeString& name, const unsigned char& update) {
  VekIVRepDisplayer* d = RepDisplayer();
  const HRESULT hr = d ? d->RemoveAndDestroyRep(name) : E_FAIL;
  // A caller that makes several changes passes something other than 1 and calls Update itself at
  // the end.
  if (update == 1) Update();
  return hr;
}

HRESULT VekQoSliderManip::RemoveAllReps(const unsigned char& update) {
  VekIVRepDisplayer* d = RepDisplayer();
  const HRESULT hr = d ? d->RemoveAndDestroyAllReps() : E_FAIL;
  if (update == 1) Update();
  return hr;
}

HRESULT VekQoSliderManip::SetRepVisibility(const VekUnicodeString& name, const unsigned char& visible) {
  VekIVRepDisplayer* d = RepDisplayer();
  const HRESULT hr = d ? d->SetRepVisibility(name, visible) : E_FAIL;
  Update();
  return hr;
}

Vek3DBagRep* VekQoSliderManip::GetRep(const VekUnicodeString& name) {
  VekIVRepDisplayer* d = RepDisplayer();
  return d ? d->Rep(name) : nullptr;
}

HRESULT VekQoSliderManip::DisplayInternal() {
  VekIVRepDisplayer* d = RepDisplayer();
  // Acts on the whole set of reps, so a bar or cursor hidden earlier through SetSliderVisibility
  // is shown again.
  return d ? d->SetAllRepsVisibility(1) : E_FAIL;
}

HRESULT VekQoSliderManip::HideInternal() {
  VekIVRepDisplayer* d = RepDisplayer();
  return d ? d->SetAllRepsVisibility(0) : E_FAIL;
}

// ---- Bars and cursor ------------------------------------------------------

// An elastic band from start to end: the cylinder and the first end opaque
// in the colour, the second end nearly transparent; the colour's alpha is
// not used. Updated in place when there, else made.
HRESULT VekQoSliderManip::DrawElastic(const VekUnicodeString& name, const VekMathPoint& start, const VekMathPoint& end,
                                      double diameter, const VekVisColor& c, const unsigned char& visible) {
  // Tested before a rep is built, as there would be nowhere to put it.
  if (!RepDisplayer()) return E_FAIL;
  const float radius = static_cast<float>(diameter / 2.0);
  auto* rep = Found<VekSUIElasticRep>(GetRep(name), "VekSUIElasticRep");
  // Remembers whether the rep is new, because only a new one has to be added to the bag, and
  // released if that is refused.
  const bool made = !rep;
  if (made) {
    rep = new (std::nothrow) VekSUIElasticRep(start, end);
    if (!rep) return E_FAIL;
  } else {
    rep->SetPoint1(start, 0);
    rep->SetPoint2(end, 0);
  }
  // The diameter is halved once and used for the cylinder and both end spheres, so the ends are
  // flush with the tube. The setters take 0, and one Update follows when everything is in place.
  rep->SetCylinderRadius(radius, 0);
  rep->SetSphereRadius1(radius, 0);
  rep->SetSphereRadius2(radius, 0);
  rep->SetCylinderColor(c.red, c.green, c.blue, 255, 0);
  rep->SetSphereColor1(c.red, c.green, c.blue, 255, 0);
  rep->SetSphereColor2(c.red, c.green, c.blue, kFarEndAlpha, 0);
  rep->SetZBufferBehavior(1, 0);
  rep->Update();
  // The bag takes the creation reference; only a refused rep is ours to release.
  if (made && FAILED(AddRep(name, rep, 1))) {
    rep->Release();
    return E_FAIL;
  }
  return SetRepVisibility(name, visible);
}

HRESULT VekQoSliderManip::UpdateBar(const VekMathPoint& start, const VekMathPoint& end, double diameter,
                                    const VekVisColor& color, const unsigned char& visible) {
  return DrawElastic(kBar, start, end, diameter, color, visible);
}

HRESULT VekQoSliderManip::UpdateProgressBar(const VekMathPoint& start, const VekMathPoint& end, double diameter,
                                            const VekVisColor& color, const unsigned char& visible) {
  return DrawElastic(kProgressBar, start, end, diameter, color, visible);
}

// Light path used while the value moves: it shifts the far end and leaves the start, radius and
// colours alone. It does not create the rep, so it fails until the full overload has drawn one.
HRESULT VekQoSliderManip::UpdateProgressBar(const double& pointValue) {
  auto* rep = Found<VekSUIElasticRep>(GetRep(kProgressBar), "VekSUIElasticRep");
  return rep ? rep->SetPoint2(VekMathPoint() + _direction * pointValue, 1) : E_FAIL;
}

// Light path for the cursor: position and radius change, the colour stays, and a missing rep is an
// error rather than a reason to make one.
HRESULT VekQoSliderManip::UpdateCursor(const VekMathPoint& point, double diameter) {
  auto* rep = Found<VekSUISphereRep>(GetRep(kCursor), "VekSUISphereRep");
  return rep ? rep->SetData(point, static_cast<float>(diameter / 2.0), 1) : E_FAIL;
}

HRESULT VekQoSliderManip::UpdateCursor(const VekMathPoint& point, double diameter, const VekVisColor& c,
                                       const unsigned char& visible) {
  if (!RepDisplayer()) return E_FAIL;
  const float radius = static_cast<float>(diameter / 2.0);
  auto* rep = Found<VekSUISphereRep>(GetRep(kCursor), "VekSUISphereRep");
  // An existing sphere is refreshed by the last setter, which takes 1; a new one is set up with 0,
  // updated once and then added. The colour's alpha is replaced by 255 in both cases.
  if (rep) {
    rep->SetData(point, radius, 0);
    rep->SetColor(c.red, c.green, c.blue, 255, 1);
  } else {
    rep = new (std::nothrow) VekSUISphereRep(point, radius);
    if (!rep) return E_FAIL;
    rep->SetColor(c.red, c.green, c.blue, 255, 0);
    rep->SetZBufferBehavior(1, 0);
    rep->Update();
    if (FAILED(AddRep(kCursor, rep, 1))) {
      rep->Release();
      return E_FAIL;
    }
  }
  return SetRepVisibility(kCursor, visible);
}

HRESULT VekQoSliderManip::UpdateStepsVisu(const unsigned char&) { return S_OK; }

// ---- Texts ----------------------------------------------------------------

HRESULT VekQoSliderManip::GetMinValueText(VekUnicodeString& text) const {
  text = Formatted(_minimum);
  return S_OK;
}
HRESULT VekQoSliderManip::GetMaxValueText(VekUnicodeString& text) const {
  text = Formatted(_maximum);
  return S_OK;
}
HRESULT VekQoSliderManip::GetValueText(VekUnicodeString& text) const {
  text = Formatted(_value);
  return S_OK;
}

// Centres the text on the cursor by starting it half its width earlier: at a point value of 40
// with a width of 10 it starts at 35 along _direction. It is then lifted by _cursorTextOffset
// along _normal.
HRESULT VekQoSliderManip::GetValueTextPosition(const float& width, VekMathPoint& out) const {
  out = VekMathPoint() + _direction * (_pointValue - width / 2.0) + _normal * _cursorTextOffset;
  return S_OK;
}

// Returns a rep that the caller owns until AddRep accepts it, or null if it cannot be allocated.
VekSUI2DTextRep* VekQoSliderManip::CreateTextRep(const VekUnicodeString& text, const float& height,
                                                 const VekMathPoint& position, const unsigned char& highlighted) {
  auto* rep = new (std::nothrow) VekSUI2DTextRep(text, VekUnicodeString(), 1);
  if (!rep) return nullptr;
  const VekVisColor& c = highlighted == 1 ? kHighlightedText : kText;
  rep->SetPrimaryTextHeight(height, 0);
  rep->SetDisplayBackground(0, 0);
  rep->SetPrimaryTextColor(c.red, c.green, c.blue, c.alpha, 0);
  rep->Update();
  // Turned by -pi/2 about X: the text runs along +X, its height along +Z, and it faces -Y.
  VekMathTransformation placement;
  placement.SetMatrix(VekMath3x3Matrix(VekMathVector(1, 0, 0), VekMathVector(0, 0, 1), VekMathVector(0, -1, 0)));
  placement.SetVector(position - VekMathPoint());
  VekIVRepServices::SetTransfoOnBagRep(rep, placement);
  return rep;
}

// Measures with a temporary rep that is not added to the bag and is released at the end. Height
// and background are set as in CreateTextRep, so the width matches the text drawn later; a change
// to one belongs in the other too. On failure the width is 0.
HRESULT VekQoSliderManip::GetTextWidth(const VekUnicodeString& text, const float& height, float& width) {
  width = 0.0f;
  auto* rep = new (std::nothrow) VekSUI2DTextRep(text, VekUnicodeString(), 1);
  if (!rep) return E_FAIL;
  rep->SetPrimaryTextHeight(height, 0);
  rep->SetDisplayBackground(0, 0);
  rep->Update();
  width = rep->Width();
  rep->Release();
  return S_OK;
}

HRESULT VekQoSliderManip::UpdateCursorTextVisu(const unsigned char& visible) {
  // The text is rebuilt, not edited, so the old rep has to leave its name free first. MoveCursor
  // comes through here, so each cursor move builds two text reps, one to measure and one to show.
  RemoveRep(kCursorValue, 1);
  VekUnicodeString text;
  GetValueText(text);
  float width = 0.0f;
  // The result is not checked: with a width of 0 the text simply starts above the cursor instead
  // of being centred on it.
  GetTextWidth(text, _textHeight, width);
  VekMathPoint position;
  GetValueTextPosition(width, position);
  return DrawText(kCursorValue, text, position, visible, _highlighted);
}

HRESULT VekQoSliderManip::DrawText(const VekUnicodeString& name, const VekUnicodeString& text,
                                   const VekMathPoint& position, const unsigned char& visible,
                                   const unsigned char& highlighted) {
  VekSUI2DTextRep* rep = CreateTextRep(text, _textHeight, position, highlighted);
  if (!rep) return E_FAIL;
  if (FAILED(AddRep(name, rep, 1))) {
    rep->Release();
    return E_FAIL;
  }
  return SetRepVisibility(name, visible);
}

HRESULT VekQoSliderManip::UpdateLowerBoundaryVisu(const unsigned char& visible, const unsigned char& highlighted) {
  RemoveRep(kLowerBoundary, 1);
  VekUnicodeString text;
  GetMinValueText(text);
  // A width that cannot be measured stays 0: the text then starts at the origin.
  GetTextWidth(text, _textHeight, _lowerTextWidth);
  // Starting one width before the origin makes the text end where the bar begins: a width of 12
  // puts its start at -12 along _direction. The width is kept in a member because the area update
  // that follows needs it to enclose the text.
  const HRESULT hr = DrawText(kLowerBoundary, text, VekMathPoint() - _direction * _lowerTextWidth, visible, highlighted);
  UpdateGeometricalAreaWithUI();
  return hr;
}

HRESULT VekQoSliderManip::UpdateUpperBoundaryVisu(const unsigned char& visible, const unsigned char& highlighted) {
  RemoveRep(kUpperBoundary, 1);
  VekUnicodeString text;
  GetMaxValueText(text);
  // Unlike the lower text, this one needs no shift by its width, since it starts at the bar's end
  // and runs outwards.
  const HRESULT hr = DrawText(kUpperBoundary, text, _end, visible, highlighted);
  UpdateGeometricalAreaWithUI();
  return hr;
}

// ---- Area -----------------------------------------------------------------

VekQoGeometricalArea* VekQoSliderManip::CreateGeometricalArea() {
  // The caller owns the new area and releases it after installing it. For a bar along X from the
  // origin, with length 100 and diameter 4, the box spans 0 to 100 in X and -4 to 4 in Y and Z. A
  // length of -100 puts the corner at -100 and keeps the edge at 100.
  auto* area = new (std::nothrow) VekQoGeometricalArea(Name() + VekUnicodeString("_GeomArea"));
  if (!area) return nullptr;
  double s[3], d[3], corner[3], edge[3];
  _start.GetCoord(s);
  _direction.GetCoord(d);
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 1.0) {
      // Along the bar, whichever way a negative length turns it.
      corner[i] = std::min(s[i], s[i] + _length);
      edge[i] = std::fabs(_length);
    } else {
      corner[i] = s[i] - _barDiameter;
      edge[i] = 2.0 * _barDiameter;
    }
  }
  area->SetLayoutingBoundingBox(VekQoBox(VekMathPoint(corner), VekMathVector(edge[0], 0, 0),
                                         VekMathVector(0, edge[1], 0), VekMathVector(0, 0, edge[2])));
  // Along the second edge, whatever the direction: a hand reaches the bar from a distance.
  area->ScaleActivationArea(1.2, 15.0, 1.0);
  return area;
}

HRESULT VekQoSliderManip::InstallNewArea() {
  // A fresh area is needed when the bar's geometry changes, because the update below can only
  // enlarge a box. If none can be made, the previous area stays and is merely extended.
  if (VekQoGeometricalArea* area = CreateGeometricalArea()) {
    SetGeometricalArea(area);
    area->Release();
  }
  return UpdateGeometricalAreaWithUI();
}

HRESULT VekQoSliderManip::UpdateGeometricalAreaWithUI() {
  VekQoGeometricalArea* area = GeometricalArea(1);
  if (!area) return E_FAIL;
  // The box is taken out, extended and set back. Absorbing points does not shrink it, so room
  // taken by a longer text remains until InstallNewArea starts from a new box.
  VekQoBox box = area->LayoutingBoundingBox();
  box.Absorb(_start - _direction * _lowerTextWidth);
  box.Absorb(_end + _direction * _upperTextWidth);
  box.Absorb(VekMathPoint(0.0, 0.0, _cursorTextOffset + 12.0));
  area->SetLayoutingBoundingBox(box);
  return S_OK;
}

HRESULT VekQoSliderManip::DisplayDebugPosition() {
  // The area is optional here: without one, the base class still shows its own debug position.
  if (VekQoGeometricalArea* area = GeometricalArea(1)) area->DisplayDebug(VekQoGeometricalArea::DebugBoth, 0);
  return VekQoManipulator::DisplayDebugPosition();
}
