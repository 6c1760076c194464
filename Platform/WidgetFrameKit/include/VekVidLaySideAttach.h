#pragma once
// The layout that places its widgets by side-attach constraints.
#include "VekVidLayCollection.h"

class VekVidLaySideAttach : public VekVidLayCollection {
  VekDeclareClass;
  VekVidLaySideAttach();
  VekVidLaySideAttach(VekCommand* parent, const VekString& name);
  ~VekVidLaySideAttach() override;
};
