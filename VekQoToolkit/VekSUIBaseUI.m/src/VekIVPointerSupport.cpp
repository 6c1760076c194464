/*
 * Finds where a hand points and handles the names and hiding of the reps drawn for it.
 */
#include "VekIVPointerSupport.h"

#include "VekIVRepDisplayer.h"
#include "VekImmersiveServices.h"
#include "VekTolerance.h"

VekIVPointerSupport::Aim VekIVPointerSupport::HandAim(unsigned int hand, VekMathPoint& origin,
                                                      VekMathVector& direction) {
  VekMathPoint o;
  VekMathVector d;
  if (FAILED(VekImmersiveServices::TrackerLocationInWord(hand, o, d))) return Aim::Missing;
  // Not "<": a NaN direction points nowhere either.
  if (!(d.Norm() >= VekGetDefaultTolerance().EpsgForLengthTest())) return Aim::NoDirection;
  // Written only on success: after Missing or NoDirection the caller's origin and direction keep
  // their old values.
  origin = o;
  direction = d;
  return Aim::Found;
}

VekUnicodeString VekIVPointerSupport::RepName(const char* prefix, unsigned int hand) {
  VekUnicodeString number;
  number.BuildFromNum(hand, "%u");
  return VekUnicodeString(prefix) + number;
}

HRESULT VekIVPointerSupport::HideRep(VekIVRepDisplayer* displayer, const VekUnicodeString& name) {
  if (!displayer) return E_FAIL;
  // A name without a live rep already counts as hidden, so only a null displayer fails.
  if (displayer->Rep(name)) displayer->SetRepVisibility(name, 0);
  return S_OK;
}
