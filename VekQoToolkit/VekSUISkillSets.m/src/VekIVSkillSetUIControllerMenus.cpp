// The skill-set UI controller's menu button, chooser, smart menu, functions,
// watch and air grab. Whatever takes the hands (the chooser, the smart menu,
// air grab) pauses the activated skill set and resumes it when done.
#include <new>

#include "UserStartsAirGrabNotification.h"
#include "UserStopsAirGrabNotification.h"
#include "VekCommandHeader.h"
#include "VekIVAirGrabCmd.h"
#include "VekIVSkillSetUIController.h"
#include "VekIVTrackerUIController.h"
#include "VekIVTrackerUIServices.h"
#include "VekImmersiveServices.h"
#include "VekQoControllerButton.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoPositionAnchorToTrackerBehavior.h"
#include "VekQoSkillsetChooser.h"
#include "VekQoSmartMenu.h"
#include "VekQoWatch.h"
#include "VekSYPWRefMethEventHandler.h"

namespace {

typedef void (VekIVSkillSetUIController::*UIEventMethod)(VekBaseUnknown*, VekSYPEventArgs*);

// The controller hears a widget's UI event through a weak handler: a
// destroyed controller is never called.
void Listen(VekQoManipulator* widget, VekSYPEvent* event, VekIVSkillSetUIController* listener,
            UIEventMethod method) {
  // Accepts a null widget, so callers can pass on a button that the tracker did not give them.
  if (!widget || !event) return;
  auto* handler = new (std::nothrow) VekSYPWRefMethEventHandler<VekIVSkillSetUIController>(listener, method);
  // Without memory for the handler the event simply goes unheard.
  if (!handler) return;
  widget->AddHandler(event, handler, 0);
  handler->Release();  // the widget's handler support holds it
}

// A missing menu does not count as closed. OnMenuSelectedCB then does not pause the skill set for
// a menu that cannot open.
bool IsClosed(VekQoSmartMenu* menu) { return menu && menu->State() == VekQoManipulatorDeactivated; }

}  // namespace

// Chooser input.

HRESULT VekIVSkillSetUIController::AddInputMappingForSkillSetChooser() {
  // The chooser has one of two inputs, the grip gestures or the primary hand's menu button. The
  // same question decides where the label goes and which button the chooser is given.
  if (!ShouldDisplaySkillsetChooserOnMenuButton()) {
    AddGripClickGestureRecognizer();
    AddGripPressGestureRecognizer();
    return S_OK;
  }
  VekIVTrackerUIController* tracker = GetTrackerUIController(0);
  if (!tracker) return S_OK;
  // A button left from an earlier mapping is given back first, or its reference would be lost when
  // the pointer is overwritten.
  if (_pSkillSetChooserButton) {
    _pSkillSetChooserButton->Release();
    _pSkillSetChooserButton = nullptr;
  }
  const unsigned int button = VekImmersiveServices::MenuButton(VekImmersiveServices::PrimaryHandID());
  _pSkillSetChooserButton =
      tracker->AddButton(button, "I_IV_SkillSetChooser_Open.png", "I_IV_SkillSetChooser_Open.png");
  if (_pSkillSetChooserButton) _pSkillSetChooserButton->AddRef();  // the hand's toolbar lends it
  // Selected is the press and normal is the release. The handlers hang on the button itself, so
  // each new button needs both again.
  Listen(_pSkillSetChooserButton, VekQoUIControl::ControlSelectedEvent(), this,
         &VekIVSkillSetUIController::OnSkillSetChooserButtonPressed);
  Listen(_pSkillSetChooserButton, VekQoUIControl::ControlNormalEvent(), this,
         &VekIVSkillSetUIController::OnSkillSetChooserButtonReleased);
  return S_OK;
}

HRESULT VekIVSkillSetUIController::RemoveInputMappingForSkillSetChooser() {
  if (ShouldDisplaySkillsetChooserOnMenuButton()) {
    if (_pSkillSetChooserButton) {
      _pSkillSetChooserButton->Release();
      _pSkillSetChooserButton = nullptr;
    }
  } else {
    DestroyGripClickGestureRecognizer();
    DestroyGripPressGestureRecognizer();
  }
  return S_OK;
}

