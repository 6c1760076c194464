/*
 * Keeps the session's list of skill sets, with at most one of them activated, and labels the hands
 * with its name and with what a press will do. Start fetches the list from the delegate's class
 * names, activates the default entry and shows the UI. Every later change goes through
 * ActivateSkillSet, which ends the old skill set, starts the new one, updates a history of two and
 * redraws the labels. The list owns one reference on each entry and the activated pointer owns
 * another. Menus read this state through an adapter that forwards to the controller.
 */
#include "VekIVSkillSetUIController.h"

#include <new>

#include "VekFillDictionary.h"
#include "VekIQoSkillSetDataSource.h"
#include "VekIVTrackerUIController.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionController.h"
#include "VekListValVekUnicodeString.h"
#include "VekMsgCatalog.h"
#include "VekQoClassMacros.h"
#include "VekQoControllerButton.h"
#include "VekQoVarEnv.h"
#include "VekRecord.h"

VekQoImplementClass(VekIVSkillSetUIController, 1, VekIVUIController, "VekNull")

namespace {
const char* const kCatalog = "VekIVSkillSetUIController";

// The controller answers the chooser, the smart menu and the watch through
// this adapter, which forwards to it and answers it as GetImpl.
class DataSourceTie : public VekIQoSkillSetDataSource {
public:
  // The tie keeps its controller alive until the destructor gives this reference back. The link
  // lets the factory below find the tie again.
  explicit DataSourceTie(VekIVSkillSetUIController* impl) : _impl(impl) {
    _impl->AddRef();
    VekLinkTie(impl, IID_VekIQoSkillSetDataSource, this);
  }
  ~DataSourceTie() override {
    // Unlinking comes first, since the release may be the last one and end the controller the tie
    // is linked to.
    VekUnlinkTie(this);
    _impl->Release();
  }
  VekBaseUnknown* GetImpl(int) override { return _impl; }
  VekListPtrVekIQoSkillSet SkillSetListDataSource() override { return _impl->SkillSetListDataSource(); }
  VekIQoSkillSet* ActivatedSkillSetDataSource() override { return _impl->ActivatedSkillSetDataSource(); }
  VekListValVekString GetGenericFunctionsDataSource() override { return _impl->GetGenericFunctionsDataSource(); }

private:
  VekIVSkillSetUIController* _impl;
};

// Takes the pointer by reference so that the member is null afterwards and a second call does
// nothing.
void ReleaseButton(VekQoControllerButton*& button) {
  if (button) button->Release();
  button = nullptr;
}
}  // namespace

extern "C" VekBaseUnknown* CreateTIEVekIQoSkillSetDataSourceVekIVSkillSetUIController(VekBaseUnknown* impl,
                                                                                       VekBaseUnknown*) {
  // The class test is what makes the cast below valid. An object of another class gets null.
  if (!impl || !impl->IsAKindOf(VekIVSkillSetUIController::ClassName())) return nullptr;
  // A tie already linked is handed out again with a reference for the caller, so repeated queries
  // do not stack adapters on one controller.
  if (VekBaseUnknown* tie = VekFindTie(impl, IID_VekIQoSkillSetDataSource)) {
    tie->AddRef();
    return tie;
  }
  return new (std::nothrow) DataSourceTie(static_cast<VekIVSkillSetUIController*>(impl));
}

static VekFillDictionary s_dataSourceTie(VekIVSkillSetUIController::MetaObject(),
                                         VekIQoSkillSetDataSource::MetaObject(), nullptr,
                                         &CreateTIEVekIQoSkillSetDataSourceVekIVSkillSetUIController, 1);

VekIVSkillSetUIController::VekIVSkillSetUIController(VekCommand* father)
    : VekIVUIController(father, "VekIVSkillSetUIController") {}

