/*
 * Checks the side-attach layout from its first widget to its last reference, in one test whose
 * steps build on each other: widget bookkeeping, then following a viewer, then a dialog that takes
 * the layout over. A count of live objects taken before anything is created must match again at
 * the end, so an unbalanced reference anywhere in between fails the last check.
 */
#include <gtest/gtest.h>

#include "VekVidFraDialogBox.h"
#include "VekVidLay2DSyncToViewpointConstraints.h"
#include "VekVidLaySideAttach.h"
#include "VekVizViewer.h"

// Adding the same widget again replaces its constraints: the widget count stays 1 while the add
// count reaches 2. Widget indices start at 1. A null viewer fails on add, leaving the followed
// viewer in place, but succeeds on remove, so the next remove answers S_FALSE. The viewer is then
// added again so that the final releases also cover a layout still following one.
TEST(Layout, HoldsWidgetsWithTheirConstraintsAndReAddingUpdates) {
  const long live = VekBaseUnknown::LiveObjectCount();
  auto* layout = new VekVidLaySideAttach();
  auto* widget = new VekVidWidget();
  VekVidLaySideAttachConstraints at;
  at.SetAttachment(1, 1, VekMathPoint2Df(10, 20));
  EXPECT_EQ(layout->AddWidget(widget, at), 1);
  VekVidLay2DSyncToViewpointConstraints sync;
  sync.SetAnchorPoint(VekMathPointf(1, 2, 3));
  EXPECT_EQ(layout->AddWidget(widget, sync), 1);
  EXPECT_EQ(layout->GetWidgetCount(), 1);
  EXPECT_EQ(layout->GetAddCount(), 2);
  auto* now = dynamic_cast<const VekVidLay2DSyncToViewpointConstraints*>(layout->GetConstraints(widget));
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->GetAnchorPoint(), VekMathPointf(1, 2, 3));
  EXPECT_EQ(layout->AddWidget(nullptr, at), 0);
  widget->Release();  // the layout keeps it
  EXPECT_EQ(layout->GetWidget(1), widget);
  EXPECT_EQ(layout->RemoveWidget(widget), 1);
  EXPECT_EQ(layout->RemoveWidget(widget), 0);
  EXPECT_EQ(layout->GetWidgetCount(), 0);

  auto* viewer = new VekVizViewer();
  EXPECT_EQ(VekVidAddWidgetSyncWithViewpoint(layout, viewer), S_OK);
  EXPECT_EQ(VekVidAddWidgetSyncWithViewpoint(layout, nullptr), E_FAIL);
  EXPECT_EQ(layout->GetSyncViewer(), viewer);
  EXPECT_EQ(VekVidRemoveWidgetSyncWithViewpoint(layout, nullptr), S_OK);
  EXPECT_EQ(VekVidRemoveWidgetSyncWithViewpoint(layout, viewer), S_FALSE);
  EXPECT_EQ(VekVidAddWidgetSyncWithViewpoint(layout, viewer), S_OK);

  VekVidFraDialogBoxProperties props;
  props.dialogStyle = 32;
  VekVidFraDialogBox* dialog = VekVidCreateDialog(layout, props, VekVidLayData(), viewer, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetLayout(), layout);
  EXPECT_EQ(dialog->GetProperties().dialogStyle, 32);
  EXPECT_EQ(VekVidCreateDialog(nullptr, props, VekVidLayData(), viewer, 0), nullptr);
  layout->Release();
  viewer->Release();
  dialog->Release();  // its layout, and the viewer the layout followed, go with it
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}
