// The three leaf manipulators that each draw one thing.
#include <new>

#include "VekMathPoint.h"
#include "VekQoBoxManipulator.h"
#include "VekQoClassMacros.h"
#include "VekQoKvxManipulator.h"
#include "VekQoSphereManipulator.h"
#include "VekSUIBoxRep.h"
#include "VekSUISphereRep.h"

VekQoImplementClass(VekQoBoxManipulator, 1, VekQoRepManipulator, "VekNull")
VekQoImplementClass(VekQoKvxManipulator, 1, VekQoRepManipulator, "VekNull")
VekQoImplementClass(VekQoSphereManipulator, 1, VekQoRepManipulator, "VekNull")

namespace {
// A rep the displayer refused stays with its maker.
template <class R>
HRESULT AddOrRelease(VekQoRepManipulator& m, const VekUnicodeString& key, R* rep) {
  if (!rep) return E_FAIL;
  const HRESULT hr = m.AddRep(key, rep, 1);
  if (FAILED(hr)) rep->Release();
  return hr;
}
}  // namespace

VekQoBoxManipulator::VekQoBoxManipulator(const VekUnicodeString& name, const VekQoBox& box, VekCommandMode mode)
    : VekQoRepManipulator(name, mode), _boxRepKey(VekUnicodeString("BoxRep_") + name) {
  // A box equal to the default one draws nothing, so no rep exists until SetBox brings a different
  // box.
  if (box != _box) {
    _box = box;
    // During construction this reaches the class's own UpdateView, not an override in a derived
    // class.
    UpdateView();
  }
  SetGeometricalAreaToRepBoundingBox(_boxRepKey);  // fails, harmlessly, without a rep
}

VekQoBoxManipulator::~VekQoBoxManipulator() = default;

HRESULT VekQoBoxManipulator::SetBox(const VekQoBox& box) {
  if (box == _box) return S_FALSE;
  _box = box;
  return UpdateView();
}

HRESULT VekQoBoxManipulator::UpdateView() {
  // A rep already under the key is changed in place, which keeps its entry in the displayer. One
  // of another kind is left alone and answered with E_FAIL.
  if (Vek3DBagRep* rep = Rep(_boxRepKey))
    return rep->IsAKindOf("VekSUIBoxRep") ? static_cast<VekSUIBoxRep*>(rep)->SetData(_box, 1) : E_FAIL;
  return AddOrRelease(*this, _boxRepKey, new (std::nothrow) VekSUIBoxRep(_box));
}

VekQoSphereManipulator::VekQoSphereManipulator(const VekUnicodeString& name, float radius, VekCommandMode mode)
    : VekQoRepManipulator(name, mode), _sphereRepKey(VekUnicodeString("SphereRep_") + name) {
  if (radius > 0) {
    _radius = radius;
    UpdateView();
  }
  SetGeometricalAreaToRepBoundingBox(_sphereRepKey);
}

VekQoSphereManipulator::~VekQoSphereManipulator() = default;

HRESULT VekQoSphereManipulator::SetRadius(float r) {
  // Written as a negation so that NaN is refused together with zero and negative values. With
  // radius 2, both -1 and 2 answer S_FALSE and leave the view untouched, while 3 is stored and
  // drawn.
  if (!(r > 0) || r == _radius) return S_FALSE;
  _radius = r;
  return UpdateView();
}

HRESULT VekQoSphereManipulator::UpdateView() {
  if (!(_radius > 0)) return E_FAIL;
  const VekMathPoint centre(0, 0, 0);
  if (Vek3DBagRep* rep = Rep(_sphereRepKey))
    return rep->IsAKindOf("VekSUISphereRep") ? static_cast<VekSUISphereRep*>(rep)->SetData(centre, _radius, 1)
                                              : E_FAIL;
  return AddOrRelease(*this, _sphereRepKey, new (std::nothrow) VekSUISphereRep(centre, _radius));
}

VekQoKvxManipulator::VekQoKvxManipulator(const VekUnicodeString& name, const VekUnicodeString& path,
                                         VekCommandMode mode)
    : VekQoRepManipulator(name, mode), _kvxRepKey(VekUnicodeString("KvxRep_") + name) {
  SetRscPath(path);
}

VekQoKvxManipulator::~VekQoKvxManipulator() = default;

HRESULT VekQoKvxManipulator::SetRscPath(const VekUnicodeString& path) {
  // An empty path is ignored, so it cannot be used to clear a model already shown.
  if (path.IsNull() || path == _rscPath) return S_FALSE;
  _rscPath = path;
  return UpdateView();
}

// The model is always reloaded, never patched.
HRESULT VekQoKvxManipulator::UpdateView() {
  // Must come before the add, because AddKvxRep refuses a name that is still in the displayer.
  RemoveRep(_kvxRepKey, 1);  // nothing to remove the first time
  const HRESULT hr = AddKvxRep(_kvxRepKey, _rscPath, 1);
  SetGeometricalAreaToRepBoundingBox(_kvxRepKey);
  // The load's result is what counts; a failed fit of the area is not reported.
  return hr;
}

HRESULT VekQoKvxManipulator::SetViewOffset(const VekMathTransformation& offset) {
  const HRESULT hr = VekQoRepManipulator::SetViewOffset(offset);
  if (FAILED(hr)) return hr;
  // Fits the whole local bag, since that is what carries the offset, and not the keyed rep alone
  // as UpdateView does.
  SetGeometricalAreaToRepBoundingBox();
  return hr;
}
