#pragma once
// Widgets shown in a session on the simulated rig, in the current window's
// viewer: reps are measured and the viewer's animations run on the virtual
// clock (Frame). Every object a test made must be gone when it ends.
#include <gtest/gtest.h>

#include "IVIRepServices.h"
#include "VekFrmLayout.h"
#include "VekIVGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekQoLinkedRig.h"
#include "VekQoBox.h"
#include "VekQoManipulator.h"
#include "VekVizViewer.h"

struct VekQoWidgetScene : testing::Test {
  VekQoLinkedRig linked;
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer(linked.viewer);
  VekVizViewer* viz = VekImmersiveServices::GetCurrentVizViewer();
  long before = 0;

  VekQoWidgetScene() {
    // Process-wide objects a widget comes to use, made before counting.
    IVIRepServices::GetInstance();
    VekIVGestureRecognizer::GesturePossibleEvent();
    VekIVGestureRecognizer::GesturePerformedEvent();
    VekQoManipulator::GeomAreaUpdatedEvent();
    VekQoManipulator::PositionInFatherRefUpdatedEvent();
    WarmUp();
    Idle();
    before = VekBaseUnknown::LiveObjectCount();
  }
  ~VekQoWidgetScene() override {
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
  }
  // A first manipulator with reps makes what every later one shares.
  void WarmUp() {
    auto* m = new VekQoManipulator("WarmUp", 0);
    m->Activate(0, 0);
    m->GeometricalArea(1);
    m->SetPosition(VekMathTransformation(), 1);
    m->Release();
  }
  // The test's own objects are gone.
  void ExpectNothingLeft() {
    Idle();
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
  }
  // Released commands go at the idle passes.
  void Idle() {
    for (int i = 0; i < 4; ++i) linked.app->RunIdle();
  }
  void Frame(int ms) {
    linked.app->AdvanceTime(ms);
    viz->Render();
  }
};

// An axis-aligned box's bounds: xmin, ymin, zmin, xmax, ymax, zmax.
struct VekQoBounds {
  double v[6];
  explicit VekQoBounds(const VekQoBox& box) {
    const VekMathPoint c = box.Corner(), far = c + box.U() + box.V() + box.W();
    c.GetCoord(v);
    far.GetCoord(v + 3);
  }
};
