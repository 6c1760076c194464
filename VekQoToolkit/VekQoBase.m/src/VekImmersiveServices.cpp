/*
 * Answers what immersive commands ask about hands, buttons, poses, viewers and picks. Hands are
 * tracker ids, 1 for right, 2 for left and 5 for the stylus, with 0 for the head, and button and
 * axis ids are derived from them. Button states come from the session controller's device handle,
 * while poses come from the multi-pipe scenario, its interaction context and its user. The stylus
 * mapping flag is the only state kept here; the rest is looked up on each call, so two calls can
 * give different answers when a device comes or goes. Most failures show as E_FAIL, null or NoID.
 */
#include "VekImmersiveServices.h"

#include <cmath>
#include <vector>

#include "IVIDeviceHandle.h"
#include "IVIDeviceManager.h"
#include "IVISUIInteractionContext.h"
#include "IVISUIManager.h"
#include "IVISUIScenarioMultipipe.h"
#include "Vek3DViewer.h"
#include "Vek3DViewpoint.h"
#include "VekCommand.h"
#include "VekFrmLayout.h"
#include "VekFrmWindow.h"
#include "VekGraphicWindow.h"
#include "VekImmersiveSessionController.h"
#include "VekMathAxis.h"
#include "VekQoClassMacros.h"
#include "VekRep.h"
#include "VekViewerEvent.h"
#include "VekVizViewer.h"
#include "VekVueNotification.h"
#include "VisStylusDeviceEvent.h"

VekQoImplementClass(VekImmersiveServices, 1, VekBaseUnknown, "VekNull")

unsigned char VekImmersiveServices::_useStylusDefaultMapping = 0;

namespace {
const unsigned int kNoID = VekImmersiveServices::NoID;

// Per-hand id for hands 1, 2 and 5.
unsigned int ByHand(unsigned int hand, unsigned int right, unsigned int left, unsigned int stylus) {
  // Other hands, the head and NoID included, give NoID. A missing secondary hand therefore leads
  // to no button at all instead of to button 0, which is a real one.
  switch (hand) {
    case 1:
      return right;
    case 2:
      return left;
    case 5:
      return stylus;
    default:
      return kNoID;
  }
}

// The multi-pipe scenario, its interaction context and user object, released together.
struct ScenarioLinks {
  IVISUIScenario* scenario = nullptr;
  IVISUIInteractionContext* context = nullptr;
  IVISUIUser* user = nullptr;
  ~ScenarioLinks() {
    // Only the scenario is released, since FindScenarioByIID added a reference to it alone.
    // Context and user are used without a reference of their own, so a pointer that is to outlive
    // this object needs its own AddRef first.
    if (scenario) scenario->Release();
  }
};
}  // namespace

// --- ids

unsigned int VekImmersiveServices::SystemButton(unsigned int hand) { return ByHand(hand, 0, 8, 0); }
unsigned int VekImmersiveServices::MenuButton(unsigned int hand) { return ByHand(hand, 1, 9, 1); }
unsigned int VekImmersiveServices::GripButton(unsigned int hand) { return ByHand(hand, 2, 10, 2); }
unsigned int VekImmersiveServices::AnalogButton(unsigned int hand) { return ByHand(hand, 3, 11, 3); }
// The left ids are the right ones plus 8, here 4 and 12. The stylus shares the right hand's ids
// for the other buttons but has its own trigger, 21.
unsigned int VekImmersiveServices::TriggerButton(unsigned int hand) { return ByHand(hand, 4, 12, 21); }
// The same trigger read as an analog value has another number on the right hand: button 4 is
// analog 2. For the left hand and the stylus the two numbers are equal.
unsigned int VekImmersiveServices::TriggerAsAnalogID(unsigned int hand) { return ByHand(hand, 2, 12, 21); }
unsigned int VekImmersiveServices::AnalogXAxis(unsigned int hand) { return ByHand(hand, 0, 10, 0); }
unsigned int VekImmersiveServices::AnalogYAxis(unsigned int hand) { return ByHand(hand, 1, 11, 1); }

