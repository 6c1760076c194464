/*
 * Lets the user pick a skill set from a radial menu placed at a tracked hand. Display asks the
 * data source for the current skill set, builds one item per named skill set and shows the menu. A
 * change in the menu comes back as a name, which is matched against the source's list, kept in
 * _selectedName and announced to the father; the end of the selection is passed on as a second
 * notification. Names are the only link between items and skill sets, so the list is read again
 * for each lookup.
 */
#include "VekQoSkillsetChooser.h"

#include <new>

#include "VekImmersiveServices.h"
#include "VekMathTransformation.h"
#include "VekQoClassMacros.h"
#include "VekQoDelegateRef.h"
#include "VekQoSpatialRadialGestureMenu.h"

VekQoImplementClass(QoSKillSetSelectedNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(QoSKillSetSelectionEndedNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(VekQoSkillsetChooser, 1, VekIVBaseCmd, "VekNull")

namespace {
const char* const kChooserName = "VekQoSkillsetChooser";

// The skill set's name; empty when it has none or cannot tell it.
VekUnicodeString NameOf(VekIQoSkillSet* skillSet) {
  VekUnicodeString name;
  if (!skillSet || FAILED(skillSet->Name(name))) return VekUnicodeString();
  return name;
}
}  // namespace

VekQoSkillsetChooser::VekQoSkillsetChooser(VekIQoSkillSetDataSource_var& source, unsigned int hand,
                                           unsigned int button)
    : VekIVBaseCmd(kChooserName, 0, 3), _handID(hand), _buttonID(button) {
  VekQoSetDelegateRef(_dataSource, source);
}

VekQoSkillsetChooser::~VekQoSkillsetChooser() {
  if (_menu) {
    // Both callbacks go before the menu does: its destruction is delayed, so it can outlive the
    // chooser and would otherwise call into a destroyed object.
    RemoveAnalyseNotificationCB(_menu, _menu->GetManipulatorChangedNotification());
    RemoveAnalyseNotificationCB(_menu, _menu->GetSelectionEndedNotification());
    _menu->RequestDelayedDestruction();
    _menu = nullptr;
  }
  if (_dataSource) _dataSource->Release();
  _dataSource = nullptr;
  if (_selectedNotification) _selectedNotification->Release();
  if (_selectionEndedNotification) _selectionEndedNotification->Release();
  _selectedNotification = nullptr;
  _selectionEndedNotification = nullptr;
}

// Puts the chooser's own resource in front of the base's: index 0 gives kChooserName, index 1 asks
// the base for 0, index 2 for 1.
VekString VekQoSkillsetChooser::GetResourceFilename(int index) const {
  if (index <= 0) return kChooserName;
  return VekIVBaseCmd::GetResourceFilename(index - 1);
}

VekIQoSkillSetDataSource_var VekQoSkillsetChooser::DataSource() {
  return VekQoDelegateOf<VekIQoSkillSetDataSource>(_dataSource);
}

VekListPtrVekIQoSkillSet VekQoSkillsetChooser::SkillSetList() {
  VekIQoSkillSetDataSource_var source = DataSource();
  return source ? source->SkillSetListDataSource() : VekListPtrVekIQoSkillSet();
}

// Makes the menu at first use and returns the same one afterwards. The callbacks are added only on
// creation, so each menu change is handled once however often this is called.
VekQoSpatialRadialGestureMenu* VekQoSkillsetChooser::Menu() {
  if (_menu) return _menu;
  _menu = new (std::nothrow) VekQoSpatialRadialGestureMenu("SkillSetMenu", _handID, _buttonID, 3);
  if (!_menu) return nullptr;
  _menu->SetFather(this);
  _menu->ItemDistance = 180.0;
  _menu->ReferenceVector = VekMathVector(0, -1, 0);
  _menu->SetDetectionRadius(50.0);
  _menu->SetDetectionThreshold(0.0);
  _menu->SetDetectionSpeed(0.0);
  _menu->SetProjectionMax(1000.0);
  AddAnalyseNotificationCB(_menu, _menu->GetManipulatorChangedNotification(),
                           static_cast<VekCommandMethod>(&VekQoSkillsetChooser::OnMenuSelectionChangedCB), _menu);
  AddAnalyseNotificationCB(_menu, _menu->GetSelectionEndedNotification(),
                           static_cast<VekCommandMethod>(&VekQoSkillsetChooser::OnMenuSelectionEndedCB), _menu);
  return _menu;
}

HRESULT VekQoSkillsetChooser::BuildItems() {
  VekQoSpatialRadialGestureMenu* menu = Menu();
  if (!menu) return E_FAIL;
  // The two lists run in parallel: entry n of contents belongs to entry n of names, so a skipped
  // skill set must be left out of both.
  VekListValVekUnicodeString names, contents;
  const VekListPtrVekIQoSkillSet list = SkillSetList();
  for (int i = 1; i <= list.Size(); ++i) {
    VekIQoSkillSet* skillSet = list[i];
    const VekUnicodeString name = NameOf(skillSet);
    // An item without name could never be preselected, so never picked.
    if (name.IsNull()) continue;
    VekUnicodeString icon;
    skillSet->IconName(icon);
    names.Append(name);
    // The icon name becomes a file name, for example "Navigate_icon" turns into
    // "Navigate_icon.kvx".
    contents.Append(icon + VekUnicodeString(".kvx"));
  }
  HRESULT result = S_OK;
  // An empty list is not handed to the menu and does not count as a failure.
  if (names.Size() > 0 && FAILED(menu->SetItems(names, contents))) result = E_FAIL;
  // Even after a refused list, the menu marks the selection among what it shows.
  menu->SetSelectedItem(_selectedName, false);
  if (FAILED(result)) return result;
  return menu->Update();
}

// Walks the list for the first skill set of that name, so with duplicates the earlier one wins. A
// null or unknown name clears the selection and returns E_FAIL without telling the father.
HRESULT VekQoSkillsetChooser::SelectSkillSetByName(const VekUnicodeString& name) {
  if (!name.IsNull()) {
    const VekListPtrVekIQoSkillSet list = SkillSetList();
    for (int i = 1; i <= list.Size(); ++i) {
      if (!list[i] || NameOf(list[i]) != name) continue;
      // Stored before the notification goes out, so that a listener asking the chooser already
      // finds the new selection. Choosing the same name again notifies again.
      _selectedName = name;
      SendNotification(GetFather(), GetSkillSetSelectedNotification());
      return S_OK;
    }
  }
  _selectedName = VekUnicodeString();
  return E_FAIL;
}

HRESULT VekQoSkillsetChooser::Display() {
  VekUnicodeString current;
  if (VekIQoSkillSetDataSource_var source = DataSource())
    current = NameOf(source->ActivatedSkillSetDataSource());
  // Opens on the current skill set; the father hears of it before its listening starts.
  SelectSkillSetByName(current);
  // The result of the selection above is not checked: with no current skill set the menu simply
  // opens with nothing preselected.
  if (FAILED(BuildItems())) return E_FAIL;
  VekQoSpatialRadialGestureMenu* menu = Menu();
  if (!menu) return E_FAIL;
  _state = 3;
  VekMathTransformation hand;
  // When the hand's location cannot be had, the menu is still shown, at the position it already
  // has.
  if (SUCCEEDED(VekImmersiveServices::TrackerLocationTransfInWord(_handID, hand))) menu->SetPosition(hand, 0);
  menu->Display(1);
  menu->Activate(1, 1);
  return S_OK;
}

// The state changes even if the menu cannot be made. Menu() creates one when Minimize comes before
// any Display.
HRESULT VekQoSkillsetChooser::Minimize() {
  _state = 2;
  VekQoSpatialRadialGestureMenu* menu = Menu();
  if (!menu) return E_FAIL;
  menu->Hide(1);
  menu->Sleep(1, 1);
  return S_OK;
}

// One notification object is made on demand and reused for each send; the chooser holds its
// reference until the destructor.
QoSKillSetSelectedNotification* VekQoSkillsetChooser::GetSkillSetSelectedNotification() {
  if (!_selectedNotification) _selectedNotification = new (std::nothrow) QoSKillSetSelectedNotification();
  return _selectedNotification;
}

QoSKillSetSelectionEndedNotification* VekQoSkillsetChooser::GetSkillSetSelectionEndedNotification() {
  if (!_selectionEndedNotification)
    _selectionEndedNotification = new (std::nothrow) QoSKillSetSelectionEndedNotification();
  return _selectionEndedNotification;
}

void VekQoSkillsetChooser::OnMenuSelectionChangedCB(VekCommand*, VekNotification*, void*) {
  VekQoSpatialRadialGestureMenu* menu = Menu();
  // Reads the selection from the menu, not from the notification; a name that matches no skill set
  // clears the current choice.
  if (menu) SelectSkillSetByName(menu->SelectedItem());
}

void VekQoSkillsetChooser::OnMenuSelectionEndedCB(VekCommand*, VekNotification*, void*) {
  SendNotification(GetFather(), GetSkillSetSelectionEndedNotification());
}

extern "C" VekBaseUnknown* fctCreateVekQoSkillsetChooser() {
  // The constructor takes the source by non-const reference, so the empty one needs a variable.
  VekIQoSkillSetDataSource_var none;
  return new (std::nothrow) VekQoSkillsetChooser(none, ~0u, ~0u);
}

VekQoRegisterCreation("VekQoSkillsetChooser", &fctCreateVekQoSkillsetChooser)
