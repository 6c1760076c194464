#pragma once
// The 3-D geometry visualisation interface of a model element: the rep that
// shows it. Elements answer it to QueryInterface(IID_VekI3DGeoVisu).
#include "VekBaseUnknown.h"

class VekRep;

extern const IID IID_VekI3DGeoVisu;

class VekI3DGeoVisu : public VekBaseUnknown {
  VekDeclareClass;
  VekI3DGeoVisu() = default;
  ~VekI3DGeoVisu() override = default;

  // The element's rep, borrowed; null when it has none.
  virtual VekRep* GiveRep() = 0;
};
