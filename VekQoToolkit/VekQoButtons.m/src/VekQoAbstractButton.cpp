/*
 * Keeps a button's look by control state and draws the current one through a single child
 * manipulator. The per-state setters store their entry and draw nothing, except
 * SetGraphicalContent, so a caller follows them with UpdateUI. That leads to UpdateIconWithLabel,
 * which lets DescribeUI write the default look once, gets or makes the child, and copies the
 * entries of the current state into it. A state change takes the same path through
 * DidSetControlStateInternal. A derived class supplies the child in CreateIconWithLabel and its
 * defaults in DescribeUI; with the versions here there is no child to draw.
 */
#include "VekQoAbstractButton.h"

#include "VekQoClassMacros.h"
#include "VekQoDictionary.h"
#include "VekQoGeometricalArea.h"
#include "VekQoIconWithLabel.h"
#include "VekQoResources.h"

VekQoImplementClass(VekQoAbstractButton, 1, VekQoUIControl, "VekNull")

namespace {
const VekUnicodeString kChildKey("IconWithLabelManipulatorKey");
const VekUnicodeString kTitle("TITLE"), kBackground("BACKGROUND"), kContent("GRAPHICALCONTENT");
const char kTypePrefix[] = "GraphicalContentTypeForState_";
const char kPathPrefix[] = "GraphicalContentPathForState_";
const char kViewModePrefix[] = "GraphicalContentViewModeForState_";
// Doubles as the sign that a catalog gave no icon: SetGraphicalContent compares the icon it read
// with this name.
const VekUnicodeString kDefaultIcon("I_IV_Walk.png");
}  // namespace

VekQoAbstractButton::VekQoAbstractButton(const VekUnicodeString& name, VekCommandMode mode)
    : VekQoUIControl(name, mode) {
  // Already sleeping: nothing happens, nobody hears of it.
  Sleep(0, 0);
}

VekQoAbstractButton::~VekQoAbstractButton() { RemoveAndDestroyAllGestureRecognizers(); }

// ---- entries ----------------------------------------------------------------

template <class T>
HRESULT VekQoAbstractButton::FindEntry(const char* prefix, const unsigned int& state, T& value) {
  if (state == 0) return E_FAIL;
  VekQoDictionary* entries = UIDictionary();
  if (!entries) return E_FAIL;
  // The first state along the fallback chain that holds an entry wins, so a state without a look
  // of its own borrows one. The chain has to reach 0: if FallbackForState ran in a circle, a
  // missing entry would keep this loop going forever.
  for (unsigned int s = state; s != 0; s = FallbackForState(s)) {
    const HRESULT hr = entries->GetParam(KeyForState(s, prefix), value);
    if (SUCCEEDED(hr)) return hr;
  }
  return E_FAIL;
}

// Writes for exactly this state, without the fallback of FindEntry. States whose chain passes
// through it see the new value too, unless an earlier state of their chain holds an entry.
template <class T>
HRESULT VekQoAbstractButton::SetEntry(const char* prefix, const unsigned int& state, const T& value) {
  VekQoDictionary* entries = UIDictionary();
  if (!entries) return E_FAIL;
  return entries->SetParam(KeyForState(state, prefix), value);
}

HRESULT VekQoAbstractButton::SetGraphicalContentType(const unsigned int& state, const GraphicalContentType& type) {
  return SetEntry(kTypePrefix, state, static_cast<int>(type));
}
HRESULT VekQoAbstractButton::SetGraphicalContentPath(const unsigned int& state, const VekUnicodeString& path) {
  return SetEntry(kPathPrefix, state, path);
}
HRESULT VekQoAbstractButton::SetGraphicalContentViewMode(const unsigned int& state, const int& mode) {
  return SetEntry(kViewModePrefix, state, mode);
}
HRESULT VekQoAbstractButton::GetGraphicalContentType(const unsigned int& state, GraphicalContentType& type) {
  int value = 0;
  const HRESULT hr = FindEntry(kTypePrefix, state, value);
  // Written on success alone: UpdateIconWithLabel presets NoContent and counts on keeping it for a
  // state without a type.
  if (SUCCEEDED(hr)) type = static_cast<GraphicalContentType>(value);
  return hr;
}
HRESULT VekQoAbstractButton::GetGraphicalContentPath(const unsigned int& state, VekUnicodeString& path) {
  return FindEntry(kPathPrefix, state, path);
}
HRESULT VekQoAbstractButton::GetGraphicalContentViewMode(const unsigned int& state, int& mode) {
  return FindEntry(kViewModePrefix, state, mode);
}