// Gives the result of TriggerAsAnalogID when only the trigger button is known, so the two tables
// and TriggerButton have to be changed together. Buttons that are not triggers give NoID.
unsigned int VekImmersiveServices::ButtonAsAnalogID(unsigned int button) {
  switch (button) {
    case 4:
      return 2;
    case 12:
      return 12;
    case 21:
      return 21;
    default:
      return kNoID;
  }
}

// The hand is worked out on each call. With the stylus as primary hand, the trigger becomes 21
// instead of 4, so an id stored earlier can go stale.
unsigned int VekImmersiveServices::PrimarySystemButton() { return SystemButton(PrimaryHandID()); }
unsigned int VekImmersiveServices::PrimaryMenuButton() { return MenuButton(PrimaryHandID()); }
unsigned int VekImmersiveServices::PrimaryGripButton() { return GripButton(PrimaryHandID()); }
unsigned int VekImmersiveServices::PrimaryAnalogButton() { return AnalogButton(PrimaryHandID()); }
unsigned int VekImmersiveServices::PrimaryTriggerButton() { return TriggerButton(PrimaryHandID()); }
// While there is no secondary hand, these five return NoID.
unsigned int VekImmersiveServices::SecondarySystemButton() { return SystemButton(SecondaryHandID()); }
unsigned int VekImmersiveServices::SecondaryMenuButton() { return MenuButton(SecondaryHandID()); }
unsigned int VekImmersiveServices::SecondaryGripButton() { return GripButton(SecondaryHandID()); }
unsigned int VekImmersiveServices::SecondaryAnalogButton() { return AnalogButton(SecondaryHandID()); }
unsigned int VekImmersiveServices::SecondaryTriggerButton() { return TriggerButton(SecondaryHandID()); }

HRESULT VekImmersiveServices::UseStylusDefaultMapping(const unsigned char& flag) {
  _useStylusDefaultMapping = flag;
  return S_OK;
}

unsigned char VekImmersiveServices::UseStylusDefaultMapping() { return _useStylusDefaultMapping; }

// --- hands and systems

unsigned int VekImmersiveServices::PrimaryHandID() {
  // The cheap test comes first: with the mapping off, no device is asked. The stylus becomes
  // primary only when it is tracked and no WMR system is connected; otherwise the right hand stays
  // primary.
  if (!UseStylusDefaultMapping()) return 1;
  if (IsAWMRConnected()) return 1;
  return TrackerConnected(5) ? 5 : 1;
}

unsigned int VekImmersiveServices::SecondaryHandID() {
  if (!UseStylusDefaultMapping()) return 2;
  // Past this line the stylus is primary and the left hand is missing. With the mapping on and no
  // WMR system, trackers 5, 1 and 2 give secondary hand 2, trackers 5 and 1 give 1, and tracker 5
  // alone gives NoID.
  if (IsAWMRConnected() || !TrackerConnected(5) || TrackerConnected(2)) return 2;
  return TrackerConnected(1) ? 1 : kNoID;
}

// A connected controller can still be neither hand: with trackers 5, 1 and 2 under the stylus
// mapping, primary is 5 and secondary is 2, so asking for hand 1 gives NoID.
unsigned int VekImmersiveServices::OtherHandID(unsigned int hand) {
  // "No hand" has no other hand, also while there is no secondary hand.
  if (hand == kNoID) return kNoID;
  const unsigned int primary = PrimaryHandID();
  const unsigned int secondary = SecondaryHandID();
  if (hand == primary) return secondary;
  if (hand == secondary) return primary;
  return kNoID;
}

// With stylus 5 as primary and right controller 1 as secondary, button 2 belongs to both and is
// given to 5, while trigger 4 matches only hand 1. NoID as a button gives NoID, whichever hands
// are present.
unsigned int VekImmersiveServices::ButtonHand(unsigned int button) {
  // The right controller and the stylus share ids 0 to 3: the primary hand is asked first.
  for (unsigned int hand : {PrimaryHandID(), SecondaryHandID()}) {
    if (button == TriggerButton(hand) || button == GripButton(hand) || button == MenuButton(hand) ||
        button == SystemButton(hand) || button == AnalogButton(hand))
      return hand;
  }
  return kNoID;
}

