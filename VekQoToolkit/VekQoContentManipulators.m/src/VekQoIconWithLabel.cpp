/*
 * Arranges an icon, a title and a background plate, each a child manipulator found by its key, as
 * one control. Setters store a value, refresh the child if it exists and usually lay everything
 * out again; values set before a child exists are applied when it is made. Layout reads the sizes
 * of the visible children, places them and sets the control's own box. Title and content report
 * changes of their area, which leads back to the layout, so a flag stops it from entering itself.
 */
#include "VekQoIconWithLabel.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "VekIVRepServices.h"
#include "VekMathLine.h"
#include "VekQoClassMacros.h"
#include "VekQoContentHooks.h"
#include "VekQoGeometricalArea.h"
#include "VekQoLabel.h"
#include "VekQoRepManipulator.h"
#include "VekSUIBoxRep.h"
#include "VekSUIImageRep.h"
#include "VekSUIKvxRep.h"
#include "VekSYPWRefMethEventHandler.h"

VekQoImplementClass(VekQoIconWithLabel, 1, VekQoManipulator, "VekNull")

namespace {
// Each key is both the child's name and its lookup key. The casts after Manip rely on a key always
// standing for the same child type.
const VekUnicodeString kTitleKey("TitleManipulatorKey");
const VekUnicodeString kContentKey("GraphicalContentManipulatorKey");
const VekUnicodeString kBackgroundKey("backgroundManipulatorKey");

VekMathTransformation At(double x, double y) { return VekMathTransformation(VekMathVector(x, y, 0)); }

// The first three values are the lowest corner, the last three the extents along X, Y and Z.
VekQoBox Slab(double x, double y, double z, double w, double h, double d) {
  return VekQoBox(VekMathPoint(x, y, z), VekMathVector(w, 0, 0), VekMathVector(0, h, 0), VekMathVector(0, 0, d));
}

// Null when the child or its rep is missing or the rep is of another kind. The class name passed
// must match R, as it is all that justifies the cast.
template <class R>
R* RepOf(VekQoRepManipulator* m, const VekUnicodeString& key, const char* cls) {
  Vek3DBagRep* rep = m ? m->Rep(key) : nullptr;
  return rep && rep->IsAKindOf(cls) ? static_cast<R*>(rep) : nullptr;
}
}  // namespace

VekQoIconWithLabel::VekQoIconWithLabel(const UIStyle& style, const VekUnicodeString& name, VekCommandMode mode)
    : VekQoManipulator(name, mode) {
  // Content starts as a 16 cube for styles up to Vertical and an 11 cube for IconOnly. Other
  // styles hold -1 until SetGraphicalContentDim gives a size.
  const int side = style <= Vertical ? 16 : style == IconOnly ? 11 : -1;
  std::fill(_contentDim, _contentDim + 3, side);
  if (style != 0) {
    _style = style;
    UpdateLayout();
  }
  // Virtual calls made during construction reach this class's versions, not those of a derived
  // class.
  Sleep(0, 0);
}

VekQoIconWithLabel::~VekQoIconWithLabel() = default;

// ---- children ------------------------------------------------------------

void VekQoIconWithLabel::ListenTo(VekQoManipulator* child) {
  // Title and content share this handler, despite its name. If it cannot be allocated the child
  // still works, but its area changes no longer start a layout.
  auto* handler = new (std::nothrow)
      VekSYPWRefMethEventHandler<VekQoIconWithLabel>(this, &VekQoIconWithLabel::OnTitleGeomAreaUpdatedEvent);
  if (!handler) return;
  if (VekSYPEvent* event = GeomAreaUpdatedEvent()) child->AddHandler(event, handler, 0);
  handler->Release();  // the child's handler support holds it
}

// Takes over the caller's creation reference whatever the outcome, so after false the pointer must
// not be used. The child is kept out of the father's area because the layout sets that box itself.
bool VekQoIconWithLabel::Adopt(VekQoManipulator* child) {
  child->SetFather(this);
  child->SetShouldBeIncludedInFatherGeomArea(0);
  const bool added = SUCCEEDED(Add(child, 0));
  child->Release();  // the child list keeps it; a refused child goes now
  if (!added) return false;
  child->Display(0);
  return true;
}