// Inputs go first, then the widgets and commands that read the skill sets, and the skill sets
// themselves last.
VekIVSkillSetUIController::~VekIVSkillSetUIController() {
  // The delegate may answer otherwise than when the input was installed: end
  // whichever of the two inputs is held.
  ReleaseButton(_pSkillSetChooserButton);
  DestroyGripClickGestureRecognizer();
  DestroyGripPressGestureRecognizer();
  DestroyMenuButtonOnController();
  DestroySkillSetChooser();
  DestroySmartWatch();
  DestroySmartMenu();
  DestroyAirGrabCmd();
  // The activated pointer's reference is separate from the list's, so both are given back: this
  // one here, the other in the clean-up below. That clean-up also calls Deactivate on each entry,
  // so a listed skill set gets the call twice.
  if (_pActivatedSkillSet) {
    _pActivatedSkillSet->Deactivate();
    _pActivatedSkillSet->Release();
    _pActivatedSkillSet = nullptr;
  }
  CleanAndDestroySkillSetList();
  _historyList.RemoveAll();
  _functionList.RemoveAll();
  _currentFunction = VekUnicodeString();
  _pSkillSetChooser = nullptr;
  _pSmartWatch = nullptr;
  _pSmartMenu = nullptr;
  _pAirGrabCmd = nullptr;
  _shouldDisplayMenuAfterAirGrab = 0;
  _cancelCallbackId = 0;
  _deleteCallbackId = 0;
}

HRESULT VekIVSkillSetUIController::Start() {
  GetTrackerUIController(1);
  DesactivateSelection();
  if (VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0))
    session->DesactivateNavigation();
  // With the chooser on the menu button, this needs the tracker controller asked for above:
  // without one no button is added, and the mapping still answers S_OK.
  AddInputMappingForSkillSetChooser();
  DisplaySmartMenuButtonOnController();
  FetchAppSkillSetList();
  // The default is looked up in the list, so the fetch has to come before. On a second Start the
  // same skill set may still be activated, and the call then changes nothing.
  ActivateSkillSet(GetAppDefaultSkillSet());
  if (_delegate) _delegate->FunctionsHeadersList(_functionList);
  // ActivateSkillSet already draws the UI when it succeeds in switching. This call covers the case
  // where it returned early, with no default or with the default already activated.
  DisplayUI();
  StartAirGrab();
  return VekIVUIController::Start();
}

// The list, the history and the activated skill set are left as they are. A later Start fetches
// the names again and reuses the instances still in the list.
HRESULT VekIVSkillSetUIController::Stop() {
  HideUI();
  StopAirGrab();
  RemoveInputMappingForSkillSetChooser();
  // The function's header is heard no more, and the menu button goes with the
  // hand controller that shows it.
  ForgetFunctionCBs();
  DestroyMenuButtonOnController();
  DestroySecSystemClickGestureRecognizer();
  return VekIVUIController::Stop();
}

HRESULT VekIVSkillSetUIController::HideUI() {
  if (VekIVTrackerUIController* tracker = GetTrackerUIController(0)) {
    tracker->RemoveSkillSetName();
    tracker->RemoveGripName(VekImmersiveServices::PrimaryHandID());
  }
  // The watch and the menu come from getters that build them on first use, so the first HideUI
  // also creates both.
  HideSmartWatch();
  HideSmartMenu();
  return S_OK;
}

// Answers S_OK whatever the parts return. The watch and the smart menu, which HideUI closes, are
// not opened again here.
HRESULT VekIVSkillSetUIController::DisplayUI() {
  DisplaySkillSetIdentity(_pActivatedSkillSet);
  DisplaySwitchSkillSetUI();
  DisplayAirGrabUI();
  return S_OK;
}

// Works only while a record is being captured or replayed. It also fails when the skill set found
// is the activated one, because ActivateSkillSet refuses that.
HRESULT VekIVSkillSetUIController::ActivateSkillSetForRZTOnly(const VekUnicodeString& className) {
  if (!IsInRZTMode()) return E_FAIL;
  VekIQoSkillSet* skillSet = SkillSetForLateType(className);
  if (!skillSet) return E_FAIL;
  return ActivateSkillSet(skillSet);
}

// Called once the activated pointer and the history have moved on, so the labels show the new
// skill set and the one that now follows it.
HRESULT VekIVSkillSetUIController::OnSkillSetActivatedCB(VekIQoSkillSet*) { return DisplayUI(); }

void VekIVSkillSetUIController::SkillSetSelectionChangedCB(VekCommand*, VekNotification*, VekCommandClientData) {}

void VekIVSkillSetUIController::ItemSelectedInSmartWatchCB(VekCommand*, VekNotification*, VekCommandClientData) {}

VekListPtrVekIQoSkillSet VekIVSkillSetUIController::SkillSetListDataSource() { return _skillSetList; }

// Lent to the caller: no reference is added.
VekIQoSkillSet* VekIVSkillSetUIController::ActivatedSkillSetDataSource() { return _pActivatedSkillSet; }

VekListValVekString VekIVSkillSetUIController::GetGenericFunctionsDataSource() { return _functionList; }