int VekImmersiveServices::TrackerPosition(unsigned int tracker) {
  switch (tracker) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 5:
      // The stylus takes the position the left hand leaves free: 2 when tracker 2 is absent,
      // otherwise 1. A tracker that is not a hand or stylus gives 0.
      return TrackerConnected(2) ? 1 : 2;
    default:
      return 0;
  }
}

// Reads the whole id list from the device on each call. The hand methods call this, sometimes more
// than once, so code that needs a hand id repeatedly within one step should keep the value. A
// missing handle or a failed read counts as not connected.
unsigned char VekImmersiveServices::TrackerConnected(unsigned int tracker) {
  IVIDeviceHandle* handle = getDeviceHandle();
  if (!handle) return 0;
  const int count = handle->GetTrackerCount();
  if (count <= 0) return 0;
  std::vector<int> ids(static_cast<std::size_t>(count));
  if (FAILED(handle->GetTrackerIds(ids.data(), count))) return 0;
  for (int id : ids)
    if (static_cast<unsigned int>(id) == tracker) return 1;
  return 0;
}

// The name has to match exactly. Devices without properties are passed over, and one match among
// the devices is enough.
unsigned char VekImmersiveServices::IsSystemConnected(const VekString& name) {
  IVIDeviceManager* manager = IVIDeviceManager::GetManager();
  if (!manager) return 0;
  unsigned char found = 0;
  const int count = manager->GetDeviceCount();
  for (int i = 0; i < count; ++i) {
    IVOpenVRDeviceProperties* properties = manager->GetDeviceProperties(i);
    if (properties && properties->GetTrackingSystemName() == name) found = 1;
  }
  return found;
}

unsigned char VekImmersiveServices::IsAHTCConnected() { return IsSystemConnected(HTCSystemName()); }

unsigned char VekImmersiveServices::IsAWMRConnected() { return IsSystemConnected(WMRSystemName()); }

unsigned char VekImmersiveServices::IsAStylusConnected() {
  // The same device conditions under which PrimaryHandID picks the stylus, but without the mapping
  // flag: the result can be 1 while the primary hand is still 1.
  return TrackerConnected(5) && !IsAWMRConnected() ? 1 : 0;
}

// --- device state

IVIDeviceHandle* VekImmersiveServices::getDeviceHandle() {
  // Null when there is no controller. The methods here use the handle without releasing it.
  VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(0);
  return controller ? controller->DeviceHandle() : nullptr;
}

HRESULT VekImmersiveServices::GetButtonState(unsigned int button, unsigned int& state) {
  IVIDeviceHandle* handle = getDeviceHandle();
  if (!handle) return E_FAIL;
  // Read into a local first, so a failed call leaves the caller's state as it was.
  unsigned int value = 0;
  if (FAILED(handle->GetButtonState(button, value))) return E_FAIL;
  state = value;
  return S_OK;
}

HRESULT VekImmersiveServices::AnalogValue(unsigned int hand, double& x, double& y) {
  IVIDeviceHandle* handle = getDeviceHandle();
  if (!handle) return E_FAIL;
  double vx = 0.0, vy = 0.0;
  // Both axes are read before either output is written, so x and y change together or not at all.
  const HRESULT hx = handle->GetAnalogValue(AnalogXAxis(hand), vx);
  const HRESULT hy = handle->GetAnalogValue(AnalogYAxis(hand), vy);
  if (FAILED(hx) || FAILED(hy)) return E_FAIL;
  x = vx;
  y = vy;
  return S_OK;
}

// Expects an analog id, not a button id: the right trigger is 2 here, not 4. TriggerAsAnalogID and
// ButtonAsAnalogID do the conversion.
HRESULT VekImmersiveServices::TriggerValue(unsigned int analogId, double& value) {
  IVIDeviceHandle* handle = getDeviceHandle();
  if (!handle) return E_FAIL;
  double v = 0.0;
  if (FAILED(handle->GetAnalogValue(analogId, v))) return E_FAIL;
  value = v;
  return S_OK;
}

