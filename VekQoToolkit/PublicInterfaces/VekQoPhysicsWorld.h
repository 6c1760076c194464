#pragma once
// The overlap-only physics world of the session's scene: the scene controller
// makes one, named "DefaultPhysicsWorld", and ticks it once per rendered frame
// before its tick group. Bodies and their overlap events come with the physics
// body components; until one registers, a tick tests nothing.
#include "VekBaseUnknown.h"
#include "VekUnicodeString.h"

class VekQoPhysicsWorld : public VekBaseUnknown {
  VekDeclareClass;
  explicit VekQoPhysicsWorld(const VekUnicodeString& name);
  ~VekQoPhysicsWorld() override;
  VekQoPhysicsWorld(const VekQoPhysicsWorld&) = delete;
  VekQoPhysicsWorld& operator=(const VekQoPhysicsWorld&) = delete;

  VekUnicodeString Name() const { return _name; }
  // One frame: the overlap tests of the registered bodies. dt is not used.
  void Tick(float dt);
  // Frames ticked so far (diagnostics).
  unsigned long TickCount() const { return _ticks; }

private:
  VekUnicodeString _name;
  unsigned long _ticks = 0;
};
