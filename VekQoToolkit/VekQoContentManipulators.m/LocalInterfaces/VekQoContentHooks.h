#pragma once
// What the content manipulators share about their own displayer.
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekMathTransformation.h"

namespace VekQoContentHooks {
// All reps shown (1) or hidden (0); E_FAIL without displayer.
inline HRESULT SetVisibility(VekIVRepDisplayer* d, unsigned char visible) {
  return d ? d->SetAllRepsVisibility(visible) : E_FAIL;
}
// The local bag goes to the requested pose before the manipulator stores it.
inline HRESULT PlaceLocalBag(VekIVRepDisplayer* d, const VekMathTransformation& t, VekMathTransformation& out) {
  Vek3DBagRep* bag = d ? d->GetLocalBagRep(1) : nullptr;
  if (!bag) return E_FAIL;
  const HRESULT hr = VekIVRepServices::SetTransfoOnBagRep(bag, t);
  if (FAILED(hr)) return hr;
  out = t;
  return S_OK;
}
}  // namespace VekQoContentHooks