// --- scenario, interaction context and entities

IVISUIScenario* VekImmersiveServices::FindScenarioByIID(const IID& iid) {
  IVISUIManager* manager = IVISUIManager::GetManager();
  if (!manager) return nullptr;
  const int count = manager->GetScenarioCount();
  for (int i = 0; i < count; ++i) {
    IVISUIScenario* scenario = manager->GetScenario(i);
    if (!scenario) continue;
    void* asked = nullptr;
    // QueryInterface serves only as a type test, so the reference it hands out is given back at
    // once. The separate AddRef on the scenario is the caller's, who must release it. The first
    // match in the manager's order wins.
    if (SUCCEEDED(scenario->QueryInterface(iid, &asked)) && asked) {
      static_cast<VekBaseUnknown*>(asked)->Release();
      scenario->AddRef();
      return scenario;
    }
  }
  return nullptr;
}

namespace {
// Each link is asked for only when the one before it exists. A non-null user therefore proves that
// scenario and context are there too, and testing the last link needed is enough.
void FindLinks(ScenarioLinks& links, IVISUIScenario* (*find)(const IID&)) {
  links.scenario = find(IID_IVISUIScenarioMultipipe);
  links.context = links.scenario ? links.scenario->GetInteractionContext() : nullptr;
  links.user = links.context ? links.context->GetUser() : nullptr;
}
}  // namespace

IVISUIInteractionContext* VekImmersiveServices::getInteractionContext() {
  ScenarioLinks links;
  FindLinks(links, &FindScenarioByIID);
  // Taken before links goes out of scope and releases the scenario, so the caller gets a reference
  // of its own and has to release it.
  if (links.context) links.context->AddRef();
  return links.context;
}

IVISUIEntity_var VekImmersiveServices::GetEntity(unsigned int id) {
  ScenarioLinks links;
  FindLinks(links, &FindScenarioByIID);
  // Only the head and the two hands have entities. The stylus, id 5, falls to the default and
  // gives an empty result, as does a missing user.
  if (!links.user) return IVISUIEntity_var();
  switch (id) {
    case 0:
      return IVISUIEntity_var(links.user->GetHeadEntity());
    case 1:
      return IVISUIEntity_var(links.user->GetRightHandEntity());
    case 2:
      return IVISUIEntity_var(links.user->GetLeftHandEntity());
    default:
      return IVISUIEntity_var();
  }
}

// The reverse of GetEntity, by comparing pointers with the user's current entities. The empty
// check comes first, or an empty entity would match a hand the user lacks.
unsigned int VekImmersiveServices::EntityId(IVISUIEntity_var entity) {
  if (!entity) return kNoID;
  ScenarioLinks links;
  FindLinks(links, &FindScenarioByIID);
  if (!links.user) return kNoID;
  if (entity.Get() == links.user->GetRightHandEntity()) return 1;
  if (entity.Get() == links.user->GetLeftHandEntity()) return 2;
  if (entity.Get() == links.user->GetHeadEntity()) return 0;
  return kNoID;
}

double VekImmersiveServices::UserHeight() {
  ScenarioLinks links;
  FindLinks(links, &FindScenarioByIID);
  // A result of 0.0 also means that no user was found, so it cannot be told apart from a real
  // height of zero.
  if (!links.user) return 0.0;
  VekMathTransformation user, context;
  links.user->GetTransformation(user);
  links.context->GetTransformation(context);
  // Measured from the interaction context, not the world origin: a user at z 1900 in a context at
  // z 200 gives 1700.
  return user.GetVector().GetZ() - context.GetVector().GetZ();
}

// --- poses

