#pragma once
// The user-interface controller of every VR session, a command named
// "VekIVSkillSetUIController": the hand controllers, the application's skill
// sets with their activation and two-deep history, the chooser that picks one,
// the smart menu with the application's functions, the watch and air grab.
// It answers VekIQoSkillSetDataSource through a tie adapter.
#include "VekIQoSkillSet.h"
#include "VekIVUIController.h"
#include "VekListPtrVekIQoSkillSet.h"
#include "VekListValVekString.h"
#include "VekString.h"
#include "VekUnicodeString.h"

class VekCommandHeader;
class VekIVAirGrabCmd;
class VekNotification;
class VekQoControllerButton;
class VekQoSkillsetChooser;
class VekQoSmartMenu;
class VekQoWatch;
class VekSYPEventArgs;

class VekIVSkillSetUIController : public VekIVUIController {
  VekDeclareClass;
  explicit VekIVSkillSetUIController(VekCommand* father);
  ~VekIVSkillSetUIController() override;

  // Builds the tracker UI, the chooser input, the smart-menu button and the
  // skill sets, activates the default one and shows it. S_OK.
  HRESULT Start() override;
  // Hides the UI, stops air grab, removes the chooser input, then the base. S_OK.
  HRESULT Stop() override;
  // Takes the skill-set name and the grip hint off the hands, hides the watch
  // and the smart menu (making them when missing). S_OK.
  HRESULT HideUI() override;
  // The activated skill set's name, the switch hint and the air-grab UI. S_OK.
  HRESULT DisplayUI() override;

  // Activates the first skill set of that class, only while the platform
  // records or replays a session; E_FAIL otherwise or when none matches.
  virtual HRESULT ActivateSkillSetForRZTOnly(const VekUnicodeString& className);
  // After each activation: shows the UI again.
  virtual HRESULT OnSkillSetActivatedCB(VekIQoSkillSet* skillSet);
  // The chooser opens from the primary menu button or from the primary grip,
  // as the delegate wants.
  virtual HRESULT AddInputMappingForSkillSetChooser();
  virtual HRESULT RemoveInputMappingForSkillSetChooser();
  virtual HRESULT DisplaySkillSetChooser();
  virtual HRESULT MinimizeSkillSetChooser();
  // The chooser's notifications; the first does nothing here.
  virtual void SkillSetSelectionChangedCB(VekCommand* sender, VekNotification* notification,
                                          VekCommandClientData data);
  virtual void SkillSetSelectionEndedCB(VekCommand* sender, VekNotification* notification,
                                        VekCommandClientData data);
  virtual HRESULT DisplaySmartWatch();
  virtual HRESULT HideSmartWatch();
  // Does nothing here.
  virtual void ItemSelectedInSmartWatchCB(VekCommand* sender, VekNotification* notification,
                                          VekCommandClientData data);
  virtual HRESULT DisplaySmartMenu();
  virtual HRESULT HideSmartMenu();
  // Air grab's notifications: the skill set (and an open smart menu) give the
  // hands up while the user grabs the air.
  virtual void UserStartsInteractingWithAirGrabCB(VekCommand* sender, VekNotification* notification,
                                                  VekCommandClientData data);
  virtual void UserStopsInteractingWithAirGrabCB(VekCommand* sender, VekNotification* notification,
                                                 VekCommandClientData data);

  // The data source's answers: copies, and the activated skill set borrowed.
  VekListPtrVekIQoSkillSet SkillSetListDataSource();
  VekIQoSkillSet* ActivatedSkillSetDataSource();
  VekListValVekString GetGenericFunctionsDataSource();

  // True while the record state of the platform captures or replays.
  bool IsInRZTMode();

