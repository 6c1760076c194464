/*
 * Runs scenarios, their behaviours and the manager that knows them. The manager equips a new
 * scenario with prepared device handles and a context; once registered and activated with a
 * viewer, the scenario becomes the current one and raises IVScenarioChanged. Step then drives the
 * active behaviours frame by frame until Deactivate reports the stop. Lists hold counted
 * references, but the current scenario is a plain pointer that relies on the registration, so it
 * has to be cleared whenever a scenario stops, is removed or is destroyed.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "IVIDeviceHandle.h"
#include "IVISUIInteractionContext.h"
#include "IVISUIManager.h"
#include "IVISUINavigationBehaviour.h"
#include "IVISUIScenarioMultipipe.h"
#include "IVScenarioEvents.h"
#include "IVScenarioEvtArgs.h"
#include "VekViewer.h"
#include "VekXrSimBehaviour.h"
#include "VekXrSimNavigationBehaviour.h"

const IID IID_IVISUIBehaviour = {0x5A1B0001, 0x7E11, 0x4C01, {0x9A, 0x01, 0x58, 0x72, 0x41, 0x70, 0x69, 0x01}};
const IID IID_IVISUINavigationBehaviour = {0x5A1B0002, 0x7E11, 0x4C01, {0x9A, 0x01, 0x58, 0x72, 0x41, 0x70, 0x69, 0x02}};
const IID IID_IVISUIScenario = {0x5A1B0003, 0x7E11, 0x4C01, {0x9A, 0x01, 0x58, 0x72, 0x41, 0x70, 0x69, 0x03}};
const IID IID_IVISUIScenarioMultipipe = {0x5A1B0004, 0x7E11, 0x4C01, {0x9A, 0x01, 0x58, 0x72, 0x41, 0x70, 0x69, 0x04}};

VekImplementInterface(IVISUIBehaviour, VekBaseUnknown, IID_IVISUIBehaviour)
VekImplementInterface(IVISUINavigationBehaviour, IVISUIBehaviour, IID_IVISUINavigationBehaviour)
VekImplementClass(VekXrSimBehaviour, IVISUIBehaviour)
VekImplementClass(VekXrSimNavigationBehaviour, IVISUINavigationBehaviour)
VekImplementInterface(IVISUIScenario, VekXrEventSender, IID_IVISUIScenario)
VekImplementInterface(IVISUIScenarioMultipipe, IVISUIScenario, IID_IVISUIScenarioMultipipe)
VekImplementClass(IVISUIManager, VekBaseUnknown)

// --- behaviours

VekXrSimBehaviour::VekXrSimBehaviour(const VekUnicodeString& name) : _name(name) {}

HRESULT VekXrSimBehaviour::Activate() {
  // The forced failure is checked before the activity flag, so an already active behaviour answers
  // the failure code too, yet stays active.
  if (FAILED(_activationResult)) return _activationResult;
  if (_active) return S_FALSE;
  _active = 1;
  ++_activations;
  return S_OK;
}

HRESULT VekXrSimBehaviour::Deactivate() {
  // Repeated calls don't count: activating twice and deactivating twice leaves both counters at 1.
  if (!_active) return S_FALSE;
  _active = 0;
  ++_deactivations;
  return S_OK;
}

void VekXrSimBehaviour::Step(double dt) {
  ++_steps;
  _lastDt = dt;
}

VekXrSimNavigationBehaviour::VekXrSimNavigationBehaviour() : _mode("Examine") {}

HRESULT VekXrSimNavigationBehaviour::Activate() {
  // Same order of checks as in the plain behaviour: forced failure first, then S_FALSE when
  // already active.
  if (FAILED(_activationResult)) return _activationResult;
  if (_active) return S_FALSE;
  _active = 1;
  ++_activations;
  return S_OK;
}

HRESULT VekXrSimNavigationBehaviour::Deactivate() {
  if (!_active) return S_FALSE;
  _active = 0;
  return S_OK;
}

void VekXrSimNavigationBehaviour::Step(double) { ++_steps; }

HRESULT VekXrSimNavigationBehaviour::SetNavigationMode(const VekUnicodeString& mode) {
  static const char* const known[] = {"Fly", "Walk", "Teleport", "Examine"};
  // Only these four names are accepted; another one leaves the mode and the counter as they were.
  // Setting the current mode again succeeds and counts as a change.
  for (const char* k : known)
    if (mode == VekUnicodeString(k)) {
      _mode = mode;
      ++_modeChanges;
      return S_OK;
    }
  return E_FAIL;
}

// --- scenarios

IVISUIScenario::IVISUIScenario() {
  // The standard behaviours start inactive, so Step passes over them until someone finds them by
  // name with GetBehaviour and activates them.
  IVISUIBehaviour* standard[] = {new VekXrSimBehaviour("IVSUISelectionBehaviour"), new VekXrSimNavigationBehaviour(),
                                 new VekXrSimBehaviour("IVSUISelectExamineBehaviour")};
  for (IVISUIBehaviour* b : standard) _behaviours.push_back(b);  // the creation's reference
}

IVISUIScenario::~IVISUIScenario() {
  // A scenario may be destroyed without Deactivate, and the manager must not keep pointing at it.
  // ScenarioStopped just compares pointers, so it can be called from the destructor. No stop event
  // is raised on this path.
  if (IVISUIManager* m = IVISUIManager::GetManager()) m->ScenarioStopped(this);
  if (_viewer) _viewer->Release();
  for (IVIDeviceHandle* h : _handles) h->Release();
  for (IVISUIBehaviour* b : _behaviours) b->Release();
  if (_context) _context->Release();
}

HRESULT IVISUIScenario::Activate(VekViewer* viewer) {
  // The checks run in this order: a null viewer fails first, then the forced failure, then S_FALSE
  // for an active scenario, which keeps the viewer it was started with.
  if (!viewer) return E_FAIL;
  if (FAILED(_activationResult)) return _activationResult;
  if (_active) return S_FALSE;
  _active = 1;
  ++_activations;
  viewer->AddRef();
  _viewer = viewer;
  // The manager is told before the event goes out, so a handler of the start event that asks for
  // the current scenario gets this one, provided it is registered.
  if (IVISUIManager* m = IVISUIManager::GetManager()) m->ScenarioActivated(this);
  DispatchChange(IVScenarioEvtArgs::Started);
  return S_OK;
}

HRESULT IVISUIScenario::Deactivate() {
  if (!_active) return S_FALSE;
  // Cleared before the event, so a handler that calls Deactivate again gets S_FALSE and no second
  // stop event is raised.
  _active = 0;
  ++_deactivations;
  if (_viewer) {
    _viewer->Release();
    _viewer = nullptr;
  }
  // As at the start, the manager comes first: handlers of the stop event no longer see this
  // scenario as current, and the viewer is already released.
  if (IVISUIManager* m = IVISUIManager::GetManager()) m->ScenarioStopped(this);
  DispatchChange(IVScenarioEvtArgs::Stopped);
  return S_OK;
}

int IVISUIScenario::IsActive() { return _active ? 1 : 0; }

int IVISUIScenario::IsEqual(IVISUIScenario* other) { return other == this ? 1 : 0; }

int IVISUIScenario::GetDeviceHandleCount() { return static_cast<int>(_handles.size()); }

IVIDeviceHandle* IVISUIScenario::GetDeviceHandle(int index) {
  // An index out of range gives null. The handle is borrowed; the scenario keeps its own
  // reference.
  if (index < 0 || index >= GetDeviceHandleCount()) return nullptr;
  return _handles[static_cast<std::size_t>(index)];
}

IVISUIBehaviour* IVISUIScenario::GetBehaviour(const VekUnicodeString& name) {
  // The first match wins, so a behaviour added later under a standard name is hidden by the
  // standard one.
  for (IVISUIBehaviour* b : _behaviours)
    if (b->GetName() == name) return b;
  return nullptr;
}

IVISUIInteractionContext* IVISUIScenario::GetInteractionContext() { return _context; }

void IVISUIScenario::Step(double dt) {
  // Behaviours added or removed by a step take effect from the next frame.
  std::vector<IVISUIBehaviour*> snapshot = _behaviours;
  // The extra references keep a behaviour alive when an earlier one removes it from the scenario
  // during this frame.
  for (IVISUIBehaviour* b : snapshot) b->AddRef();
  for (IVISUIBehaviour* b : snapshot)
    if (b->IsActivated()) b->Step(dt);
  for (IVISUIBehaviour* b : snapshot) b->Release();
}

HRESULT IVISUIScenario::AddDeviceHandle(IVIDeviceHandle* handle) {
  // A handle can be in the list once; null and duplicates fail without taking a reference.
  if (!handle || std::find(_handles.begin(), _handles.end(), handle) != _handles.end()) return E_FAIL;
  handle->AddRef();
  _handles.push_back(handle);
  return S_OK;
}

HRESULT IVISUIScenario::RemoveDeviceHandle(IVIDeviceHandle* handle) {
  auto it = std::find(_handles.begin(), _handles.end(), handle);
  if (!handle || it == _handles.end()) return E_FAIL;
  // Erased before the release, so the list doesn't hold a pointer to an object that the release
  // may destroy.
  _handles.erase(it);
  handle->Release();
  return S_OK;
}

HRESULT IVISUIScenario::AddBehaviour(IVISUIBehaviour* behaviour) {
  // The scenario takes its own reference, and the caller keeps the one it had. Being added doesn't
  // activate the behaviour.
  if (!behaviour || std::find(_behaviours.begin(), _behaviours.end(), behaviour) != _behaviours.end()) return E_FAIL;
  behaviour->AddRef();
  _behaviours.push_back(behaviour);
  return S_OK;
}

HRESULT IVISUIScenario::RemoveBehaviour(IVISUIBehaviour* behaviour) {
  auto it = std::find(_behaviours.begin(), _behaviours.end(), behaviour);
  if (!behaviour || it == _behaviours.end()) return E_FAIL;
  _behaviours.erase(it);
  behaviour->Release();
  return S_OK;
}

void IVISUIScenario::SetInteractionContext(IVISUIInteractionContext* context) {
  // Referenced before the old one is released, so passing the current context again is harmless to
  // it. Null detaches the context.
  if (context) context->AddRef();
  if (_context) _context->Release();
  _context = context;
}

int IVISUIScenario::DispatchChange(std::int32_t kind) {
  // The arguments live for this dispatch; a handler that wants them later needs its own reference.
  IVScenarioEvtArgs* args = new IVScenarioEvtArgs(IVScenarioEvents::IVScenarioChanged(), kind);
  int result = DispatchEvent(args);
  args->Release();
  return result;
}

HRESULT IVISUIScenarioMultipipe::SetIntegerSetting(int value) {
  _intSetting = value;
  _log.push_back("int:" + std::to_string(value));
  return S_OK;
}

HRESULT IVISUIScenarioMultipipe::SetDoubleSetting(double value) {
  _doubleSetting = value;
  char text[64];
  // The log uses %g with six significant digits, so 0.1234567 is logged as "double:0.123457" while
  // the setting keeps the full value.
  std::snprintf(text, sizeof text, "double:%g", value);
  _log.push_back(text);
  return S_OK;
}

HRESULT IVISUIScenarioMultipipe::DisplayDefaultControllers(unsigned char on) {
  _controllers = on ? 1 : 0;
  _log.push_back(on ? "controllers:1" : "controllers:0");
  return S_OK;
}

// --- spatial-UI manager

namespace {
IVISUIManager* g_suiManager = nullptr;
}

IVISUIManager::IVISUIManager() {
  // The first manager serves the process while it lives; another one built meanwhile works but is
  // not returned by GetManager.
  if (!g_suiManager) g_suiManager = this;
}

IVISUIManager::~IVISUIManager() {
  // Unpublished first: scenarios destroyed below look up the manager in their destructors and must
  // not reach this half-destroyed one.
  if (g_suiManager == this) g_suiManager = nullptr;
  _current = nullptr;
  std::vector<IVISUIScenario*> scenarios;
  // The list is emptied before the releases, so it doesn't contain released scenarios while their
  // destructors run.
  scenarios.swap(_scenarios);
  for (IVISUIScenario* s : scenarios) s->Release();
  for (IVIDeviceHandle* h : _newScenarioHandles) h->Release();
  _newScenarioHandles.clear();
  SetNewScenarioInteractionContext(nullptr);
}

IVISUIManager* IVISUIManager::GetManager() { return g_suiManager; }

IVISUIScenario* IVISUIManager::GetCurrentScenario() { return _current; }

IVISUIScenarioMultipipe* IVISUIManager::CreateScenarioFromFile(const VekUnicodeString& path) {
  // The path is recorded before any check, so failed requests show up as well.
  _files.push_back(path);
  if (path.IsNull()) return nullptr;
  // The file just has to open; its content is not read and doesn't shape the scenario.
  std::ifstream file(path.ConvertToChar());
  if (!file.is_open()) return nullptr;
  IVISUIScenarioMultipipe* scenario = new (std::nothrow) IVISUIScenarioMultipipe();
  if (!scenario) return nullptr;
  // Equipped before it is registered, so a scenario reached through the manager's list already has
  // its handles and context. Registering adds the manager's reference, and the creation reference
  // stays with the caller.
  EquipNewScenario(scenario);
  RegisterScenario(scenario);
  return scenario;
}

void IVISUIManager::AddNewScenarioDeviceHandle(IVIDeviceHandle* handle) {
  if (!handle) return;
  // Affects scenarios equipped from now on; existing ones don't get the handle.
  handle->AddRef();
  _newScenarioHandles.push_back(handle);
}

void IVISUIManager::SetNewScenarioInteractionContext(IVISUIInteractionContext* context) {
  if (context) context->AddRef();
  if (_newScenarioContext) _newScenarioContext->Release();
  _newScenarioContext = context;
}

void IVISUIManager::EquipNewScenario(IVISUIScenario* scenario) const {
  if (!scenario) return;
  // The result is ignored: a handle the scenario already has is refused there and the rest are
  // still added.
  for (IVIDeviceHandle* h : _newScenarioHandles) scenario->AddDeviceHandle(h);
  // Without a prepared context the scenario keeps the one it has, instead of having it reset to
  // null.
  if (_newScenarioContext) scenario->SetInteractionContext(_newScenarioContext);
}

HRESULT IVISUIManager::RegisterScenario(IVISUIScenario* scenario) {
  // Registering the same scenario twice fails, so one RemoveScenario is enough to drop the
  // manager's reference.
  if (!scenario || std::find(_scenarios.begin(), _scenarios.end(), scenario) != _scenarios.end()) return E_FAIL;
  scenario->AddRef();
  _scenarios.push_back(scenario);
  return S_OK;
}

HRESULT IVISUIManager::RemoveScenario(IVISUIScenario* scenario) {
  auto it = std::find(_scenarios.begin(), _scenarios.end(), scenario);
  if (!scenario || it == _scenarios.end()) return E_FAIL;
  _scenarios.erase(it);
  // Cleared before the release, which may destroy the scenario. Removing doesn't deactivate it: if
  // others still hold it, it goes on running without being current.
  if (_current == scenario) _current = nullptr;
  scenario->Release();
  return S_OK;
}

int IVISUIManager::GetScenarioCount() { return static_cast<int>(_scenarios.size()); }

IVISUIScenario* IVISUIManager::GetScenario(int index) {
  if (index < 0 || index >= GetScenarioCount()) return nullptr;
  return _scenarios[static_cast<std::size_t>(index)];
}

void IVISUIManager::ScenarioActivated(IVISUIScenario* scenario) {
  // Only a scenario the manager knows can be its current one.
  if (std::find(_scenarios.begin(), _scenarios.end(), scenario) != _scenarios.end()) _current = scenario;
}

void IVISUIManager::ScenarioStopped(IVISUIScenario* scenario) {
  // Only the current scenario clears the pointer: if A was started and then B, stopping A leaves B
  // current. Stopping B afterwards gives null, even if A were still active.
  if (_current == scenario) _current = nullptr;
}