void VekIVSkillSetUIController::OnGripPressCB(VekCommand*, VekNotification*, VekCommandClientData) {
  OnSkillSetChooserInteractorPressed();
}
// Nothing happens on release: the chooser announces the end of the selection itself, and
// SkillSetSelectionEndedCB carries on from there.
void VekIVSkillSetUIController::OnGripReleaseCB(VekCommand*, VekNotification*, VekCommandClientData) {}
void VekIVSkillSetUIController::OnGripClickCB(VekCommand*, VekNotification*, VekCommandClientData) {
  OnSkillSetChooserInteractorClicked();
}
void VekIVSkillSetUIController::OnSkillSetChooserButtonPressed(VekBaseUnknown*, VekSYPEventArgs*) {
  OnSkillSetChooserInteractorPressed();
}
void VekIVSkillSetUIController::OnSkillSetChooserButtonReleased(VekBaseUnknown*, VekSYPEventArgs*) {}

// Opens the chooser when there is a real choice, and otherwise switches at once: with two skill
// sets a press goes straight to the other one, with three it opens the menu. Once the chooser is
// open, the work is finished by SkillSetSelectionEndedCB.
HRESULT VekIVSkillSetUIController::OnSkillSetChooserInteractorPressed() {
  // During an air grab the hands are taken and the skill set is already paused, so the press is
  // ignored.
  if (IsUserInteractingWithAirGrab()) return S_OK;
  if (_skillSetList.Size() > 2) {
    if (_pSmartMenuButton) {
      // Stopping the function empties _currentFunction, so closing the menu on the next line can
      // resume the skill set. The pause therefore has to come after both.
      StopFunction(_currentFunction);
      _pSmartMenuButton->Select(0, 1);  // closes the smart menu through OnMenuClosedCB
    }
    // Asking with 0 only looks: a command that was never made is not created just to be stopped.
    if (GetAirGrabCmd(0)) StopAirGrab();
    if (_pActivatedSkillSet) _pActivatedSkillSet->Pause();
    HideUI();
    // The callbacks are registered even when the display fails, which is why the failure branch
    // has to remove them.
    if (FAILED(DisplaySkillSetChooser())) {
      // No selection will come to give the hands back: give them back now.
      if (_pSkillSetChooser) StopHearingChooser(_pSkillSetChooser);
      if (_pActivatedSkillSet) _pActivatedSkillSet->Resume();
      DisplayUI();
      StartAirGrab();
    }
  } else {
    ActivateSkillSet(NextSkillSet());
  }
  return S_OK;
}

// Switches to the next skill set whatever the size of the list, so with three or more a click
// flips where a press opens the chooser.
HRESULT VekIVSkillSetUIController::OnSkillSetChooserInteractorClicked() {
  if (IsUserInteractingWithAirGrab()) return S_OK;
  ActivateSkillSet(NextSkillSet());
  return S_OK;
}

// Chooser.

VekQoSkillsetChooser* VekIVSkillSetUIController::GetSkillSetChooser() {
  // Hand and button are read once, when the chooser is made. A later change of either reaches it
  // only after DestroySkillSetChooser and a new call here.
  if (_pSkillSetChooser) return _pSkillSetChooser;
  VekIQoSkillSetDataSource_var source(this);
  const unsigned int hand = VekImmersiveServices::PrimaryHandID();
  const unsigned int button = ShouldDisplaySkillsetChooserOnMenuButton() ? VekImmersiveServices::MenuButton(hand)
                                                                         : VekImmersiveServices::PrimaryGripButton();
  _pSkillSetChooser = new (std::nothrow) VekQoSkillsetChooser(source, hand, button);
  // The chooser reports its selections to its father, so this link must exist before it is
  // displayed.
  if (_pSkillSetChooser) _pSkillSetChooser->SetFather(this);
  return _pSkillSetChooser;
}

