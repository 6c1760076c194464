/*
 * The outcome of one overlap test: two manipulators, whether they meet, the status against earlier
 * frames and the body it is reported to.
 */
#include "VekQoPhysicsContact.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoPhysicsContact, 1, VekBaseUnknown, "VekNull")

VekQoPhysicsContact::VekQoPhysicsContact(const VekQoPhysicsContact& other)
    : VekBaseUnknown(other),
      _pManipA(other._pManipA),
      _pManipB(other._pManipB),
      _contact(other._contact),
      _status(other._status),
      _pBodyA(other._pBodyA) {}

// The base class part is not assigned, so what it keeps for this object stays its own.
VekQoPhysicsContact& VekQoPhysicsContact::operator=(const VekQoPhysicsContact& other) {
  _pManipA = other._pManipA;
  _pManipB = other._pManipB;
  _contact = other._contact;
  _status = other._status;
  _pBodyA = other._pBodyA;
  return *this;
}

bool VekQoPhysicsContact::operator==(const VekQoPhysicsContact& other) const {
  return _pManipA == other._pManipA && _pManipB == other._pManipB && _contact == other._contact &&
         _status == other._status;
}