HRESULT VekQoAbstractButton::SetGraphicalContentSize(const unsigned int& state, const int& w, const int& h,
                                                     const int& d) {
  return SetSizeForKey(kContent, state, w, h, d);
}
HRESULT VekQoAbstractButton::GetGraphicalContentSize(const unsigned int& state, int& w, int& h, int& d) {
  return GetSizeForKey(kContent, state, w, h, d);
}

HRESULT VekQoAbstractButton::SetTitleColor(const unsigned int& state, const int& r, const int& g, const int& b,
                                           const int& a) {
  return SetColorForKey(kTitle, state, r, g, b, a);
}
HRESULT VekQoAbstractButton::SetBackgroundColor(const unsigned int& state, const int& r, const int& g,
                                                const int& b, const int& a) {
  return SetColorForKey(kBackground, state, r, g, b, a);
}
HRESULT VekQoAbstractButton::SetGraphicalContentColor(const unsigned int& state, const int& r, const int& g,
                                                      const int& b, const int& a) {
  return SetColorForKey(kContent, state, r, g, b, a);
}
HRESULT VekQoAbstractButton::GetTitleColor(const unsigned int& state, int& r, int& g, int& b, int& a) {
  return GetColorForKey(kTitle, state, r, g, b, a);
}
HRESULT VekQoAbstractButton::GetBackgroundColor(const unsigned int& state, int& r, int& g, int& b, int& a) {
  return GetColorForKey(kBackground, state, r, g, b, a);
}
HRESULT VekQoAbstractButton::GetGraphicalContentColor(const unsigned int& state, int& r, int& g, int& b, int& a) {
  return GetColorForKey(kContent, state, r, g, b, a);
}

HRESULT VekQoAbstractButton::SetTitleVisibility(const unsigned int& state, const unsigned char& visible) {
  return SetVisibilityForKey(kTitle, state, visible);
}
HRESULT VekQoAbstractButton::SetBackgroundVisibility(const unsigned int& state, const unsigned char& visible) {
  return SetVisibilityForKey(kBackground, state, visible);
}
HRESULT VekQoAbstractButton::SetGraphicalContentVisibility(const unsigned int& state, const unsigned char& visible) {
  return SetVisibilityForKey(kContent, state, visible);
}

namespace {
// A failed read counts as 0, so a part whose visibility cannot be found is hidden.
template <class Read>
unsigned char FlagOr0(Read read) {
  unsigned char visible = 0;
  return SUCCEEDED(read(visible)) ? visible : 0;
}
}  // namespace

unsigned char VekQoAbstractButton::TitleVisibility(const unsigned int& state) {
  return FlagOr0([&](unsigned char& v) { return GetVisibilityForKey(kTitle, state, v); });
}
unsigned char VekQoAbstractButton::BackgroundVisibility(const unsigned int& state) {
  return FlagOr0([&](unsigned char& v) { return GetVisibilityForKey(kBackground, state, v); });
}
unsigned char VekQoAbstractButton::GraphicalContentVisibility(const unsigned int& state) {
  return FlagOr0([&](unsigned char& v) { return GetVisibilityForKey(kContent, state, v); });
}

// ---- title and alignment ------------------------------------------------------

void VekQoAbstractButton::SetTitle(const VekUnicodeString& title) {
  if (title == _title) return;
  _title = title;
  UpdateUI();
}

HRESULT VekQoAbstractButton::SetTitleHeight(const float& height) {
  if (height == _titleHeight) return S_FALSE;
  _titleHeight = height;
  return S_OK;
}

// Recorded without touching an existing child. VekQoAnalogButton reads the alignment when it
// creates its child, so there it has to be set before the first drawing.
HRESULT VekQoAbstractButton::SetAlignment(const UIAlignment& alignment) {
  _alignment = alignment;
  return S_OK;
}

