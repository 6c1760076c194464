#pragma once
// The behaviour tests' fixture: a linked session, a logging manipulator as
// delegate, and the hands and pads of the simulated rig.
#include <cmath>
#include <numbers>
#include <string>

#include "VekIQoActivationBehaviorDelegate.h"
#include "VekIQoChildsSelectionBehaviorDelegate.h"
#include "VekIQoPositionBehaviorDelegate.h"
#include "VekQoGeometricalArea.h"
#include "VekQoManipulatorTestSupport.h"

struct BehaviorFixture : ManipulatorFixture {
  static constexpr unsigned int kRight = 1, kLeft = 2, kRightPad = 3, kRightTrigger = 4, kPadX = 0, kPadY = 1;

  // A handle of the interface on the manipulator, as the manipulator gives it.
  template <class Itf>
  static VekVar<Itf> Handle(VekQoManipulator* m) {
    return VekVar<Itf>(VekBaseUnknown_var(static_cast<VekBaseUnknown*>(m)));
  }
  template <class B, class Itf = VekIQoActivationBehaviorDelegate>
  B* Delegated(B* behavior, VekQoManipulator* m) {
    auto handle = Handle<Itf>(m);
    behavior->SetDelegate(handle);
    return Keep(behavior);
  }
  // The cube [lo, hi]^3 as a free area.
  static VekQoGeometricalArea* Cube(double lo, double hi) {
    auto* area = new VekQoGeometricalArea("Area");
    double s = hi - lo;
    area->SetLayoutingBoundingBox(
        VekQoBox(VekMathPoint(lo, lo, lo), VekMathVector(s, 0, 0), VekMathVector(0, s, 0), VekMathVector(0, 0, s)));
    return area;
  }
  // The delegations heard since the last call, joined by "; ".
  std::string Heard() {
    std::string out;
    for (const std::string& l : log.lines)
      if (l.find("Delegation") != std::string::npos) out += (out.empty() ? "" : "; ") + l;
    log.Clear();
    return out;
  }
  void Hand(double x, double y, double z, unsigned int hand = kRight) { linked.Pose(hand, x, y, z); }
  void Turned(double degrees, unsigned int hand = kRight) {
    linked.rig.SetPose(hand, VekMathTransformation(degrees * std::numbers::pi / 180.0,
                                                   VekMathLine(VekMathPoint(), VekMathVector(0, 0, 1))));
  }
  void Untracked(unsigned int hand) { linked.rig.Handle()->SetTrackerTracked(hand, 0); }
  void Pad(double x, double y) {
    linked.rig.SetAxis(kPadX, x);
    linked.rig.SetAxis(kPadY, y);
  }
  // The thumb lands (two ignored pad lines, then the first values) and moves
  // past the start distance: the gesture begins.
  void Touch(double x = 0.5, double y = 0.5) {
    for (int i = 0; i < 3; ++i) Pad(0.05, 0.05);
    Pad(x, y);
  }
  void Press(unsigned int button) {
    linked.rig.PressButton(button);
    linked.rig.ReleaseButton(button);
  }
};
