/*
 * Loads a kvx model from the directories in VekGraphicPath and shows it scaled and centred. The
 * model hangs under a wrapper bag, which hangs under this rep; the wrapper carries the scaling and
 * centring matrix, so the radius and centring setters rewrite that matrix without reading the file
 * again. SetPath is the way in for a new file: it searches, then lets Create replace both reps.
 */
#include "VekSUIKvxRep.h"

#include <string>

#include "Vek4x4Matrix.h"
#include "VekEnv.h"
#include "VekFindPath.h"
#include "VekQoClassMacros.h"
#include "VekReadKvx.h"
#include "VekRepWeakRef.h"
#include "VekSUIRepPattern.h"

VekQoImplementClass(VekSUIKvxRep, 1, Vek3DFinalBagRep, "VekNull")

VekSUIKvxRep::VekSUIKvxRep(const VekUnicodeString& fileName) { SetPath(fileName); }

// Flag and radius are set before SetPath runs, because Create reads them when it places the model.
VekSUIKvxRep::VekSUIKvxRep(const VekUnicodeString& fileName, const float& radius, const unsigned char& autoCenter)
    : _autoCenter(autoCenter), _currentRadius(radius) {
  SetPath(fileName);
}

VekSUIKvxRep::~VekSUIKvxRep() { Clean(); }

HRESULT VekSUIKvxRep::SetPath(const VekUnicodeString& fileName) {
  if (fileName == _path) return E_FAIL;
  const HRESULT hr = Create(GetKvxPath(fileName));
  if (SUCCEEDED(hr)) _path = fileName;
  return hr;
}

void VekSUIKvxRep::SetAutoCenter(const unsigned char& flag) {
  Vek3DBagRep* wrapper = Wrapper();
  // Without a loaded model the flag is not stored either, so it has to be set after a successful
  // SetPath or through the constructor.
  if (!wrapper || !KvxRep() || flag == _autoCenter) return;
  ScaleAndPosition(*wrapper, _currentRadius, flag);
}

void VekSUIKvxRep::SetBoundingSphereRadius(const float& radius) {
  Vek3DBagRep* wrapper = Wrapper();
  if (!wrapper || !KvxRep() || radius == _currentRadius) return;
  ScaleAndPosition(*wrapper, radius, _autoCenter);
}

Vek3DRep* VekSUIKvxRep::KvxRep() const { return _model ? dynamic_cast<Vek3DRep*>(_model->GetRep()) : nullptr; }

Vek3DBagRep* VekSUIKvxRep::Wrapper() const {
  return _wrapper ? dynamic_cast<Vek3DBagRep*>(_wrapper->GetRep()) : nullptr;
}

const char* VekSUIKvxRep::GetKvxPath(const VekUnicodeString& fileName) {
  const char* list = VekGetEnv("VekGraphicPath");
  if (!list) return nullptr;
  // Entry by entry, so that the list's order decides between directories.
  const std::string value(list);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = value.find(';', start);
    const std::string entry = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const char* found = VekFindPath(fileName.ConvertToChar(), entry.c_str())) return found;
    if (end == std::string::npos) return nullptr;
    // With "a;b" the first round searches "a" and moves start to 2; the second finds no further
    // separator, searches "b" and ends the loop.
    start = end + 1;
  }
}

HRESULT VekSUIKvxRep::Create(const char* path) {
  // Returns before Clean, so a name that is not found leaves the present model on show.
  if (!path) return E_FAIL;
  Clean();
  Vek3DRep* model = VekReadKvx(path, 7, 32);
  if (!model) return E_FAIL;
  Vek3DFinalBagRep* wrapper = Vek3DFinalBagRep::CreateRep();
  if (!wrapper) {
    // The model has no parent yet, so it must be destroyed by hand here.
    model->Destroy();
    return E_FAIL;
  }
  _model = model->GetRepWeakRef();
  _wrapper = wrapper->GetRepWeakRef();
  const Vek3DBoundingSphere& sphere = model->GetBoundingElement();
  SetBoundingSphereCenter(sphere.GetCenter());
  SetInitialBoundingSphereRadius(sphere.GetRadius());
  // ScaleAndPosition works from the model's own centre and radius, so both are recorded first.
  // With no centring and no positive radius the wrapper needs no matrix.
  if (_autoCenter || _currentRadius > 0.0f) ScaleAndPosition(*wrapper, _currentRadius, _autoCenter);
  wrapper->AddChild(model);
  AddChild(wrapper);
  return S_OK;
}

void VekSUIKvxRep::ScaleAndPosition(Vek3DBagRep& wrapper, float radius, unsigned char autoCenter) {
  const float own = _initialRadius;
  // A radius of 0 or less means the model's own size. With own = 2 and radius = 5, k is 2.5; a
  // model of radius 0 is not scaled, which avoids dividing by zero.
  const float wanted = radius > 0.0f ? radius : own;
  Vek4x4Matrix t, s;
  if (autoCenter) {
    t = Vek4x4Matrix(VekMathVectorf(1, 0, 0), VekMathVectorf(0, 1, 0), VekMathVectorf(0, 0, 1),
                     VekMathVectorf(-_centre.GetX(), -_centre.GetY(), -_centre.GetZ()));
  }
  if (own > 0.0f && wanted != own) {
    const float k = wanted / own;
    s = Vek4x4Matrix(VekMathVectorf(k, 0, 0), VekMathVectorf(0, k, 0), VekMathVectorf(0, 0, k), VekMathVectorf());
  }
  // Row vectors: t applies first, so a point p goes to k (p - centre).
  wrapper.SetMatrix(t * s);
  _autoCenter = autoCenter;
  // Keeps the radius as asked for, not the resolved one, so that 0 goes on meaning the own size.
  _currentRadius = radius;
}

void VekSUIKvxRep::Clean() {
  VekSUIRepPattern::DropChild(_wrapper);
  VekSUIRepPattern::DropChild(_model);
}