HRESULT VekIVSkillSetUIController::DisplaySkillSetChooser() {
  VekQoSkillsetChooser* chooser = GetSkillSetChooser();
  if (!chooser) return E_FAIL;
  // Display selects the activated skill set and announces that to the father. Registering
  // afterwards keeps this opening selection from being heard as a choice of the user.
  HRESULT hr = chooser->Display();
  AddAnalyseNotificationCB(chooser, chooser->GetSkillSetSelectedNotification(),
                           static_cast<VekCommandMethod>(&VekIVSkillSetUIController::SkillSetSelectionChangedCB),
                           chooser);
  AddAnalyseNotificationCB(chooser, chooser->GetSkillSetSelectionEndedNotification(),
                           static_cast<VekCommandMethod>(&VekIVSkillSetUIController::SkillSetSelectionEndedCB),
                           chooser);
  return hr;
}

// Undoes the registrations of one DisplaySkillSetChooser. Each opening adds them anew, so leaving
// them in place would have later selections answered more than once.
void VekIVSkillSetUIController::StopHearingChooser(VekQoSkillsetChooser* chooser) {
  RemoveAnalyseNotificationCB(chooser, chooser->GetSkillSetSelectedNotification());
  RemoveAnalyseNotificationCB(chooser, chooser->GetSkillSetSelectionEndedNotification());
}

HRESULT VekIVSkillSetUIController::MinimizeSkillSetChooser() {
  VekQoSkillsetChooser* chooser = GetSkillSetChooser();
  if (!chooser) return E_FAIL;
  // Deaf first, then minimised: nothing the chooser may send while it closes comes back as another
  // end of selection.
  StopHearingChooser(chooser);
  return chooser->Minimize();
}

// Ends what the press began: the skill set is switched or resumed, the chooser closed, the labels
// shown again and air grab restarted.
void VekIVSkillSetUIController::SkillSetSelectionEndedCB(VekCommand*, VekNotification*, VekCommandClientData) {
  if (VekQoSkillsetChooser* chooser = GetSkillSetChooser()) {
    // Say A was activated and is now paused. Choosing B ends A through ActivateSkillSet, so A
    // needs no resume. Choosing A again, or nothing, must resume it, because ActivateSkillSet
    // would refuse A and leave it paused.
    VekIQoSkillSet* chosen = chooser->SelectedName().IsNull() ? nullptr : SkillSetForName(chooser->SelectedName());
    // A selection that names no skill set gives the activated one its hands back.
    if (chosen && chosen != _pActivatedSkillSet) ActivateSkillSet(chosen);
    else if (_pActivatedSkillSet) _pActivatedSkillSet->Resume();
  }
  MinimizeSkillSetChooser();
  DisplayUI();
  StartAirGrab();
}

HRESULT VekIVSkillSetUIController::DestroySkillSetChooser() {
  if (!_pSkillSetChooser) return S_OK;
  // The callbacks go while the chooser still exists, because its notification objects are needed
  // to name them.
  StopHearingChooser(_pSkillSetChooser);
  _pSkillSetChooser->RequestDelayedDestruction();
  _pSkillSetChooser = nullptr;
  return S_OK;
}

bool VekIVSkillSetUIController::IsUserInteractingWithTheSkillSetChooser() {
  VekQoSkillsetChooser* chooser = GetSkillSetChooser();
  // State 3 means displayed. A chooser made by this very call is in state 0, so the answer is then
  // false.
  return chooser && chooser->ChooserState() == 3;
}

// Smart-menu button and smart menu.

HRESULT VekIVSkillSetUIController::DisplaySmartMenuButtonOnController() {
  // Stays 0 without a delegate, which means no button. Only an answer of exactly 1 asks for one.
  unsigned char wanted = 0;
  if (_delegate) _delegate->ShouldUseFunctionsMenu(wanted);
  if (wanted != 1) return S_FALSE;
  // A button still held is only shown and woken. Its listeners are in place, and adding them again
  // would double each event.
  if (_pSmartMenuButton) {
    _pSmartMenuButton->Display(1);
    _pSmartMenuButton->Sleep(1, 1);
    return S_OK;
  }
  VekIVTrackerUIController* tracker = GetTrackerUIController(0);
  if (!tracker) return S_OK;
  // The smart menu sits on the secondary hand and the chooser on the primary one, so the two never
  // claim the same button.
  const unsigned int button = VekImmersiveServices::MenuButton(VekImmersiveServices::SecondaryHandID());
  _pSmartMenuButton = tracker->AddCheckButton(button, "I_IV_Menu_Open.png", "I_IV_Menu_Close.png");
  if (_pSmartMenuButton) _pSmartMenuButton->AddRef();  // the hand's toolbar lends it
  // A check button stays down until it is pressed again: going down opens the menu, coming up
  // closes it.
  Listen(_pSmartMenuButton, VekQoUIControl::ControlSelectedEvent(), this, &VekIVSkillSetUIController::OnMenuSelectedCB);
  Listen(_pSmartMenuButton, VekQoUIControl::ControlNormalEvent(), this, &VekIVSkillSetUIController::OnMenuClosedCB);
  return S_OK;
}

