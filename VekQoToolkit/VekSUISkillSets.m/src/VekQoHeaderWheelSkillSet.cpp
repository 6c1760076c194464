#include "VekQoHeaderWheelSkillSet.h"

#include <new>

#include "VekCommandHeader.h"
#include "VekFrmEditor.h"
#include "VekIVTrackerUIController.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionController.h"
#include "VekQoClassMacros.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoUIControl.h"
#include "VekSYPWRefMethEventHandler.h"

VekQoImplementClass(VekQoHeaderWheelSkillSet, 1, VekQoSkillSet, "VekNull")

namespace {

VekString ToId(const VekUnicodeString& id) { return VekString(id.ConvertToChar()); }

// The wheel's buttons live on the session's tracker UI; the session
// controller is made here when missing, as every toolbar helper does.
VekIVTrackerUIController* TrackerUI() {
  const unsigned char create = 1;
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(create);
  return session ? session->GetTrackerUIController() : nullptr;
}

}  // namespace

HRESULT VekQoHeaderWheelSkillSet::Activate() {
  VekFrmEditor* editor = VekFrmEditor::GetCurrentEditor();
  // One of the wheel's own headers is what an earlier activation left as
  // default; kept, every later pause would bring the wheel's command back.
  if (editor && !editor->GetDefaultCommand().IsNull() && !IsWheelHeader(editor->GetDefaultCommand()))
    _savedDefaultCommand = editor->GetDefaultCommand();
  return Resume();
}

HRESULT VekQoHeaderWheelSkillSet::Resume() {
  const VekUnicodeString header = _currentHeader.IsNull() ? DefaultHeader() : _currentHeader;
  StartCmdFromHeaderId(ToId(header));
  return DisplayAnalogToolbar();
}

HRESULT VekQoHeaderWheelSkillSet::Deactivate() { return Pause(); }

// Only a header chosen on the wheel is stopped: the first one, started while
// nothing was chosen, runs on.
HRESULT VekQoHeaderWheelSkillSet::Pause() {
  HRESULT result = HideAnalogToolbar();
  StopCmdFromHeaderId(ToId(_currentHeader));
  return result;
}

HRESULT VekQoHeaderWheelSkillSet::State(SkillSetState&) const { return E_FAIL; }

HRESULT VekQoHeaderWheelSkillSet::FunctionsHeaders(VekListValVekString&) const { return E_FAIL; }

HRESULT VekQoHeaderWheelSkillSet::WheelHeaders(VekListValVekUnicodeString&) const { return E_FAIL; }

VekUnicodeString VekQoHeaderWheelSkillSet::DefaultHeader() {
  VekListValVekUnicodeString ids;
  WheelHeaders(ids);
  return ids.Size() > 0 ? ids[1] : VekUnicodeString();
}

HRESULT VekQoHeaderWheelSkillSet::DisplayAnalogToolbar() {
  VekListValVekUnicodeString ids;
  if (FAILED(WheelHeaders(ids)) || ids.Size() == 0) return E_FAIL;
  VekIVTrackerUIController* tracker = TrackerUI();
  if (!tracker) return E_FAIL;
  using Handler = VekSYPWRefMethEventHandler<VekQoHeaderWheelSkillSet>;
  HRESULT result = S_OK;
  for (int i = 1; i <= ids.Size(); ++i) {
    // The analog toolbar keeps the button; the reference is not ours.
    VekQoUIControl* control = tracker->AddAnalogHeaderButton(VekImmersiveServices::SecondaryHandID(), ids[i]);
    if (!control) {
      result = E_FAIL;
      continue;
    }
    // The button holds the handler, the handler only a weak reference to us.
    if (Handler* handler = new (std::nothrow) Handler(this, &VekQoHeaderWheelSkillSet::OnButtonSelected)) {
      control->AddHandler(VekQoUIControl::ControlSelectedEvent(), handler, 0);
      handler->Release();
    }
  }
  return result;
}

HRESULT VekQoHeaderWheelSkillSet::HideAnalogToolbar() {
  VekListValVekUnicodeString ids;
  if (FAILED(WheelHeaders(ids)) || ids.Size() == 0) return S_OK;
  VekIVTrackerUIController* tracker = TrackerUI();
  if (!tracker) return S_OK;
  for (int i = 1; i <= ids.Size(); ++i) tracker->RemoveAnalogButton(VekImmersiveServices::SecondaryHandID(), ids[i]);
  return S_OK;
}

void VekQoHeaderWheelSkillSet::OnButtonSelected(VekBaseUnknown*, VekSYPEventArgs* args) {
  const VekUnicodeString id = args ? VekQoManipulatorEventArgs::Name(args) : VekUnicodeString();
  if (!id.IsNull()) _currentHeader = id;
}

HRESULT VekQoHeaderWheelSkillSet::StartCmdFromHeaderId(const VekString& id) {
  HRESULT result = E_FAIL;
  VekFrmEditor* editor = VekFrmEditor::GetCurrentEditor();
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(id, 0);
  if (editor && header) {
    editor->SetDefaultCommand(id);
    result = S_FALSE;
  }
  if (header && header->GetCmdState() == 0) {
    header->BecomeAvailable();
    if (header->StartCommand()) result = S_OK;
  }
  return result;
}

HRESULT VekQoHeaderWheelSkillSet::StopCmdFromHeaderId(const VekString& id) {
  HRESULT result = E_FAIL;
  VekFrmEditor* editor = VekFrmEditor::GetCurrentEditor();
  if (!_savedDefaultCommand.IsNull() && editor) {
    editor->SetDefaultCommand(_savedDefaultCommand);
    result = S_FALSE;
  }
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(id, 0);
  if (header && header->GetCmdState() != 0) {
    VekCommandHeader::StopCommand(header);
    result = S_OK;
  }
  return result;
}

bool VekQoHeaderWheelSkillSet::IsWheelHeader(const VekString& id) const {
  VekListValVekUnicodeString ids;
  if (FAILED(WheelHeaders(ids))) return false;
  return ids.Locate(VekUnicodeString(id)) != 0;
}
