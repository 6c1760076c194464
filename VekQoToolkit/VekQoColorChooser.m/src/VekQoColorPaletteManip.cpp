/*
 * Builds a colour palette from a wheel, a ring of recently used swatches and two optional displays
 * of the current colour. The wheel holds the current colour: GetColor reads it there, and SetColor
 * writes it there before refreshing the displays. Notifications from the wheel refresh the
 * displays, those from a swatch go through SetColor, and both kinds are passed on to the father.
 * The recent colours live in three parallel lists, most recent first, that run in step with the
 * swatches in the ring. Swatches are made in advance and wait in a spare list until a new colour
 * needs one, so the ring must exist before colours are added.
 */
#include "VekQoColorPaletteManip.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "Vek3DBagRep.h"
#include "Vek3DCustomRep.h"
#include "Vek3DFaceGP.h"
#include "VekGraphicMaterial.h"
#include "VekImmersiveServices.h"
#include "VekMaterialApplication.h"
#include "VekMathAxis.h"
#include "VekMathConstants.h"
#include "VekPixelImage.h"
#include "VekQoClassMacros.h"
#include "VekQoColorChangeNotification.h"
#include "VekQoColorChooserSupport.h"
#include "VekQoColorItemManip.h"
#include "VekQoColorWheelManip.h"
#include "VekQoContactActivationBehavior.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulatorLayout.h"
#include "VekQoMathServices.h"
#include "VekQoPreferences.h"
#include "VekQoRadialManipulatorLayout.h"
#include "VekQoRepManipulator.h"
#include "VekSUIRepPattern.h"

VekQoImplementClass(VekQoColorPaletteManip, 1, VekQoManipulator, "VekNull")

namespace {

const VekUnicodeString kCurrentColorRep("CurrentColorRep");
const char* const kMaskPicture = "I_IV_ColorItem_Icon.png";
const char* const kBorderPicture = "I_IV_ColorItem_OutsideSelected.png";

// The defaulted comparison matches channel by channel, which is how AddRecentlyUsedColor
// recognises a colour it already shows.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Gives null for a null pointer as well as for another kind of manipulator, so callers can pass
// list entries straight in and test the result once.
VekQoColorItemManip* AsItem(VekQoManipulator* m) {
  return m && m->IsAKindOf("VekQoColorItemManip") ? static_cast<VekQoColorItemManip*>(m) : nullptr;
}

// Null covers three cases: no manipulator, no activation behaviour, or a behaviour of another
// kind.
VekQoContactActivationBehavior* ContactOf(VekQoManipulator* m) {
  VekQoActivationBehavior* b = m ? m->ActivationBehavior() : nullptr;
  return b && b->IsAKindOf("VekQoContactActivationBehavior") ? static_cast<VekQoContactActivationBehavior*>(b)
                                                               : nullptr;
}

// The transformation that carries the canonical axis system onto (O; i, j, k).
VekMathTransformation AxisTo(const VekMathVector& i, const VekMathVector& j, const VekMathVector& k) {
  VekMathAxis from, to(VekMathPoint(), i, j, k);
  return VekQoMathServices::ComputeTransformation(from, to);
}

// Takes the pointer by reference and clears it, so dropping the same member twice releases it
// once.
template <class T>
void Drop(T*& member) {
  if (member) member->Release();
  member = nullptr;
}

}  // namespace

VekQoColorPaletteManip::VekQoColorPaletteManip(const VekUnicodeString& name, VekCommandMode mode)
    : VekQoManipulator(name, mode) {
  if (auto* contact = new (std::nothrow) VekQoContactActivationBehavior(name)) {
    contact->SetAtomicID(VekImmersiveServices::PrimaryHandID());
    SetActivationBehavior(contact);
    contact->Release();
  }
  // The ring has to be built before the stored colours are read, because AddRecentlyUsedColor
  // fails without it. The two displays of the current colour are not made here; their own Create
  // methods do that.
  CreateColorWheelManip();
  CreateRecentlyUsedColorsManip();
  SetMRUColorsFromPreferences();
}