// Returns the label, or null if there is none. It is made only on request and once a title text
// exists; a new label always receives the stored values, an existing one only when update is set.
VekQoLabel* VekQoIconWithLabel::TitleManip(unsigned char update, unsigned char create) {
  auto* label = static_cast<VekQoLabel*>(Manip(kTitleKey));
  const bool made = !label && create && !_title.IsNull();
  if (made) {
    label = new (std::nothrow) VekQoLabel(kTitleKey, 3);
    if (!label) return nullptr;
    ListenTo(label);
    if (!Adopt(label)) return nullptr;
  }
  if (label && (made || update)) {
    label->SetTitle(_title, 0);
    label->SetTitleHeight(_titleHeight, 0);
    label->SetDisplayBackground(0, 0);
    label->SetColor(_titleColor[0], _titleColor[1], _titleColor[2], _titleColor[3], 0);
    label->Update();
  }
  return label;
}

// The largest dimension, so the cube below holds the content whichever way it is turned: 16, 10, 4
// gives a side of 16, from -8 to 8.
double VekQoIconWithLabel::ContentSide() const { return *std::max_element(_contentDim, _contentDim + 3); }

VekQoBox VekQoIconWithLabel::ContentCube() const {
  const double m = ContentSide();
  return Slab(-m / 2, -m / 2, -m / 2, m, m, m);
}

VekQoRepManipulator* VekQoIconWithLabel::GraphicalContentManip(unsigned char update, unsigned char create) {
  auto* content = static_cast<VekQoRepManipulator*>(Manip(kContentKey));
  const float m = float(ContentSide());
  // Without a known content kind nothing is made, even on request.
  const bool made = !content && create && (_contentType == KvxContent || _contentType == ImageContent);
  if (made) {
    Vek3DBagRep* rep = nullptr;
    if (_contentType == KvxContent) {
      auto* kvx = new (std::nothrow) VekSUIKvxRep(_contentPath, m / 2, 0);
      if (kvx) {
        // Model files face the viewer once turned a quarter about X, then about Y.
        const VekMathLine xAxis(VekMathPoint(0, 0, 0), VekMathVector(1, 0, 0));
        const VekMathLine yAxis(VekMathPoint(0, 0, 0), VekMathVector(0, 1, 0));
        // The two turns do not commute, so swapping these lines would leave the model facing
        // another way.
        VekIVRepServices::ApplyTransfoOnBagRep(kvx, VekMathTransformation(-M_PI / 2, xAxis));
        VekIVRepServices::ApplyTransfoOnBagRep(kvx, VekMathTransformation(-M_PI / 2, yAxis));
      }
      rep = kvx;
    } else {
      rep = new (std::nothrow) VekSUIImageRep(float(_contentDim[0]), float(_contentDim[1]), _contentPath);
    }
    if (!rep) return nullptr;
    content = new (std::nothrow) VekQoRepManipulator(kContentKey, 3);
    if (!content) {
      rep->Release();
      return nullptr;
    }
    content->SetViewMode(_viewMode);
    // On failure the rep is released here and the child goes on without one; RepOf then finds
    // nothing to refresh.
    if (FAILED(content->AddRep(kContentKey, rep, 0))) rep->Release();
    // Set before ListenTo, so this first box does not start a layout.
    if (VekQoGeometricalArea* area = content->GeometricalArea(1)) area->SetLayoutingBoundingBox(ContentCube());
    ListenTo(content);
    if (!Adopt(content)) return nullptr;
  }
  if (content && (made || update)) {
    content->SetViewMode(_viewMode);
    // An image takes width and height as they are, while a model is fitted into a sphere of half
    // the largest dimension: 16 gives a radius of 8.
    if (auto* image = RepOf<VekSUIImageRep>(content, kContentKey, "VekSUIImageRep")) {
      image->SetImagePath(_contentPath);
      image->SetTransparency(_transparency);
      image->SetDimensions(float(_contentDim[0]), float(_contentDim[1]));
    } else if (auto* kvx = RepOf<VekSUIKvxRep>(content, kContentKey, "VekSUIKvxRep")) {
      kvx->SetPath(_contentPath);
      kvx->SetBoundingSphereRadius(m / 2);
    }
    if (VekQoGeometricalArea* area = content->GeometricalArea(1)) area->SetLayoutingBoundingBox(ContentCube());
  }
  return content;
}

