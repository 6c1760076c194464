/*
 * Shows one image at a time, with separate paths for sleep, preactivation and activation. The path
 * setters store their value and may call Update. Entering a state goes through Show, which makes
 * that state's path the current one, lets Update build or refresh the image rep, and then turns
 * visibility on; deactivation turns it off. Because Update reads the current path, a newly stored
 * path reaches the rep when its state is next entered.
 */
#include "VekQoImageManipulator.h"

#include <new>

#include "VekQoClassMacros.h"
#include "VekQoContentHooks.h"
#include "VekQoGeometricalArea.h"
#include "VekSUIImageRep.h"

VekQoImplementClass(VekQoImageManipulator, 1, VekQoManipulator, "VekNull")

namespace {
const VekUnicodeString kImageRepKey("ImagePathRep");

// The corner lies at minus half the side on each axis, so a side of 12 spans -6 to 6.
VekQoBox CentredCube(double s) {
  return VekQoBox(VekMathPoint(-s / 2, -s / 2, -s / 2), VekMathVector(s, 0, 0), VekMathVector(0, s, 0),
                  VekMathVector(0, 0, s));
}
}  // namespace

VekQoImageManipulator::VekQoImageManipulator(const VekUnicodeString& name, VekCommandMode mode)
    : VekQoManipulator(name, mode) {}
VekQoImageManipulator::~VekQoImageManipulator() = default;

VekQoGeometricalArea* VekQoImageManipulator::CreateGeometricalArea() {
  VekQoGeometricalArea* area = VekQoManipulator::CreateGeometricalArea();
  // The size is read when the area is made; SetImageSize does not resize an area that already
  // exists.
  if (area) area->SetLayoutingBoundingBox(CentredCube(_imageSize));
  return area;
}

HRESULT VekQoImageManipulator::Stored(VekUnicodeString& field, const VekUnicodeString& path,
                                      const unsigned char& update) {
  field = path;
  // Only the value 1 refreshes; another nonzero value just stores the path.
  return update == 1 ? Update() : S_OK;
}

HRESULT VekQoImageManipulator::SetSleepImagePath(const VekUnicodeString& path, const unsigned char& update) {
  return Stored(_sleepPath, path, update);
}
HRESULT VekQoImageManipulator::SetPreactivateImagePath(const VekUnicodeString& path, const unsigned char& update) {
  return Stored(_preactivatePath, path, update);
}
HRESULT VekQoImageManipulator::SetActivateImagePath(const VekUnicodeString& path, const unsigned char& update) {
  return Stored(_activatePath, path, update);
}
HRESULT VekQoImageManipulator::SetImageSize(const int& size, const unsigned char& update) {
  _imageSize = size;
  return update == 1 ? Update() : S_OK;
}

// The sleep image must be set for anything to show.
HRESULT VekQoImageManipulator::Update() {
  const HRESULT base = VekQoManipulator::Update();
  VekIVRepDisplayer* d = RepDisplayer();
  if (!d || _sleepPath.IsNull()) return base;
  if (Vek3DBagRep* rep = d->Rep(kImageRepKey)) {
    // The cast below relies on this check: a rep of another kind under the key is left untouched.
    if (!rep->IsAKindOf("VekSUIImageRep")) return base;
    // An existing rep is reused and gets only a new path, so it keeps the size it was built with.
    static_cast<VekSUIImageRep*>(rep)->SetImagePath(_currentPath);
    return S_OK;
  }
  auto* rep = new (std::nothrow) VekSUIImageRep(float(_imageSize), float(_imageSize), _currentPath);
  if (!rep) return E_FAIL;
  const HRESULT hr = d->AddRep(kImageRepKey, rep, 1);
  // The rep was not taken, so the reference from new is given up here or it would leak.
  if (FAILED(hr)) rep->Release();
  return hr;
}

HRESULT VekQoImageManipulator::Show(const VekUnicodeString& path, int mode) {
  // Set before Update, which hands this path to the rep.
  _currentPath = path;
  Update();
  return DisplayInternal(mode);
}

HRESULT VekQoImageManipulator::SleepInternal(int mode, unsigned char&) { return Show(_sleepPath, mode); }
HRESULT VekQoImageManipulator::PreactivateInternal(double, unsigned char&) { return Show(_preactivatePath, 1); }
HRESULT VekQoImageManipulator::ActivateInternal(int mode, unsigned char&) { return Show(_activatePath, mode); }
HRESULT VekQoImageManipulator::DesactivateInternal(int mode, unsigned char&) { return HideInternal(mode); }

HRESULT VekQoImageManipulator::DisplayInternal(int) { return VekQoContentHooks::SetVisibility(RepDisplayer(), 1); }
HRESULT VekQoImageManipulator::HideInternal(int) { return VekQoContentHooks::SetVisibility(RepDisplayer(), 0); }

HRESULT VekQoImageManipulator::SetPositionInternal(const VekMathTransformation& t, VekMathTransformation& out) {
  return VekQoContentHooks::PlaceLocalBag(RepDisplayer(), t, out);
}