VekQoColorPaletteManip::~VekQoColorPaletteManip() {
  // Each entry still in the spare list carries the reference from its creation. Swatches that
  // moved to the ring gave theirs up in AddRecentlyUsedColor and are no longer listed. The lists
  // count from 1, so the last entry sits at index Size().
  while (_spares.Size() > 0) {
    VekQoManipulator* spare = _spares[_spares.Size()];
    _spares.RemovePosition(_spares.Size());
    spare->Release();
  }
  Drop(_pWheel);
  Drop(_pRing);
  Drop(_pCurrentColorView);
  Drop(_pCurrentColorItem);
  _red.RemoveAll();
  _green.RemoveAll();
  _blue.RemoveAll();
}

// ---- Building -------------------------------------------------------------------

HRESULT VekQoColorPaletteManip::CreateColorWheelManip() {
  if (_pWheel) return S_OK;
  _pWheel = new (std::nothrow) VekQoColorWheelManip("ColorWheelManip", 3);
  if (!_pWheel) return E_FAIL;
  _pWheel->SetFather(this);
  // Radius before thickness: the wheel refuses a thickness that is not smaller than the radius it
  // has at that moment.
  _pWheel->SetWheelRadius(_wheelRadius);
  _pWheel->SetWheelThickness(_wheelThickness);
  AddAnalyseNotificationCB(_pWheel, "VekQoColorChangeNotification",
                           static_cast<VekCommandMethod>(&VekQoColorPaletteManip::ColorWheelChangeCB), nullptr);
  // A reflection of Y, not a rotation: the wheel's plane (and its picking) mirrors with it.
  _pWheel->SetPosition(AxisTo(VekMathVector(1, 0, 0), VekMathVector(0, -1, 0), VekMathVector(0, 0, 1)), 1);
  return Add(_pWheel, 1);
}

// Gives both pictures or neither. On success the caller owns a reference to each and must release
// it; on failure both pointers come back null.
bool VekQoColorPaletteManip::LoadSwatchPictures(VekPixelImage*& mask, VekPixelImage*& border) {
  mask = VekQoLoadGraphicPicture(kMaskPicture);
  border = VekQoLoadGraphicPicture(kBorderPicture);
  if (mask && border) return true;
  Drop(mask);
  Drop(border);
  return false;
}

// The out pointer must be null or hold a reference the caller owns, because a swatch already in it
// is released first. On success it carries the creation reference of the new swatch.
HRESULT VekQoColorPaletteManip::CreateColorItemManip(const VekUnicodeString& name, VekPixelImage* mask,
                                                     VekPixelImage* border, VekQoManipulator*& out) {
  if (out) {
    out->Release();
    out = nullptr;
  }
  auto* item = new (std::nothrow) VekQoColorItemManip(name, mask, border, _itemSize, 255, 0, 0, 3);
  if (!item) return E_FAIL;
  item->SetFather(this);
  // The swatch's own notification leads to ColorChangeCB, which makes its colour the current one.
  AddAnalyseNotificationCB(item, item->GetColorChangeNotification(),
                           static_cast<VekCommandMethod>(&VekQoColorPaletteManip::ColorChangeCB), item);
  out = item;
  return S_OK;
}

