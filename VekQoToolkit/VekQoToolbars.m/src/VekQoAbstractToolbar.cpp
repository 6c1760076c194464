/*
 * Keeps buttons as child manipulators and answers their events by showing a title text and, with
 * _exclusive at 1, by deselecting the other buttons. Adding runs through AddItemInternal, which
 * checks the button, adds it and subscribes to it; WillRemoveInternal drops the subscription
 * again, with _listened holding the handlers of each button in between. Focus leads to
 * ShowFeedback, then SetFeedbackText, which subclasses redirect to place the text beside a hand.
 * Init is not run by this constructor: a concrete toolbar calls it in its own, so that its own
 * set-up methods are the ones reached.
 */
#include "VekQoAbstractToolbar.h"

#include <array>
#include <cstdio>

#include "VekCheck.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekImmersiveServices.h"
#include "VekQoButton.h"
#include "VekQoCheckButton.h"
#include "VekQoClassMacros.h"
#include "VekQoHeaderButton.h"
#include "VekQoHeldChildren.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekSUI2DTextRep.h"
#include "VekSYPWRefMethEventHandler.h"

VekQoImplementClass(VekQoAbstractToolbar, 1, VekQoManipulator, "VekNull")

namespace {
// The one key under which the title rep is made, shown and hidden, so a toolbar has a single text
// at a time.
const VekUnicodeString kTitleRepKey("TitleRepKey");
// The feedback's gap to the pad or tracker on a hand's side.
constexpr double kBesideHand = 32.0;

VekQoAbstractButton* AsButton(VekQoManipulator* m) {
  return m && m->IsAKindOf("VekQoAbstractButton") ? static_cast<VekQoAbstractButton*>(m) : nullptr;
}
VekQoUIControl* AsControl(VekQoManipulator* m) {
  return m && m->IsAKindOf("VekQoUIControl") ? static_cast<VekQoUIControl*>(m) : nullptr;
}

// The four events a toolbar hears from each button, with the handler of each.
struct Subscription {
  VekSYPEvent* event;
  VekSYPEventHandler* handler;
};
// Normal and focus-out share a handler, so three handlers serve four events. Listen and
// StopListening both walk this table, which keeps what is removed equal to what was added.
std::array<Subscription, 4> Subscriptions(VekSYPEventHandler* normal, VekSYPEventHandler* focused,
                                          VekSYPEventHandler* selected) {
  return {{{VekQoUIControl::NormalEvent(), normal},
           {VekQoUIControl::FocusOutEvent(), normal},
           {VekQoUIControl::FocusEvent(), focused},
           {VekQoUIControl::SelectEvent(), selected}}};
}

// The toolbar's buttons: the primary hand pressing with its trigger, the small look.
template <class B, class... Args>
B* PrimaryButton(const VekUnicodeString& name, Args&&... args) {
  return new (std::nothrow) B(name, args..., VekImmersiveServices::PrimaryHandID(),
                              VekImmersiveServices::PrimaryTriggerButton(), VekQoButton::SmallHorizontalStyle);
}
}  // namespace

VekQoAbstractToolbar::VekQoAbstractToolbar(const VekUnicodeString& name, VekCommandMode mode)
    : VekQoManipulator(name, mode) {}

// StopListening erases the entry it is given, so the loop ends; it also takes back the handlers,
// which point at this toolbar and must not stay subscribed after it is gone.
VekQoAbstractToolbar::~VekQoAbstractToolbar() {
  // The buttons are still children here: each handler goes with its button's subscription.
  while (!_listened.empty()) StopListening(_listened.begin()->first);
}

// ---- set-up ---------------------------------------------------------------------

HRESULT VekQoAbstractToolbar::Init() {
  SetShouldAutoManageChildState(0);
  InitBehaviors();
  // Only the layout's result is returned. A toolbar whose InitLayout gives E_NOTIMPL still goes
  // through the remaining steps, selection behaviour and sleep included.
  const HRESULT result = InitLayout();
  InitChildsSelectionBehavior();
  Sleep(1, 0);
  return result;
}

HRESULT VekQoAbstractToolbar::InitBehaviors() { return S_OK; }

HRESULT VekQoAbstractToolbar::InitLayout() {
  std::fputs("VekQoAbstractToolbar::InitLayout()\n", stdout);
  return S_OK;
}