// Unlike the other two children, the plate needs no content of its own to be made. It starts with
// an empty box, which the layout fills in through UpdateBackgroundBox, and only an update value of
// exactly 1 reapplies the colour.
VekQoRepManipulator* VekQoIconWithLabel::BackgroundManip(unsigned char update, unsigned char create) {
  auto* background = static_cast<VekQoRepManipulator*>(Manip(kBackgroundKey));
  const bool made = !background && create;
  if (made) {
    auto* rep = new (std::nothrow) VekSUIBoxRep(VekQoBox());
    if (!rep) return nullptr;
    background = new (std::nothrow) VekQoRepManipulator(kBackgroundKey, 3);
    if (!background) {
      rep->Release();
      return nullptr;
    }
    if (FAILED(background->AddRep(kBackgroundKey, rep, 0))) rep->Release();
    if (!Adopt(background)) return nullptr;
  }
  if (background && (made || update == 1))
    if (auto* box = RepOf<VekSUIBoxRep>(background, kBackgroundKey, "VekSUIBoxRep"))
      box->SetColor(_backgroundColor[0], _backgroundColor[1], _backgroundColor[2], _backgroundColor[3], 1);
  return background;
}

HRESULT VekQoIconWithLabel::UpdateBackgroundBox(const VekQoBox& box) {
  VekQoRepManipulator* background = BackgroundManip(0, 0);
  auto* rep = RepOf<VekSUIBoxRep>(background, kBackgroundKey, "VekSUIBoxRep");
  if (!rep) return E_FAIL;
  rep->SetData(box, 1);
  // The layout box follows the drawn box, so the plate's reported size matches what is shown.
  if (VekQoGeometricalArea* area = background->GeometricalArea(1)) area->SetLayoutingBoundingBox(box);
  return S_OK;
}

void VekQoIconWithLabel::OnTitleGeomAreaUpdatedEvent(VekBaseUnknown*, VekSYPEventArgs*) { UpdateLayout(); }

// ---- layouts -------------------------------------------------------------

HRESULT VekQoIconWithLabel::UpdateLayout() {
  // Refreshing or placing a child can raise its area event and lead back here. The nested call
  // returns S_OK at once and leaves the work to the layout already running.
  if (_layingOut) return S_OK;
  _layingOut = 1;
  HRESULT hr = E_FAIL;
  switch (_style) {
    case Horizontal: hr = UpdateLayoutForHorizontalStyle(); break;
    case Vertical: hr = UpdateLayoutForVerticalStyle(); break;
    case IconOnly: hr = UpdateLayoutForIconOnlyStyle(); break;
    case IconOnTop: hr = UpdateLayoutForIconOnTopStyle(); break;
  }
  _layingOut = 0;
  return hr;
}

HRESULT VekQoIconWithLabel::UpdateLayoutForHorizontalStyle() { return LayoutStacked(Horizontal); }
HRESULT VekQoIconWithLabel::UpdateLayoutForVerticalStyle() { return LayoutStacked(Vertical); }
HRESULT VekQoIconWithLabel::UpdateLayoutForIconOnTopStyle() { return LayoutStacked(IconOnTop); }

