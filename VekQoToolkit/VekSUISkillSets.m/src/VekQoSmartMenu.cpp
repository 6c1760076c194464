/*
 * Shows a titled menu: a text header with a vertical stack of buttons below it. Header and body
 * are not members but children found by key, which Header() and Body() create when missing. An
 * area update of either one leads to UpdateLayout, which places both. Going to sleep fills the
 * body with a button for each generic function the data source lists, and a selected button is
 * reported to the outside as ItemActivatedEvent carrying that button's id.
 */
#include "VekQoSmartMenu.h"

#include "VekCheck.h"
#include "VekImmersiveServices.h"
#include "VekQoButton.h"
#include "VekQoClassMacros.h"
#include "VekQoDelegateRef.h"
#include "VekQoGeometricalArea.h"
#include "VekQoHeaderButton.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoRepManipulator.h"
#include "VekQoStackManipulator.h"
#include "VekQoUIControl.h"
#include "VekSUI2DTextRep.h"
#include "VekSYPWRefMethEventHandler.h"

VekQoImplementClass(VekQoSmartMenu, 1, VekQoManipulator, "VekNull")

namespace {
const VekUnicodeString kHeaderKey("HeaderManipulatorKey");
const VekUnicodeString kBodyKey("BodyManipulatorKey");
// Between the header and the body, and between the header and the origin with strategy 1.
constexpr double kGap = 5.0;
}  // namespace

VekQoSmartMenu::VekQoSmartMenu(const VekUnicodeString& name, VekCommandMode mode) : VekQoManipulator(name, mode) {}

VekQoSmartMenu::~VekQoSmartMenu() {
  // Taking the body out refits the menu's area, which dispatches the menu's
  // GeomAreaUpdatedEvent; a dispatch holds its sender for its time, and the
  // release at its end must not destroy the menu a second time.
  AddRef();
  DestroyBody();
  if (_dataSource) _dataSource->Release();
}

// The event is made once and shared by all smart menus. A failed creation is tried again at the
// next call, so callers must be ready for null.
VekSYPEvent* VekQoSmartMenu::ItemActivatedEvent() {
  static VekSYPEvent* event = nullptr;
  if (!event) event = MakeManipulatorEvent("ItemActivatedEvent", MetaObject());
  return event;
}

// ---- Data source ------------------------------------------------------------

HRESULT VekQoSmartMenu::SetDataSource(VekIQoSkillSetDataSource_var& source) {
  VekQoSetDelegateRef(_dataSource, source);
  return S_OK;
}

VekIQoSkillSetDataSource_var VekQoSmartMenu::DataSource() {
  return VekQoDelegateOf<VekIQoSkillSetDataSource>(_dataSource);
}

VekListValVekString VekQoSmartMenu::GetGenericFunctions() {
  VekIQoSkillSetDataSource_var source = DataSource();
  return source ? source->GetGenericFunctionsDataSource() : VekListValVekString();
}

// ---- Title and strategy -------------------------------------------------------

HRESULT VekQoSmartMenu::SetTitle(const VekUnicodeString& title) {
  if (title == _title) return S_OK;
  _title = title;
  // Called for its side effect: it writes _title into the existing text or builds the header with
  // it.
  Header();
  return S_OK;
}

HRESULT VekQoSmartMenu::SetPositioningStrategy(const VekQoSmartMenuPositioningStrategy& strategy) {
  // S_FALSE tells the caller that nothing changed and no layout was run.
  if (strategy == _strategy) return S_FALSE;
  _strategy = strategy;
  return UpdateLayout();
}

// ---- Parts -------------------------------------------------------------------

void VekQoSmartMenu::ListenTo(VekQoManipulator* child, VekSYPEvent* event,
                              void (VekQoSmartMenu::*method)(VekBaseUnknown*, VekSYPEventArgs*)) {
  if (!event) return;
  // The handler refers to the menu only weakly, so the child it is attached to does not keep the
  // menu alive.
  auto* handler = new (std::nothrow) VekSYPWRefMethEventHandler<VekQoSmartMenu>(this, method);
  if (!handler) return;
  child->AddHandler(event, handler, 0);
  handler->Release();  // the child's handler support holds it
}