HRESULT VekQoColorPaletteManip::CreateRecentlyUsedColorsManip() {
  if (_pRing) return S_OK;
  // A ring needs room for at least one swatch. The capacity also sets the angles below and the
  // number of swatches made.
  if (_capacity < 1) return E_FAIL;
  // Without the pictures the swatches are made untextured.
  VekPixelImage *mask = nullptr, *border = nullptr;
  LoadSwatchPictures(mask, border);
  _pRing = new (std::nothrow) VekQoManipulator("RecentlyUsedRadialManipulator", 3);
  if (!_pRing) {
    Drop(mask);
    Drop(border);
    return E_FAIL;
  }
  if (auto* layout = new (std::nothrow) VekQoRadialManipulatorLayout("ColorItemsRadialLayout")) {
    // The angles depend on the capacity: with 6 swatches n + 2 is 8, so the ring runs from -7 pi /
    // 8 (-157.5 degrees) to -pi / 8 (-22.5 degrees).
    const double n = _capacity;
    // The same distance from the centre as CreateCurrentColorItemManip uses, so the current colour
    // item lies on the circle of the recent ones.
    layout->SetRadius(_itemSize + _wheelRadius + 5.0, 0);
    layout->SetPlane(VekMathVector(0, 1, 0), 0);
    layout->SetRefDirection(VekMathVector(1, 0, 0), 0);
    layout->SetBeginningAngle(-7.0 * VekPI / (n + 2.0), 0);
    layout->SetEndAngle(-VekPI / (n + 2.0), 0);
    layout->SetAlignment(VekQoRadialManipulatorLayout::AlignOrigin, 1);
    _pRing->SetManipulatorLayout(layout);
    for (int k = 1; k <= _capacity; ++k) {
      // A fresh slot each time: the spare list keeps the reference of every swatch made.
      VekQoManipulator* swatch = nullptr;
      if (FAILED(CreateColorItemManip("ColorItem", mask, border, swatch))) continue;
      // The layout learns of the swatch now, but the ring takes it as a child only when
      // AddRecentlyUsedColor needs it. Until then it stays inactive and hidden.
      layout->Add(swatch, 0);
      _spares.Append(swatch);
      swatch->Desactivate(1, 0);
      swatch->Hide(0);
    }
    layout->Release();
  }
  Drop(mask);
  Drop(border);
  return Add(_pRing, 0);
}

// Unlike the ring, this item is not made without its pictures: if either fails to load, the method
// fails and a later call can try again.
HRESULT VekQoColorPaletteManip::CreateCurrentColorItemManip() {
  if (_pCurrentColorItem) return S_OK;
  VekPixelImage *mask = nullptr, *border = nullptr;
  if (!LoadSwatchPictures(mask, border)) return E_FAIL;
  _pCurrentColorItem =
      new (std::nothrow) VekQoColorItemManip("CurrentColorItemManip", mask, border, _itemSize, 255, 0, 0, 3);
  Drop(mask);
  Drop(border);
  if (!_pCurrentColorItem) return E_FAIL;
  // With a capacity of 6 the angle is pi / 8, or 22.5 degrees. The item is placed in the XZ plane,
  // with y at zero.
  const double radius = _wheelRadius + _itemSize + 5.0, angle = VekPI / (_capacity + 2.0);
  _pCurrentColorItem->SetPosition(
      VekMathTransformation(VekMathVector(radius * std::cos(angle), 0.0, radius * std::sin(angle))), 1);
  Add(_pCurrentColorItem, 1);
  return S_OK;
}