namespace {
// The tracker's location as the active multi-pipe scenario's device handles
// report it: the last handle that reports it decides. E_FAIL when none does.
HRESULT ReportedTrackerLocation(IVISUIScenario* scenario, unsigned int tracker, VekMathTransformation& out) {
  const int count = scenario->GetDeviceHandleCount();
  if (count <= 0) return E_FAIL;
  VekMathTransformation location;
  bool reported = false;
  for (int i = 0; i < count; ++i) {
    IVIDeviceHandle* handle = scenario->GetDeviceHandle(i);
    if (handle && SUCCEEDED(handle->GetTrackerLocation(tracker, location))) reported = true;
  }
  if (!reported) return E_FAIL;
  // Written only after some handle has reported, so on failure the caller's value is unchanged.
  out = location;
  return S_OK;
}
}  // namespace

HRESULT VekImmersiveServices::TrackerLocationTransfInWord(unsigned int tracker, VekMathTransformation& t) {
  ScenarioLinks links;
  FindLinks(links, &FindScenarioByIID);
  if (!links.scenario || links.scenario->IsActive() != 1 || !links.context) return E_FAIL;
  VekMathTransformation context;
  links.context->GetTransformation(context);
  VekMathTransformation location;
  if (FAILED(ReportedTrackerLocation(links.scenario, tracker, location))) return E_FAIL;
  // Device handles report relative to the interaction context, so the context's transformation
  // goes on the left to reach world space. Without rotation, a context at (10, 0, 0) and a tracker
  // at (1, 0, 0) give (11, 0, 0).
  t = context * location;
  return S_OK;
}

HRESULT VekImmersiveServices::TrackerLocationTransfInInteractiveContext(unsigned int tracker,
                                                                      VekMathTransformation& t) {
  ScenarioLinks links;
  FindLinks(links, &FindScenarioByIID);
  // The context is not needed here, because the reported location is already relative to it and is
  // returned without the product.
  if (!links.scenario || links.scenario->IsActive() != 1) return E_FAIL;
  return ReportedTrackerLocation(links.scenario, tracker, t);
}

HRESULT VekImmersiveServices::TrackerLocationPointInWord(unsigned int tracker, VekMathPoint& point) {
  VekMathTransformation pose;
  if (FAILED(TrackerLocationTransfInWord(tracker, pose))) return E_FAIL;
  point += pose.GetVector();
  return S_OK;
}

HRESULT VekImmersiveServices::TrackerLocationInWord(unsigned int tracker, VekMathPoint& point,
                                                    VekMathVector& direction) {
  VekMathTransformation pose;
  if (FAILED(TrackerLocationTransfInWord(tracker, pose))) return E_FAIL;
  const VekMathVector t = pose.GetVector();
  point = VekMathPoint(t.GetX(), t.GetY(), t.GetZ());
  // The stylus picking direction is turned by the pose of whichever tracker was asked for. The
  // result is not normalised, and without a stylus device it starts from a default vector.
  direction = pose * GetStylusPickingDirection();
  return S_OK;
}

HRESULT VekImmersiveServices::InteractiveContextLocationInWord(VekMathTransformation& t) {
  ScenarioLinks links;
  FindLinks(links, &FindScenarioByIID);
  if (!links.context) return E_FAIL;
  return links.context->GetTransformation(t);
}

// Pose and viewpoint are both obtained before anything is set, so a failure leaves the desktop
// view as it was.
HRESULT VekImmersiveServices::SyncDesktopViewpointWithTracker(unsigned int tracker) {
  VekMathTransformation pose;
  if (FAILED(TrackerLocationTransfInWord(tracker, pose))) return E_FAIL;
  VekVizViewer* viz = GetCurrentVizViewer();
  Vek3DViewpoint* viewpoint = viz ? viz->GetMain3DViewpoint() : nullptr;
  if (!viewpoint) return E_FAIL;
  const VekMathAxis canonical;
  // The view looks against the tracker's third axis: with an unrotated pose and a third axis of
  // (0, 0, 1), the sight is (0, 0, -1). If the vector cannot be normalised, the x axis stands in,
  // so that a usable sight is always passed on.
  VekMathVector sight = -(pose * canonical.GetThirdDirection());
  if (FAILED(sight.Normalize())) sight = VekMathVector(1.0, 0.0, 0.0);
  const VekMathVector up = pose * canonical.GetSecondDirection();
  const float sightf[3] = {static_cast<float>(sight.GetX()), static_cast<float>(sight.GetY()),
                           static_cast<float>(sight.GetZ())};
  const float upf[3] = {static_cast<float>(up.GetX()), static_cast<float>(up.GetY()), static_cast<float>(up.GetZ())};
  const VekMathVector t = pose.GetVector();
  viewpoint->SetOriginSightUp(VekMathPoint(t.GetX(), t.GetY(), t.GetZ()), sightf, upf);
  return S_OK;
}

