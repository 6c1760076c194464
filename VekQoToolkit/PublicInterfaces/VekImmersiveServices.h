#pragma once
// How the immersive devices are numbered and where they are: hand, button and
// analog-axis ids of the right and left controllers and the stylus, the
// primary and secondary hand, the connected tracking systems, tracker and user
// poses, the desktop's viewers and picking along a ray. Static functions only;
// every answer is computed afresh from the platform at each call.
//
// Ids are unsigned int; 0xFFFFFFFF (VekImmersiveServices::NoID) stands for no id.
// HRESULT functions answer S_OK or E_FAIL and write their outputs only on success.
#include "IVISUIEntity.h"
#include "VekBaseUnknown.h"
#include "VekHResult.h"
#include "VekListValVekString.h"
#include "VekMathPoint.h"
#include "VekMathTransformation.h"
#include "VekMathVector.h"
#include "VekPickPathList.h"
#include "VekRawCollint.h"
#include "VekString.h"

class IVIDeviceHandle;
class IVISUIInteractionContext;
class IVISUIScenario;
class Vek3DViewer;
class Vek3DViewpoint;
class VekCommand;
class VekGraphicWindow;
class VekNotification;
class VekRep;
class VekViewer;
class VekVizViewer;
class VisStylusDevice;
class VisStylusDeviceEvent;

class VekImmersiveServices : public VekBaseUnknown {
  VekDeclareClass;
  static const unsigned int NoID = 0xFFFFFFFFu;

  VekImmersiveServices() = default;
  ~VekImmersiveServices() override = default;

  // Tracker (entity) ids.
  static unsigned int HeadID() { return 0; }
  static unsigned int RightHandID() { return 1; }
  static unsigned int LeftHandID() { return 2; }
  static unsigned int StylusID() { return 5; }
  static unsigned int SelectionHandID() { return 1; }
  static unsigned char IsAStylus(unsigned int id) { return id == 5 ? 1 : 0; }

  // Fixed button ids.
  static unsigned int RightSystemButton() { return 0; }
  static unsigned int RightMenuButton() { return 1; }
  static unsigned int RightGripButton() { return 2; }
  static unsigned int RightAnalogButton() { return 3; }
  static unsigned int RightTriggerButton() { return 4; }
  static unsigned int LeftSystemButton() { return 8; }
  static unsigned int LeftMenuButton() { return 9; }
  static unsigned int LeftGripButton() { return 10; }
  static unsigned int LeftAnalogButton() { return 11; }
  static unsigned int LeftTriggerButton() { return 12; }
  static unsigned int StylusSystemButtonID() { return 0; }
  static unsigned int StylusMenuButtonID() { return 1; }
  static unsigned int StylusGripButtonID() { return 2; }
  static unsigned int StylusTouchpadButton() { return 3; }
  static unsigned int StylusPrimaryButtonID() { return 21; }
  static unsigned int StylusTipButtonID() { return 20; }
  // Fixed analog (axis) ids: a numbering of their own.
  static unsigned int RightHandXAxisAnalogID() { return 0; }
  static unsigned int RightHandYAxisAnalogID() { return 1; }
  static unsigned int RightTriggerAsAnalogID() { return 2; }
  static unsigned int LeftHandXAxisAnalogID() { return 10; }
  static unsigned int LeftHandYAxisAnalogID() { return 11; }
  static unsigned int LeftTriggerAsAnalogID() { return 12; }
  static unsigned int StylusAnalogXAxis() { return 0; }
  static unsigned int StylusAnalogYAxis() { return 1; }
  static unsigned int StylusPrimaryAnalogButtonID() { return 21; }
  static unsigned int StylusTipAnalogButtonID() { return 20; }
  static unsigned int StylusGripAnalogButtonID() { return 22; }

  // Ids by hand (1, 2 or 5; NoID for any other hand).
  static unsigned int SystemButton(unsigned int hand);
  static unsigned int MenuButton(unsigned int hand);
  static unsigned int GripButton(unsigned int hand);
  static unsigned int AnalogButton(unsigned int hand);
  static unsigned int TriggerButton(unsigned int hand);
  static unsigned int TriggerAsAnalogID(unsigned int hand);
  static unsigned int AnalogXAxis(unsigned int hand);
  static unsigned int AnalogYAxis(unsigned int hand);
  // The analog axis of a trigger button (4, 12, 21); NoID for any other button.
  static unsigned int ButtonAsAnalogID(unsigned int button);

  static unsigned int PrimarySystemButton();
  static unsigned int PrimaryMenuButton();
  static unsigned int PrimaryGripButton();
  static unsigned int PrimaryAnalogButton();
  static unsigned int PrimaryTriggerButton();
  static unsigned int SecondarySystemButton();
  static unsigned int SecondaryMenuButton();
  static unsigned int SecondaryGripButton();
  static unsigned int SecondaryAnalogButton();
  static unsigned int SecondaryTriggerButton();

