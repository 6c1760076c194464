// Where the user stands: the interaction context of the rig, in which the trackers are reported.
#include "IVISUIInteractionContext.h"
#include "VekQoSimVerbs.h"
#include "VekXrSimRig.h"

VEKQO_SIM_VERB(Context, "context", "context X Y Z [turn x|y|z DEGREES]") {
  VekMathTransformation location;
  if (!VekQoSimRead::Placement(words, 1, location)) return false;
  host.Rig()->Context()->SetTransformation(location);
  return true;
}