// --- desktop viewers

VekViewer* VekImmersiveServices::GetCurrentViewer() {
  // Each step can be missing, for instance with no window open, and then the result is null. The
  // other current-viewer methods build on this one and pass the null on.
  VekFrmLayout* layout = VekFrmLayout::GetCurrentLayout();
  VekFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window ? window->GetViewer() : nullptr;
}

VekVizViewer* VekImmersiveServices::GetCurrentVizViewer() {
  VekViewer* viewer = GetCurrentViewer();
  return viewer ? viewer->GetVizViewer() : nullptr;
}

Vek3DViewer* VekImmersiveServices::GetCurrent3DViewer() {
  VekViewer* viewer = GetCurrentViewer();
  // The type has to be checked first, because static_cast itself checks nothing and would return a
  // wrong pointer for another kind of viewer.
  if (!viewer || !viewer->GetMetaObject()->IsAKindOf(Vek3DViewer::ClassName())) return nullptr;
  return static_cast<Vek3DViewer*>(viewer);
}

VekGraphicWindow* VekImmersiveServices::GetGraphicWindow(const Vek3DViewer* viewer) {
  if (!viewer) return nullptr;
  VekBaseUnknown* support = viewer->GetSupport();
  if (!support || !support->IsAKindOf(VekGraphicWindow::ClassName())) return nullptr;
  VekGraphicWindow* window = static_cast<VekGraphicWindow*>(support);
  const int count = window->GetWindowCount();
  // The last of the support's windows is taken; a support without windows gives null, which also
  // keeps the index from becoming -1.
  return count > 0 ? window->GetWindow(count - 1) : nullptr;
}

Vek3DViewpoint* VekImmersiveServices::Get3DViewpoint(const Vek3DViewer* viewer) {
  VekGraphicWindow* window = GetGraphicWindow(viewer);
  // Only the first viewpoint of that window is considered. If it is not a 3D one, the result is
  // null and later ones are not searched.
  VekViewpoint* first = window ? window->GetViewpoint(0) : nullptr;
  if (!first || !first->IsAKindOf(Vek3DViewpoint::ClassName())) return nullptr;
  return static_cast<Vek3DViewpoint*>(first);
}

VisStylusDevice* VekImmersiveServices::GetStylusDevice(VekVizViewer* viewer) {
  // Null stands for the current viewer, so the caller need not look it up.
  if (!viewer) viewer = GetCurrentVizViewer();
  return viewer ? viewer->GetStylusDevice() : nullptr;
}

VekMathVector VekImmersiveServices::GetStylusPickingDirection() {
  VisStylusDevice* stylus = GetStylusDevice(GetCurrentVizViewer());
  return stylus ? stylus->GetPickingDirection() : VekMathVector();
}

namespace {
// The stylus event carried by a viewer notification (unwrapped once from a
// VekVueNotification), with the viewer event it came in; null when it is none.
VisStylusDeviceEvent* StylusEventOf(VekNotification* notification, VekViewerEvent*& viewerEvent) {
  viewerEvent = nullptr;
  if (!notification) return nullptr;
  if (notification->IsAKindOf(VekVueNotification::ClassName()))
    notification = static_cast<VekVueNotification*>(notification)->GetDataNotification();
  if (!notification || !notification->IsAKindOf(VekViewerEvent::ClassName())) return nullptr;
  // Set before the device event is checked, so viewerEvent can be non-null while the function
  // returns null. Test the returned event, not this pointer.
  viewerEvent = static_cast<VekViewerEvent*>(notification);
  VisDeviceEvent* device = viewerEvent->GetDeviceEvent();
  if (!device || !device->IsAKindOf(VisStylusDeviceEvent::ClassName())) return nullptr;
  return static_cast<VisStylusDeviceEvent*>(device);
}
}  // namespace