HRESULT VekQoAbstractToolbar::InitChildsSelectionBehavior() { return S_OK; }

// Of the four hooks only this one can stop an add: 0 refuses the button. The results of the others
// are ignored, so their E_NOTIMPL changes nothing.
unsigned char VekQoAbstractToolbar::ShouldAddItemInternal(VekQoAbstractButton*) { return 1; }
HRESULT VekQoAbstractToolbar::WillAddItemInternal(VekQoAbstractButton*) { return E_NOTIMPL; }
HRESULT VekQoAbstractToolbar::DidAddItemInternal(VekQoAbstractButton*) { return E_NOTIMPL; }
HRESULT VekQoAbstractToolbar::WillRemoveItemInternal(VekQoAbstractButton*) { return E_NOTIMPL; }

// ---- buttons --------------------------------------------------------------------

VekQoUIControl* VekQoAbstractToolbar::AddButton(const VekUnicodeString& name, const VekString& resourceFile) {
  VekQoButton* b = PrimaryButton<VekQoButton>(name);
  if (!b) return nullptr;
  b->SetGraphicalContent(resourceFile);
  AddItemInternal(b);  // refused or not, the caller holds the button
  return b;
}

VekQoUIControl* VekQoAbstractToolbar::AddCheckButton(const VekUnicodeString& name, const VekString& resourceFile) {
  VekQoCheckButton* b = PrimaryButton<VekQoCheckButton>(name);
  if (!b) return nullptr;
  b->SetGraphicalContent(resourceFile);
  AddItemInternal(b);
  return b;
}

VekQoUIControl* VekQoAbstractToolbar::AddHeaderButton(const VekUnicodeString& name,
                                                      const VekUnicodeString& headerId) {
  VekQoHeaderButton* b = PrimaryButton<VekQoHeaderButton>(name, headerId);
  if (!b) return nullptr;
  AddItemInternal(b);
  return b;
}

HRESULT VekQoAbstractToolbar::AddItem(VekQoAbstractButton* button) { return AddItemInternal(button); }

HRESULT VekQoAbstractToolbar::AddItemInternal(VekQoAbstractButton* button) {
  if (!button) return E_FAIL;
  // Names are the key for Item, RemoveItem and the feedback, so a second child with the same name,
  // button or not, is refused before anything changes.
  if (Manip(button->Name()) || ShouldAddItemInternal(button) == 0) return E_FAIL;
  // Called before the add, so that a subclass can give the button its place first.
  WillAddItemInternal(button);
  const HRESULT r = Add(button, 0);
  if (r < 0) return r;
  // ActivateInternal has already run for the other children; a button that joins late is put in
  // the same state here.
  if (State() == VekQoManipulatorActivated) button->Sleep(0, 1);
  Listen(button);
  DidAddItemInternal(button);
  return r;
}

VekQoAbstractButton* VekQoAbstractToolbar::Item(const VekUnicodeString& name) const { return ItemInternal(name); }
VekQoAbstractButton* VekQoAbstractToolbar::ItemInternal(const VekUnicodeString& name) const {
  return AsButton(Manip(name));
}

HRESULT VekQoAbstractToolbar::RemoveButton(const VekUnicodeString& name) { return RemoveItemInternal(Item(name)); }
HRESULT VekQoAbstractToolbar::RemoveItem(const VekUnicodeString& name) { return RemoveItemInternal(Item(name)); }
HRESULT VekQoAbstractToolbar::RemoveItem(VekQoAbstractButton* button) { return RemoveItemInternal(button); }

HRESULT VekQoAbstractToolbar::RemoveItemInternal(VekQoAbstractButton* button) {
  if (!button) return E_FAIL;
  WillRemoveItemInternal(button);
  return Remove(button, 0);
}

HRESULT VekQoAbstractToolbar::WillRemoveInternal(VekQoManipulator* child) {
  // Done before the base class goes on, while the child is still there to give its handlers back.
  // A child that was not listened to is left alone.
  StopListening(child);
  return VekQoManipulator::WillRemoveInternal(child);
}

HRESULT VekQoAbstractToolbar::SetExclusiveFlag(const unsigned char& flag) {
  _exclusive = flag;
  return S_OK;
}

HRESULT VekQoAbstractToolbar::SetTitle(const VekUnicodeString& title) {
  _title = title;
  return S_OK;
}

HRESULT VekQoAbstractToolbar::SetFocusedItem(const VekUnicodeString& name) {
  _focusedItem = name;
  return S_OK;
}

