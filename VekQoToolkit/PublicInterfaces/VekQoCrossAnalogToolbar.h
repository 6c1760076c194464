#pragma once
// An analog toolbar with four places around the pad and one in its centre (a
// cross layout named after the toolbar followed by "_CrossLayout", on the
// pad's circle, its first place, 3, along the tracker's Y). A button alone in
// the centre covers the pad; once another is added anywhere it shrinks back.
// Removing items never refits. Position 0 is kept but never placed.
//
// The forms taking a LayoutPosition are deprecated: each first writes its
// line on the standard output (" VekQoCrossAnalogToolbar::<operation>
// DEPRECATED DO NOT USE \n"). The adding operations look the centre item up
// through the deprecated ItemForLayoutPosition, so they write its line too.
#include "VekQoAbstractAnalogToolbar.h"

class VekQoCrossAnalogToolbar : public VekQoAbstractAnalogToolbar {
  VekDeclareClass;
  // The older names of the places, 1 to 5.
  enum LayoutPosition : int { Position1 = 1, Position2 = 2, Position3 = 3, Position4 = 4, Position5 = 5 };

  VekQoCrossAnalogToolbar(const VekUnicodeString& name, const unsigned int& hand, VekCommandMode mode);
  ~VekQoCrossAnalogToolbar() override;

  // The child of that name takes the place, and the buttons are laid out
  // again; E_FAIL without layout, the layout's failure otherwise, else S_OK.
  HRESULT SetPosition(const QoPosition& position, const VekUnicodeString& name) override;
  // E_FAIL for null; else the same with the button's name.
  HRESULT SetPosition(const QoPosition& position, VekQoAbstractButton* button);
  // The item the layout holds for the place, or null.
  VekQoAbstractButton* ItemForLayoutPosition(const QoPosition& position);
  // The item at the place leaves; E_FAIL when there is none.
  HRESULT RemoveItem(const QoPosition& position);
  // AddItemInternal(position, button).
  HRESULT AddItem(const QoPosition& position, VekQoAbstractButton* button);

  // Deprecated forms.
  HRESULT AddItem(const LayoutPosition& position, VekQoAbstractButton* button);
  HRESULT RemoveItem(const LayoutPosition& position);
  VekQoAbstractButton* ItemForLayoutPosition(const LayoutPosition& position);
  HRESULT SetPosition(const LayoutPosition& position, VekQoAbstractButton* button);

  // The analog toolbar's, then the centre item fitted when it is alone at 5.
  VekQoUIControl* AddButton(const QoPosition& position, const VekUnicodeString& name,
                            const VekString& resourceFile) override;
  VekQoUIControl* AddCheckButton(const QoPosition& position, const VekUnicodeString& name,
                                 const VekString& resourceFile) override;
  VekQoUIControl* AddHeaderButton(const QoPosition& position, const VekUnicodeString& name,
                                  const VekUnicodeString& headerId) override;
  // E_FAIL for null or a refused add (no size changes then); else the
  // button takes the place (that result). A button at 5 that is the only
  // item is fitted to the pad; otherwise an item at 5 is unfitted.
  HRESULT AddItemInternal(const QoPosition& position, VekQoAbstractButton* button) override;

  using VekQoAbstractAnalogToolbar::AddButton;
  using VekQoAbstractAnalogToolbar::AddCheckButton;
  using VekQoAbstractAnalogToolbar::AddHeaderButton;
  using VekQoAbstractAnalogToolbar::AddItemInternal;
  using VekQoAbstractToolbar::AddItem;
  using VekQoAbstractToolbar::RemoveItem;
  using VekQoManipulator::SetPosition;

protected:
  HRESULT InitLayout() override;
  // 1 to 5 unchanged, anything else 0.
  static QoPosition AsQoPosition(const LayoutPosition& position);

private:
  VekQoCrossManipulatorLayout* CrossLayout();
  // After an adding form with a position: the item at 5 fitted when it is
  // the only item and the position was 5.
  void FitLoneCentre(const QoPosition& position);
};