bool VekIVSkillSetUIController::IsInRZTMode() {
  VekRecord* record = VekRecord::GetMain();
  return record && (record->IsCapture() || record->IsReplay());
}

// Turns class names into instances, reusing those already in the list so that they keep their
// state. A name that cannot be instantiated is left out and the result is still S_OK.
HRESULT VekIVSkillSetUIController::FetchAppSkillSetList() {
  VekListValVekUnicodeString appNames;
  if (_delegate) _delegate->SkillSetNameList(appNames);
  VekListValVekUnicodeString names;
  // Placed before the application's names so that this skill set heads the list, where
  // GetAppDefaultSkillSet looks when the delegate's default is not found.
  names.Append("VekQoNavigationWheelSkillSet");
  if (VekQoVarEnv::QO_ADD_EMPTY_SKILLSET()) names.Append("VekQoEmptySkillSet");
  for (int i = 1; i <= appNames.Size(); ++i) names.Append(appNames[i]);
  names.RemoveDuplicates();

  VekListPtrVekIQoSkillSet fresh;
  for (int n = 1; n <= names.Size(); ++n) {
    const char* name = names[n].ConvertToChar();
    // A base-class name can find an instance that an earlier name already
    // took: the new list holds each instance once.
    VekIQoSkillSet* skillSet = nullptr;
    // Suppose the list holds one D, whose class derives from B, and the names are B then D. B
    // takes the existing D; for the name D that instance is already in the new list, so a second D
    // is made.
    for (int i = 1; i <= _skillSetList.Size() && !skillSet; ++i) {
      VekIQoSkillSet* entry = _skillSetList[i];
      if (entry && entry->IsAKindOf(name) && !fresh.Locate(entry)) skillSet = entry;
    }
    if (skillSet) {
      skillSet->AddRef();
    } else {
      void* made = nullptr;
      if (SUCCEEDED(VekInstantiateComponent(name, IID_VekIQoSkillSet, &made)))
        skillSet = static_cast<VekIQoSkillSet*>(made);
    }
    if (skillSet) fresh.Append(skillSet);
  }
  // Counting only the list's and this method's references, a reused entry goes from 1 to 2 above,
  // gets none here and ends at 1. A new one starts at 1, gets one here and also ends at 1.
  // Releasing before this call could destroy the new ones.
  SetSkillSetList(fresh);
  for (int i = 1; i <= fresh.Size(); ++i) fresh[i]->Release();
  fresh.RemoveAll();
  return S_OK;
}

// Replaces the list while keeping one reference per entry. With A and B present and B, C, C given,
// A is removed and released, B stays without a new reference, C gets one, and the list becomes B,
// C. A null entry or a failed removal gives E_FAIL, but the list is replaced all the same.
HRESULT VekIVSkillSetUIController::SetSkillSetList(VekListPtrVekIQoSkillSet& list) {
  HRESULT result = S_OK;
  // RemoveSkillSet edits the list and nulls its argument: walk a copy.
  const VekListPtrVekIQoSkillSet current = _skillSetList;
  for (int i = 1; i <= current.Size(); ++i) {
    VekIQoSkillSet* entry = current[i];
    if (list.Locate(entry)) continue;
    if (FAILED(RemoveSkillSet(entry))) result = E_FAIL;
  }
  VekListPtrVekIQoSkillSet kept;
  for (int i = 1; i <= list.Size(); ++i) {
    VekIQoSkillSet* entry = list[i];
    if (!entry) {
      result = E_FAIL;
      continue;
    }
    if (kept.Locate(entry)) continue;
    // Compares with the old list, which must therefore stay in place until the loop is over.
    if (!_skillSetList.Locate(entry)) entry->AddRef();
    kept.Append(entry);
  }
  _skillSetList = kept;
  return result;
}

// Refuses an entry already listed, which would otherwise be held, and later released, twice.
// Adding does not activate.
HRESULT VekIVSkillSetUIController::AddSkillSet(VekIQoSkillSet*& skillSet) {
  if (!skillSet || _skillSetList.Locate(skillSet)) return E_FAIL;
  skillSet->AddRef();
  _skillSetList.Append(skillSet);
  return S_OK;
}