// ---- listening to the buttons -----------------------------------------------------

void VekQoAbstractToolbar::Listen(VekQoAbstractButton* button) {
  using Handler = VekSYPWRefMethEventHandler<VekQoAbstractToolbar>;
  // Each handler starts with one reference, kept by _listened and given up in StopListening. One
  // that could not be made stays null and is skipped both there and here.
  Handlers h = {new (std::nothrow) Handler(this, &VekQoAbstractToolbar::OnButtonNormalEvent),
                new (std::nothrow) Handler(this, &VekQoAbstractToolbar::OnButtonNormalFocusedEvent),
                new (std::nothrow) Handler(this, &VekQoAbstractToolbar::OnButtonSelectedEvent)};
  for (const Subscription& s : Subscriptions(h.normal, h.focused, h.selected)) {
    VekSYPEvent* i_pEvent = s.event;
    VEK_CHECK(i_pEvent);
    if (i_pEvent && s.handler) button->AddHandler(i_pEvent, s.handler, 0);
  }
  _listened[button] = h;
}

void VekQoAbstractToolbar::StopListening(VekQoManipulator* button) {
  auto it = _listened.find(button);
  if (it == _listened.end()) return;
  // Copied and erased first: the iterator is no longer needed by the time the button is called,
  // and a nested call for the same button finds nothing to do.
  const Handlers h = it->second;
  _listened.erase(it);
  for (const Subscription& s : Subscriptions(h.normal, h.focused, h.selected))
    if (s.event && s.handler) button->RemoveHandler(s.event, s.handler);
  for (VekSYPEventHandler* handler : {h.normal, h.focused, h.selected})
    if (handler) handler->Release();
}

bool VekQoAbstractToolbar::AnyChildFocused() const {
  const VekListPtrVekQoManipulator children = ManipList();
  for (int i = 1; i <= children.Size(); ++i)
    if (VekQoUIControl* c = AsControl(children[i]); c && c->IsFocused()) return true;
  return false;
}

void VekQoAbstractToolbar::OnButtonNormalEvent(VekBaseUnknown*, VekSYPEventArgs*) {
  // Also runs on focus-out. When focus has already moved from one button to another, the new one's
  // title must stay, so the text goes only if no child has the focus.
  if (!AnyChildFocused()) HideFeedback();
}

void VekQoAbstractToolbar::OnButtonNormalFocusedEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  SetFocusedItem(VekQoManipulatorEventArgs::Name(args));
  DisplayFeedbackForPreSelecteItem(FocusedItem());
}

void VekQoAbstractToolbar::OnButtonSelectedEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  // The button just selected stays so, focused or not (its owner may select it).
  const VekUnicodeString selected = VekQoManipulatorEventArgs::Name(args);
  bool focused = false;
  VekQoHeldChildren held(ManipList());
  for (int i = 1; i <= held.items.Size(); ++i) {
    VekQoUIControl* c = AsControl(held.items[i]);
    if (!c) continue;
    // Focus is tested first, so a focused button is not deselected even in exclusive mode. With A
    // selected and B just pressed, A is deselected here if it has lost the focus, and B is spared
    // by its name.
    if (c->IsFocused())
      focused = true;
    else if (_exclusive == 1 && c->IsSelected() && c->Name() != selected)
      c->Select(0, 0);
  }
  if (!focused) HideFeedback();
}

// ---- feedback ---------------------------------------------------------------------

HRESULT VekQoAbstractToolbar::HideFeedback() {
  VekIVRepDisplayer* d = RepDisplayer();
  return d ? d->SetRepVisibility(kTitleRepKey, 0, 1) : E_FAIL;
}

HRESULT VekQoAbstractToolbar::ShowFeedback(const VekUnicodeString& name, const unsigned char& selected) {
  VekQoAbstractButton* b = ItemInternal(name);
  if (!b) return E_FAIL;
  VekUnicodeString text = b->Title();
  // A selected button without a title shows its name; a merely focused one passes its null title
  // on.
  if (selected == 1 && text.IsNull()) text = name;
  VekIVRepDisplayer* d = RepDisplayer();
  if (!d) return selected == 1 ? SetFeedbackText(text, 1) : E_FAIL;
  const HRESULT r = SetFeedbackText(text, selected);
  // The rep is shown only if the text could be set, and hidden otherwise. The result is that of
  // the visibility call, not of the text.
  return d->SetRepVisibility(kTitleRepKey, r >= 0 ? 1 : 0, 1);
}

