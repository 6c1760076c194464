#pragma once
// The functions menu of the immersive mode: a title over a stack of header
// buttons, one per function command-header id of its data source. It is open
// while sleeping (shown, its buttons selectable by the primary hand's
// trigger) and closed while deactivated (hidden). Selecting a button
// dispatches "ItemActivatedEvent" whose arguments carry the button's id.
//
// Buttons are only ever added: an id the data source no longer lists keeps
// its button.
#include "VekIQoSkillSetDataSource.h"
#include "VekListValVekString.h"
#include "VekQoManipulator.h"
#include "VekUnicodeString.h"

class VekQoRepManipulator;
class VekQoStackManipulator;
class VekSYPEvent;
class VekSYPEventArgs;
class VekSysWeakRef;

// 0: the header at the menu's origin, the body below it; 1: both lowered by
// the header's height and the gap once more.
enum VekQoSmartMenuPositioningStrategy : int {
  VekQoSmartMenuHeaderAtOrigin = 0,
  VekQoSmartMenuHeaderLowered = 1
};

class VekQoSmartMenu : public VekQoManipulator {
  VekDeclareClass;
  VekQoSmartMenu(const VekUnicodeString& name, VekCommandMode mode);
  // Takes the body out first, then lets the data source go.
  ~VekQoSmartMenu() override;

  // Keeps a weak reference to the source's implementation; a null handle, or
  // one for the current source, changes nothing. S_OK.
  HRESULT SetDataSource(VekIQoSkillSetDataSource_var& source);
  // A different title is written into the header (made on first need).
  HRESULT SetTitle(const VekUnicodeString& title);
  VekUnicodeString Title() const { return _title; }
  VekQoSmartMenuPositioningStrategy PositioningStrategy() const { return _strategy; }
  // S_FALSE for the current strategy; else the new layout's result.
  HRESULT SetPositioningStrategy(const VekQoSmartMenuPositioningStrategy& strategy);

  // "ItemActivatedEvent" with manipulator event arguments, made by the first
  // call that finds the manipulators' event factory; null (and the check
  // "pEventFactory") without it.
  static VekSYPEvent* ItemActivatedEvent();

protected:
  HRESULT PreactivateInternal(double ratio, unsigned char& notify) override;
  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  // Closing: hides the menu and deactivates its body.
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override;
  // Opening: one button for each listed id that has none yet, the body asleep, the menu shown.
  HRESULT SleepInternal(int mode, unsigned char& notify) override;
  void DidUpdateGeomAreaInternal(VekQoGeometricalArea* area) override;

  // The live data source; a null handle when none or gone.
  VekIQoSkillSetDataSource_var DataSource();
  // The data source's function ids; none without data source.
  VekListValVekString GetGenericFunctions();

  // The title's rep manipulator, made when missing; null when it cannot be made.
  VekQoRepManipulator* Header();
  // The stack of buttons, made when missing; null when it cannot be made.
  VekQoStackManipulator* Body();
  // The body's child of that name; null without body.
  VekQoManipulator* BodyItem(const VekUnicodeString& id);
  // E_FAIL without body or for an id that has a button.
  HRESULT AddBodyItem(const VekUnicodeString& id);
  HRESULT RemoveBodyItem(const VekUnicodeString& id);
  HRESULT DestroyBody();
  // The header at the origin (or lowered), the body 5 below the header.
  HRESULT UpdateLayout();
  double ItemMaxWidth() const { return _itemMaxWidth; }
  // S_FALSE unless wider than the widest given; E_FAIL without body; else
  // every button of the body gets it as its minimum width.
  HRESULT SetItemMaxWidth(const double& width);
  HRESULT UpdateBackground(int mode);

  void OnHeaderGeomAreaUpdatedEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnBodyGeomAreaUpdatedEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnButtonSelectedEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);

private:
  void ListenTo(VekQoManipulator* child, VekSYPEvent* event,
                void (VekQoSmartMenu::*method)(VekBaseUnknown*, VekSYPEventArgs*));

  VekUnicodeString _title;
  double _itemMaxWidth = -1.0;
  VekSysWeakRef* _dataSource = nullptr;
  VekQoSmartMenuPositioningStrategy _strategy = VekQoSmartMenuHeaderAtOrigin;
};
