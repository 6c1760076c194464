/*
 * Turns a benchmark pair into Bullet shapes and transforms once, in the constructor, so that a
 * timed Overlap() only runs the detector and reads back a flag. The detector reports through the
 * nested Contacts, which notes that a point arrived and drops the point itself. Overlap() leaves
 * the shapes and the input as they were, so it can be repeated on the same pair.
 */
#pragma once
// Bullet's box-box detection on two box shapes without margin, for the pairs
// of VekQoBenchBoxPairs.h.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include "VekQoBenchBoxPairs.h"

class VekQoBenchBulletPair {
public:
  explicit VekQoBenchBulletPair(const VekQoBenchBoxPair& p) : _a(Half(p.a)), _b(Half(p.b)), _detector(&_a, &_b) {
    _a.setMargin(0);
    _b.setMargin(0);
    _input.m_transformA = Transform(p.a);
    _input.m_transformB = Transform(p.b);
  }
  // The detector keeps pointers to _a and _b, so the one in a copy would go on reading the shapes
  // of the object it was copied from.
  VekQoBenchBulletPair(const VekQoBenchBulletPair&) = delete;
  VekQoBenchBulletPair& operator=(const VekQoBenchBulletPair&) = delete;

  // True when Bullet reports a contact.
  bool Overlap() {
    // Fresh for each call, so a contact found earlier can't carry over.
    Contacts out;
    _detector.getClosestPoints(_input, out, nullptr);
    return out.found;
  }

private:
  struct Contacts : btDiscreteCollisionDetectorInterface::Result {
    bool found = false;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar) override { found = true; }
  };
  static btVector3 Half(const VekQoBenchOrientedBox& b) {
    return btVector3(btScalar(b.half[0]), btScalar(b.half[1]), btScalar(b.half[2]));
  }
  // btMatrix3x3 takes its values row by row, so the second one is the x of axis 1.
  static btTransform Transform(const VekQoBenchOrientedBox& b) {
    // The box's axes are the columns of its rotation.
    btMatrix3x3 m(btScalar(b.axis[0][0]), btScalar(b.axis[1][0]), btScalar(b.axis[2][0]),  //
                  btScalar(b.axis[0][1]), btScalar(b.axis[1][1]), btScalar(b.axis[2][1]),  //
                  btScalar(b.axis[0][2]), btScalar(b.axis[1][2]), btScalar(b.axis[2][2]));
    return btTransform(m, btVector3(btScalar(b.centre[0]), btScalar(b.centre[1]), btScalar(b.centre[2])));
  }

  btBoxShape _a, _b;
  btBoxBoxDetector _detector;
  btDiscreteCollisionDetectorInterface::ClosestPointInput _input;
};