// ---- content ------------------------------------------------------------------

HRESULT VekQoAbstractButton::SetGraphicalContent(const unsigned int& state, GraphicalContentType type,
                                                 const VekUnicodeString& path, const int& viewMode) {
  // The type found for a state, its own or one borrowed through the fallback, cannot be changed
  // here: with ImageContent on state 2, a call for state 2 with KvxContent returns E_FAIL and
  // writes nothing. The same type with another path passes.
  GraphicalContentType found = NoContent;
  if (SUCCEEDED(GetGraphicalContentType(state, found)) && found != type) return E_FAIL;
  const HRESULT typed = SetGraphicalContentType(state, type);
  const HRESULT pathed = SetGraphicalContentPath(state, path);
  const HRESULT moded = SetGraphicalContentViewMode(state, viewMode);
  if (FAILED(typed) || FAILED(pathed) || FAILED(moded)) return E_FAIL;
  return UpdateUI();
}

HRESULT VekQoAbstractButton::SetGraphicalContent(const VekString& resourceFile) {
  SetRscFileName(VekUnicodeString(resourceFile.CastToCharPtr()));
  const VekUnicodeString idKey = GetRscIDKey().IsNull() ? Name() : GetRscIDKey();
  const VekString id(idKey.ConvertToChar());
  const VekString root(GetRscRootKey().ConvertToChar());
  const VekUnicodeString label = VekQoResources::BuildMessage(resourceFile, root + id + ".Label", idKey, nullptr);
  const VekUnicodeString tooltip = VekQoResources::BuildMessage(resourceFile, id + ".Tooltip", idKey, nullptr);
  VekUnicodeString icon, selectedIcon;
  const HRESULT iconRead = VekQoResources::BuildResource(resourceFile, id + ".IconName", icon, kDefaultIcon);
  const HRESULT selectedRead =
      VekQoResources::BuildResource(resourceFile, id + ".IconSelectedName", selectedIcon, kDefaultIcon);
  if (label != _title) {
    _title = label;
    UpdateUI();
  }
  // A model file is named by ".kvx" somewhere after its first character.
  const int at = icon.SearchSubString(".kvx");
  const GraphicalContentType type = at > 0 ? KvxContent : ImageContent;
  // The normal icon decides the type for both states, so the extension of the selected icon is not
  // looked at. The result returned is the one for state 2.
  const HRESULT result = SetGraphicalContent(2, type, icon, 8);
  SetGraphicalContent(4, type, selectedIcon, 8);
  // A catalog that cannot be asked (an empty name) gave nothing either.
  if (FAILED(iconRead) || FAILED(selectedRead)) return E_FAIL;
  // Label, tooltip and icon all equal to their defaults mean that the catalog knew nothing of this
  // key; one real entry among them is enough to go on. The title and icons have been handed on by
  // then, so E_FAIL does not undo them.
  if (label == idKey && tooltip == idKey && icon == kDefaultIcon) return E_FAIL;
  return result;
}

// ---- drawing ------------------------------------------------------------------

HRESULT VekQoAbstractButton::DescribeUI() { return S_OK; }
VekQoIconWithLabel* VekQoAbstractButton::CreateIconWithLabel(const VekUnicodeString&) { return nullptr; }
HRESULT VekQoAbstractButton::UpdateUI() { return UpdateIconWithLabel(); }

HRESULT VekQoAbstractButton::DidSetControlStateInternal(const unsigned int&, const unsigned int&) {
  return UpdateUI();
}

// Looks the child up and makes it only when `create` is exactly 1; the first argument plays no
// part. The pointer is borrowed: the child list holds the reference, so callers must not release
// it.
VekQoIconWithLabel* VekQoAbstractButton::IconWithLabel(unsigned char, unsigned char create) {
  auto* child = static_cast<VekQoIconWithLabel*>(Manip(kChildKey));
  if (child || create != 1) return child;
  child = CreateIconWithLabel(kChildKey);
  if (!child) return nullptr;
  child->SetFather(this);
  // Refused (a child already held, say): the reference given here goes, and so
  // does the child unless someone else holds it.
  if (FAILED(Add(child, 0))) {
    child->Release();
    return nullptr;
  }
  child->Sleep(0, 0);
  child->Release();  // the child list keeps it
  return child;
}

