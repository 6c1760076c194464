#pragma once
// A manipulator whose children are buttons, held by their names (unique in
// a toolbar). It decides which buttons it takes, shows the title of the
// button under the hand as a feedback text (a 2-D text rep under
// "TitleRepKey" in its rep displayer, made on the first feedback and kept:
// white for the button that gained focus, hidden once no button has focus),
// may keep at most one button selected (the exclusive flag), and puts all its
// buttons to sleep when it is activated; it handles its children's states
// itself. Its father hears only that it was activated.
//
// The toolbar listens to four control events of each button it holds
// ("NormalEvent", "FocusOutEvent", "FocusEvent", "SelectEvent"), through
// weak handlers, from the add until the button leaves it.
//
// A concrete toolbar sets itself up in its constructor (Init): behaviours,
// layout, selection behaviour, then asleep.
#include <unordered_map>

#include "VekQoManipulator.h"
#include "VekString.h"

class VekQoAbstractButton;
class VekQoUIControl;
class VekSUI2DTextRep;

class VekQoAbstractToolbar : public VekQoManipulator {
  VekDeclareClass;
  VekQoAbstractToolbar(const VekUnicodeString& name, VekCommandMode mode);
  ~VekQoAbstractToolbar() override;

  // Own virtual operations, in this order.
  // A push (check, header) button of the primary hand and its trigger in the
  // small look (4), titled and drawn from the catalog `resourceFile` (see
  // VekQoAbstractButton::SetGraphicalContent), then added. The caller gets
  // the button with its creation reference, also when the toolbar refused it;
  // null only when it cannot be made.
  virtual VekQoUIControl* AddButton(const VekUnicodeString& name, const VekString& resourceFile);
  virtual VekQoUIControl* AddCheckButton(const VekUnicodeString& name, const VekString& resourceFile);
  virtual VekQoUIControl* AddHeaderButton(const VekUnicodeString& name, const VekUnicodeString& headerId);

protected:
  // S_OK, nothing.
  virtual HRESULT InitBehaviors();
  // Writes "VekQoAbstractToolbar::InitLayout()\n" on the standard output; S_OK, no layout.
  virtual HRESULT InitLayout();
  // S_OK, nothing.
  virtual HRESULT InitChildsSelectionBehavior();
  // 1 for every button.
  virtual unsigned char ShouldAddItemInternal(VekQoAbstractButton* button);
  // Hooks around adds and removals; E_NOTIMPL here (their results are not used).
  virtual HRESULT WillAddItemInternal(VekQoAbstractButton* button);
  virtual HRESULT DidAddItemInternal(VekQoAbstractButton* button);
  virtual HRESULT WillRemoveItemInternal(VekQoAbstractButton* button);
  // A button became Normal or lost its focus: the feedback hides once no button has focus.
  virtual void OnButtonNormalEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  // A button gained focus: it becomes the focused item and its title is shown.
  virtual void OnButtonNormalFocusedEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  // A button became Selected. With the exclusive flag every other selected
  // button without focus is deselected silently (never the one selected);
  // the feedback hides when no button has focus.
  virtual void OnButtonSelectedEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);

public:
  // E_FAIL without rep displayer; else the text rep hidden (the displayer's result).
  virtual HRESULT HideFeedback();
  // The button's title (its name when the title is empty) in the highlight
  // colour; E_FAIL when no button has that name. The rep is shown when the
  // text could be set, else hidden; the displayer's result.
  virtual HRESULT DisplayFeedbackForSelectedItem(const VekUnicodeString& name);
  // The same with the button's title as it is, in white.
  virtual HRESULT DisplayFeedbackForPreSelecteItem(const VekUnicodeString& name);

protected:
  // The text (also one equal to the text shown), white, or (66, 162, 218)
  // when `selected` is 1, at the toolbar's origin; E_FAIL without text rep.
  virtual HRESULT SetFeedbackText(const VekUnicodeString& text, const unsigned char& selected);

public:
  // AddItemInternal.
  HRESULT AddItem(VekQoAbstractButton* button);
  // E_FAIL for null, a name held already or a button ShouldAddItemInternal
  // refuses; else the child's add (WillAddItemInternal before it). A button
  // added while the toolbar is activated starts asleep.
  HRESULT AddItemInternal(VekQoAbstractButton* button);
  // The button of that name, or null.
  VekQoAbstractButton* Item(const VekUnicodeString& name) const;
  // E_FAIL when no button has that name (for null); else
  // WillRemoveItemInternal, then the child goes (the tree's result) and the
  // toolbar no longer listens to it.
  HRESULT RemoveButton(const VekUnicodeString& name);
  HRESULT RemoveItem(const VekUnicodeString& name);
  HRESULT RemoveItem(VekQoAbstractButton* button);

  unsigned char GetExclusiveFlag() const { return _exclusive; }
  HRESULT SetExclusiveFlag(const unsigned char& flag);
  VekUnicodeString Title() const { return _title; }
  // The first text of the text rep when it is made; a rep made already keeps its text.
  HRESULT SetTitle(const VekUnicodeString& title);

  // Every child's, in order; S_OK.
  HRESULT DisplayDebugPosition() override;

protected:
  // SetShouldAutoManageChildState(0), InitBehaviors, InitLayout,
  // InitChildsSelectionBehavior, then asleep without notifying; InitLayout's result.
  HRESULT Init();
  VekQoAbstractButton* ItemInternal(const VekUnicodeString& name) const;
  HRESULT RemoveItemInternal(VekQoAbstractButton* button);
  VekUnicodeString FocusedItem() const { return _focusedItem; }
  HRESULT SetFocusedItem(const VekUnicodeString& name);
  // The rep under "TitleRepKey", made on first use (the toolbar's title,
  // starting at its anchor); null without rep displayer or when it cannot be
  // made.
  VekSUI2DTextRep* TextRep();
  // SetFeedbackText of the toolbars on a hand: the text starts 32 beyond the
  // origin on a hand of side 1 (right), ends 32 before it on side 2 (left),
  // at the origin for any other.
  HRESULT SetFeedbackTextBesideHand(const VekUnicodeString& text, const unsigned char& selected,
                                    unsigned int hand);

  // Activating puts every button to sleep; the father hears of it.
  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  // Sleeping deactivates every button; these five hooks answer E_FAIL, so
  // that the father hears nothing.
  HRESULT SleepInternal(int mode, unsigned char& notify) override;
  HRESULT PreactivateInternal(double ratio, unsigned char& notify) override;
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override;
  HRESULT DisplayInternal(int mode) override;
  HRESULT HideInternal(int mode) override;
  // A button leaving the toolbar, whatever the way, is no longer listened to.
  HRESULT WillRemoveInternal(VekQoManipulator* child) override;

private:
  // The text at (x, 0, 0) in the toolbar's frame.
  HRESULT ShowFeedbackText(const VekUnicodeString& text, const unsigned char& selected, int side);
  HRESULT ShowFeedback(const VekUnicodeString& name, const unsigned char& selected);
  void Listen(VekQoAbstractButton* button);
  void StopListening(VekQoManipulator* button);
  bool AnyChildFocused() const;

  VekUnicodeString _title;
  VekUnicodeString _focusedItem;
  unsigned char _exclusive = 0;
  // The three handlers on each button listened to (one serves two events).
  struct Handlers {
    VekSYPEventHandler* normal;
    VekSYPEventHandler* focused;
    VekSYPEventHandler* selected;
  };
  std::unordered_map<VekQoManipulator*, Handlers> _listened;
};