// Finds the header or builds it, then refreshes its text in both cases. Returns null when a part
// cannot be allocated or the child list refuses the header.
VekQoRepManipulator* VekQoSmartMenu::Header() {
  auto* header = static_cast<VekQoRepManipulator*>(Manip(kHeaderKey));
  if (!header) {
    auto* text = new (std::nothrow) VekSUI2DTextRep(_title, VekUnicodeString(), 1);
    if (!text) return nullptr;
    text->SetDisplayBackground(0, 1);
    text->SetPrimaryTextHeight(8.0f, 1);
    text->SetTextVerticalPosition(3, 1);
    text->SetPrimaryTextColor(255, 255, 255, 255, 1);
    header = new (std::nothrow) VekQoRepManipulator(kHeaderKey, 3);
    if (!header) {
      text->Release();
      return nullptr;
    }
    header->SetFather(this);
    // The measured text sizes the box. With w = 100 and h = 8 it starts at (0, -8, 0) and reaches
    // 100 along x, 8 up to y = 0 and 8 along z.
    const double w = text->Width(), h = text->Height();
    // Only when the header refuses the text is our reference still ours to drop.
    if (FAILED(header->AddRep(kHeaderKey, text, 0))) text->Release();
    // The box hangs below the header's origin.
    if (VekQoGeometricalArea* area = header->GeometricalArea(1))
      area->SetLayoutingBoundingBox(VekQoBox(VekMathPoint(0, -h, 0), VekMathVector(w, 0, 0), VekMathVector(0, h, 0),
                                             VekMathVector(0, 0, h)));
    ListenTo(header, GeomAreaUpdatedEvent(), &VekQoSmartMenu::OnHeaderGeomAreaUpdatedEvent);
    const HRESULT added = Add(header, 0);
    header->Release();  // the child list keeps it
    if (FAILED(added)) return nullptr;
  }
  // The kind is checked before the cast, because the entry may be absent or another sort of
  // representation.
  Vek3DBagRep* rep = header->Rep(kHeaderKey);
  if (rep && rep->IsAKindOf("VekSUI2DTextRep")) static_cast<VekSUI2DTextRep*>(rep)->SetPrimaryText(_title, 1);
  return header;
}

VekQoStackManipulator* VekQoSmartMenu::Body() {
  if (VekQoManipulator* body = Manip(kBodyKey)) return static_cast<VekQoStackManipulator*>(body);
  auto* body = new (std::nothrow)
      VekQoStackManipulator(kBodyKey, 2.0, VekMathVector(0, -1, 0), VekImmersiveServices::PrimaryHandID());
  if (!body) return nullptr;
  const HRESULT added = Add(body, 0);
  body->Release();  // the child list keeps it
  if (FAILED(added)) return nullptr;
  body->SetFather(this);
  if (VekQoGeometricalArea* area = body->GeometricalArea(1)) area->ScaleActivationArea(40.0, 40.0, 40.0);
  // Listening starts last, so area changes made while the stack is set up, such as the scaling
  // above, do not run UpdateLayout through this handler.
  ListenTo(body, GeomAreaUpdatedEvent(), &VekQoSmartMenu::OnBodyGeomAreaUpdatedEvent);
  return body;
}

// Looks the item up without Body(), so a mere question does not create an empty stack.
VekQoManipulator* VekQoSmartMenu::BodyItem(const VekUnicodeString& id) {
  VekQoManipulator* body = Manip(kBodyKey);
  return body ? body->Manip(id) : nullptr;
}

HRESULT VekQoSmartMenu::AddBodyItem(const VekUnicodeString& id) {
  VekQoStackManipulator* body = Body();
  // The id is also the button's key in the body, so a second button with the same id is refused.
  if (!body || body->Manip(id)) return E_FAIL;
  auto* button = new (std::nothrow) VekQoHeaderButton(id, id, VekImmersiveServices::PrimaryHandID(),
                                                      VekImmersiveServices::PrimaryTriggerButton(),
                                                      VekQoButton::SmallHorizontalStyle);
  if (!button) return E_FAIL;
  button->SetFather(this);
  button->Sleep(0, 1);
  ListenTo(button, VekQoUIControl::ControlSelectedEvent(), &VekQoSmartMenu::OnButtonSelectedEvent);
  button->SetMinWidth(160.0);
  const HRESULT result = body->Add(button, 0);
  button->Release();  // the body keeps it
  return result;
}

HRESULT VekQoSmartMenu::RemoveBodyItem(const VekUnicodeString& id) {
  VekQoManipulator* body = Manip(kBodyKey);
  if (!body || !body->Manip(id)) return E_FAIL;
  body->Remove(id, 1);
  return S_OK;
}

// The header stays. The next call of Body() builds a fresh, empty stack.
HRESULT VekQoSmartMenu::DestroyBody() { return Remove(kBodyKey, 0); }

