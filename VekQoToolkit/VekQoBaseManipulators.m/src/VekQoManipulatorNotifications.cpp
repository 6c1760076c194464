// The notification classes that manipulators and widgets send.
#include "IVGeomAreaUpdatedNotification.h"
#include "VekQoClassMacros.h"
#include "VekQoColorChangeNotification.h"
#include "VekQoDragBeginNotification.h"
#include "VekQoDragChangeNotification.h"
#include "VekQoDragEndNotification.h"
#include "VekQoManipulatorActivatedNotification.h"
#include "VekQoManipulatorDeactivatedNotification.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoManipulatorGeomAreaUpdatedNotification.h"
#include "VekQoManipulatorPreactivatedNotification.h"
#include "VekQoManipulatorSleepingNotification.h"
#include "VekQoMultipleValueChangeNotification.h"
#include "VekQoValueChangeNotification.h"

// The parent named here decides under which base a notification is found: the activated,
// preactivated, deactivated, sleeping and VekQoManipulatorGeomAreaUpdatedNotification classes come
// under VekQoManipulatorNotification, while the value, color and drag ones come directly under
// VekNotification. IVGeomAreaUpdatedNotification is a direct child of VekNotification too, so a
// test for VekQoManipulatorNotification does not match it.
VekQoImplementClass(VekQoManipulatorNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(VekQoManipulatorActivatedNotification, 1, VekQoManipulatorNotification, "VekNull")
VekQoImplementClass(VekQoManipulatorPreactivatedNotification, 1, VekQoManipulatorNotification, "VekNull")
VekQoImplementClass(VekQoManipulatorDeactivatedNotification, 1, VekQoManipulatorNotification, "VekNull")
VekQoImplementClass(VekQoManipulatorSleepingNotification, 1, VekQoManipulatorNotification, "VekNull")
VekQoImplementClass(VekQoManipulatorGeomAreaUpdatedNotification, 1, VekQoManipulatorNotification, "VekNull")
VekQoImplementClass(VekQoValueChangeNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(VekQoMultipleValueChangeNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(VekQoColorChangeNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(VekQoDragBeginNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(VekQoDragChangeNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(VekQoDragEndNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(IVGeomAreaUpdatedNotification, 1, VekNotification, "VekNull")
VekQoImplementClass(VekQoManipulatorEventArgs, 1, VekSYPEventArgs, "VekNull")

void VekQoColorChangeNotification::GetColor(int& r, int& g, int& b) const {
  // Gives back the components last passed to SetColor; no scale or range is applied on either
  // side.
  r = _r;
  g = _g;
  b = _b;
}
void VekQoColorChangeNotification::SetColor(const int& r, const int& g, const int& b) {
  // Stored as given, so a component of 300 is kept as 300, and a receiver that needs a range must
  // apply it.
  _r = r;
  _g = g;
  _b = b;
}
HRESULT VekQoColorChangeNotification::SetTransactionStatus(const unsigned char& status) {
  // Kept apart from the color: setting one leaves the other unchanged, and the value is not
  // interpreted here.
  _status = status;
  return S_OK;
}
HRESULT VekQoColorChangeNotification::GetTransactionStatus(unsigned char& status) const {
  status = _status;
  return S_OK;
}

VekQoManipulatorEventArgs::VekQoManipulatorEventArgs(VekSYPEvent* event) : VekSYPEventArgs(event) {}

VekUnicodeString VekQoManipulatorEventArgs::Name(VekSYPEventArgs* args) {
  // The cast gives null for arguments of another class. The result is then an empty name, which a
  // caller cannot tell from a manipulator that has no name.
  VekQoManipulatorEventArgs* m = SYPEventDynamicCast<VekQoManipulatorEventArgs>(args);
  return m ? m->GetName() : VekUnicodeString();
}