  // When set, a connected stylus takes over the primary hand. S_OK.
  static HRESULT UseStylusDefaultMapping(const unsigned char& flag);

  // Hands and systems.
  static unsigned int PrimaryHandID();
  static unsigned int SecondaryHandID();
  static unsigned int OtherHandID(unsigned int hand);
  static unsigned int ButtonHand(unsigned int button);
  // The side a tracker's user interface is placed on: 1 right, 2 left, 0 none.
  static int TrackerPosition(unsigned int tracker);
  static unsigned char TrackerConnected(unsigned int tracker);
  static unsigned char IsAHTCConnected();
  static unsigned char IsAWMRConnected();
  static unsigned char IsAStylusConnected();

  // Device state through the session's device handle.
  static HRESULT GetButtonState(unsigned int button, unsigned int& state);
  static HRESULT AnalogValue(unsigned int hand, double& x, double& y);
  static HRESULT TriggerValue(unsigned int analogId, double& value);
  // Borrowed; null without session controller or device handle.
  static IVIDeviceHandle* getDeviceHandle();

  // Scenario, interaction context and entities (of the multi-pipe scenario).
  // A new reference for the caller; null when there is none.
  static IVISUIInteractionContext* getInteractionContext();
  // 0 head, 1 right hand, 2 left hand; a null handle for any other id or a missing link.
  static IVISUIEntity_var GetEntity(unsigned int id);
  static unsigned int EntityId(IVISUIEntity_var entity);
  static double UserHeight();

  // Poses. E_FAIL without an active multi-pipe scenario, without its device
  // handle, (in the world) without interaction context, or when no device
  // handle reports the tracker.
  static HRESULT TrackerLocationTransfInWord(unsigned int tracker, VekMathTransformation& t);
  static HRESULT TrackerLocationTransfInInteractiveContext(unsigned int tracker, VekMathTransformation& t);
  static HRESULT TrackerLocationPointInWord(unsigned int tracker, VekMathPoint& point);
  static HRESULT TrackerLocationInWord(unsigned int tracker, VekMathPoint& point, VekMathVector& direction);
  static HRESULT InteractiveContextLocationInWord(VekMathTransformation& t);
  static HRESULT SyncDesktopViewpointWithTracker(unsigned int tracker);

  // Desktop viewers (current layout -> current window -> viewer). All borrowed.
  static VekViewer* GetCurrentViewer();
  static VekVizViewer* GetCurrentVizViewer();
  static Vek3DViewer* GetCurrent3DViewer();
  static VekGraphicWindow* GetGraphicWindow(const Vek3DViewer* viewer);
  static Vek3DViewpoint* Get3DViewpoint(const Vek3DViewer* viewer);
  static VisStylusDevice* GetStylusDevice(VekVizViewer* viewer);
  static VekMathVector GetStylusPickingDirection();
  static unsigned char IsStylusDeviceEvent(VekCommand* command, VekNotification* notification);
  static HRESULT GetStylusDeviceEvent(VekCommand* command, VekNotification* notification,
                                      VisStylusDeviceEvent*& event, VisStylusDevice*& device);
  static void GetViewModesList(VekRawCollint& modes);

  // Picking along the ray from the transformation's origin in the direction of
  // its matrix applied to `direction`.
  static HRESULT PickAtDistance(const VekMathTransformation& t, VekMathVector& direction, VekPickPathList& list);
  // Closest hit, skipping leaf reps of the excluded classes (removed from
  // `list`); `closest` gets a new reference. Ties go to the later path.
  static HRESULT PickAtDistance(const VekMathTransformation& t, VekMathVector& direction,
                                const VekListValVekString& excludedClasses, VekPickPathList& list,
                                VekPickPath*& closest, VekMathPoint& hit);
  static HRESULT PickAtDistance(const VekMathTransformation& t, VekMathVector& direction, VekPickPath*& closest,
                                VekMathPoint& hit);
  static unsigned char IsPickedAtDistance(const VekMathTransformation& t, VekMathVector& direction,
                                          const VekRep* rep);
  static unsigned char IsInPickPathList(const VekRep* rep, const VekPickPathList* list);

protected:
  static VekString HTCSystemName() { return "lighthouse"; }
  static VekString WMRSystemName() { return "holographic"; }
  static unsigned char IsSystemConnected(const VekString& name);
  // The first scenario of the spatial-UI manager that answers `iid`, with a
  // reference for the caller; null when none.
  static IVISUIScenario* FindScenarioByIID(const IID& iid);

private:
  friend class VekImmersiveServicesTestPeer;
  static unsigned char UseStylusDefaultMapping();
  static unsigned char _useStylusDefaultMapping;
};