// The button is kept with its listeners, and DisplaySmartMenuButtonOnController can bring it back.
HRESULT VekIVSkillSetUIController::HideSmartMenuButtonOnController() {
  if (!_pSmartMenuButton) return E_FAIL;
  _pSmartMenuButton->Hide(1);
  _pSmartMenuButton->Desactivate(1, 1);
  return S_OK;
}

HRESULT VekIVSkillSetUIController::DestroyMenuButtonOnController() {
  if (_pSmartMenuButton) _pSmartMenuButton->Release();
  _pSmartMenuButton = nullptr;
  return S_OK;
}

// Built on first use, by whichever method asks first, including those that only hide or test the
// menu. Null only when it cannot be allocated, and the next call then tries again.
VekQoSmartMenu* VekIVSkillSetUIController::GetSmartMenu() {
  if (_pSmartMenu) return _pSmartMenu;
  auto* menu = new (std::nothrow) VekQoSmartMenu("VekQoSmartMenu", 3);
  if (!menu) return nullptr;
  menu->SetFather(this);
  VekIQoSkillSetDataSource_var source(this);
  menu->SetDataSource(source);
  menu->SetPositioningStrategy(VekQoSmartMenuHeaderAtOrigin);
  menu->SetTitle("What would you like to do ?");
  if (auto* anchor = new (std::nothrow) VekQoPositionAnchorToTrackerBehavior("SmartMenuAnchorBehavior")) {
    const unsigned int hand = VekImmersiveServices::SecondaryHandID();
    anchor->SetAtomicID(hand);
    VekMathTransformation placement;
    float width = 0, height = 0;
    VekIVTrackerUIServices::MenuInfo(hand, placement, width, height);
    // The sideways shift depends on the hand: +60 along x when the menu is on the left hand, -50
    // otherwise, so it moves in opposite directions for the two hands.
    const double x = hand == VekImmersiveServices::LeftHandID() ? 60.0 : -50.0;
    // The shift acts in the tracker's frame, after the placement.
    anchor->SetOffsetTransfoInLocalRef(VekMathTransformation(VekMathVector(x, 0, 0)) * placement);
    menu->SetPositionBehavior(anchor);
    // The menu has the behaviour by now, so the local reference is given back. If the anchor could
    // not be allocated, the menu is still made, without following the hand.
    anchor->Release();
  }
  Listen(menu, VekQoSmartMenu::ItemActivatedEvent(), this, &VekIVSkillSetUIController::OnItemActivatedInSmartMenuEvent);
  // Stored before the menu is put through its states, so that a callback asking for the menu
  // meanwhile finds this one and does not build a second.
  _pSmartMenu = menu;
  // Built once and left closed.
  menu->Sleep(0, 1);
  menu->Desactivate(1, 1);
  return _pSmartMenu;
}

HRESULT VekIVSkillSetUIController::DisplaySmartMenu() {
  VekQoSmartMenu* menu = GetSmartMenu();
  if (!menu) return E_FAIL;
  return menu->Sleep(1, 1);  // sleeping is the menu's open state
}

HRESULT VekIVSkillSetUIController::HideSmartMenu() {
  VekQoSmartMenu* menu = GetSmartMenu();
  if (!menu) return E_FAIL;
  // Air grab hides the UI before its start is heard: the menu it closes here
  // is the one to open again when the grab ends.
  if (!IsClosed(menu) && IsUserInteractingWithAirGrab()) _shouldDisplayMenuAfterAirGrab = 1;
  return menu->Desactivate(1, 1);
}

HRESULT VekIVSkillSetUIController::DestroySmartMenu() {
  if (_pSmartMenu) _pSmartMenu->Release();
  _pSmartMenu = nullptr;
  return S_OK;
}