  // Chooser input.
  void OnSkillSetChooserButtonPressed(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnSkillSetChooserButtonReleased(VekBaseUnknown* sender, VekSYPEventArgs* args);
  HRESULT OnSkillSetChooserInteractorPressed();
  HRESULT OnSkillSetChooserInteractorClicked();

  // Chooser, made on demand.
  VekQoSkillsetChooser* GetSkillSetChooser();
  HRESULT DestroySkillSetChooser();
  bool IsUserInteractingWithTheSkillSetChooser();

  // Smart-menu button and smart menu (made on demand).
  HRESULT DisplaySmartMenuButtonOnController();
  HRESULT HideSmartMenuButtonOnController();
  HRESULT DestroyMenuButtonOnController();
  VekQoSmartMenu* GetSmartMenu();
  HRESULT DestroySmartMenu();
  void OnMenuSelectedCB(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnMenuClosedCB(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnItemActivatedInSmartMenuEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);

  // Functions: command headers started from the smart menu.
  HRESULT LaunchFunction(const VekString& id);
  HRESULT StopFunction(const VekUnicodeString& id);
  // The header's Cancel and Delete events: the function has ended.
  void FunctionCancelled(const char* event, void* publisher, VekNotification* notification, void* clientData,
                         int callbackId);
  void FunctionDeleted(const char* event, void* publisher, VekNotification* notification, void* clientData,
                       int callbackId);
  HRESULT AddFunctionCBs(VekCommandHeader* header);
  HRESULT RemoveFunctionCBs(VekCommandHeader* header);
  HRESULT FetchAppFunctionsList();
  HRESULT CleanAndDestroyFunctionList();
  VekListValVekString GetGenericFunctions();
  VekListValVekString GetActivatedSkillSetFunctions();
  const VekUnicodeString& CurrentFunction() const;
  HRESULT SetCurrentFunction(const VekUnicodeString& id);

  // Watch, made on demand.
  VekQoWatch* GetSmartWatch();
  HRESULT DestroySmartWatch();

  // Air grab: made only when minimal navigation is wanted.
  VekIVAirGrabCmd* GetAirGrabCmd(const unsigned char& create);
  HRESULT StartAirGrab();
  HRESULT StopAirGrab();
  HRESULT DestroyAirGrabCmd();
  HRESULT DisplayAirGrabUI();
  HRESULT HideAirGrabUI();
  bool IsUserInteractingWithAirGrab();
  HRESULT SetShouldDisplayMenuAfterAirGrab(const unsigned char& value);
  unsigned char ShouldDisplayMenuAfterAirGrab() const;

protected:
  // Grip callbacks: the press opens the chooser (or switches), the click
  // switches, the release does nothing.
  void OnGripPressCB(VekCommand* sender, VekNotification* notification, VekCommandClientData data) override;
  void OnGripReleaseCB(VekCommand* sender, VekNotification* notification, VekCommandClientData data) override;
  void OnGripClickCB(VekCommand* sender, VekNotification* notification, VekCommandClientData data) override;

  // Skill-set list.
  HRESULT FetchAppSkillSetList();
  HRESULT SetSkillSetList(VekListPtrVekIQoSkillSet& list);
  HRESULT AddSkillSet(VekIQoSkillSet*& skillSet);
  HRESULT RemoveSkillSet(VekIQoSkillSet*& skillSet);
  HRESULT CleanAndDestroySkillSetList();
  VekListPtrVekIQoSkillSet SkillSetList();
  VekIQoSkillSet* SkillSetForLateType(const VekUnicodeString& className);
  VekIQoSkillSet* SkillSetForName(const VekUnicodeString& name);
  VekIQoSkillSet* GetAppDefaultSkillSet();
  bool HasLessThanTwoSkillSets();

  // Activation and history.
  HRESULT ActivateSkillSet(VekIQoSkillSet* skillSet);
  HRESULT DeactivateSkillSet(VekIQoSkillSet* skillSet);
  VekIQoSkillSet* ActivatedSkillSet();
  HRESULT AddSkillSetToHistoryList(VekIQoSkillSet* skillSet);
  VekIQoSkillSet* PreviousSkillSetInHistoryList();
  VekIQoSkillSet* NextSkillSet();
  HRESULT SwitchToNextSkillSet();

  // Texts on the controllers.
  HRESULT DisplaySkillSetIdentity(VekIQoSkillSet* skillSet);
  HRESULT HideSkillSetIdentity();
  HRESULT DisplaySwitchSkillSetUI();
  HRESULT HideSwitchSkillSetUI();

  VekListPtrVekIQoSkillSet _skillSetList;
  VekListPtrVekIQoSkillSet _historyList;
  VekIQoSkillSet* _pActivatedSkillSet = nullptr;
  VekListValVekString _functionList;
  VekUnicodeString _currentFunction;
  VekQoControllerButton* _pSkillSetChooserButton = nullptr;
  VekQoSkillsetChooser* _pSkillSetChooser = nullptr;
  VekQoWatch* _pSmartWatch = nullptr;
  VekQoControllerButton* _pSmartMenuButton = nullptr;
  VekQoSmartMenu* _pSmartMenu = nullptr;
  unsigned char _shouldDisplayMenuAfterAirGrab = 0;
  VekIVAirGrabCmd* _pAirGrabCmd = nullptr;
  int _cancelCallbackId = 0;
  int _deleteCallbackId = 0;
  // The header the two callbacks are registered on, so that they leave that one.
  VekString _functionHeaderId;

private:
  // Takes the function callbacks off their header and forgets the three.
  void ForgetFunctionCBs();
  void StopHearingChooser(VekQoSkillsetChooser* chooser);
};