HRESULT VekQoSmartMenu::UpdateLayout() {
  // The height is read before Header() can build one, so a menu without a header counts as 0 high
  // and the offset is the gap alone, -5.
  VekQoManipulator* existing = Manip(kHeaderKey);
  const double hh = existing ? existing->LayoutHeight() : 0.0;
  VekQoRepManipulator* header = Header();
  VekQoStackManipulator* body = Body();
  const VekMathTransformation lowered(VekMathVector(0, -(hh + kGap), 0));
  VekMathTransformation headerPosition, bodyPosition = lowered;
  // With a header 12 high the offset is -(12 + 5) = -17. Normally the header sits at 0 and the
  // body at -17; with the lowered strategy both move down once more, to -17 and -34.
  if (_strategy == VekQoSmartMenuHeaderLowered) {
    headerPosition = lowered * headerPosition;
    bodyPosition = lowered * bodyPosition;
  }
  if (header) header->SetPositionInFatherRef(headerPosition, 1);
  if (body) body->SetPositionInFatherRef(bodyPosition, 1);
  return S_OK;
}

// Sets the minimum width of the buttons, despite its name. The width can only grow: an equal,
// smaller or NaN value fails the comparison and returns S_FALSE.
HRESULT VekQoSmartMenu::SetItemMaxWidth(const double& width) {
  if (!(width > _itemMaxWidth)) return S_FALSE;
  // Recorded before the body is looked up, so the value is kept even when E_FAIL reports that
  // there are no items to widen.
  _itemMaxWidth = width;
  VekQoManipulator* body = Manip(kBodyKey);
  if (!body) return E_FAIL;
  VekListPtrVekQoManipulator items = body->ManipList();
  // The body's list may hold other manipulators, so only entries that really are buttons are cast
  // and widened.
  for (int i = 1; i <= items.Size(); ++i)
    if (items[i] && items[i]->IsAKindOf("VekQoButton")) static_cast<VekQoButton*>(items[i])->SetMinWidth(width);
  return S_OK;
}

HRESULT VekQoSmartMenu::UpdateBackground(int) { return S_OK; }

// ---- States ------------------------------------------------------------------

HRESULT VekQoSmartMenu::PreactivateInternal(double, unsigned char&) { return S_OK; }

HRESULT VekQoSmartMenu::ActivateInternal(int, unsigned char&) { return S_OK; }

HRESULT VekQoSmartMenu::DesactivateInternal(int mode, unsigned char&) {
  Hide(0);
  // The menu is hidden first, then the body follows with the same mode.
  if (VekQoStackManipulator* body = Body()) body->Desactivate(mode, 1);
  return S_OK;
}

HRESULT VekQoSmartMenu::SleepInternal(int, unsigned char&) {
  // A menu already asleep skips the filling, so the data source is not asked again and only
  // Display runs.
  VekQoStackManipulator* body = State() == VekQoManipulatorSleeping ? nullptr : Body();
  if (body) {
    const VekListValVekString ids = GetGenericFunctions();
    for (int i = 1; i <= ids.Size(); ++i) {
      const VekUnicodeString id(ids[i].CastToCharPtr());
      // Ids that already have a button are passed over, so repeated sleeps do not add them twice.
      if (!body->Manip(id)) AddBodyItem(id);
    }
    body->Sleep(1, 1);
  }
  Display(0);
  return S_OK;
}

void VekQoSmartMenu::DidUpdateGeomAreaInternal(VekQoGeometricalArea*) {}

// ---- Events ------------------------------------------------------------------

void VekQoSmartMenu::OnHeaderGeomAreaUpdatedEvent(VekBaseUnknown*, VekSYPEventArgs*) { UpdateLayout(); }

// A change of the body places the header too, since one routine computes both positions.
void VekQoSmartMenu::OnBodyGeomAreaUpdatedEvent(VekBaseUnknown*, VekSYPEventArgs*) { UpdateLayout(); }

// Turns a button's selection into the menu's own event, so listeners need to register with the
// menu only and not with each button. If the event or its arguments cannot be made, the selection
// is dropped.
void VekQoSmartMenu::OnButtonSelectedEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  VekSYPEvent* event = ItemActivatedEvent();
  if (!event) return;
  auto* pEventArgs = new (std::nothrow) VekQoManipulatorEventArgs(event);
  if (!pEventArgs) return;
  // The selected button's id, not the menu's name.
  pEventArgs->SetName(VekQoManipulatorEventArgs::Name(args));
  if (!Dispatch(pEventArgs)) VEK_CHECK_FAILED("Dispatch(pEventArgs)");
  pEventArgs->Release();
}
