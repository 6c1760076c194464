#pragma once
// A rep of the 3-D scene: it carries a bounding element, a graphic attribute
// set and the transparent and inheritance modes the renderer reads.
#include "Vek3DBoundingSphere.h"
#include "VekGraphicAttributeSet.h"
#include "VekRep.h"

class VekMaterialApplication;

class Vek3DRep : public VekRep {
  VekDeclareClass;
  Vek3DRep() = default;
  ~Vek3DRep() override;

  // The rep keeps a copy of the sphere; a new rep has the empty default sphere.
  void SetBoundingElement(const Vek3DBoundingSphere& sphere) { _bounding = sphere; }
  const Vek3DBoundingSphere& GetBoundingElement() const { return _bounding; }

  // Every call is counted, so tests can tell "set to 0" from "never called".
  void SetTransparentMode(int mode) {
    _transparentMode = mode;
    ++_transparentModeCalls;
  }
  int GetTransparentMode() const { return _transparentMode; }
  int GetTransparentModeCallCount() const { return _transparentModeCalls; }

  void SetInheritanceMode(int mode) { _inheritanceMode = mode; }
  int GetInheritanceMode() const { return _inheritanceMode; }

  // The rep's own attribute set (a new set until one is given).
  void SetGraphicAttributeSet(const VekGraphicAttributeSet& set) { _attributes = set; }
  const VekGraphicAttributeSet& GetGraphicAttributeSet() const { return _attributes; }

  // How a material is applied to the rep (borrowed; null until one is set,
  // then held with one reference).
  VekMaterialApplication* GetMaterialApplication() const { return _material; }
  void SetMaterialApplication(VekMaterialApplication* application);

private:
  Vek3DBoundingSphere _bounding;
  VekGraphicAttributeSet _attributes;
  int _transparentMode = 0;
  int _transparentModeCalls = 0;
  int _inheritanceMode = 0;
  VekMaterialApplication* _material = nullptr;
};
