/*
 * Keeps the simulated device state and tells listeners about changes. A handle's setters store the
 * tracker pose, button state or axis value first and then dispatch an event with the handle as
 * sender, so a handler that reads it back sees the new value. Entities store and raise in the same
 * order, while the user and the interaction context just store their transformations. The device
 * manager is separate from the handles and lists device properties by index. Ownership runs by
 * reference count from context to user to entities.
 */
#include <algorithm>

#include "IVDeviceAnalogEvtArgs.h"
#include "IVDeviceButtonEvtArgs.h"
#include "IVDeviceHandleEvents.h"
#include "IVDeviceTrackerEvtArgs.h"
#include "IVIDeviceManager.h"
#include "IVIOpenVRHandle.h"
#include "IVISUIInteractionContext.h"
#include "IVSUIEvents.h"

const IID IID_IVIDeviceHandle = {0x5A1B0010, 0x7E11, 0x4C01, {0x9A, 0x01, 0x58, 0x72, 0x41, 0x70, 0x69, 0x10}};
const IID IID_IVIOpenVRHandle = {0x5A1B0011, 0x7E11, 0x4C01, {0x9A, 0x01, 0x58, 0x72, 0x41, 0x70, 0x69, 0x11}};
const IID IID_IVISUIEntity = {0x5A1B0012, 0x7E11, 0x4C01, {0x9A, 0x01, 0x58, 0x72, 0x41, 0x70, 0x69, 0x12}};
const IID IID_IVISUIUser = {0x5A1B0013, 0x7E11, 0x4C01, {0x9A, 0x01, 0x58, 0x72, 0x41, 0x70, 0x69, 0x13}};
const IID IID_IVISUIInteractionContext = {0x5A1B0014, 0x7E11, 0x4C01, {0x9A, 0x01, 0x58, 0x72, 0x41, 0x70, 0x69, 0x14}};

VekImplementInterface(IVIDeviceHandle, VekXrEventSender, IID_IVIDeviceHandle)
VekImplementInterface(IVIOpenVRHandle, IVIDeviceHandle, IID_IVIOpenVRHandle)
VekImplementClass(IVOpenVRDeviceProperties, VekBaseUnknown)
VekImplementClass(IVIDeviceManager, VekBaseUnknown)
VekImplementInterface(IVISUIEntity, VekXrEventSender, IID_IVISUIEntity)
VekImplementInterface(IVISUIUser, VekBaseUnknown, IID_IVISUIUser)
VekImplementInterface(IVISUIInteractionContext, VekBaseUnknown, IID_IVISUIInteractionContext)

// --- device handle

IVIDeviceHandle::Tracker* IVIDeviceHandle::FindTracker(unsigned int id) {
  // The result points into the vector, so it must not be kept across a connect or disconnect.
  for (Tracker& t : _trackers)
    if (t.id == id) return &t;
  return nullptr;
}

int IVIDeviceHandle::GetTrackerCount() { return static_cast<int>(_trackers.size()); }

HRESULT IVIDeviceHandle::GetTrackerIds(int* ids, int count) {
  // Fills at most count entries: with room for 5 and 3 trackers connected, 3 are written and the
  // last 2 stay untouched. Ask GetTrackerCount for the size first.
  if (count > 0 && !ids) return E_FAIL;
  for (int i = 0; i < count && i < GetTrackerCount(); ++i) ids[i] = static_cast<int>(_trackers[i].id);
  return S_OK;
}

HRESULT IVIDeviceHandle::GetTrackerLocation(unsigned int tracker, VekMathTransformation& location) {
  Tracker* t = FindTracker(tracker);
  // A tracker that is connected but has lost tracking fails like an unknown one; its last location
  // is kept but not handed out.
  if (!t || !t->tracked) return E_FAIL;
  location = t->location;
  return S_OK;
}

HRESULT IVIDeviceHandle::GetButtonState(unsigned int button, unsigned int& state) {
  auto it = _buttons.find(button);
  // A button that has not been set yet is an error, not a released button; the axes work the same
  // way.
  if (it == _buttons.end()) return E_FAIL;
  state = it->second;
  return S_OK;
}

HRESULT IVIDeviceHandle::GetAnalogValue(unsigned int axis, double& value) {
  auto it = _axes.find(axis);
  if (it == _axes.end()) return E_FAIL;
  value = it->second;
  return S_OK;
}

HRESULT IVIDeviceHandle::ConnectTracker(unsigned int tracker) {
  if (FindTracker(tracker)) return S_FALSE;
  // A new tracker counts as tracked at once, so its default location can be read before the first
  // pose arrives.
  _trackers.push_back({tracker, VekMathTransformation(), 1});
  return S_OK;
}

void IVIDeviceHandle::SetTrackerLocation(unsigned int tracker, const VekMathTransformation& location) {
  // Connecting first guarantees that the lookup below finds the tracker; for a known one the
  // S_FALSE is of no interest.
  ConnectTracker(tracker);
  Tracker* t = FindTracker(tracker);
  t->location = location;
  // A new pose also ends a loss of tracking set by SetTrackerTracked.
  t->tracked = 1;
  IVDeviceTrackerEvtArgs* args = new IVDeviceTrackerEvtArgs(IVDeviceHandleEvents::IVDeviceTrackerUpdated(), tracker);
  // Dispatched last, since a handler may connect or disconnect trackers and so invalidate the
  // pointer used above.
  DispatchEvent(args);
  args->Release();
}

