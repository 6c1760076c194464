/*
 * Assembles a simulated headset session from the platform's own objects. The constructor borrows
 * the process-wide manager, device manager and HMD services when they exist and otherwise creates
 * them, keeping one flag per object that tells the destructor whether to release it. The scenario,
 * context and handle belong to the rig and are wired together afterwards. SetPose then drives a
 * tracker and, for trackers 0 to 2, the matching user entity.
 */
#include "VekXrSimRig.h"

namespace {
// The placement table documented in the header.
struct PartPlacement {
  unsigned int button;
  double x, y, z;
  float width, height;
};
const PartPlacement kPlacements[] = {
    {1, 0, 8, -62, 10, 6},    {2, 18, -6, -20, 8, 24},  {3, 0, 10, -42, 40, 40}, {4, 0, -16, -52, 14, 20},
    {9, 0, 8, -62, 10, 6},    {10, -18, -6, -20, 8, 24}, {11, 0, 10, -42, 40, 40}, {12, 0, -16, -52, 14, 20},
    {21, 0, 6, -70, 8, 8}};
}  // namespace

VekXrSimRig::VekXrSimRig() {
  _manager = IVISUIManager::GetManager();
  if (!_manager) {
    _manager = new IVISUIManager();
    _ownsManager = true;
  }
  _devices = IVIDeviceManager::GetManager();
  if (!_devices) {
    _devices = new IVIDeviceManager();
    _ownsDevices = true;
  }
  _hmd = IVIHMDServices::GetHMDServices();
  if (!_hmd) {
    _hmd = new IVIHMDServices();
    _ownsHMD = true;
  }
  for (const PartPlacement& p : kPlacements)
    _hmd->SetButtonInfo(p.button, VekMathTransformation(VekMathVector(p.x, p.y, p.z)), p.width, p.height);
  _scenario = new IVISUIScenarioMultipipe();
  _manager->RegisterScenario(_scenario);
  _context = new IVISUIInteractionContext();
  _scenario->SetInteractionContext(_context);
  _handle = new IVIOpenVRHandle();
  _scenario->AddDeviceHandle(_handle);
}

VekXrSimRig::~VekXrSimRig() {
  // A borrowed manager may have been released by its owner in the meantime, so the pointer is
  // compared with the current manager before it is used.
  if (IVISUIManager::GetManager() == _manager) _manager->RemoveScenario(_scenario);
  _handle->Release();
  _context->Release();
  _scenario->Release();
  if (_ownsHMD) _hmd->Release();
  if (_ownsDevices) _devices->Release();
  if (_ownsManager) _manager->Release();
}

IVISUIEntity* VekXrSimRig::Entity(unsigned int tracker) const {
  IVISUIUser* user = _context->GetUser();
  if (!user) return nullptr;
  switch (tracker) {
    case 0:
      return user->GetHeadEntity();
    case 1:
      return user->GetRightHandEntity();
    case 2:
      return user->GetLeftHandEntity();
    default:
      return nullptr;
  }
}

void VekXrSimRig::Connect(unsigned int tracker, const char* trackingSystem) {
  _handle->ConnectTracker(tracker);
  _devices->AddDevice(trackingSystem);
}

void VekXrSimRig::ConnectHeadsetAndControllers() {
  for (unsigned int tracker : {0u, 1u, 2u}) Connect(tracker, "lighthouse");
}

void VekXrSimRig::SetPose(unsigned int tracker, const VekMathTransformation& location) {
  _handle->SetTrackerLocation(tracker, location);
  if (IVISUIEntity* entity = Entity(tracker)) {
    VekMathTransformation context;
    _context->GetTransformation(context);
    // The pose is relative to the context, so the context goes on the left: with a context at (0,
    // 0, 10), a pose at (1, 0, 0) puts the entity at (1, 0, 10).
    entity->SetTransformation(context * location);
  }
}
