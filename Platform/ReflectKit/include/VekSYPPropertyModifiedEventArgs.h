/*
 * Pairs an event, which goes to the base class, with the name of the changed property, held by
 * value and read by handlers through a const reference.
 */
#pragma once
// Arguments of VekSYPIntrospectableAdapter::PropertyModified: the property's name.
#include "VekSYPEventArgs.h"
#include "VekString.h"

class VekSYPPropertyModifiedEventArgs : public VekSYPEventArgs {
  VekDeclareClass;
  VekSYPPropertyModifiedEventArgs(VekSYPEvent* event, const VekString& propertyName)
      : VekSYPEventArgs(event), _propertyName(propertyName) {}
  ~VekSYPPropertyModifiedEventArgs() override = default;
  const VekString& GetPropertyName() const { return _propertyName; }

private:
  VekString _propertyName;
};
