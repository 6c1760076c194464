#pragma once
// What the ray and the light saber share: where a hand points from, their rep
// names and hiding a rep that may not exist yet.
#include "VekHResult.h"
#include "VekMathPoint.h"
#include "VekMathVector.h"
#include "VekUnicodeString.h"

class VekIVRepDisplayer;

namespace VekIVPointerSupport {

enum class Aim {
  Found,        // origin and direction written
  Missing,      // no location for the hand: nothing written
  NoDirection,  // a location, but a picking direction too short to point along
};

// The hand's origin in the world and its picking direction. Without a viewer
// (or its stylus device) the direction is zero, and a beam along it would be
// made of NaNs: below the default length tolerance it counts as none.
Aim HandAim(unsigned int hand, VekMathPoint& origin, VekMathVector& direction);

// prefix + hand in decimal ("curveid_1").
VekUnicodeString RepName(const char* prefix, unsigned int hand);

// Hides the named rep; a rep never made is not shown either (S_OK). E_FAIL
// without a displayer.
HRESULT HideRep(VekIVRepDisplayer* displayer, const VekUnicodeString& name);

}  // namespace VekIVPointerSupport