// On success the caller's pointer is nulled, since the list's reference may have been the last
// one.
HRESULT VekIVSkillSetUIController::RemoveSkillSet(VekIQoSkillSet*& skillSet) {
  if (!skillSet) return E_FAIL;
  SkillSetState state = SkillSetStateInitial;
  // For a listed skill set, the release here gives up only the activated pointer's reference. The
  // list's own keeps the object alive until the end of the method.
  if (SUCCEEDED(skillSet->State(state)) && state != SkillSetStateDeactivated && skillSet == _pActivatedSkillSet) {
    _pActivatedSkillSet->Deactivate();
    _pActivatedSkillSet->Release();
    _pActivatedSkillSet = nullptr;
  }
  const int position = _skillSetList.Locate(skillSet);
  // Positions start at 1, so 0 means not listed. The list then owns no reference and nothing is
  // released.
  if (!position) return E_FAIL;
  _skillSetList.RemovePosition(position);
  // The history must forget the entry before the release, or it could keep a pointer to a
  // destroyed object.
  _historyList.RemoveIf([skillSet](VekIQoSkillSet* entry) { return entry == skillSet; });
  skillSet->Release();
  skillSet = nullptr;
  return S_OK;
}

// Leaves the activated pointer alone, so the caller has to clear that first, as the destructor
// does.
HRESULT VekIVSkillSetUIController::CleanAndDestroySkillSetList() {
  for (int i = 1; i <= _skillSetList.Size(); ++i) {
    if (VekIQoSkillSet* entry = _skillSetList[i]) {
      entry->Deactivate();
      entry->Release();
    }
  }
  _skillSetList.RemoveAll();
  // The history holds no references: nothing in it may outlive the list.
  _historyList.RemoveAll();
  return S_OK;
}

VekListPtrVekIQoSkillSet VekIVSkillSetUIController::SkillSetList() { return _skillSetList; }

// Matches the class or any class it derives from, and the first match in list order wins.
VekIQoSkillSet* VekIVSkillSetUIController::SkillSetForLateType(const VekUnicodeString& className) {
  for (int i = 1; i <= _skillSetList.Size(); ++i) {
    VekIQoSkillSet* entry = _skillSetList[i];
    if (entry && entry->IsAKindOf(className.ConvertToChar())) return entry;
  }
  return nullptr;
}

// Compares the name a skill set reports, not its class; this is how a choice made in the chooser
// is found again. Of two with the same name, the first is returned.
VekIQoSkillSet* VekIVSkillSetUIController::SkillSetForName(const VekUnicodeString& name) {
  for (int i = 1; i <= _skillSetList.Size(); ++i) {
    VekIQoSkillSet* entry = _skillSetList[i];
    VekUnicodeString entryName;
    if (entry && SUCCEEDED(entry->Name(entryName)) && entryName == name) return entry;
  }
  return nullptr;
}

// Falls back to the head of the list, so the answer is null only when the list is empty.
VekIQoSkillSet* VekIVSkillSetUIController::GetAppDefaultSkillSet() {
  VekUnicodeString className;
  if (_delegate) _delegate->DefaultSkillset(className);
  VekIQoSkillSet* skillSet = SkillSetForLateType(className);
  if (!skillSet && _skillSetList.Size() > 0) skillSet = _skillSetList[1];
  return skillSet;
}

// True for zero, one or two entries, the sizes at which a press switches directly and no chooser
// is opened.
bool VekIVSkillSetUIController::HasLessThanTwoSkillSets() { return _skillSetList.Size() <= 2; }

// Refusing the activated skill set makes a switch harmless when there is only one: NextSkillSet
// wraps round to the same entry and nothing is restarted.
HRESULT VekIVSkillSetUIController::ActivateSkillSet(VekIQoSkillSet* skillSet) {
  if (!skillSet || skillSet == _pActivatedSkillSet) return E_FAIL;
  if (_pActivatedSkillSet) {
    _pActivatedSkillSet->Deactivate();
    _pActivatedSkillSet->Release();
  }
  // The pointer moves before Activate runs, so whoever asks for the activated skill set during
  // that call gets the new one. If Activate fails, the new one still stays in place, with history
  // and labels updated, and only the result tells.
  _pActivatedSkillSet = skillSet;
  _pActivatedSkillSet->AddRef();
  const HRESULT result = skillSet->Activate();
  AddSkillSetToHistoryList(skillSet);
  OnSkillSetActivatedCB(skillSet);
  return result;
}

// Only the activated skill set can be ended this way. It stays in the list and in the history, and
// no other takes its place.
HRESULT VekIVSkillSetUIController::DeactivateSkillSet(VekIQoSkillSet* skillSet) {
  if (!skillSet || !_pActivatedSkillSet || skillSet != _pActivatedSkillSet) return E_FAIL;
  skillSet->Deactivate();
  _pActivatedSkillSet->Release();
  _pActivatedSkillSet = nullptr;
  return S_OK;
}