void VekIVSkillSetUIController::OnMenuSelectedCB(VekBaseUnknown*, VekSYPEventArgs*) {
  // Opens only from the closed state, so a repeated event does not pause the skill set a second
  // time. Without an activated skill set the menu stays closed.
  if (!IsClosed(GetSmartMenu()) || !_pActivatedSkillSet) return;
  _pActivatedSkillSet->Pause();
  DisplaySmartMenu();
}

// Also runs when code unchecks the button. The chooser's press and a picked item close the menu in
// that way, which keeps the button's icon in step with the menu.
void VekIVSkillSetUIController::OnMenuClosedCB(VekBaseUnknown*, VekSYPEventArgs*) {
  if (!GetSmartMenu() || !_pActivatedSkillSet) return;
  HideSmartMenu();
  // A function picked there keeps the skill set paused until it ends.
  if (_currentFunction.IsNull() && _pActivatedSkillSet) _pActivatedSkillSet->Resume();
}

void VekIVSkillSetUIController::OnItemActivatedInSmartMenuEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  const VekUnicodeString id = VekQoManipulatorEventArgs::Name(args);
  // Picking the function that is already current leaves it running. Any other pick stops the
  // current one first, even if the new item turns out to have no usable header.
  if (!(_currentFunction == id)) StopFunction(_currentFunction);
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(id.ConvertToChar(), 0);
  if (!header || header->GetBehavior() == 1) return;
  // Must be set before the button is unchecked below: OnMenuClosedCB reads it and leaves the skill
  // set paused for the function that was picked.
  _currentFunction = id;
  AddFunctionCBs(header);
  if (header->GetCmdState() == 0 && _pSmartMenuButton) _pSmartMenuButton->Select(0, 1);
}

// Functions.

HRESULT VekIVSkillSetUIController::LaunchFunction(const VekString& id) { return StartCmdFromHeaderId(id); }

HRESULT VekIVSkillSetUIController::StopFunction(const VekUnicodeString& id) {
  // The callbacks leave the header they were registered on, whichever id is stopped.
  ForgetFunctionCBs();
  // With the callbacks already removed, a cancel event raised by this stop does not reach
  // FunctionCancelled, which could resume the skill set while the caller wants it paused.
  HRESULT hr = StopCmdFromHeaderId(VekString(id.ConvertToChar()));
  // Cleared last, because callers pass _currentFunction itself by reference: emptied earlier, the
  // id would be gone before the stop could use it.
  _currentFunction = VekUnicodeString();
  return hr;
}

void VekIVSkillSetUIController::FunctionCancelled(const char*, void*, VekNotification*, void*, int) {
  // The function has ended: its header is heard no more.
  ForgetFunctionCBs();
  _currentFunction = VekUnicodeString();
  // While the menu is open, it is the menu that keeps the skill set paused. OnMenuClosedCB resumes
  // it later, since the current function is now empty. With the menu closed nobody else would, so
  // it is resumed here.
  if (IsClosed(GetSmartMenu()) && _pActivatedSkillSet) _pActivatedSkillSet->Resume();
}

// Handled like a cancel. When both events come for one function, the first removes both callbacks
// and the second goes unheard.
void VekIVSkillSetUIController::FunctionDeleted(const char* event, void* publisher, VekNotification* notification,
                                                void* clientData, int callbackId) {
  FunctionCancelled(event, publisher, notification, clientData, callbackId);
}

void VekIVSkillSetUIController::ForgetFunctionCBs() {
  // The header is found again by its id and no pointer to it is kept, since a header can disappear
  // between two calls.
  VekCommandHeader* header =
      _functionHeaderId.IsNull() ? nullptr : VekCommandHeader::GetHeaderFromList(_functionHeaderId);
  // A header gone from the frame took its callbacks with it.
  if (header) RemoveFunctionCBs(header);
  // RemoveFunctionCBs has cleared these already when the header was found. Here they are cleared
  // for a header that is gone, so that old ids are not tried on the next one.
  _cancelCallbackId = 0;
  _deleteCallbackId = 0;
  _functionHeaderId = VekString();
}