// Shared by the three styles that combine icon and title. Children are refreshed first so that the
// sizes read next are current, and none is created here.
HRESULT VekQoIconWithLabel::LayoutStacked(UIStyle style) {
  VekQoLabel* title = TitleManip(1, 0);
  VekQoRepManipulator* content = GraphicalContentManip(1, 0);
  VekQoRepManipulator* background = BackgroundManip(1, 0);
  // A hidden or missing child counts as size zero, but the fixed margins and the gap of 2 stay.
  const bool hasTitle = title && title->IsVisible();
  const bool hasContent = content && content->IsVisible();
  const double tw = hasTitle ? title->LayoutWidth() : 0, th = hasTitle ? title->LayoutHeight() : 0;
  const double cw = hasContent ? content->LayoutWidth() : 0, ch = hasContent ? content->LayoutHeight() : 0;

  double W = 0, H = 0;
  switch (style) {
    case Horizontal:
      // With content 16 by 16 and a title 30 by 6, Horizontal gives 54 by 22, Vertical 36 by 30
      // and IconOnTop 32 by 26.
      W = 3 + cw + 2 + tw + 3;
      H = std::max(th, ch) + 2 + 2 + 2;
      break;
    case Vertical:
      W = std::max(cw, tw) + 3 + 3;
      H = 3 + ch + 2 + th + 3;
      break;
    default:
      W = std::max(cw, tw) + 1 + 1;
      H = 1 + ch + 2 + th + 1;
      break;
  }
  // Minimum sizes do not apply to IconOnTop, and a value of zero or less means no minimum. In
  // Horizontal, extra width stays at the right because the children are placed from the left.
  if (style != IconOnTop) {
    if (_minWidth > 0) W = std::max(W, _minWidth);
    if (_minHeight > 0) H = std::max(H, _minHeight);
  }

  double ox = 0, oy = 0;
  // The control hangs from its top left corner, with Y running down into negative values. Centred,
  // a 54 by 22 control starts at (-27, 11) instead of (0, 0).
  if (_alignment == Centered) {
    ox = -W / 2;
    oy = H / 2;
  }
  double cx = 0, cy = 0, tx = 0, ty = 0;
  // The plate fills z from -7 to -5, while the children are placed at z 0.
  VekQoBox plate = Slab(ox, oy - H, -7, W, H, 2);
  switch (style) {
    case Horizontal:
      // The content is placed by its centre, the title by its top left corner. In the 54 by 22
      // example from the origin that is (11, -11) and (21, -8).
      cx = ox + 3 + cw / 2, cy = oy - H / 2;
      tx = ox + 3 + cw + 2, ty = oy - H / 2 + th / 2;
      break;
    case Vertical: {
      // Without a title the icon moves to the middle of the height. With one, it keeps 3 units
      // above it: a height of 16 puts its centre at -11.
      const double dy = hasTitle ? -(3 + ch / 2) : -H / 2;
      // The unused alignment 3 anchors every part at (W/2, dy) while the icon shows.
      if (_alignment == 3 && hasContent) ox = W / 2, oy = dy;
      cx = ox + W / 2, cy = oy + dy;
      // Without content the title is centred instead: a height of 6 in a total of 14 starts at -4
      // and ends at -10, leaving 4 on either side.
      tx = ox + W / 2 - tw / 2, ty = oy + (hasContent ? -(3 + ch + 2) : th / 2 - H / 2);
      // Built again because the origin may have moved since the first plate was computed.
      plate = Slab(ox, oy - H, -7, W, H, 2);
      break;
    }
    default:
      cx = ox + W / 2, cy = oy - 1 - ch / 2;
      tx = ox + W / 2 - tw / 2, ty = oy - ch - 3;
      // Here the plate lies behind the title only, with 1 unit above and below it: in the 32 by 26
      // example it covers y from -26 to -18 and the title -25 to -19.
      plate = Slab(ox + W / 2 - tw / 2, oy - H, -7, tw + 2, th + 2, 2);
      break;
  }
  // Hidden children are placed as well. A hidden plate keeps its old box until it is shown and
  // laid out again.
  if (content) content->SetPositionInFatherRef(At(cx, cy), 1);
  if (title) title->SetPositionInFatherRef(At(tx, ty), 1);
  if (background && background->IsVisible()) UpdateBackgroundBox(plate);
  if (VekQoGeometricalArea* area = GeometricalArea(1)) area->SetLayoutingBoundingBox(Slab(ox, oy - H, 5, W, H, 10));
  return S_OK;
}

// Handles the content alone and leaves title and plate as they are. Without content there is
// nothing to place and the result is E_FAIL.
HRESULT VekQoIconWithLabel::UpdateLayoutForIconOnlyStyle() {
  auto* content = static_cast<VekQoRepManipulator*>(Manip(kContentKey));
  if (!content) return E_FAIL;
  if (_alignment == TopLeft) {
    // Puts the top left corner of the content at the origin: an 11 by 11 icon has its centre at
    // (5.5, -5.5).
    content->SetPositionInFatherRef(At(content->LayoutWidth() / 2, -content->LayoutHeight() / 2), 1);
  } else if (_alignment == Centered) {
    content->SetPositionInFatherRef(At(0, 0), 1);
    VekQoGeometricalArea* own = GeometricalArea(1);
    VekQoGeometricalArea* area = content->GeometricalArea(1);
    if (own && area) {
      VekMathPoint c;
      VekMathVector u, v, w;
      area->LayoutingBoundingBox().Get(c, u, v, w);
      // The content's box is carried into this control's frame. Moving only its corner is enough,
      // because the position just set has no turn or scale.
      own->SetLayoutingBoundingBox(VekQoBox(content->PositionInFatherRef() * c, u, v, w));
    }
  }
  return S_OK;
}

// ---- setters -------------------------------------------------------------