HRESULT VekQoColorPaletteManip::CreateCurrentColorManip() {
  if (!_pCurrentColorView) {
    auto* view = new (std::nothrow) VekQoRepManipulator("CurrentColorManip", 3);
    if (!view) return E_FAIL;
    // The member is set before the geometry is built, because SetCurrentColorShaderName at the end
    // works through it. A second call finds it set and builds nothing.
    _pCurrentColorView = view;
    // A flat band in the XY plane from 2 pi / 3 down to pi / 3, in ten steps.
    const double r1 = _wheelRadius + 5.0, r2 = r1 + 12.5;
    // Two arcs of 11 points make 22 vertices: three floats each for position and normal, two for
    // texture.
    float vertices[66], normals[66], texture[44];
    for (int i = 0; i <= 10; ++i) {
      const double x = 2.0 * VekPI / 3.0 - i * VekPI / 30.0;
      const double radii[2] = {r1, r2};
      for (int ring = 0; ring < 2; ++ring) {
        // The inner arc takes vertices 0 to 10 and the outer arc 11 to 21. Step 3 on the outer arc
        // is vertex 14, whose coordinates start at float 42.
        const int v = i + 11 * ring;
        vertices[3 * v] = static_cast<float>(radii[ring] * std::cos(x));
        vertices[3 * v + 1] = static_cast<float>(radii[ring] * std::sin(x));
        vertices[3 * v + 2] = 0.0f;
        normals[3 * v] = 0.0f;
        normals[3 * v + 1] = 0.0f;
        normals[3 * v + 2] = 1.0f;
        // The texture runs from 0 to 1 along the arc, and from 0 on the inner edge to 1 on the
        // outer one.
        texture[2 * v] = static_cast<float>(i) / 10.0f;
        texture[2 * v + 1] = static_cast<float>(ring);
      }
    }
    // Ten quads of two triangles, three corners each.
    int triangles[60];
    for (int i = 0; i < 10; ++i) {
      // Offsets into the vertex array: three floats a vertex.
      const int corners[6] = {i, i + 1, 11 + i, 11 + i, i + 1, 12 + i};
      // For i = 0 the corners 0, 1, 11 and 11, 1, 12 are stored as 0, 3, 33 and 33, 3, 36.
      for (int k = 0; k < 6; ++k) triangles[6 * i + k] = 3 * corners[k];
    }
    // Ownership moves up as each piece is attached: the band goes to the bag and the bag to the
    // view. A piece is released here only when its parent refuses it.
    if (auto* bag = new (std::nothrow) Vek3DBagRep()) {
      if (Vek3DCustomRep* band = Vek3DCustomRep::CreateRep()) {
        // Black is a starting value; the call to SetCurrentColorShaderName below repaints the band
        // in the current colour.
        const VekGraphicAttributeSet black = VekSUIRepPattern::MakeAttributeSet(0, 0, 0, 255, 0);
        if (auto* face = new (std::nothrow) Vek3DFaceGP(vertices, 66, normals, 66, triangles, 20, nullptr, 0, nullptr,
                                                        nullptr, 0, nullptr, texture, 2, 21))
          band->AddPrimitive(face, black);
        band->SetGraphicAttributeSet(black);
        if (FAILED(bag->AddChild(band))) band->Release();
      }
      if (FAILED(view->AddRep(kCurrentColorRep, bag, 1))) bag->Release();
    }
    if (auto* area = new (std::nothrow) VekQoGeometricalArea("CurrentColorManipGeomArea")) {
      VekQoBox box(VekMathPoint(0, 0, 0), VekMathVector(1, 0, 0), VekMathVector(0, 1, 0), VekMathVector(0, 0, 1));
      // The vertices go in as they were computed, before the quarter turn, so the box is expressed
      // in the band's own frame.
      for (int v = 0; v < 22; ++v) box.Absorb(VekMathPoint(vertices[3 * v], vertices[3 * v + 1], vertices[3 * v + 2]));
      area->SetLayoutingBoundingBox(box);
      view->SetGeometricalArea(area);
      area->Release();
    }
    // A quarter turn about X: the band stands above the wheel.
    view->SetPosition(AxisTo(VekMathVector(1, 0, 0), VekMathVector(0, 0, 1), VekMathVector(0, -1, 0)), 1);
    Add(view, 1);
    // Has to come after AddRep, since it looks the rep up by name in order to paint it.
    SetCurrentColorShaderName(VekUnicodeString());
  }
  return _pCurrentColorView ? S_OK : E_FAIL;
}

HRESULT VekQoColorPaletteManip::SetCurrentColorShaderName(const VekUnicodeString&) {
  if (!_pCurrentColorView) return E_FAIL;
  // Clearing the material application sends UpdateCurrentColorView down its graphic attribute
  // path.
  if (Vek3DBagRep* rep = _pCurrentColorView->Rep(kCurrentColorRep)) {
    rep->SetInheritanceMode(0);
    rep->SetMaterialApplication(nullptr);
    rep->SetInheritanceMode(4100);
  }
  // Without a wheel GetColor leaves these zeros alone, and the band is painted black.
  int r = 0, g = 0, b = 0;
  GetColor(r, g, b);
  return UpdateCurrentColorView(r, g, b);
}

