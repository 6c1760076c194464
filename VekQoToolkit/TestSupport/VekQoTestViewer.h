#pragma once
// Tests that need a current 3-D viewer (screen-facing geometry).
#include <gtest/gtest.h>

#include "Vek3DViewer.h"
#include "Vek3DViewpoint.h"
#include "VekFrmLayout.h"
#include "VekGraphicWindow.h"
#include "VekMathPoint.h"

// A current 3-D viewer whose viewpoint looks down -Z from (0, 0, 100), in the
// parallel projection unless a test turns it to perspective.
struct VekQoViewerTest : testing::Test {
  void SetUp() override {
    viewer = new Vek3DViewer();
    layout = VekFrmLayout::CreateCurrentWithViewer(viewer);
    auto* support = new VekGraphicWindow();
    auto* window = new VekGraphicWindow();
    viewpoint = new Vek3DViewpoint();
    const float sight[3] = {0, 0, -1}, up[3] = {0, 1, 0};
    viewpoint->SetOriginSightUp(VekMathPoint(0, 0, 100), sight, up);
    viewpoint->SetProjectionType(Vek3DViewpoint::Parallel);
    window->AddViewpoint(viewpoint);
    support->AddWindow(window);
    viewer->SetSupport(support);
    window->Release();
    support->Release();
  }
  void TearDown() override {
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
    viewer->Release();
    viewpoint->Release();
  }
  Vek3DViewer* viewer = nullptr;
  Vek3DViewpoint* viewpoint = nullptr;
  VekFrmLayout* layout = nullptr;
};
