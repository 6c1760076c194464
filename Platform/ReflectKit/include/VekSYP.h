#pragma once
// The style engine's entry points.
#include "VekHResult.h"
#include "VekISYPIntrospectable.h"

class VekSYP {
public:
  // Loads the style resources of an object: makes the introspection metaclass
  // of its class (or of the nearest base that has a builder) so that its
  // properties can be read and written by name, and notes the load on the
  // object. S_OK; E_FAIL for null or when no class of its chain is introspectable.
  // The stand-in does not read style sheets.
  static HRESULT LoadResources(VekISYPIntrospectable* object);
};