// ---- Colours ----------------------------------------------------------------------

HRESULT VekQoColorPaletteManip::SetColor(const int& r, const int& g, const int& b) {
  // The wheel's SetColor sends no notification, so this call does not come back through
  // ColorWheelChangeCB.
  if (_pWheel) _pWheel->SetColor(r, g, b);
  const HRESULT view = UpdateCurrentColorView(r, g, b);
  if (!_pWheel) return E_FAIL;
  // S_FALSE still counts as success: the wheel took the colour but there is no band to show it, as
  // is the case until CreateCurrentColorManip has run.
  return FAILED(view) ? S_FALSE : S_OK;
}

HRESULT VekQoColorPaletteManip::GetColor(int& r, int& g, int& b) {
  if (!_pWheel) return E_FAIL;
  return _pWheel->GetColor(r, g, b);
}

HRESULT VekQoColorPaletteManip::AddRecentlyUsedColor() {
  int r = 0, g = 0, b = 0;
  if (FAILED(GetColor(r, g, b))) return E_FAIL;
  return AddRecentlyUsedColor(r, g, b, true);
}

// Puts a colour at the front of the ring. With A, B, C shown, adding B gives B, A, C. Adding D
// gives D, A, B, C while a spare is left, and D, A, B once there is none. Swatches keep their
// places; it is the colours that move from one to the next.
HRESULT VekQoColorPaletteManip::AddRecentlyUsedColor(const int& r, const int& g, const int& b, const bool& save) {
  if (!_pRing) return E_FAIL;
  const Rgb colour{r, g, b};
  VekListPtrVekQoManipulator items = _pRing->ManipList();
  // The swatches' colours up to the first that already shows this one.
  std::vector<Rgb> work;
  int found = 0;
  // The search stops at the match because colours behind it keep their places. For B in A, B, C
  // the work list is A, B and found is 2; after the erase and the insert it is B, A, and the third
  // swatch is not touched.
  for (int i = 1; i <= items.Size() && !found; ++i) {
    VekQoColorItemManip* item = AsItem(items[i]);
    if (!item) continue;
    Rgb c{};
    item->GetColor(c.r, c.g, c.b);
    work.push_back(c);
    if (c == colour) found = static_cast<int>(work.size());
  }
  const int sparesBefore = _spares.Size();
  if (!found && sparesBefore > 0) {
    VekQoManipulator* spare = _spares[sparesBefore];
    // A swatch the ring refuses stays a spare.
    if (FAILED(_pRing->Add(spare, 1))) return E_FAIL;
    _spares.RemovePosition(sparesBefore);
    // The list was read before the swatch joined. It is read again so that the loop below has an
    // entry for the extra colour.
    items = _pRing->ManipList();
    // The spare list's reference is given up only now that the ring has accepted the swatch.
    spare->Release();
    // This lengthens the three lists by one so that index i exists in the loop below, which then
    // rewrites the values in their new order.
    _red.Append(r);
    _green.Append(g);
    _blue.Append(b);
    // Only the first swatch in use lays the ring out.
    if (sparesBefore == _capacity)
      if (VekQoManipulatorLayout* layout = _pRing->ManipulatorLayout()) {
        // An inactive layout is activated just for the update and then returned to its former
        // state.
        if (layout->Activity()) {
          layout->Update();
        } else {
          layout->Activate();
          layout->Update();
          layout->Desactivate();
        }
      }
  } else if (!work.empty()) {
    // The colour moves to the front, or the oldest drops out.
    work.erase(work.begin() + (found ? found - 1 : static_cast<int>(work.size()) - 1));
  }
  // The work list now has one entry for each place to rewrite, and is never longer than the lists
  // of swatches and channels.
  work.insert(work.begin(), colour);
  for (int i = 1; i <= static_cast<int>(work.size()); ++i) {
    if (VekQoColorItemManip* item = AsItem(items[i])) {
      item->SetColor(work[i - 1].r, work[i - 1].g, work[i - 1].b);
      item->Display(1);
    }
    _red[i] = work[i - 1].r;
    _green[i] = work[i - 1].g;
    _blue[i] = work[i - 1].b;
  }
  // Restoring from the preferences passes false, so a half restored list is not written back over
  // the stored one.
  if (save) VekQoPreferences::SetMRUColors(_red, _green, _blue, _capacity);
  return S_OK;
}

