#pragma once
// Scene snapshots: the reps drawn as a pinhole camera at the head sees them.
//
// The camera sits at the head's world pose and looks along its sight (minus
// the pose's third direction, its second direction up), with a vertical field
// of view of SnapshotFieldOfView degrees on a SnapshotWidth x SnapshotHeight
// picture; nothing nearer than SnapshotNear is drawn. Every shown rep's face
// triangles (triangles, strips and fans) and cylinders (tessellated) are
// drawn in their primitive's colour, flat-shaded by the angle between the
// triangle and the line of sight, depth-tested; translucent ones (alpha below
// 255) are blended back to front after the opaque ones. The background is
// opaque dark grey.
#include <vector>

class VekMathTransformation;
class VekPixelImage;
class VekRep;

constexpr int SnapshotWidth = 320;
constexpr int SnapshotHeight = 240;
constexpr double SnapshotFieldOfView = 60.0;
constexpr double SnapshotNear = 0.01;

struct VekQoSimSnapshotCounts {
  int reps = 0;       // shown reps that hold primitives
  int triangles = 0;  // triangles drawn, before clipping
};

// A new picture of the trees under `roots` (hidden reps and what hangs under
// them are left out), null when it cannot be allocated.
VekPixelImage* VekQoSimDrawScene(const std::vector<const VekRep*>& roots, const VekMathTransformation& head,
                                 VekQoSimSnapshotCounts& counts);
