/*
 * Offers the three navigation modes as buttons on the wheel that VekQoHeaderWheelSkillSet manages.
 * The base asks WheelHeaders for the ids, then shows the buttons and starts the chosen command;
 * this class adds the look and switches the session's navigation off on a pause.
 */
#include "VekQoNavigationWheelSkillSet.h"

#include <new>

#include "VekCommandHeader.h"
#include "VekImmersiveSessionController.h"
#include "VekMsgCatalog.h"
#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoNavigationWheelSkillSet, 1, VekQoHeaderWheelSkillSet, "VekNull")
VekQoImplementBOA(VekIQoSkillSet, VekQoNavigationWheelSkillSet, IID_VekIQoSkillSet)

namespace {
VekBaseUnknown* CreateNavigationWheelSkillSet() { return new (std::nothrow) VekQoNavigationWheelSkillSet(); }
// The order matters: the base starts the first entry, VekIVFlyHdr, as long as nothing has been
// chosen on the wheel.
const char* const kWheelHeaders[] = {"VekIVFlyHdr", "VekIVWalkHdr", "VekIVTeleportHdr"};
}  // namespace

VekQoRegisterAdhesion(VekIQoSkillSet, VekQoNavigationWheelSkillSet)
VekQoRegisterComponent("VekQoNavigationWheelSkillSet", &CreateNavigationWheelSkillSet)

HRESULT VekQoNavigationWheelSkillSet::Name(VekUnicodeString& out) const {
  out += VekMsgCatalog::BuildMessage("VekQoNavigationWheelSkillSet", "SkillSetName", nullptr, 0, VekUnicodeString());
  return S_OK;
}

HRESULT VekQoNavigationWheelSkillSet::IconName(VekUnicodeString& out) const {
  out = "Navigate_icon";
  return S_OK;
}

HRESULT VekQoNavigationWheelSkillSet::TintColor(int& r, int& g, int& b, int& a) const {
  r = 32, g = 212, b = 211, a = 255;
  return S_OK;
}

HRESULT VekQoNavigationWheelSkillSet::Deactivate() { return Pause(); }

// A pause outside a session must not make a session controller.
HRESULT VekQoNavigationWheelSkillSet::Pause() {
  const unsigned char dontCreate = 0;
  if (VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(dontCreate))
    session->DesactivateNavigation();
  // The base then hides the buttons, puts back the saved default command and stops the chosen
  // header.
  return VekQoHeaderWheelSkillSet::Pause();
}

HRESULT VekQoNavigationWheelSkillSet::WheelHeaders(VekListValVekUnicodeString& out) const {
  for (const char* id : kWheelHeaders) out.Append(id);
  // Each query also makes the headers available, even one that only tests an id. An id without a
  // header stays in the list and is merely skipped here.
  for (const char* id : kWheelHeaders)
    if (VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(id, 0)) header->BecomeAvailable();
  return S_OK;
}