HRESULT VekIVSkillSetUIController::AddFunctionCBs(VekCommandHeader* header) {
  if (!header) return E_FAIL;
  // At most one header is heard: the one whose function runs.
  ForgetFunctionCBs();
  _cancelCallbackId = AddCallback(header, VekCommandHeader::Cancel(),
                                  static_cast<VekSubscriberMethod>(&VekIVSkillSetUIController::FunctionCancelled),
                                  nullptr);
  _deleteCallbackId = AddCallback(header, VekCommandHeader::Delete(),
                                  static_cast<VekSubscriberMethod>(&VekIVSkillSetUIController::FunctionDeleted),
                                  nullptr);
  // This id is the only way back to the header, so it must be stored together with the two
  // callback ids.
  _functionHeaderId = header->GetID();
  return S_OK;
}

HRESULT VekIVSkillSetUIController::RemoveFunctionCBs(VekCommandHeader* header) {
  if (!header) return E_FAIL;
  // The ids are this subscriber's on one header only: on another one their removal finds nothing.
  if (_cancelCallbackId) RemoveCallback(header, _cancelCallbackId);
  if (_deleteCallbackId) RemoveCallback(header, _deleteCallbackId);
  _cancelCallbackId = 0;
  _deleteCallbackId = 0;
  _functionHeaderId = VekString();
  return S_OK;
}

HRESULT VekIVSkillSetUIController::FetchAppFunctionsList() {
  // Without a delegate the list keeps what it had.
  if (!_delegate) return E_FAIL;
  _delegate->FunctionsHeadersList(_functionList);
  return S_OK;
}

HRESULT VekIVSkillSetUIController::CleanAndDestroyFunctionList() {
  _functionList.RemoveAll();
  return S_OK;
}

VekListValVekString VekIVSkillSetUIController::GetGenericFunctions() { return _functionList; }

VekListValVekString VekIVSkillSetUIController::GetActivatedSkillSetFunctions() {
  VekListValVekString functions;
  // Asked of the skill set on each call, unlike the generic functions, which are kept in
  // _functionList. Empty when none is activated.
  if (_pActivatedSkillSet) _pActivatedSkillSet->FunctionsHeaders(functions);
  return functions;
}

const VekUnicodeString& VekIVSkillSetUIController::CurrentFunction() const { return _currentFunction; }

// Sets the id only: nothing is started and no callback is added. A non-empty id still keeps
// OnMenuClosedCB from resuming the skill set.
HRESULT VekIVSkillSetUIController::SetCurrentFunction(const VekUnicodeString& id) {
  _currentFunction = id;
  return S_OK;
}

// Watch.

VekQoWatch* VekIVSkillSetUIController::GetSmartWatch() {
  // Made on first use, like the smart menu, and then kept until DestroySmartWatch. It reads the
  // skill sets through the controller's data-source adapter.
  if (_pSmartWatch) return _pSmartWatch;
  auto* watch = new (std::nothrow) VekQoWatch("VekQoWatch", 3);
  if (!watch) return nullptr;
  watch->SetFather(this);
  VekIQoSkillSetDataSource_var source(this);
  watch->SetDataSource(source);
  _pSmartWatch = watch;
  return _pSmartWatch;
}

HRESULT VekIVSkillSetUIController::DisplaySmartWatch() {
  VekQoWatch* watch = GetSmartWatch();
  if (!watch) return E_FAIL;
  return watch->Sleep(1, 0);
}

HRESULT VekIVSkillSetUIController::HideSmartWatch() {
  VekQoWatch* watch = GetSmartWatch();
  if (!watch) return E_FAIL;
  return watch->Hide(1);
}

HRESULT VekIVSkillSetUIController::DestroySmartWatch() {
  // The watch is asked to end later and is not deleted on the spot. The pointer is nulled at once,
  // so the next call for the watch makes a new one.
  if (_pSmartWatch) _pSmartWatch->RequestDelayedDestruction();
  _pSmartWatch = nullptr;
  return S_OK;
}

// Air grab.