unsigned char VekImmersiveServices::IsStylusDeviceEvent(VekCommand* command, VekNotification* notification) {
  // The command is only required to be non-null; the answer depends on the notification alone.
  if (!command || !notification) return 0;
  VekViewerEvent* viewerEvent = nullptr;
  return StylusEventOf(notification, viewerEvent) ? 1 : 0;
}

HRESULT VekImmersiveServices::GetStylusDeviceEvent(VekCommand* command, VekNotification* notification,
                                                   VisStylusDeviceEvent*& event, VisStylusDevice*& device) {
  if (!command || !notification) return E_FAIL;
  VekViewerEvent* viewerEvent = nullptr;
  VisStylusDeviceEvent* stylusEvent = StylusEventOf(notification, viewerEvent);
  if (!stylusEvent) return E_FAIL;
  // The device is taken from the viewer the event came in, which need not be the current one.
  VisStylusDevice* stylus = viewerEvent->GetVizViewer() ? viewerEvent->GetVizViewer()->GetStylusDevice() : nullptr;
  if (!stylus) return E_FAIL;
  // Both outputs are written only here, once event and device are known to exist; after E_FAIL
  // they hold what the caller put in.
  event = stylusEvent;
  device = stylus;
  return S_OK;
}

void VekImmersiveServices::GetViewModesList(VekRawCollint& modes) {
  // Appends without clearing, so what the list already holds stays in front and a second call adds
  // the codes again.
  for (int code : {2049, 2050, 2057, 10243, 2051, 2059}) modes.Append(code);
}

// --- picking

HRESULT VekImmersiveServices::PickAtDistance(const VekMathTransformation& t, VekMathVector& direction,
                                             VekPickPathList& list) {
  VekVizViewer* viz = GetCurrentVizViewer();
  if (!viz) return E_FAIL;
  const VekMathVector o = t.GetVector();
  // Worked on in a local, so the caller's direction stays as given although it is passed by
  // non-const reference.
  VekMathVector dir = t * direction;
  dir.Normalize();  // a zero direction stays zero
  float nearDistance = 0.0f, farDistance = 0.0f;
  if (dir != VekMathVector()) {
    VekMathPoint centre;
    double radius = 0.0;
    viz->GetMain3DViewpoint()->GetBoundingSphere(centre, radius);
    // The signed distance from the origin to the sphere's centre along the ray. Near and far are
    // this value minus and plus the radius, so the range spans the bounding sphere: centre 10
    // ahead and radius 3 give 7 to 13.
    const double along = (centre - VekMathPoint(o.GetX(), o.GetY(), o.GetZ())).Dot(dir);
    double n = along - radius, f = along + radius;
    // Starting inside the sphere gives a negative near: 1 - 3 = -2 becomes 0.0001, with far at 4.
    // When the whole sphere lies behind, both become 0.0001. For a zero direction this block is
    // skipped and both stay 0.
    if (n < 0.0) n = 0.0001;
    if (f < 0.0) f = 0.0001;
    nearDistance = static_cast<float>(n);
    farDistance = static_cast<float>(f);
  }
  const float origin[3] = {static_cast<float>(o.GetX()), static_cast<float>(o.GetY()), static_cast<float>(o.GetZ())};
  const float dirf[3] = {static_cast<float>(dir.GetX()), static_cast<float>(dir.GetY()),
                         static_cast<float>(dir.GetZ())};
  viz->Pick(0, origin, dirf, nearDistance, farDistance, 2.0f, 2.0f, list, nullptr, 0, 1, 0, 1, 0);
  // A list below its limit gets one empty path at the end, so its size does not tell the number of
  // hits. The Release gives up only the local reference.
  if (list.GetSize() < list.GetMaxPickLimit()) {
    VekPickPath* empty = new (std::nothrow) VekPickPath(nullptr);
    if (empty) {
      list.AddPath(empty);
      empty->Release();
    }
  }
  return S_OK;
}