HRESULT IVIDeviceHandle::SetTrackerTracked(unsigned int tracker, unsigned char tracked) {
  Tracker* t = FindTracker(tracker);
  if (!t) return E_FAIL;
  t->tracked = tracked ? 1 : 0;
  return S_OK;
}

HRESULT IVIDeviceHandle::DisconnectTracker(unsigned int tracker) {
  auto it = std::find_if(_trackers.begin(), _trackers.end(), [&](const Tracker& t) { return t.id == tracker; });
  if (it == _trackers.end()) return E_FAIL;
  _trackers.erase(it);
  return S_OK;
}

void IVIDeviceHandle::SetButtonState(unsigned int button, unsigned int state) {
  // The event goes out even when the state is the same as before, so handlers must not take it as
  // proof of a change.
  _buttons[button] = state;
  IVDeviceButtonEvtArgs* args = new IVDeviceButtonEvtArgs(IVDeviceHandleEvents::IVDeviceButtonUpdated(), button, state);
  DispatchEvent(args);
  args->Release();
}

void IVIDeviceHandle::SetAnalogValue(unsigned int axis, double value) {
  _axes[axis] = value;
  IVDeviceAnalogEvtArgs* args = new IVDeviceAnalogEvtArgs(IVDeviceHandleEvents::IVDeviceAnalogUpdated(), axis, value);
  DispatchEvent(args);
  args->Release();
}

HRESULT IVIOpenVRHandle::HapticPulse(unsigned int hand, double value, int reserved) {
  // Nothing is played: the pulse is recorded with its arguments in call order.
  _pulses.push_back({hand, value, reserved});
  return S_OK;
}

// --- device manager

namespace {
IVIDeviceManager* g_deviceManager = nullptr;
}

IVIDeviceManager::IVIDeviceManager() {
  // The first live instance becomes the one GetManager returns; a later one does not replace it.
  if (!g_deviceManager) g_deviceManager = this;
}

IVIDeviceManager::~IVIDeviceManager() {
  if (g_deviceManager == this) g_deviceManager = nullptr;
  for (IVOpenVRDeviceProperties* p : _devices)
    if (p) p->Release();
}

IVIDeviceManager* IVIDeviceManager::GetManager() { return g_deviceManager; }

int IVIDeviceManager::GetDeviceCount() { return static_cast<int>(_devices.size()); }

IVOpenVRDeviceProperties* IVIDeviceManager::GetDeviceProperties(int index) {
  // Null means either an index out of range or a device that was added without a name. The pointer
  // is borrowed from the list.
  if (index < 0 || index >= GetDeviceCount()) return nullptr;
  return _devices[static_cast<std::size_t>(index)];
}

int IVIDeviceManager::AddDevice(const char* trackingSystemName) {
  // A null name still takes a slot, so the device counts and has an index but no properties.
  _devices.push_back(trackingSystemName ? new IVOpenVRDeviceProperties(trackingSystemName) : nullptr);
  return GetDeviceCount() - 1;
}

HRESULT IVIDeviceManager::RemoveDevice(int index) {
  if (index < 0 || index >= GetDeviceCount()) return E_FAIL;
  IVOpenVRDeviceProperties* p = _devices[static_cast<std::size_t>(index)];
  // Later devices move down: after removing index 0 of three, the former index 1 is found at 0.
  _devices.erase(_devices.begin() + index);
  if (p) p->Release();
  return S_OK;
}

// --- entities, user, interaction context

HRESULT IVISUIEntity::GetTransformation(VekMathTransformation& t) {
  t = _t;
  return S_OK;
}

void IVISUIEntity::SetTransformation(const VekMathTransformation& t) {
  _t = t;
  ++_updates;
  // The event carries no transformation; handlers read it from the sender, where it is already
  // stored.
  VekSYPEventArgs* args = new VekSYPEventArgs(IVSUIEvents::SUIEntityUpdated());
  DispatchEvent(args);
  args->Release();
}

IVISUIUser::IVISUIUser()
    : _head(new IVISUIEntity("Head")), _right(new IVISUIEntity("RightHand")), _left(new IVISUIEntity("LeftHand")) {}

IVISUIUser::~IVISUIUser() {
  Hold(_head, nullptr);
  Hold(_right, nullptr);
  Hold(_left, nullptr);
}

void IVISUIUser::Hold(IVISUIEntity*& field, IVISUIEntity* e) {
  // Takes the new reference before dropping the old one, so holding the same entity again can't
  // destroy it. Null empties the field, which is how the destructor uses it.
  if (e) e->AddRef();
  if (field) field->Release();
  field = e;
}

HRESULT IVISUIUser::GetTransformation(VekMathTransformation& t) {
  t = _t;
  return S_OK;
}

HRESULT IVISUIUser::SetTransformation(const VekMathTransformation& t) {
  _t = t;
  return S_OK;
}

// A context starts with a user of its own, so head and hands exist before anyone calls SetUser.
IVISUIInteractionContext::IVISUIInteractionContext() : _user(new IVISUIUser()) {}

IVISUIInteractionContext::~IVISUIInteractionContext() { SetUser(nullptr); }

HRESULT IVISUIInteractionContext::GetTransformation(VekMathTransformation& t) {
  t = _t;
  return S_OK;
}

HRESULT IVISUIInteractionContext::SetTransformation(const VekMathTransformation& t) {
  _t = t;
  ++_sets;
  return S_OK;
}

void IVISUIInteractionContext::SetUser(IVISUIUser* user) {
  if (user) user->AddRef();
  if (_user) _user->Release();
  _user = user;
}