HRESULT VekQoIconWithLabel::SetStyle(const UIStyle& style) {
  // Setting the current style again is reported as E_FAIL. A change keeps the content dimensions,
  // so switching to IconOnly does not shrink a 16 icon to 11.
  if (style == _style) return E_FAIL;
  _style = style;
  UpdateLayout();
  return S_OK;
}

HRESULT VekQoIconWithLabel::SetAlignment(const UIAlignment& alignment, unsigned char update) {
  if (alignment == _alignment) return E_FAIL;
  _alignment = alignment;
  return update ? UpdateLayout() : S_OK;
}

void VekQoIconWithLabel::SetTitle(const VekUnicodeString& title) {
  if (title == _title) return;
  _title = title;
  // The first text that is not empty creates the label. Clearing the text later keeps the label
  // and hands it the empty title.
  TitleManip(1, 1);
  UpdateLayout();
}

HRESULT VekQoIconWithLabel::SetTitleColor(const int& r, const int& g, const int& b, const int& a) {
  if (r == _titleColor[0] && g == _titleColor[1] && b == _titleColor[2] && a == _titleColor[3]) return E_FAIL;
  _titleColor[0] = r, _titleColor[1] = g, _titleColor[2] = b, _titleColor[3] = a;
  TitleManip(1, 0);
  UpdateLayout();
  return S_OK;
}

HRESULT VekQoIconWithLabel::SetTitleHeight(const float& height) {
  // An unchanged height gives S_FALSE, while an unchanged colour above gives E_FAIL.
  if (height == _titleHeight) return S_FALSE;
  _titleHeight = height;
  TitleManip(1, 0);
  UpdateLayout();
  return S_OK;
}

namespace {
// Shows (1) or hides (anything else) the child: the show or hide result.
HRESULT ShowOrHide(VekQoManipulator* child, unsigned char visible) {
  return visible == 1 ? child->Display(0) : child->Hide(0);
}
}  // namespace

HRESULT VekQoIconWithLabel::SetTitleVisibility(const unsigned char& visible) {
  VekQoManipulator* title = Manip(kTitleKey);
  if (!title) return E_FAIL;
  // Relayout follows either way, because a hidden title gives up its space.
  const HRESULT hr = ShowOrHide(title, visible);
  UpdateLayout();
  return hr;
}

unsigned char VekQoIconWithLabel::TitleVisibility() const {
  VekQoManipulator* title = Manip(kTitleKey);
  return title ? title->IsVisible() : 0;
}

HRESULT VekQoIconWithLabel::SetGraphicalContent(GraphicalContentType type, const VekUnicodeString& path) {
  // The path is compared before the type, so the same path with another type is S_FALSE, not an
  // error.
  if (path == _contentPath) return S_FALSE;
  // Once set, the kind cannot change: an image path after a model is refused. Passing NoContent
  // keeps the current kind and replaces only the path.
  if (_contentType != NoContent && type != NoContent && type != _contentType) return E_FAIL;
  if (_contentType == NoContent) _contentType = type;  // the kind stays once set
  _contentPath = path;
  GraphicalContentManip(1, 1);
  UpdateLayout();
  return S_OK;
}

HRESULT VekQoIconWithLabel::SetGraphicalContentDim(const int& width, const int& height, const int& depth) {
  // A dimension below 1 is ignored but answers S_OK, so the result does not tell the caller
  // whether the size was taken.
  if (width < 1 || height < 1 || depth < 1) return S_OK;
  if (width == _contentDim[0] && height == _contentDim[1] && depth == _contentDim[2]) return S_OK;
  _contentDim[0] = width, _contentDim[1] = height, _contentDim[2] = depth;
  GraphicalContentManip(1, 0);
  UpdateLayout();
  return S_OK;
}

HRESULT VekQoIconWithLabel::GetGraphicalContentDim(int& width, int& height, int& depth) const {
  width = _contentDim[0], height = _contentDim[1], depth = _contentDim[2];
  return S_OK;
}

HRESULT VekQoIconWithLabel::SetGraphicalContentTransparency(float transparency) {
  // Written as a negation so that NaN is refused along with values outside 0 to 1. Only image
  // content uses the value; for a model it is just stored.
  if (!(transparency >= 0 && transparency <= 1) || transparency == _transparency) return E_FAIL;
  _transparency = transparency;
  GraphicalContentManip(1, 0);
  UpdateLayout();
  return S_OK;
}

HRESULT VekQoIconWithLabel::SetGraphicalContentViewMode(const int& mode) {
  if (mode == _viewMode) return S_OK;
  _viewMode = mode;
  GraphicalContentManip(1, 0);
  UpdateLayout();
  return S_OK;
}