HRESULT VekQoAbstractToolbar::DisplayFeedbackForSelectedItem(const VekUnicodeString& name) {
  return ShowFeedback(name, 1);
}

HRESULT VekQoAbstractToolbar::DisplayFeedbackForPreSelecteItem(const VekUnicodeString& name) {
  return ShowFeedback(name, 0);
}

VekSUI2DTextRep* VekQoAbstractToolbar::TextRep() {
  VekIVRepDisplayer* d = RepDisplayer();
  if (!d) return nullptr;
  // Made on first use and found here afterwards. A rep of another kind under the key gives nullptr
  // instead of a wrong cast.
  if (Vek3DBagRep* found = d->Rep(kTitleRepKey))
    return found->IsAKindOf("VekSUI2DTextRep") ? static_cast<VekSUI2DTextRep*>(found) : nullptr;
  auto* rep = new (std::nothrow) VekSUI2DTextRep(_title, VekUnicodeString(), 1);
  if (!rep) return nullptr;
  rep->SetTextVerticalPosition(2, 1);
  // Once added, the rep is kept by the displayer; if it is refused, our reference is the one left
  // and must go.
  if (FAILED(d->AddRep(kTitleRepKey, rep, 1))) {
    rep->Release();
    return nullptr;
  }
  Vek3DBagRep* added = d->Rep(kTitleRepKey);
  return added ? static_cast<VekSUI2DTextRep*>(added) : nullptr;
}

HRESULT VekQoAbstractToolbar::ShowFeedbackText(const VekUnicodeString& text, const unsigned char& selected,
                                               int side) {
  VekSUI2DTextRep* rep = TextRep();
  if (!rep) return E_FAIL;
  // The text already shown is no failure: a hand back on the same button sees its title again.
  const HRESULT r = rep->PrimaryText() == text ? S_OK : rep->SetPrimaryText(text, 1);
  if (selected == 1)
    rep->SetPrimaryTextColor(66, 162, 218, 255, 1);
  else
    rep->SetPrimaryTextColor(255, 255, 255, 255, 1);
  double x = 0.0;
  if (side == 1) x = kBesideHand;
  // The width is read after the text was set, as it depends on it. A text 100 wide on side 2 gets
  // x = -132, so that it ends 32 before the origin; side 1 begins at 32, and any other value stays
  // at 0.
  if (side == 2) x = -(rep->Width() + kBesideHand);
  VekIVRepServices::SetTransfoOnBagRep(rep, VekMathTransformation(VekMathVector(x, 0.0, 0.0)));
  return r;
}

HRESULT VekQoAbstractToolbar::SetFeedbackText(const VekUnicodeString& text, const unsigned char& selected) {
  return ShowFeedbackText(text, selected, 0);
}

HRESULT VekQoAbstractToolbar::SetFeedbackTextBesideHand(const VekUnicodeString& text, const unsigned char& selected,
                                                        unsigned int hand) {
  return ShowFeedbackText(text, selected, VekImmersiveServices::TrackerPosition(hand));
}

// ---- states -----------------------------------------------------------------------

HRESULT VekQoAbstractToolbar::ActivateInternal(int mode, unsigned char& notify) {
  return SleepOnAllChids(mode, notify);
}

HRESULT VekQoAbstractToolbar::SleepInternal(int mode, unsigned char& notify) {
  // The children are deactivated whatever comes back; the result is E_FAIL in any case.
  DesactivateOnAllChids(mode, notify);
  return E_FAIL;
}

HRESULT VekQoAbstractToolbar::PreactivateInternal(double, unsigned char&) { return E_FAIL; }
HRESULT VekQoAbstractToolbar::DesactivateInternal(int, unsigned char&) { return E_FAIL; }
HRESULT VekQoAbstractToolbar::DisplayInternal(int) { return E_FAIL; }
HRESULT VekQoAbstractToolbar::HideInternal(int) { return E_FAIL; }

HRESULT VekQoAbstractToolbar::DisplayDebugPosition() {
  VekQoHeldChildren held(ManipList());
  for (int i = 1; i <= held.items.Size(); ++i)
    if (held.items[i]) held.items[i]->DisplayDebugPosition();
  return S_OK;
}