VekIVAirGrabCmd* VekIVSkillSetUIController::GetAirGrabCmd(const unsigned char& create) {
  // Creation needs both a request of 1 and minimal navigation in use. A command already made is
  // returned without asking either.
  if (!_pAirGrabCmd && create == 1 && ShouldUseMinimalNavigation()) {
    _pAirGrabCmd = new (std::nothrow) VekIVAirGrabCmd();
    if (_pAirGrabCmd) {
      _pAirGrabCmd->SetFather(this);
      // Registered once, when the command is made, and kept through each Start and Stop. The
      // chooser's callbacks, in contrast, come and go with each display.
      AddAnalyseNotificationCB(
          _pAirGrabCmd, _pAirGrabCmd->GetUserStartsAirGrabNotification(),
          static_cast<VekCommandMethod>(&VekIVSkillSetUIController::UserStartsInteractingWithAirGrabCB), nullptr);
      AddAnalyseNotificationCB(
          _pAirGrabCmd, _pAirGrabCmd->GetUserStopsAirGrabNotification(),
          static_cast<VekCommandMethod>(&VekIVSkillSetUIController::UserStopsInteractingWithAirGrabCB), nullptr);
    }
  }
  return _pAirGrabCmd;
}

HRESULT VekIVSkillSetUIController::StartAirGrab() {
  VekIVAirGrabCmd* grab = GetAirGrabCmd(1);
  // Null here usually means that minimal navigation is not in use. The callers in this class
  // ignore the failure and simply go on without air grab.
  if (!grab) return E_FAIL;
  return grab->Start();
}

HRESULT VekIVSkillSetUIController::StopAirGrab() {
  VekIVAirGrabCmd* grab = GetAirGrabCmd(0);
  if (!grab) return E_FAIL;
  return grab->Stop();
}

HRESULT VekIVSkillSetUIController::DestroyAirGrabCmd() {
  if (!_pAirGrabCmd) return S_OK;
  // Both callbacks go before the command is asked to end, so a grab still under way cannot call
  // back through them.
  RemoveAnalyseNotificationCB(_pAirGrabCmd, _pAirGrabCmd->GetUserStartsAirGrabNotification());
  RemoveAnalyseNotificationCB(_pAirGrabCmd, _pAirGrabCmd->GetUserStopsAirGrabNotification());
  _pAirGrabCmd->RequestDelayedDestruction();
  _pAirGrabCmd = nullptr;
  return S_OK;
}

HRESULT VekIVSkillSetUIController::DisplayAirGrabUI() {
  ShouldUseMinimalNavigation();
  return E_FAIL;
}

HRESULT VekIVSkillSetUIController::HideAirGrabUI() { return E_FAIL; }

bool VekIVSkillSetUIController::IsUserInteractingWithAirGrab() {
  // Looks at the pointer directly, so asking does not create the command.
  return _pAirGrabCmd && _pAirGrabCmd->IsUserInteracting();
}

void VekIVSkillSetUIController::UserStartsInteractingWithAirGrabCB(VekCommand*, VekNotification*,
                                                                   VekCommandClientData) {
  if (_pActivatedSkillSet) _pActivatedSkillSet->Pause();
  VekQoSmartMenu* menu = GetSmartMenu();
  // HideUI may have closed the menu already, in which case HideSmartMenu has set the flag. This
  // branch handles a menu that is still open when the start of the grab is heard.
  if (menu && !IsClosed(menu)) {
    HideSmartMenu();
    _shouldDisplayMenuAfterAirGrab = 1;
  }
}

void VekIVSkillSetUIController::UserStopsInteractingWithAirGrabCB(VekCommand*, VekNotification*,
                                                                  VekCommandClientData) {
  if (_pActivatedSkillSet) _pActivatedSkillSet->Resume();
  // Reopens only a menu that the grab had closed. Neither that closing nor this opening goes
  // through the button, so the button keeps its checked state throughout.
  if (_shouldDisplayMenuAfterAirGrab) {
    DisplaySmartMenu();
    // Cleared once used, so that a later grab begun with the menu closed does not open it.
    _shouldDisplayMenuAfterAirGrab = 0;
  }
}

HRESULT VekIVSkillSetUIController::SetShouldDisplayMenuAfterAirGrab(const unsigned char& value) {
  _shouldDisplayMenuAfterAirGrab = value;
  return S_OK;
}

unsigned char VekIVSkillSetUIController::ShouldDisplayMenuAfterAirGrab() const {
  return _shouldDisplayMenuAfterAirGrab;
}
