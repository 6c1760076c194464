#pragma once
// Picks a skill set with one stroke: every skill set of the session stands as
// an item of a radial gesture menu at the hand, under its name and with its
// 3-D icon. The skill-set UI controller, its father, displays it while the
// chooser's button is held, reads SelectedName when the selection ends, and
// minimises it. Not exported: made by the UI controller or by name.
#include "VekIQoSkillSetDataSource.h"
#include "VekIVBaseCmd.h"
#include "VekListPtrVekIQoSkillSet.h"
#include "VekNotification.h"
#include "VekUnicodeString.h"

class VekQoSpatialRadialGestureMenu;
class VekSysWeakRef;

// A skill set matching the selected name was selected (by a drag or by Display).
class QoSKillSetSelectedNotification : public VekNotification {
  VekDeclareClass;
  QoSKillSetSelectedNotification() : VekNotification(0) {}
  ~QoSKillSetSelectedNotification() override = default;
};

// A drag of the chooser's menu ended, whatever it chose.
class QoSKillSetSelectionEndedNotification : public VekNotification {
  VekDeclareClass;
  QoSKillSetSelectionEndedNotification() : VekNotification(0) {}
  ~QoSKillSetSelectionEndedNotification() override = default;
};

class VekQoSkillsetChooser : public VekIVBaseCmd {
  VekDeclareClass;
  // The data source is held weakly: a source nobody holds is gone at once.
  VekQoSkillsetChooser(VekIQoSkillSetDataSource_var& source, unsigned int hand, unsigned int button);
  ~VekQoSkillsetChooser() override;

  // Index 0 is the chooser's own dialog file; the base's files follow.
  VekString GetResourceFilename(int index) const override;

  VekIQoSkillSetDataSource_var DataSource();
  // Empty without data source.
  VekListPtrVekIQoSkillSet SkillSetList();
  // Made on the first call, with the chooser as its father; null only when it
  // cannot be allocated.
  VekQoSpatialRadialGestureMenu* Menu();

  // Selects the activated skill set (telling the father), sets the items and
  // shows the menu, active, at the hand. E_FAIL, the menu neither placed nor
  // shown, when the items cannot be set (more than eight skill sets).
  HRESULT Display();
  // Hides the menu and puts it to sleep.
  HRESULT Minimize();
  // The first skill set of that name becomes the selection and the father hears
  // QoSKillSetSelectedNotification; E_FAIL, selection emptied, for an empty name
  // or one that matches no skill set.
  HRESULT SelectSkillSetByName(const VekUnicodeString& name);
  // One item per skill set with a name: its name over its icon name + ".kvx".
  HRESULT BuildItems();

  QoSKillSetSelectedNotification* GetSkillSetSelectedNotification();
  QoSKillSetSelectionEndedNotification* GetSkillSetSelectionEndedNotification();

  // The menu's notification callbacks.
  virtual void OnMenuSelectionChangedCB(VekCommand* sender, VekNotification* notification, void* data);
  virtual void OnMenuSelectionEndedCB(VekCommand* sender, VekNotification* notification, void* data);

  const VekUnicodeString& SelectedName() const { return _selectedName; }
  unsigned int HandID() const { return _handID; }
  unsigned int ButtonID() const { return _buttonID; }
  // 0 made, 3 displayed, 2 minimised.
  int ChooserState() const { return _state; }

private:
  VekQoSpatialRadialGestureMenu* _menu = nullptr;
  VekSysWeakRef* _dataSource = nullptr;
  VekUnicodeString _selectedName;
  unsigned int _handID;
  unsigned int _buttonID;
  int _state = 0;
  QoSKillSetSelectedNotification* _selectedNotification = nullptr;
  QoSKillSetSelectionEndedNotification* _selectionEndedNotification = nullptr;
};

extern "C" VekBaseUnknown* fctCreateVekQoSkillsetChooser();
