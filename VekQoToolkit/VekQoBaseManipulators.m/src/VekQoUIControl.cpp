/*
 * Gives a manipulator a control state made of bits (normal, selected, focused, highlighted,
 * disabled) and a store of styles looked up by that state. Enable, Select, Focus, Highlight and
 * the manipulator's activation hooks each compute a new set of bits and pass it to
 * SetControlState. That method stores it, dispatches the events for what changed and calls Enter,
 * which runs the hook of the state entered and then sends its event. The style getters try the
 * exact state first and then plainer ones, in the order FallbackForState gives.
 */
#include "VekQoUIControl.h"

#include "VekCheck.h"
#include "VekQoClassMacros.h"
#include "VekQoDictionary.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekSYPEventFactory.h"

VekQoImplementClass(VekQoUIControl, 1, VekQoManipulator, "VekNull")

VekQoUIControl::VekQoUIControl(const VekUnicodeString& name, VekCommandMode mode) : VekQoManipulator(name, mode) {
  // Runs this class's hooks only (a subclass is not built yet): focus and
  // highlight are already clear, so nothing is sent.
  Sleep(0, 0);
}

// EmptyUIDictionary also copes with a control that never made a store.
VekQoUIControl::~VekQoUIControl() { EmptyUIDictionary(); }

// ---- Events ---------------------------------------------------------------

