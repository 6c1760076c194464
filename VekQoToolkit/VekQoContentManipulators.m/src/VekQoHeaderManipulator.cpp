/*
 * Shows a command header as an icon and starts its command when the manipulator is activated. Only
 * the header's identifier is stored; the header itself is looked up again at each use. UpdateIcon
 * keeps one image under a fixed key and records in _hasIcon whether there is anything to show. The
 * state hooks call it before DisplayInternal, which relies on that flag.
 */
#include "VekQoHeaderManipulator.h"

#include <new>

#include "VekCommandHeader.h"
#include "VekQoClassMacros.h"
#include "VekQoContentHooks.h"
#include "VekQoGeometricalArea.h"
#include "VekSUIImageRep.h"

VekQoImplementClass(VekQoHeaderManipulator, 1, VekQoManipulator, "VekNull")

namespace {
const VekUnicodeString kHeaderRepKey("HeaderRep");

// Gives null for an identifier that is not in the list, so callers must check.
VekCommandHeader* FindHeader(const VekUnicodeString& id) {
  return VekCommandHeader::GetHeaderFromList(VekString(id.ConvertToChar()), 0);
}
}  // namespace

VekQoHeaderManipulator::VekQoHeaderManipulator(const VekUnicodeString& name, VekCommandMode mode)
    : VekQoManipulator(name, mode) {}
VekQoHeaderManipulator::~VekQoHeaderManipulator() = default;

// The layout box is a cube from -6 to 6 on each axis, matching the 12 by 12 image made in
// UpdateIcon.
VekQoGeometricalArea* VekQoHeaderManipulator::CreateGeometricalArea() {
  VekQoGeometricalArea* area = VekQoManipulator::CreateGeometricalArea();
  if (area)
    area->SetLayoutingBoundingBox(
        VekQoBox(VekMathPoint(-6, -6, -6), VekMathVector(12, 0, 0), VekMathVector(0, 12, 0), VekMathVector(0, 0, 12)));
  return area;
}

// Only the value 1 refreshes at once; otherwise the old icon stays until the next update or state
// change.
HRESULT VekQoHeaderManipulator::SetHeader(const VekUnicodeString& header, const unsigned char& update) {
  _header = header;
  return update == 1 ? Update() : S_OK;
}

// An icon name "Cut" gives "Cut.png", or "Cut_Active.png" when active. An unknown header or an
// empty icon name gives an empty string, never a bare ".png".
VekUnicodeString VekQoHeaderManipulator::GetHeaderIcon(const VekUnicodeString& header, unsigned char active) const {
  VekCommandHeader* h = FindHeader(header);
  if (!h) return VekUnicodeString();
  VekUnicodeString icon(h->GetIconName(0).CastToCharPtr());
  if (icon.IsNull()) return icon;
  if (active) icon += VekUnicodeString("_Active");
  return icon + VekUnicodeString(".png");
}

// The state is stored only after the hook, so the hooks say which icon they want.
HRESULT VekQoHeaderManipulator::Update() { return UpdateIcon(State() == VekQoManipulatorActivated); }

HRESULT VekQoHeaderManipulator::UpdateIcon(unsigned char active) {
  const HRESULT base = VekQoManipulator::Update();
  VekIVRepDisplayer* d = RepDisplayer();
  if (!d) return base;
  const VekUnicodeString icon = GetHeaderIcon(_header, active);
  Vek3DBagRep* rep = d->Rep(kHeaderRepKey);
  _hasIcon = !icon.IsNull();
  if (!_hasIcon) {
    // No stale icon of a previous header.
    if (rep) d->SetRepVisibility(kHeaderRepKey, 0);
    return base;
  }
  if (rep) {
    // A rep of another kind under this key is left alone, since the cast below would be invalid.
    if (!rep->IsAKindOf("VekSUIImageRep")) return base;
    static_cast<VekSUIImageRep*>(rep)->SetImagePath(icon);
    // Undoes an earlier hiding for lack of an icon, but must not reveal the icon of a hidden
    // manipulator.
    if (IsVisible()) d->SetRepVisibility(kHeaderRepKey, 1);
    return S_OK;
  }
  auto* image = new (std::nothrow) VekSUIImageRep(12.0f, 12.0f, icon);
  if (!image) return E_FAIL;
  const HRESULT hr = d->AddRep(kHeaderRepKey, image, 1);
  // A refused image is still held here and has to be released.
  if (FAILED(hr)) image->Release();
  return hr;
}

HRESULT VekQoHeaderManipulator::SleepInternal(int mode, unsigned char&) {
  UpdateIcon(0);
  return DisplayInternal(mode);
}

HRESULT VekQoHeaderManipulator::PreactivateInternal(double, unsigned char&) {
  UpdateIcon(0);
  return DisplayInternal(1);
}

// Icon and display change before the lookup, so an unknown header still gets the active look
// although the result is E_FAIL.
HRESULT VekQoHeaderManipulator::ActivateInternal(int mode, unsigned char&) {
  UpdateIcon(1);
  DisplayInternal(mode);
  VekCommandHeader* h = FindHeader(_header);
  if (!h) return E_FAIL;
  h->StartCommand();  // a check header toggles
  return S_OK;
}

HRESULT VekQoHeaderManipulator::DesactivateInternal(int mode, unsigned char&) { return HideInternal(mode); }

HRESULT VekQoHeaderManipulator::DisplayInternal(int) {
  VekIVRepDisplayer* d = RepDisplayer();
  const HRESULT hr = VekQoContentHooks::SetVisibility(d, 1);
  // Showing all reps also brings back the image of a previous header, so it is hidden again when
  // the current one has no icon.
  if (d && !_hasIcon && d->Rep(kHeaderRepKey)) d->SetRepVisibility(kHeaderRepKey, 0);
  return hr;
}

HRESULT VekQoHeaderManipulator::HideInternal(int) { return VekQoContentHooks::SetVisibility(RepDisplayer(), 0); }

HRESULT VekQoHeaderManipulator::SetPositionInternal(const VekMathTransformation& t, VekMathTransformation& out) {
  return VekQoContentHooks::PlaceLocalBag(RepDisplayer(), t, out);
}