HRESULT VekQoAbstractButton::UpdateIconWithLabel() {
  if (_described == 0) {
    // Marked before the call: a DescribeUI that reaches UpdateUI, for example through SetTitle,
    // would otherwise enter itself again without end. Since the defaults are written at this first
    // drawing, they replace what was set earlier for the same entries.
    _described = 1;
    DescribeUI();
  }
  VekQoIconWithLabel* child = IconWithLabel(1, 1);
  if (!child) return E_FAIL;
  const unsigned int s = GetControlState();
  int r = 0, g = 0, b = 0, a = 0;

  // A hidden title is not refreshed, so a new text or height reaches the child at the next update
  // in a state that shows it. Each part's visibility is handed over after its content.
  if (TitleVisibility(s) == 1) {
    child->SetTitle(_title);
    if (SUCCEEDED(GetTitleColor(s, r, g, b, a))) child->SetTitleColor(r, g, b, a);
    child->SetTitleHeight(_titleHeight);
  }
  child->SetTitleVisibility(TitleVisibility(s));

  if (BackgroundVisibility(s) == 1 && SUCCEEDED(GetBackgroundColor(s, r, g, b, a)))
    child->SetBackgroundColor(r, g, b, a);
  child->SetBackgroundVisibility(BackgroundVisibility(s));

  if (GraphicalContentVisibility(s) == 1) {
    GraphicalContentType type = NoContent;
    VekUnicodeString path;
    GetGraphicalContentType(s, type);
    GetGraphicalContentPath(s, path);
    // A stored number outside the three listed types becomes NoContent. The cast below carries the
    // number over to the child's own enumeration, so both enumerations must number these types
    // alike.
    const int handed = type == OtherContent || type == KvxContent || type == ImageContent ? type : NoContent;
    child->SetGraphicalContent(static_cast<VekQoIconWithLabel::GraphicalContentType>(handed), path);
    int mode = 8;
    GetGraphicalContentViewMode(s, mode);
    child->SetGraphicalContentViewMode(mode);
    // Of the content colour just the alpha counts here, turned round into a transparency: 255
    // gives 0.0, 220 about 0.14, and 0 gives 1.0.
    if (SUCCEEDED(GetGraphicalContentColor(s, r, g, b, a)))
      child->SetGraphicalContentTransparency(1.0f - static_cast<float>(a) / 255.0f);
    int w = 0, h = 0, d = 0;
    if (SUCCEEDED(GetGraphicalContentSize(s, w, h, d))) child->SetGraphicalContentDim(w, h, d);
  }
  child->SetGraphicalContentVisibility(GraphicalContentVisibility(s));

  // Has to follow the child's update, because the button takes over the child's bounding box as it
  // is at this moment.
  UpdateGeometricalAreaToTakeIntoAccountChildrenGeomArea();
  return S_OK;
}

HRESULT VekQoAbstractButton::DisplayInternal(int mode) {
  // Makes no child: before the first successful UpdateUI there is nothing to display and the
  // answer is E_FAIL. HideInternal works the same way.
  VekQoIconWithLabel* child = IconWithLabel(0, 0);
  return child ? child->Display(mode) : E_FAIL;
}

HRESULT VekQoAbstractButton::HideInternal(int mode) {
  VekQoIconWithLabel* child = IconWithLabel(0, 0);
  return child ? child->Hide(mode) : E_FAIL;
}

HRESULT VekQoAbstractButton::UpdateGeometricalAreaToTakeIntoAccountChildrenGeomArea() {
  VekQoIconWithLabel* child = IconWithLabel(0, 0);
  if (!child) return E_FAIL;
  VekQoGeometricalArea* childArea = child->GeometricalArea(1);
  VekQoGeometricalArea* own = GeometricalArea(1);
  if (!childArea || !own) return E_FAIL;
  return own->SetLayoutingBoundingBox(childArea->LayoutingBoundingBox());
}