HRESULT VekQoColorPaletteManip::SetMRUColorsFromPreferences() {
  VekRawCollint red, green, blue;
  HRESULT result = VekQoPreferences::GetMRUColors(_capacity, red, green, blue);
  const int m = red.Size();
  // An empty list or lists of unequal length restore nothing, and the result of the read is
  // returned as it is, which may be success.
  if (FAILED(result) || m < 1 || green.Size() != m || blue.Size() != m) return result;
  // Oldest first, so that the first stored colour ends as the most recent.
  for (int i = m; i >= 1; --i)
    result = AddRecentlyUsedColor(VekQoClampColor(red[i]), VekQoClampColor(green[i]), VekQoClampColor(blue[i]),
                                  false);
  return result;
}

// Paints the band, through the Color parameter of its material if it has one and through its
// graphic attributes otherwise. The current colour item is updated even when there is no band,
// although the method then reports failure.
HRESULT VekQoColorPaletteManip::UpdateCurrentColorView(const int& r, const int& g, const int& b) {
  Vek3DBagRep* rep = _pCurrentColorView ? _pCurrentColorView->Rep(kCurrentColorRep) : nullptr;
  if (!rep) {
    if (_pCurrentColorItem) _pCurrentColorItem->SetColor(r, g, b);
    return E_FAIL;
  }
  const int cr = VekQoClampColor(r), cg = VekQoClampColor(g), cb = VekQoClampColor(b);
  VekMaterialApplication* application = rep->GetMaterialApplication();
  if (VekGraphicMaterial* material = application ? application->GetGraphicMaterial() : nullptr) {
    // Shader channels run from 0 to 1: 51 becomes 0.2 and 255 becomes 1.
    const float colour[4] = {cr / 255.0f, cg / 255.0f, cb / 255.0f, 1.0f};
    for (int i = 0; i < material->GetShaderParameterCount(); ++i)
      if (material->GetShaderParameterType(i) == VekGraphicMaterial::ColorParameter &&
          std::strcmp(material->GetShaderParameterName(i), "Color") == 0)
        material->SetShaderParameterValues(i, colour);
  } else {
    rep->SetGraphicAttributeSet(VekSUIRepPattern::MakeAttributeSet(cr, cg, cb, 255, 0));
  }
  if (_pCurrentColorItem) _pCurrentColorItem->SetColor(r, g, b);
  return S_OK;
}

void VekQoColorPaletteManip::ColorChangeCB(VekCommand*, VekNotification* notification, void*) {
  if (!notification || !notification->IsAKindOf("VekQoColorChangeNotification")) return;
  int r = 0, g = 0, b = 0;
  static_cast<VekQoColorChangeNotification*>(notification)->GetColor(r, g, b);
  // Brings the wheel and the displays to the swatch's colour before the father hears of it, so a
  // father that calls GetColor on being notified reads the new colour. The order of the recent
  // colours does not change.
  SetColor(r, g, b);
  SendNotification(GetFather(), notification);
}

