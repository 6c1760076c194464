/*
 * Shows a line of text and keeps the manipulator's layout box equal to the measured text. TextRep
 * is the single way to the text rep and builds it on first use, so the setters work in whatever
 * order they are called. Title and height are also kept in fields, from which a new rep is built;
 * colours and positions go straight to the rep. Changes that can alter the measured size end in
 * ComputeGeometricalArea when an update is asked for.
 */
#include "VekQoLabel.h"

#include <new>

#include "VekQoClassMacros.h"
#include "VekQoContentHooks.h"
#include "VekQoGeometricalArea.h"
#include "VekSUI2DTextRep.h"

VekQoImplementClass(VekQoLabel, 1, VekQoManipulator, "VekNull")

namespace {
const VekUnicodeString kTitleRepKey("TitleRepKey");
}

VekQoLabel::VekQoLabel(const VekUnicodeString& name, VekCommandMode mode) : VekQoManipulator(name, mode) {}
VekQoLabel::~VekQoLabel() = default;

// Returns null without a displayer, when the key holds a rep of another kind, or when building
// fails, so callers test the result.
VekSUI2DTextRep* VekQoLabel::TextRep() {
  VekIVRepDisplayer* d = RepDisplayer();
  if (!d) return nullptr;
  if (Vek3DBagRep* rep = d->Rep(kTitleRepKey))
    return rep->IsAKindOf("VekSUI2DTextRep") ? static_cast<VekSUI2DTextRep*>(rep) : nullptr;
  auto* rep = new (std::nothrow) VekSUI2DTextRep(_title, VekUnicodeString(), 1);
  if (!rep) return nullptr;
  rep->SetDisplayBackground(0, 1);
  rep->SetPrimaryTextHeight(_titleHeight, 1);
  rep->SetTextVerticalPosition(3, 1);
  // A rep that could not be added is released here, since nothing else would free it.
  if (FAILED(d->AddRep(kTitleRepKey, rep, 1))) {
    rep->Release();
    return nullptr;
  }
  return static_cast<VekSUI2DTextRep*>(d->Rep(kTitleRepKey));
}

void VekQoLabel::AfterChange(VekSUI2DTextRep* rep, const unsigned char& update) {
  if (update) ComputeGeometricalArea(rep);
}

void VekQoLabel::SetTitle(const VekUnicodeString& text, const unsigned char& update) {
  if (text == _title) return;
  _title = text;  // stored first: a rep made now starts with it
  if (VekSUI2DTextRep* rep = TextRep()) {
    rep->SetPrimaryText(text, update);
    AfterChange(rep, update);
  }
}

void VekQoLabel::SetTitleHeight(const float& height, const unsigned char& update) {
  // Written as a negated comparison so that NaN is refused along with zero and negative heights.
  if (height == _titleHeight || !(height > 0)) return;
  _titleHeight = height;
  if (VekSUI2DTextRep* rep = TextRep()) {
    rep->SetPrimaryTextHeight(height, update);
    AfterChange(rep, update);
  }
}

void VekQoLabel::SetColor(int r, int g, int b, int a, const unsigned char& update) {
  // Colour does not change the measured text, so the area is left as it is.
  if (VekSUI2DTextRep* rep = TextRep()) rep->SetPrimaryTextColor(r, g, b, a, update);
}

void VekQoLabel::SetBackgroundColor(int r, int g, int b, int a, const unsigned char& update) {
  if (VekSUI2DTextRep* rep = TextRep()) rep->SetBackgroundColor(r, g, b, a, update);
}

void VekQoLabel::SetDisplayBackground(unsigned char show, const unsigned char& update) {
  if (VekSUI2DTextRep* rep = TextRep()) {
    rep->SetDisplayBackground(show, update);
    AfterChange(rep, update);
  }
}

unsigned char VekQoLabel::DisplayBackground() {
  // Even this query builds the rep if there is none yet; a new one has its background off.
  VekSUI2DTextRep* rep = TextRep();
  return rep ? rep->DisplayBackground() : 0;
}

void VekQoLabel::SetTextHPosition(const QoPosition& position, const unsigned char& update) {
  // Only 2 selects the other side; the remaining values share 0. The area is not recomputed.
  if (VekSUI2DTextRep* rep = TextRep()) rep->SetTextPosition(position == 2 ? 1 : 0, update);
}

void VekQoLabel::SetTextVPosition(const QoPosition& position, const unsigned char& update) {
  // Only 5 maps to 2; the rest give 3, the value TextRep sets on a new rep.
  if (VekSUI2DTextRep* rep = TextRep()) rep->SetTextVerticalPosition(position == 5 ? 2 : 3, update);
}

HRESULT VekQoLabel::Update() {
  VekSUI2DTextRep* rep = TextRep();
  if (!rep) return E_FAIL;
  const HRESULT hr = rep->Update();
  // The area is recomputed even if the rep's update failed; the caller still gets that failure.
  ComputeGeometricalArea(rep);
  return hr;
}

HRESULT VekQoLabel::ComputeGeometricalArea(VekSUI2DTextRep* rep) {
  if (!rep) return E_FAIL;
  VekQoGeometricalArea* area = GeometricalArea(1);
  if (!area) return E_FAIL;
  const double w = rep->Width(), h = rep->Height();
  // The box hangs down from the origin and is as deep as the text is high: 36 by 12 text gives
  // corner (0, -12, 0) and edges of 36, 12 and 12.
  area->SetLayoutingBoundingBox(
      VekQoBox(VekMathPoint(0, -h, 0), VekMathVector(w, 0, 0), VekMathVector(0, h, 0), VekMathVector(0, 0, h)));
  return S_OK;
}

HRESULT VekQoLabel::DisplayInternal(int) { return VekQoContentHooks::SetVisibility(RepDisplayer(), 1); }
HRESULT VekQoLabel::HideInternal(int) { return VekQoContentHooks::SetVisibility(RepDisplayer(), 0); }
