#pragma once
// The outcome of one overlap test of body A against body B. The manipulators
// and the body are not held: a contact is read within the frame that made it.
#include "VekBaseUnknown.h"

class VekQoManipulator;
class VekQoPhysicsBodyComponent;

class VekQoPhysicsContact : public VekBaseUnknown {
  VekDeclareClass;
  enum ContactStatus : int { OverlapBegan = 0, Overlapping = 1, OverlapEnded = 2 };

  VekQoPhysicsContact() = default;
  VekQoPhysicsContact(const VekQoPhysicsContact& other);
  VekQoPhysicsContact& operator=(const VekQoPhysicsContact& other);
  ~VekQoPhysicsContact() override = default;

  // The four fields of the outcome; the testing body is not compared.
  bool operator==(const VekQoPhysicsContact& other) const;
  bool operator!=(const VekQoPhysicsContact& other) const { return !(*this == other); }

  VekQoManipulator* ManipA() const { return _pManipA; }
  VekQoManipulator* ManipB() const { return _pManipB; }
  bool Contact() const { return _contact; }
  ContactStatus Status() const { return _status; }
  void SetManipA(VekQoManipulator* const& manip) { _pManipA = manip; }
  void SetManipB(VekQoManipulator* const& manip) { _pManipB = manip; }
  void SetContact(const bool& contact) { _contact = contact; }
  void SetStatus(const ContactStatus& status) { _status = status; }
  // The body that made the test, on which the world raises the contact's event
  // (a manipulator may carry more than one body).
  VekQoPhysicsBodyComponent* BodyA() const { return _pBodyA; }
  void SetBodyA(VekQoPhysicsBodyComponent* body) { _pBodyA = body; }

private:
  VekQoManipulator* _pManipA = nullptr;
  VekQoManipulator* _pManipB = nullptr;
  bool _contact = false;
  // Given only by the world's tick; a contact no tick has set reads "began".
  ContactStatus _status = OverlapBegan;
  VekQoPhysicsBodyComponent* _pBodyA = nullptr;
};