#define VEKQO_CONTROL_EVENT(getter)                          \
  VekSYPEvent* VekQoUIControl::getter() {                    \
    static VekSYPEvent* event = nullptr;                     \
    if (!event) event = MakeManipulatorEvent(#getter, MetaObject()); \
    return event;                                            \
  }
// Each getter makes its event on the first call, named after the getter itself, and keeps it in a
// static local, so all controls share one event object per kind.
VEKQO_CONTROL_EVENT(NormalEvent)
VEKQO_CONTROL_EVENT(SelectEvent)
VEKQO_CONTROL_EVENT(FocusEvent)
VEKQO_CONTROL_EVENT(FocusOutEvent)
VEKQO_CONTROL_EVENT(ControlNormalEvent)
VEKQO_CONTROL_EVENT(ControlNormalFocusedEvent)
VEKQO_CONTROL_EVENT(ControlNormalHighlightedEvent)
VEKQO_CONTROL_EVENT(ControlSelectedEvent)
VEKQO_CONTROL_EVENT(ControlSelectedFocusEvent)
VEKQO_CONTROL_EVENT(ControlSelectedHighlightedEvent)
VEKQO_CONTROL_EVENT(ControlDisabledEvent)
#undef VEKQO_CONTROL_EVENT

// ---- State entries ----------------------------------------------------------

void VekQoUIControl::Enter(Entry entry, unsigned char notify) {
  // In the order of Entry.
  static VekSYPEvent* (*const events[])() = {
      &ControlNormalEvent,        &ControlNormalFocusedEvent,       &ControlNormalHighlightedEvent,
      &ControlSelectedEvent,      &ControlSelectedFocusEvent,       &ControlSelectedHighlightedEvent,
      &ControlDisabledEvent};
  // The hook runs before the event, so listeners meet a control whose hook has done its work. Its
  // result is ignored: the E_NOTIMPL of the default hooks does not hold the event back.
  switch (entry) {
    case kNormal: DidEnterInNormalStateInternal(); break;
    case kNormalFocused: DidEnterInNormalFocusedStateInternal(); break;
    case kNormalHighlighted: DidEnterInNormalHighlightedStateInternal(); break;
    case kSelection: DidEnterInSelectionStateInternal(); break;
    case kSelectionFocused: DidEnterInSelectionFocusedStateInternal(); break;
    case kSelectedHighlighted: DidEnterInSelectedHighlightedStateInternal(); break;
    case kDisabled: DidEnterInDisabledStateInternal(); break;
  }
  // The entry indexes the table above, so a new Entry value needs a case in the switch and a slot
  // at the same place in the table.
  if (notify == 1) DispatchManipulatorEvent(events[entry]());
}

// This and the six methods after it run the entry alone: they leave _controlState as it is, and
// their result is S_OK whatever the hook returned.
HRESULT VekQoUIControl::DidEnterInSelectionState(const unsigned char& notify) {
  Enter(kSelection, notify);
  return S_OK;
}
HRESULT VekQoUIControl::DidEnterInSelectionFocusedState(const unsigned char& notify) {
  Enter(kSelectionFocused, notify);
  return S_OK;
}
HRESULT VekQoUIControl::DidEnterInNormalState(const unsigned char& notify) {
  Enter(kNormal, notify);
  return S_OK;
}
HRESULT VekQoUIControl::DidEnterInNormalFocusedState(const unsigned char& notify) {
  Enter(kNormalFocused, notify);
  return S_OK;
}
HRESULT VekQoUIControl::DidEnterInDisabledState(const unsigned char& notify) {
  Enter(kDisabled, notify);
  return S_OK;
}
HRESULT VekQoUIControl::DidEnterInSelectedHighlightedState(const unsigned char& notify) {
  Enter(kSelectedHighlighted, notify);
  return S_OK;
}
HRESULT VekQoUIControl::DidEnterInNormalHighlightedState(const unsigned char& notify) {
  Enter(kNormalHighlighted, notify);
  return S_OK;
}

// Default hooks for subclasses to override; SetControlState and Enter do not look at what they
// return.
HRESULT VekQoUIControl::DidSetControlStateInternal(const unsigned int&, const unsigned int&) { return E_NOTIMPL; }
HRESULT VekQoUIControl::DidEnterInSelectionStateInternal() { return E_NOTIMPL; }
HRESULT VekQoUIControl::DidEnterInSelectionFocusedStateInternal() { return E_NOTIMPL; }
HRESULT VekQoUIControl::DidEnterInNormalStateInternal() { return E_NOTIMPL; }
HRESULT VekQoUIControl::DidEnterInNormalFocusedStateInternal() { return E_NOTIMPL; }
HRESULT VekQoUIControl::DidEnterInDisabledStateInternal() { return E_NOTIMPL; }
HRESULT VekQoUIControl::DidEnterInSelectedHighlightedStateInternal() { return E_NOTIMPL; }
HRESULT VekQoUIControl::DidEnterInNormalHighlightedStateInternal() { return E_NOTIMPL; }

// ---- Control state ----------------------------------------------------------

HRESULT VekQoUIControl::SetControlState(const unsigned int& newState, const unsigned char& notify) {
  // Both values are copied, since newState is a reference and might refer to _controlState itself,
  // which is overwritten below.
  const unsigned int was = _controlState, now = newState;
  // E_FAIL here means that nothing changed, and neither hooks nor events run.
  if (now == was) return E_FAIL;
  // Stored before the hook and the events, so that code they call already finds the new state.
  _controlState = now;
  DidSetControlStateInternal(was, now);

  // True for a bit that was just set: going from normal to normal and focused gains the focused
  // bit alone, so FocusEvent is sent and NormalEvent is not.
  auto gained = [&](unsigned int bit) { return (now & bit) && !(was & bit); };
  // These events and the focus-out below go out whatever notify says; notify governs the event
  // that Enter sends.
  if (gained(kNormalBit)) DispatchManipulatorEvent(NormalEvent());
  if (gained(kSelectedBit)) DispatchManipulatorEvent(SelectEvent());
  if (gained(kFocusedBit)) DispatchManipulatorEvent(FocusEvent());
  // Also when the normal bit was there before: leaving focus or highlight for a
  // normal state is what listeners hear as focus out.
  if ((now & kNormalBit) && (was & (kFocusedBit | kHighlightedBit))) DispatchManipulatorEvent(FocusOutEvent());

  // Losing only the focus re-enters the plain state.
  const bool onlyLostFocus = was == (now | kFocusedBit);
  // At most one branch of this chain runs. Going from normal and focused to normal gains no bit,
  // so it is onlyLostFocus that brings the plain entry. A newly gained normal or selected bit is
  // taken before the disabled one.
  if ((now & kNormalBit) && (!(was & kNormalBit) || onlyLostFocus))
    Enter(kNormal, notify);
  else if ((now & kSelectedBit) && (!(was & kSelectedBit) || onlyLostFocus))
    Enter(kSelection, notify);
  else if (now & kDisabledBit)
    Enter(kDisabled, notify);
  else if ((now & kNormalBit) && (now & kHighlightedBit))
    Enter(kNormalHighlighted, notify);
  else if ((now & kSelectedBit) && (now & kHighlightedBit))
    Enter(kSelectedHighlighted, notify);

  // A separate test, so one change can enter two states: from selected and focused to normal and
  // focused, the control enters the plain normal state above and then the focused one here.
  if ((now & kNormalBit) && (now & kFocusedBit))
    Enter(kNormalFocused, notify);
  else if ((now & kSelectedBit) && (now & kFocusedBit))
    Enter(kSelectionFocused, notify);
  return S_OK;
}

namespace {
unsigned int WithBit(unsigned int state, unsigned int bit, bool on) { return on ? (state | bit) : (state & ~bit); }
}  // namespace

HRESULT VekQoUIControl::Enable(const unsigned char& on, const unsigned char& notify) {
  // The bit is the inverse of the argument. The other bits stay, so a selected control that is
  // disabled and enabled again is still selected.
  return SetControlState(WithBit(_controlState, kDisabledBit, on == 0), notify);
}

HRESULT VekQoUIControl::Select(const unsigned char& on, const unsigned char& notify) {
  // Normal and selected are swapped together: 1 clears normal and sets selected, 0 does the
  // reverse. Focus and highlight are carried over.
  const unsigned int state = WithBit(WithBit(_controlState, kNormalBit, on == 0), kSelectedBit, on == 1);
  return SetControlState(state, notify);
}

HRESULT VekQoUIControl::Focus(const unsigned char& on, const unsigned char& notify) {
  // Asking for the focus the control already has changes no bit and returns E_FAIL from
  // SetControlState.
  return SetControlState(WithBit(_controlState, kFocusedBit, on == 1), notify);
}

HRESULT VekQoUIControl::Highlight(const unsigned char& on, const unsigned char& notify) {
  return SetControlState(WithBit(_controlState, kHighlightedBit, on == 1), notify);
}

// The manipulator's own notify switch also governs the control events; an
// unchanged control state is no error here.
HRESULT VekQoUIControl::PreactivateInternal(double, unsigned char& notify) {
  SetControlState(_controlState | kFocusedBit, notify);
  return S_OK;
}

HRESULT VekQoUIControl::ActivateInternal(int, unsigned char& notify) {
  // After PreactivateInternal the focused bit is normally set already, and this call then changes
  // nothing and sends nothing.
  SetControlState(_controlState | kFocusedBit, notify);
  return S_OK;
}

HRESULT VekQoUIControl::DesactivateInternal(int, unsigned char& notify) {
  // The disabled bit stays set until Enable or another call to SetControlState clears it;
  // SleepInternal does not touch it.
  SetControlState(_controlState | kDisabledBit, notify);
  return S_OK;
}

HRESULT VekQoUIControl::SleepInternal(int, unsigned char& notify) {
  // Two steps on purpose of the test in SetControlState: from normal, focused and highlighted,
  // dropping the focus alone satisfies onlyLostFocus and enters the normal state. Clearing both
  // bits at once would fail that test, and the normal state would not be entered.
  SetControlState(_controlState & ~kFocusedBit, notify);
  SetControlState(_controlState & ~kHighlightedBit, notify);
  return S_OK;
}

// ---- Style store ------------------------------------------------------------

VekQoDictionary* VekQoUIControl::UIDictionary() {
  // Made on first use, by a lookup as well as by a setter. It is null when memory runs out, which
  // the callers turn into E_FAIL.
  if (!_pStyles) _pStyles = new (std::nothrow) VekQoDictionary();
  return _pStyles;
}

HRESULT VekQoUIControl::EmptyUIDictionary() {
  if (_pStyles) {
    _pStyles->RemoveAllParamsValue();
    _pStyles->Release();
    // Cleared so that a second call does nothing and the next UIDictionary call makes a new store.
    _pStyles = nullptr;
  }
  return S_OK;
}

VekUnicodeString VekQoUIControl::KeyForState(const unsigned int& state, const VekUnicodeString& key) {
  VekUnicodeString digits;
  // The state is appended in decimal: state 5 and the name TEXT_COLOR give TEXT_COLOR5.
  digits.BuildFromNum(state, "%u");
  return key + digits;
}

unsigned int VekQoUIControl::FallbackForState(const unsigned int& state) {
  // Each step leads to a plainer state, so the walk ends: selected and highlighted goes to
  // selected and focused, then selected, then normal, then 0. A state with none of the three
  // tested bits goes straight to 0.
  if (state & kHighlightedBit) return (state & ~kHighlightedBit) | kFocusedBit;
  if (state & kFocusedBit) return state & ~kFocusedBit;
  if (state & kSelectedBit) return (state & ~kSelectedBit) | kNormalBit;
  return 0;
}

HRESULT VekQoUIControl::SetColorForKey(const VekUnicodeString& key, const unsigned int& state, const int& r,
                                       const int& g, const int& b, const int& a) {
  VekQoDictionary* styles = UIDictionary();
  if (!styles) return E_FAIL;
  const int values[4] = {r, g, b, a};
  // The suffix keeps a color, a size and a visibility under the same key and state apart. The
  // value is stored for this exact state; other states reach it through the fallback when they
  // have none of their own.
  return styles->SetParam(KeyForState(state, key + "_COLOR"), 4, values);
}

HRESULT VekQoUIControl::SetSizeForKey(const VekUnicodeString& key, const unsigned int& state, const int& x,
                                      const int& y, const int& z) {
  VekQoDictionary* styles = UIDictionary();
  if (!styles) return E_FAIL;
  const int values[3] = {x, y, z};
  return styles->SetParam(KeyForState(state, key + "_SIZE"), 3, values);
}

HRESULT VekQoUIControl::SetVisibilityForKey(const VekUnicodeString& key, const unsigned int& state,
                                            const unsigned char& visible) {
  VekQoDictionary* styles = UIDictionary();
  if (!styles) return E_FAIL;
  return styles->SetParam(KeyForState(state, key + "_VISIBILITY"), visible);
}

template <class Read>
HRESULT VekQoUIControl::FindStyle(const VekUnicodeString& key, const char* suffix, const unsigned int& state,
                                  Read read) {
  // 0 is the end mark of the walk below and therefore not a state that can be looked up.
  if (state == 0) return E_FAIL;
  VekQoDictionary* styles = UIDictionary();
  if (!styles) return E_FAIL;
  const VekUnicodeString name = key + suffix;
  // The first state whose read succeeds wins, so a color set for normal alone also answers for
  // selected and focused, after the tries for those two bits and for selected.
  for (unsigned int s = state; s != 0; s = FallbackForState(s)) {
    HRESULT hr = read(*styles, KeyForState(s, name));
    if (SUCCEEDED(hr)) return hr;
  }
  return E_FAIL;
}

namespace {
// Exactly `count` ints, else nothing: another count under the same name is
// not a value of this kind, and the lookup goes on.
HRESULT ReadInts(const VekQoDictionary& styles, const VekUnicodeString& name, int* values, int count) {
  // Room for four, so count must not be larger than that.
  int found[4] = {}, stored = 0;
  HRESULT hr = styles.GetParam(name, found, count, stored);
  if (FAILED(hr) || stored != count) return E_FAIL;
  for (int i = 0; i < count; ++i) values[i] = found[i];
  return hr;
}
}  // namespace

HRESULT VekQoUIControl::GetColorForKey(const VekUnicodeString& key, const unsigned int& state, int& r, int& g,
                                       int& b, int& a) {
  // Read into a local array first, so the caller's four values stay untouched when no state has a
  // color.
  int values[4];
  HRESULT hr = FindStyle(key, "_COLOR", state,
                         [&](VekQoDictionary& d, const VekUnicodeString& n) { return ReadInts(d, n, values, 4); });
  if (SUCCEEDED(hr)) {
    r = values[0];
    g = values[1];
    b = values[2];
    a = values[3];
  }
  return hr;
}

HRESULT VekQoUIControl::GetSizeForKey(const VekUnicodeString& key, const unsigned int& state, int& x, int& y,
                                      int& z) {
  // As with the color, the caller's values are written only after a successful lookup.
  int values[3];
  HRESULT hr = FindStyle(key, "_SIZE", state,
                         [&](VekQoDictionary& d, const VekUnicodeString& n) { return ReadInts(d, n, values, 3); });
  if (SUCCEEDED(hr)) {
    x = values[0];
    y = values[1];
    z = values[2];
  }
  return hr;
}

HRESULT VekQoUIControl::GetVisibilityForKey(const VekUnicodeString& key, const unsigned int& state,
                                            unsigned char& visible) {
  // A single value needs no count check, so the dictionary writes straight into the caller's
  // variable.
  return FindStyle(key, "_VISIBILITY", state,
                   [&](VekQoDictionary& d, const VekUnicodeString& n) { return d.GetParam(n, visible); });
}
