// The boxes verbs: a cube around each hand, so that the box overlap test can
// be watched in a session.
#include <cstdio>

#include "VekMathTransformation.h"
#include "VekQoBox.h"
#include "VekQoSimVerbs.h"

namespace {
// Each hand's cube follows its world pose; after every line the watch says
// when the two cubes start or stop overlapping. A hand without a pose has no
// cube, so nothing overlaps it.
class VekQoSimBoxesWatch : public VekQoSimHost::Extension {
public:
  explicit VekQoSimBoxesWatch(VekQoSimHost&) {}

  void Start(double size) {
    _size = size;
    _on = true;
    _overlapping = false;
    char text[80];
    std::snprintf(text, sizeof text, "boxes: cubes of %g around the hands", size);
    VekQoSimTrace(text);
  }
  void Stop() {
    if (_on) VekQoSimTrace("boxes: off");
    _on = false;
    _overlapping = false;
  }

  void AfterLine() override {
    if (!_on) return;
    VekQoBox right, left;
    const bool now = HandCube(VekImmersiveServices::RightHandID(), right) &&
                     HandCube(VekImmersiveServices::LeftHandID(), left) && right.Intersect(left);
    if (now == _overlapping) return;
    _overlapping = now;
    VekQoSimTrace(now ? "boxes: the hands' cubes start overlapping" : "boxes: the hands' cubes stop overlapping");
  }

private:
  bool HandCube(unsigned int hand, VekQoBox& cube) const {
    VekMathTransformation pose;
    if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(hand, pose))) return false;
    cube = VekQoBox(VekMathPoint(0, 0, 0), _size / 2);
    cube.Apply(pose);
    return true;
  }

  double _size = 0.0;
  bool _on = false;
  bool _overlapping = false;
};
}  // namespace

VEKQO_SIM_VERB(Boxes, "boxes", "boxes SIZE | boxes off") {
  auto& watch = host.Get<VekQoSimBoxesWatch>();
  double size = 0.0;
  if (words.size() == 2 && words[1] == "off") {
    watch.Stop();
    return true;
  }
  if (words.size() != 2 || !VekQoSimRead::Double(words[1], size) || !(size > 0.0)) return false;
  watch.Start(size);
  return true;
}
