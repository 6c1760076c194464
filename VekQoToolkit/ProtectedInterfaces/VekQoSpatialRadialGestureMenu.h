#pragma once
// A menu of at most eight items chosen by the direction of a hand stroke.
// While the user holds one button of one hand, the items stand around the
// menu on eight fixed directions of a plane turned towards the user; moving
// the hand out of the dead zone towards an item preselects it (blue title,
// larger icon, a strong pulse), and the release makes the preselection the
// selection and tells the father. An elastic band from the centre to the hand
// and a ring around the dead zone follow the hand during the drag.
//
// Not exported: the skill-set chooser is its user. Each item is an icon with
// label named and titled after the item; a plain child "DeadZone", made at
// the first drag and kept, stands for no choice.
#include <map>
#include <string>

#include "VekListPtrVekQoManipulator.h"
#include "VekListValVekMathVector.h"
#include "VekListValVekUnicodeString.h"
#include "VekMathPoint.h"
#include "VekMathTransformation.h"
#include "VekMathVector.h"
#include "VekQoManipulator.h"
#include "VekQoSpatialRadialGestureMenuNotifications.h"

class VekQoIconWithLabel;
class VekQoMultiDirectionalGestureSelectionBehavior;

class VekQoSpatialRadialGestureMenu : public VekQoManipulator {
  VekDeclareClass;
  VekQoSpatialRadialGestureMenu(const VekUnicodeString& name, unsigned int hand, unsigned int button,
                                VekCommandMode mode);
  ~VekQoSpatialRadialGestureMenu() override;

  // The owner writes these directly. ItemDistance: how far every item stands
  // from the centre, and where the ring is faintest. ReferenceVector is kept
  // for the owner; the menu never reads it.
  double ItemDistance = 100.0;
  VekMathVector ReferenceVector = VekMathVector(0, -1, 0);

  // In the order of the last SetItems.
  const VekListValVekUnicodeString& Items() const { return _items; }
  // Empty when none.
  const VekUnicodeString& PreselectedItem() const { return _preselectedItem; }
  const VekUnicodeString& SelectedItem() const { return _selectedItem; }
  // The ring's outer radius (the inner one is 0.8 of it).
  double DeadZoneRadius() const { return _deadZoneRadius; }
  // Written by every layout that placed an item.
  VekMathVector PlaneNormal() const { return _planeNormal; }
  unsigned int HandID() const { return _handID; }
  unsigned int ButtonID() const { return _buttonID; }

  // Handed to the selection behaviour; nothing happens without one. The
  // radius is also the ring's.
  void SetDetectionRadius(double radius);
  void SetDetectionSpeed(double speed);
  void SetDetectionThreshold(double cosine);
  void SetProjectionMax(double distance);

  // Made on first use, sent every time, released with the menu.
  ManipulatorChangedNotification* GetManipulatorChangedNotification();
  RadialMenu_SelectionEndedNotification* GetSelectionEndedNotification();

  // Replaces the items: children of kept names get the new model file, the
  // others are removed, new names get a new item. E_FAIL with nothing
  // changed for lists of different sizes, more than eight names (both with
  // one console line) or a name "DeadZone"; E_FAIL when an item could not be
  // made (the others are still set). Items are laid out at a drag's start.
  HRESULT SetItems(const VekListValVekUnicodeString& names, const VekListValVekUnicodeString& contentPaths);
  // The named children leave the menu. S_OK.
  HRESULT RemoveItems(const VekListValVekUnicodeString& names);
  // E_FAIL, nothing sent, for an empty name, the current selection or
  // "DeadZone". With notify the father hears ManipulatorChangedNotification.
  HRESULT SetSelectedItem(const VekUnicodeString& name, const bool& notify);

  // The behaviour's choice: the child, or with null the selection (else the
  // dead zone), is activated and every other child put to sleep.
  HRESULT SelectDelegation(VekQoManipulator* child) override;

  // Recolours the band by where the hand stands and stretches it to the
  // hand's foot on the menu plane.
  void UpdateElasticFeedback(const VekMathPoint& centre, const VekMathPoint& handPoint);

protected:
  // Makes the selection behaviour and the drag recognizer.
  HRESULT Init();
  // E_FAIL for the current preselection, an empty name (which clears it) or
  // a name that is no item; S_OK, without highlight, for the selection.
  HRESULT PreselectItem(const VekUnicodeString& name);
  // White title, icon back to its size. E_FAIL for null or a child that is no item.
  HRESULT UnhighlightItem(VekQoManipulator* item);
  // Places the items around the father frame's origin in the plane facing
  // the user and gives each one's direction. E_FAIL, PlaneNormal unchanged,
  // without items or without the hand's and head's poses.
  HRESULT LayoutItems(VekListPtrVekQoManipulator& items, VekListValVekMathVector& directions);

  void OnDragBeganCB(VekCommand* sender, VekNotification* notification, void* data);
  void OnDragChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  void OnDragEndedCB(VekCommand* sender, VekNotification* notification, void* data);
  // The data is the child that was activated.
  void OnItemActivatedCB(VekCommand* sender, VekNotification* notification, void* data);

private:
  // How an item's icon stands: its last target and the placements it had
  // before it was first enlarged.
  struct IconScale {
    bool enlarged = false;
    bool hasBaseOffset = false;
    bool hasBaseRep = false;
    VekMathTransformation baseOffset;
    VekMathTransformation baseRep;
  };

  VekQoMultiDirectionalGestureSelectionBehavior* SelectionBehavior();
  // The child of that name when it is an item; null otherwise.
  VekQoIconWithLabel* Item(const VekUnicodeString& name) const;
  void Highlight(VekQoIconWithLabel* item);
  // The icon at 1.2 or 1 times its first size: an animation cut short still
  // ends at the size last asked for.
  void ScaleIcon(VekQoIconWithLabel* item, bool enlarged);
  double DetectionRadiusOrZero();
  // The hand's foot on the plane through the centre; the hand itself without a plane.
  VekMathPoint OnPlane(const VekMathPoint& centre, const VekMathPoint& handPoint) const;
  void ShowFeedback(const VekMathPoint& centre);
  void RemoveFeedback();
  void MakeDeadZone();

  VekListValVekUnicodeString _items;
  VekUnicodeString _preselectedItem;
  VekUnicodeString _selectedItem;
  double _deadZoneRadius = 25.0;
  VekMathVector _planeNormal = VekMathVector(0, 0, 0);
  unsigned int _handID;
  unsigned int _buttonID;
  ManipulatorChangedNotification* _pChangedNotification = nullptr;
  RadialMenu_SelectionEndedNotification* _pSelectionEndedNotification = nullptr;
  std::map<std::string, IconScale> _iconScales;
};
