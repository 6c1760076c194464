#include "VekQoPhysicsWorld.h"

#include "VekQoClassMacros.h"

VekQoImplementClass(VekQoPhysicsWorld, 1, VekBaseUnknown, "VekNull")

VekQoPhysicsWorld::VekQoPhysicsWorld(const VekUnicodeString& name) : _name(name) {}

VekQoPhysicsWorld::~VekQoPhysicsWorld() = default;

void VekQoPhysicsWorld::Tick(float) { ++_ticks; }