VekIQoSkillSet* VekIVSkillSetUIController::ActivatedSkillSet() { return _pActivatedSkillSet; }

HRESULT VekIVSkillSetUIController::AddSkillSetToHistoryList(VekIQoSkillSet* skillSet) {
  if (!skillSet || !_skillSetList.Locate(skillSet)) return E_FAIL;
  // Activated again right after its own deactivation: the one before it stays
  // second, so the history never holds one skill set twice.
  VekIQoSkillSet* second = _historyList[1] == skillSet ? _historyList[2] : _historyList[1];
  _historyList.RemoveAll();
  _historyList.Append(skillSet);
  if (second) _historyList.Append(second);
  return S_OK;
}

VekIQoSkillSet* VekIVSkillSetUIController::PreviousSkillSetInHistoryList() {
  return _historyList.Size() < 2 ? nullptr : _historyList[2];
}

// A full history wins over list order. In a list A, B, C with A activated first, the history has
// one entry and the next is B; after that the history is B, A and the next is A again. C is then
// not reached by switching, only by an explicit choice.
VekIQoSkillSet* VekIVSkillSetUIController::NextSkillSet() {
  const int size = _skillSetList.Size();
  if (size == 0) return nullptr;
  if (_historyList.Size() == 2 && _historyList[2]) return _historyList[2];
  // With nothing activated the position is 0, so the first entry follows. On the last entry the
  // walk wraps round to the first.
  const int position = _pActivatedSkillSet ? _skillSetList.Locate(_pActivatedSkillSet) : 0;
  return position < size ? _skillSetList[position + 1] : _skillSetList[1];
}

HRESULT VekIVSkillSetUIController::SwitchToNextSkillSet() { return ActivateSkillSet(NextSkillSet()); }

HRESULT VekIVSkillSetUIController::DisplaySkillSetIdentity(VekIQoSkillSet* skillSet) {
  if (!skillSet) return E_FAIL;
  VekUnicodeString name;
  if (FAILED(skillSet->Name(name))) return E_FAIL;
  VekIVTrackerUIController* tracker = GetTrackerUIController(0);
  if (!tracker) return E_FAIL;
  // The result of TintColor is not looked at: a skill set that sets no colour is shown with these
  // zeros.
  int red = 0, green = 0, blue = 0, alpha = 0;
  skillSet->TintColor(red, green, blue, alpha);
  return tracker->DisplaySkillSetName(name, VekUnicodeString(), red, green, blue, alpha);
}

HRESULT VekIVSkillSetUIController::HideSkillSetIdentity() {
  VekIVTrackerUIController* tracker = GetTrackerUIController(0);
  return tracker ? tracker->RemoveSkillSetName() : E_FAIL;
}

HRESULT VekIVSkillSetUIController::DisplaySwitchSkillSetUI() {
  VekIVTrackerUIController* tracker = GetTrackerUIController(0);
  if (!tracker) return E_FAIL;
  VekUnicodeString text;
  // Same limit as in OnSkillSetChooserInteractorPressed, so the label matches the press. With
  // three skill sets it is the hold message; with A and B, and A activated, it is the switch
  // message followed by B's name.
  if (_skillSetList.Size() > 2) {
    text.Append(VekMsgCatalog::BuildMessage(kCatalog, "Hold", nullptr, 0, VekUnicodeString()));
  } else if (VekIQoSkillSet* next = NextSkillSet()) {
    text.Append(VekMsgCatalog::BuildMessage(kCatalog, "Switch", nullptr, 0, VekUnicodeString()));
    VekUnicodeString name;
    next->Name(name);
    text.Append(name);
  }
  const unsigned int hand = VekImmersiveServices::PrimaryHandID();
  // The label goes on the button that carries the chooser's input, chosen by the same question as
  // in AddInputMappingForSkillSetChooser. An empty text is sent too, when there is no next skill
  // set.
  if (ShouldDisplaySkillsetChooserOnMenuButton()) return tracker->DisplayMenuName(hand, text);
  return tracker->DisplayGripName(hand, text, 0);
}

HRESULT VekIVSkillSetUIController::HideSwitchSkillSetUI() {
  VekIVTrackerUIController* tracker = GetTrackerUIController(0);
  return tracker ? tracker->RemoveGripName(VekImmersiveServices::PrimaryHandID()) : E_FAIL;
}
