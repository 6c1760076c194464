#pragma once
// A manipulator that can be pressed: it keeps a control state of five bits
// (1 disabled, 2 normal, 4 selected, 8 focused, 16 highlighted) that follows
// the manipulator's state, sends UI events when bits come and go, calls one
// hook per state it enters, and stores per-state style values.
//
// Manipulator states map onto the bits: activating or preactivating adds
// focus, deactivating adds the disabled bit (only Enable(1) clears it again),
// sleeping removes focus and highlight. A new control is normal and sleeping.
//
// Bit events ("NormalEvent", "SelectEvent", "FocusEvent", "FocusOutEvent") are
// sent on every change; the state-entry events ("Control…Event") only when the
// change was asked for with notify 1. An unchanged state answers E_FAIL.
//
// Style values live under <key>_COLOR<state>, <key>_SIZE<state> and
// <key>_VISIBILITY<state> (state in decimal): colours four ints (r, g, b, a),
// sizes three ints, visibilities one byte. A lookup that finds nothing for a
// state falls back to a more general one (highlighted to focused, focused to
// unfocused, selected to normal) and fails at the end of that chain; state 0
// is never looked up.
#include "VekQoManipulator.h"

class VekQoDictionary;

class VekQoUIControl : public VekQoManipulator {
  VekDeclareClass;
  VekQoUIControl(const VekUnicodeString& name, VekCommandMode mode);
  ~VekQoUIControl() override;

  // State entries, in this order: the entry's hook, then its event when notify is 1.
  virtual HRESULT DidEnterInSelectionState(const unsigned char& notify);
  virtual HRESULT DidEnterInSelectionFocusedState(const unsigned char& notify);
  virtual HRESULT DidEnterInNormalState(const unsigned char& notify);
  virtual HRESULT DidEnterInNormalFocusedState(const unsigned char& notify);
  virtual HRESULT DidEnterInDisabledState(const unsigned char& notify);
  virtual HRESULT DidEnterInSelectedHighlightedState(const unsigned char& notify);
  virtual HRESULT DidEnterInNormalHighlightedState(const unsigned char& notify);

protected:
  // Widget hooks; E_NOTIMPL here.
  virtual HRESULT DidSetControlStateInternal(const unsigned int& oldState, const unsigned int& newState);
  virtual HRESULT DidEnterInSelectionStateInternal();
  virtual HRESULT DidEnterInSelectionFocusedStateInternal();
  virtual HRESULT DidEnterInNormalStateInternal();
  virtual HRESULT DidEnterInNormalFocusedStateInternal();
  virtual HRESULT DidEnterInDisabledStateInternal();
  virtual HRESULT DidEnterInSelectedHighlightedStateInternal();
  virtual HRESULT DidEnterInNormalHighlightedStateInternal();

  HRESULT PreactivateInternal(double ratio, unsigned char& notify) override;
  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override;
  HRESULT SleepInternal(int mode, unsigned char& notify) override;

public:
  unsigned int GetControlState() const { return _controlState; }
  unsigned char IsEnabled() const { return (_controlState & kDisabledBit) ? 0 : 1; }
  unsigned char IsSelected() const { return (_controlState & kSelectedBit) ? 1 : 0; }
  unsigned char IsFocused() const { return (_controlState & kFocusedBit) ? 1 : 0; }
  unsigned char IsHighlighted() const { return (_controlState & kHighlightedBit) ? 1 : 0; }

  // Each answers SetControlState with the new bits.
  // Non-zero clears the disabled bit, zero sets it.
  HRESULT Enable(const unsigned char& on, const unsigned char& notify);
  // 0: normal; 1: selected; any other value clears both.
  HRESULT Select(const unsigned char& on, const unsigned char& notify);
  HRESULT SetSelectionState(const unsigned char& on, const unsigned char& notify) { return Select(on, notify); }
  // 1 sets the bit, anything else clears it.
  HRESULT Focus(const unsigned char& on, const unsigned char& notify);
  HRESULT Highlight(const unsigned char& on, const unsigned char& notify);

  // Shared by every control; null when the event factory cannot be made.
  static VekSYPEvent* NormalEvent();
  static VekSYPEvent* SelectEvent();
  static VekSYPEvent* FocusEvent();
  static VekSYPEvent* FocusOutEvent();
  static VekSYPEvent* ControlNormalEvent();
  static VekSYPEvent* ControlNormalFocusedEvent();
  static VekSYPEvent* ControlNormalHighlightedEvent();
  static VekSYPEvent* ControlSelectedEvent();
  static VekSYPEvent* ControlSelectedFocusEvent();
  static VekSYPEvent* ControlSelectedHighlightedEvent();
  static VekSYPEvent* ControlDisabledEvent();

protected:
  HRESULT SetControlState(const unsigned int& newState, const unsigned char& notify);

  // The style store, made on first use; null when it cannot be made.
  VekQoDictionary* UIDictionary();
  // Drops every value; the next use starts a new store.
  HRESULT EmptyUIDictionary();
  static VekUnicodeString KeyForState(const unsigned int& state, const VekUnicodeString& key);
  static unsigned int FallbackForState(const unsigned int& state);

  // The dictionary's result; E_FAIL when the store cannot be made.
  HRESULT SetColorForKey(const VekUnicodeString& key, const unsigned int& state, const int& r, const int& g,
                         const int& b, const int& a);
  HRESULT SetSizeForKey(const VekUnicodeString& key, const unsigned int& state, const int& x, const int& y,
                        const int& z);
  HRESULT SetVisibilityForKey(const VekUnicodeString& key, const unsigned int& state, const unsigned char& visible);
  // E_FAIL, outputs untouched, when no state of the chain holds a value of
  // the right shape.
  HRESULT GetColorForKey(const VekUnicodeString& key, const unsigned int& state, int& r, int& g, int& b, int& a);
  HRESULT GetSizeForKey(const VekUnicodeString& key, const unsigned int& state, int& x, int& y, int& z);
  HRESULT GetVisibilityForKey(const VekUnicodeString& key, const unsigned int& state, unsigned char& visible);

private:
  static constexpr unsigned int kDisabledBit = 1, kNormalBit = 2, kSelectedBit = 4, kFocusedBit = 8,
                                kHighlightedBit = 16;
  enum Entry { kNormal, kNormalFocused, kNormalHighlighted, kSelection, kSelectionFocused, kSelectedHighlighted,
               kDisabled };
  // This class's own entry: the hook, then the event when notify is exactly 1.
  void Enter(Entry entry, unsigned char notify);
  // The first success of `read` on <key><suffix><s> along the fallback chain of `state`.
  template <class Read>
  HRESULT FindStyle(const VekUnicodeString& key, const char* suffix, const unsigned int& state, Read read);

  unsigned int _controlState = kNormalBit;
  VekQoDictionary* _pStyles = nullptr;
};
