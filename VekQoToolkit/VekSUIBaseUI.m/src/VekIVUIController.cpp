#include "VekIVUIController.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekIVUIController, 1, VekCommand, "VekNull")

VekIVUIController::VekIVUIController(VekCommand* father, const VekString& name) : VekCommand(father, name) {}

VekIVUIController::~VekIVUIController() { _delegate = nullptr; }

// The tracker UI controller (hand controllers, labels, rays) is built by the
// tracker UI; until it exists there is nothing to build or take down here.
HRESULT VekIVUIController::Start() { return S_OK; }

HRESULT VekIVUIController::Stop() { return S_OK; }

HRESULT VekIVUIController::HideUI() { return E_NOTIMPL; }

HRESULT VekIVUIController::DisplayUI() { return E_NOTIMPL; }

HRESULT VekIVUIController::SetDelegate(VekIQoUIControllerDelegate_var& delegate) {
  _delegate = delegate;
  return S_OK;
}

VekIVTrackerUIController* VekIVUIController::GetTrackerUIController(const unsigned char&) {
  return _pTrackerUIController;
}

// Trigger labels live on the tracker UI controller's hand controllers; without
// one (none exists before the tracker UI is built) nothing is shown.
HRESULT VekIVUIController::DisplayTriggerName(unsigned int, const VekUnicodeString&, unsigned char) { return E_FAIL; }

HRESULT VekIVUIController::RemoveTriggerName(unsigned int) { return E_FAIL; }

// The rays belong to the hand controllers of the tracker UI controller, as the labels do.
HRESULT VekIVUIController::DisplayControllerRay(unsigned int) { return E_FAIL; }

HRESULT VekIVUIController::HideControllerRay(unsigned int) { return E_FAIL; }

HRESULT VekIVUIController::LockPoint(unsigned int, VekMathPoint&) { return E_FAIL; }

HRESULT VekIVUIController::UnlockPoint(unsigned int) { return E_FAIL; }

HRESULT VekIVUIController::DisplayGripName(unsigned int, const VekUnicodeString&, unsigned char) { return E_FAIL; }

HRESULT VekIVUIController::RemoveGripName(unsigned int) { return E_FAIL; }
