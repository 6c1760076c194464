/*
 * Supplies a session whose activation and deactivation hooks do no work and answer S_FALSE, which
 * still passes SUCCEEDED.
 */
#include "VekQoSessionVR.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoSessionVR, 1, VekQoSession, "VekNull")

VekQoSessionVR::VekQoSessionVR(const VekUnicodeString& name) : VekQoSession(name) {}

HRESULT VekQoSessionVR::OnActivate() { return S_FALSE; }

HRESULT VekQoSessionVR::OnDeactivate() { return S_FALSE; }