HRESULT VekImmersiveServices::PickAtDistance(const VekMathTransformation& t, VekMathVector& direction,
                                             const VekListValVekString& excludedClasses, VekPickPathList& list,
                                             VekPickPath*& closest, VekMathPoint& hit) {
  VekPickPathList picked;
  if (FAILED(PickAtDistance(t, direction, picked))) return E_FAIL;
  // The loop below runs over picked while excluded paths are taken out of list. Removing from the
  // list being walked would shift the 1-based indexes and skip entries.
  list = picked;
  const VekMathVector o = t.GetVector();
  const float ox = static_cast<float>(o.GetX()), oy = static_cast<float>(o.GetY()), oz = static_cast<float>(o.GetZ());
  VekPickPath* best = nullptr;
  float bestDistance = 0.0f;
  for (int i = 1; i <= picked.GetSize(); ++i) {
    VekPickPath* path = picked.GetPath(i);
    path->InitToLeafRep();
    VekRep* leaf = path->NextChildRep();
    // A path without a leaf, such as the empty one added at the end of the pick, cannot be the
    // closest. It is passed over but stays in list.
    if (!leaf) continue;
    bool excluded = false;
    for (int k = 1; k <= excludedClasses.Size() && !excluded; ++k)
      excluded = leaf->IsAKindOf(excludedClasses[k].CastToCharPtr()) != 0;
    if (excluded) {
      // Excluded paths are dropped from the caller's list as well as from the search, so an object
      // behind an excluded one can become the closest.
      list.RemovePath(path);
      continue;
    }
    VekMathPoint p;
    path->GetGlobalIntersectionPoint(p);
    const float dx = static_cast<float>(p.GetX()) - ox, dy = static_cast<float>(p.GetY()) - oy,
                dz = static_cast<float>(p.GetZ()) - oz;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Among equal distances the later path wins.
    if (!best || bestDistance >= d) {
      best = path;
      bestDistance = d;
    }
  }
  // On this failure list has already been replaced, while closest and hit are untouched. A caller
  // must not read those two without checking the result.
  if (!best) return E_FAIL;
  // The added reference keeps the path alive when picked goes out of scope. The caller owns it and
  // has to release closest.
  best->AddRef();
  closest = best;
  best->GetGlobalIntersectionPoint(hit);
  return S_OK;
}

HRESULT VekImmersiveServices::PickAtDistance(const VekMathTransformation& t, VekMathVector& direction,
                                             VekPickPath*& closest, VekMathPoint& hit) {
  VekListValVekString none;
  VekPickPathList list;
  HRESULT hr = PickAtDistance(t, direction, none, list, closest, hit);
  // Only the list is given up here; closest has its own reference and stays with the caller, who
  // releases it.
  list.Reset();
  return hr;
}

unsigned char VekImmersiveServices::IsPickedAtDistance(const VekMathTransformation& t, VekMathVector& direction,
                                                       const VekRep* rep) {
  if (!rep) return 0;
  VekListValVekString none;
  VekPickPathList list;
  VekPickPath* closest = nullptr;
  VekMathPoint hit;
  unsigned char picked = 0;
  // The whole list is searched, not just the closest path, so a rep hidden behind others on the
  // ray still counts as picked.
  if (SUCCEEDED(PickAtDistance(t, direction, none, list, closest, hit))) picked = IsInPickPathList(rep, &list);
  // Null unless the pick succeeded, so the reference it added is given back exactly once.
  if (closest) closest->Release();
  list.Reset();
  return picked;
}

// A rep counts when it is an element of a path, so a parent on the way to the picked leaf can
// match too. Null arguments and null paths give no match.
unsigned char VekImmersiveServices::IsInPickPathList(const VekRep* rep, const VekPickPathList* list) {
  if (!rep || !list) return 0;
  for (int i = 1; i <= list->GetSize(); ++i)
    if (list->GetPath(i) && list->GetPath(i)->IsElement(rep)) return 1;
  return 0;
}