void VekQoColorPaletteManip::ColorWheelChangeCB(VekCommand*, VekNotification* notification, void*) {
  if (!notification || !notification->IsAKindOf("VekQoColorChangeNotification")) return;
  auto* change = static_cast<VekQoColorChangeNotification*>(notification);
  int r = 0, g = 0, b = 0;
  change->GetColor(r, g, b);
  // The wheel already holds this colour, so only the displays need it; SetColor would write it
  // back to the sender.
  UpdateCurrentColorView(r, g, b);
  // While the wheel is dragged the palette stays active wherever the hand goes.
  if (VekQoActivationBehavior* behavior = ActivationBehavior()) {
    unsigned char status = 0;
    change->GetTransactionStatus(status);
    // The wheel sends 1 for a move during a drag and 0 when the drag ends, so the contact
    // behaviour stops with the first move and starts again at the end.
    if (status == 1)
      behavior->Desactivate();
    else
      behavior->Activate();
  }
  SendNotification(GetFather(), notification);
}

// ---- States, area -------------------------------------------------------------------

HRESULT VekQoColorPaletteManip::ActivateInternal(int mode, unsigned char& notify) {
  // The wheel and the ring wait for their own activation.
  SleepOnAllChids(mode, notify);
  return S_OK;
}

HRESULT VekQoColorPaletteManip::DesactivateInternal(int mode, unsigned char& notify) {
  // The children go first because this is where the wheel ends a running drag and sends its last
  // notification, which ColorWheelChangeCB answers by activating the behaviour.
  DesactivateOnAllChids(mode, notify);
  // A wheel drag cut short here ends with status 0, which restarts the
  // contact behaviour the base has just stopped: a deactivated palette must
  // not wake at a touch.
  if (VekQoActivationBehavior* behavior = ActivationBehavior()) behavior->Desactivate();
  return S_OK;
}

HRESULT VekQoColorPaletteManip::SleepInternal(int, unsigned char&) {
  UpdateContactBehaviorOffsetTransfo();
  return S_OK;
}

// Copies the palette's contact offset to its direct children and to the swatches in the ring. The
// wheel uses that offset to find the point that touches it. A spare swatch is not yet a child of
// the ring, so it gets the offset at the first sleep after it joins.
HRESULT VekQoColorPaletteManip::UpdateContactBehaviorOffsetTransfo() {
  VekQoContactActivationBehavior* own = ContactOf(this);
  if (!own) return E_FAIL;
  const VekMathTransformation offset = own->OffsetTransfoInLocalRef();
  // The ring may be null if it could not be made; the loop skips it.
  for (VekQoManipulator* parent : {static_cast<VekQoManipulator*>(this), _pRing}) {
    if (!parent) continue;
    const VekListPtrVekQoManipulator children = parent->ManipList();
    for (int i = 1; i <= children.Size(); ++i)
      if (VekQoContactActivationBehavior* contact = ContactOf(children[i])) contact->SetOffsetTransfoInLocalRef(offset);
  }
  return S_OK;
}

VekQoGeometricalArea* VekQoColorPaletteManip::CreateGeometricalArea() {
  VekQoGeometricalArea* area = VekQoManipulator::CreateGeometricalArea();
  // Enlarges the zone that reacts to the hand, by half along X and threefold along Y. A null area
  // from the base is returned as it is.
  if (area) area->ScaleActivationArea(1.5, 3.0, 1.0);
  return area;
}

// A corner and three edges: x runs from -73 to 77, y from -12 to -11 and z from -77 to -76.
VekQoBox VekQoColorPaletteManip::GetMinimumAreaBox() {
  return VekQoBox(VekMathPoint(-73, -12, -77), VekMathVector(150, 0, 0), VekMathVector(0, 1, 0),
                  VekMathVector(0, 0, 1));
}

HRESULT VekQoColorPaletteManip::DisplayDebugPosition() {
  if (VekQoGeometricalArea* area = GeometricalArea(1)) area->DisplayDebug(VekQoGeometricalArea::DebugBoth, 0);
  return VekQoManipulator::DisplayDebugPosition();
}