HRESULT VekQoIconWithLabel::SetGraphicalContentVisibility(const unsigned char& visible) {
  VekQoManipulator* content = Manip(kContentKey);
  // Only 1 means visible. A value of 2 hides visible content and is refused for content already
  // hidden.
  if (!content || content->IsVisible() == (visible == 1)) return E_FAIL;
  const HRESULT hr = ShowOrHide(content, visible);
  UpdateLayout();
  return hr;
}

unsigned char VekQoIconWithLabel::GraphicalContentVisibility() const {
  VekQoManipulator* content = Manip(kContentKey);
  return content ? content->IsVisible() : 0;
}

HRESULT VekQoIconWithLabel::SetBackgroundColor(const int& r, const int& g, const int& b, const int& a) {
  int* c = _backgroundColor;
  if (r == c[0] && g == c[1] && b == c[2] && a == c[3]) return E_FAIL;
  c[0] = r, c[1] = g, c[2] = b, c[3] = a;
  // A colour changes no size, so no layout follows.
  BackgroundManip(1, 0);
  return S_OK;
}

HRESULT VekQoIconWithLabel::SetBackgroundVisibility(const unsigned char& visible) {
  VekQoManipulator* background = Manip(kBackgroundKey);
  // Only a request to show creates the plate; hiding one that does not exist is E_FAIL.
  if (!background && visible == 1) {
    // Made displayed: laid out at once so the plate is sized now.
    if (!BackgroundManip(0, 1)) return E_FAIL;
    UpdateLayout();
    return S_OK;
  }
  if (!background || background->IsVisible() == (visible == 1)) return E_FAIL;
  const HRESULT hr = ShowOrHide(background, visible);
  UpdateLayout();
  return hr;
}

unsigned char VekQoIconWithLabel::BackgroundVisibility() const {
  VekQoManipulator* background = Manip(kBackgroundKey);
  return background ? background->IsVisible() : 0;
}

HRESULT VekQoIconWithLabel::SetMinDim(const double& width, const double& height) {
  // Both values must be above zero, and the negated tests refuse NaN too. In IconOnly the minimum
  // is stored but has no effect until the style changes.
  if (!(width > 0) || !(height > 0) || (width == _minWidth && height == _minHeight)) return E_FAIL;
  _minWidth = width, _minHeight = height;
  return UpdateLayout();
}

HRESULT VekQoIconWithLabel::SetMinWidth(const double& width) {
  if (!(width > 0) || width == _minWidth) return E_FAIL;
  _minWidth = width;
  return UpdateLayout();
}

HRESULT VekQoIconWithLabel::GetTitleColor(int& r, int& g, int& b, int& a) const {
  r = _titleColor[0], g = _titleColor[1], b = _titleColor[2], a = _titleColor[3];
  return S_OK;
}

HRESULT VekQoIconWithLabel::GetBackgroundColor(int& r, int& g, int& b, int& a) const {
  r = _backgroundColor[0], g = _backgroundColor[1], b = _backgroundColor[2], a = _backgroundColor[3];
  return S_OK;
}

// Follows the current style, not the stored dimensions. For IconOnTop the arguments are left
// untouched although the result is S_OK, so callers should initialise them.
HRESULT VekQoIconWithLabel::GetDefaultGraphicalContentDim(int& w, int& h, int& d) const {
  if (_style < IconOnly) w = h = d = 16;
  else if (_style == IconOnly) w = h = d = 11;
  return S_OK;
}

// ---- state ---------------------------------------------------------------

HRESULT VekQoIconWithLabel::DisplayInternal(int) { return VekQoContentHooks::SetVisibility(RepDisplayer(), 1); }
HRESULT VekQoIconWithLabel::HideInternal(int) { return VekQoContentHooks::SetVisibility(RepDisplayer(), 0); }

// Lays out first, then puts each existing child to sleep in the same mode. The result is that of
// the layout alone, so IconOnly without content reports E_FAIL even though the other children were
// put to sleep.
HRESULT VekQoIconWithLabel::SleepInternal(int mode, unsigned char&) {
  const HRESULT hr = UpdateLayout();
  for (const VekUnicodeString& key : {kTitleKey, kContentKey, kBackgroundKey})
    if (VekQoManipulator* child = Manip(key)) child->Sleep(mode, 0);
  return hr;
}
