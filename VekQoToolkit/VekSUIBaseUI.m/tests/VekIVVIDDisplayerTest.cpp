/*
 * Checks a displayer that shows a widget in a dialog over the current window or, embedded through
 * a top widget, in the 3-D world, and can hide it again after a countdown. Each test starts from
 * one linked session, layout, displayer and widget built by the fixture. Delays run off through
 * AdvanceTime on the application instead of real waiting, and the anchoring tests move trackers by
 * setting poses on the rig. The fixture's destructor compares live object counts, so a leak fails
 * whichever test caused it.
 */
#include <gtest/gtest.h>

#include "IVDeviceHandleEvents.h"
#include "IVSUIEvents.h"
#include "VekApplication.h"
#include "VekFrmLayout.h"
#include "VekFrmWindow.h"
#include "VekIVVIDDisplayer.h"
#include "VekQoLinkedRig.h"
#include "VekQoTestWatch.h"
#include "VekV3DGPEmbeddedVid.h"
#include "VekVidCtlViewer.h"

namespace {

VekMathTransformation Translation(double x, double y, double z) {
  return VekMathTransformation(VekMathVector(x, y, z));
}

// A linked session shown in the current window's viewer, and a displayer.
struct DisplayerTest : testing::Test {
  // Declaration order is construction order: app, rig and viewer are taken from linked, and frame
  // needs viewer, so none of them may move up. The widget is built here too, before the
  // constructor body takes the live count.
  VekQoLinkedRig linked;
  VekApplication& app = *linked.app;
  VekXrSimRig& rig = linked.rig;
  VekViewer* viewer = linked.viewer;
  VekFrmLayout* frame = VekFrmLayout::CreateCurrentWithViewer(viewer);
  long live = 0;
  VekIVVIDDisplayer* displayer = nullptr;
  VekVidWidget* widget = Widget(200, 100);

  DisplayerTest() {
    IVDeviceHandleEvents::IVDeviceTrackerUpdated();  // events live for the process: made before the count
    IVSUIEvents::SUIEntityUpdated();
    live = VekBaseUnknown::LiveObjectCount();
    displayer = new VekIVVIDDisplayer(nullptr, "Displayer");
  }
  // The displayer is only asked to go, so the idle run has to come before the count. The layout is
  // part of the baseline and is let go after the comparison.
  ~DisplayerTest() override {
    widget->Release();
    displayer->RequestDelayedDestruction();
    app.RunIdle();
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live - 1);  // the test's widget was counted too
    VekFrmLayout::SetCurrentLayout(nullptr);
    frame->Release();
  }
  // The caller owns the reference and has to release it. The minimum is half the size, so the
  // fixture's 200 by 100 widget asks for at least 100 by 50.
  static VekVidWidget* Widget(float w, float h) {
    auto* widget = new VekVidWidget();
    widget->SetDimension(VekMathPoint2Df(w, h));
    widget->SetRequestedMinimumDimension(VekMathPoint2Df(w / 2, h / 2));
    return widget;
  }
  // All three are needed: a visible flag alone says nothing about whether the layout holds the
  // widget or the dialog around it is up.
  bool Shown(VekVidWidget* w) const {
    return w->GetVisibility() && displayer->Layout()->GetConstraints(w) && displayer->DialogBox()->GetVisibleFlag();
  }
  // Needs a top widget, so it may be called only once a widget has been embedded or anchored.
  VekMathPoint Placed() const { return displayer->TopWidget()->GetLay3DConstraints().GetAxis().GetOrigin(); }
};

}  // namespace

TEST_F(DisplayerTest, DialogAndLayoutAreMadeAtConstruction) {
  VekVidFraDialogBox* dialog = displayer->DialogBox();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetLayout(), displayer->Layout());
  EXPECT_EQ(dialog->GetProperties().dialogStyle, 32);
  EXPECT_EQ(dialog->GetVisibilityPolicy(), 7);
  EXPECT_EQ(dialog->GetCompactFlag(), 1);
  EXPECT_EQ(dialog->GetLayoutData().sideAttach.GetFlags(), 4);
  EXPECT_EQ(dialog->GetLayoutData().sideAttach.GetWidthExtent(), 100.0);
  EXPECT_EQ(dialog->GetLayoutData().dock.GetAttachedSides(), VekVidLayDockConstraints::Left | VekVidLayDockConstraints::Top);
  EXPECT_FALSE(dialog->GetVisibleFlag());
  EXPECT_STREQ(displayer->IsA(), "VekIVVIDDisplayer");
  EXPECT_TRUE(displayer->IsAKindOf("VekCommand"));
}

TEST_F(DisplayerTest, DelayZeroShowsWithoutCountdownAndDelayOneHidesAfterIt) {
  EXPECT_EQ(displayer->DisplayWidgetAtPoint(widget, VekMathPoint2Df(300, 200), 0), S_OK);
  EXPECT_TRUE(Shown(widget));
  auto* at = dynamic_cast<const VekVidLaySideAttachConstraints*>(displayer->Layout()->GetConstraints(widget));
  ASSERT_NE(at, nullptr);
  // The point given is the widget's centre: 300 - 200 / 2 = 200 and 200 - 100 / 2 = 150.
  EXPECT_EQ(at->GetAttachPosition(), VekMathPoint2Df(200, 150));  // the top-left corner
  EXPECT_EQ(at->GetHorizontalKind(), 1);
  EXPECT_FALSE(displayer->IsCountDownInProgress());
  EXPECT_EQ(app.PendingTimeOutCount(), 0);

  EXPECT_EQ(displayer->DisplayWidgetAtPoint(widget, VekMathPoint2Df(300, 200), 1), S_OK);
  EXPECT_TRUE(displayer->IsCountDownInProgress());
  app.AdvanceTime(1);
  EXPECT_FALSE(displayer->IsCountDownInProgress());
  EXPECT_FALSE(widget->GetVisibility());
  EXPECT_EQ(displayer->Layout()->GetWidgetCount(), 0);
  EXPECT_EQ(displayer->DisplayWidgetAtPoint(nullptr, VekMathPoint2Df(), 1), E_FAIL);
}

TEST_F(DisplayerTest, ReDisplayReplacesTheTimeOut) {
  VekVidWidget* other = Widget(10, 10);
  displayer->DisplayWidget(widget, VekVidLayConstraints(), 100);
  displayer->DisplayWidget(other, VekVidLayConstraints(), 50);
  // The second display drops the first countdown, so only the one of 50 is left and nothing will
  // hide the first widget, even at 160.
  EXPECT_EQ(app.PendingTimeOutCount(), 1);
  app.AdvanceTime(60);
  EXPECT_FALSE(Shown(other));
  EXPECT_TRUE(Shown(widget));
  app.AdvanceTime(100);
  EXPECT_TRUE(Shown(widget));
  other->Release();
}

TEST_F(DisplayerTest, At3DPointFollowsTheViewpointAndOnlyTheSecondCountdownRemains) {
  EXPECT_EQ(displayer->DisplayWidgetAt3DPoint(widget, VekMathPointf(1, 2, 3), VekMathPoint2Df(5, 6), 40), S_OK);
  EXPECT_EQ(app.PendingTimeOutCount(), 1);
  auto* sync =
      dynamic_cast<const VekVidLay2DSyncToViewpointConstraints*>(displayer->Layout()->GetConstraints(widget));
  ASSERT_NE(sync, nullptr);
  EXPECT_EQ(sync->GetAnchorPoint(), VekMathPointf(1, 2, 3));
  EXPECT_EQ(sync->GetConnectionPoint(), VekMathPoint2Df(5, 6));
  EXPECT_EQ(displayer->Layout()->GetAddCount(), 2);  // handed twice, held once
  EXPECT_EQ(displayer->Layout()->GetSyncViewer(), viewer->GetVizViewer());
  EXPECT_EQ(viewer->GetVizViewer()->RedrawCount(), 1);

  EXPECT_EQ(displayer->UpdateSync(widget, VekMathPointf(4, 4, 4), VekMathPoint2Df()), S_OK);
  // Fetched again because sync may point at constraints that the update has replaced.
  EXPECT_EQ(static_cast<const VekVidLay2DSyncToViewpointConstraints*>(displayer->Layout()->GetConstraints(widget))
                ->GetAnchorPoint(),
            VekMathPointf(4, 4, 4));
  app.AdvanceTime(40);
  EXPECT_FALSE(Shown(widget));
  EXPECT_EQ(app.PendingTimeOutCount(), 0);
}

TEST_F(DisplayerTest, WidgetDroppedByItsOwnersBeforeItsTimeOutIsStillValidWhenItFires) {
  VekVidWidget* doomed = Widget(10, 10);
  Watch watch(doomed);
  displayer->DisplayWidget(doomed, VekVidLayConstraints(), 100);
  // Takes away the layout's hold; with the creation reference released next, the pending time-out
  // is the last owner.
  displayer->Layout()->RemoveWidget(doomed);
  doomed->Release();
  EXPECT_TRUE(watch.Alive());  // the countdown holds it
  app.AdvanceTime(100);
  EXPECT_FALSE(watch.Alive());
  EXPECT_FALSE(displayer->IsCountDownInProgress());
}

TEST_F(DisplayerTest, StopCountDownLeavesTheWidgetShown) {
  displayer->DisplayWidget(widget, VekVidLayConstraints(), 100);
  EXPECT_EQ(displayer->StopCountDown(), S_OK);
  EXPECT_FALSE(displayer->IsCountDownInProgress());
  EXPECT_EQ(displayer->StopCountDown(), E_FAIL);
  // Twice the delay, so a countdown that was still running would have hidden the widget.
  app.AdvanceTime(200);
  EXPECT_TRUE(Shown(widget));
}

TEST_F(DisplayerTest, RemoveWidgetNotShownAnswersOk) {
  EXPECT_EQ(displayer->RemoveWidget(widget), S_OK);
  EXPECT_EQ(displayer->RemoveWidget(nullptr), E_FAIL);
  // A delay of 0 starts no countdown, so the removal below is what hides the widget.
  displayer->DisplayWidget(widget, VekVidLayConstraints(), 0);
  EXPECT_EQ(displayer->RemoveWidget(widget), S_OK);
  EXPECT_FALSE(widget->GetVisibility());
  EXPECT_EQ(displayer->Layout()->GetWidgetCount(), 0);
}

TEST_F(DisplayerTest, EmbeddingInTheWorldAndASecondOneRefused) {
  // An axis turned away from the world's directions, so a lost orientation shows up as well as a
  // lost origin.
  const VekMathAxis axis(VekMathPoint(1, 2, 3), VekMathVector(1, 0, 0), VekMathVector(0, 0, 1), VekMathVector(0, -1, 0));
  EXPECT_EQ(displayer->DisplayWidgetInVRWorld(widget, axis), S_OK);
  VekV3DTopWidget* top = displayer->TopWidget();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetLay3DConstraints().GetAxis(), axis);
  EXPECT_EQ(top->GetLay3DConstraints().GetBoundingSphereRadius(), -1.0);
  EXPECT_EQ(top->GetImmersiveInSceneFlag(), 1);
  EXPECT_EQ(top->GetVisibility(), 1);
  EXPECT_EQ(top->GetViewpoint(), viewer->GetVizViewer()->GetMain3DViewpoint());
  // top widget -> 3-D layout -> embedded primitive -> layer -> control viewer -> the dialog
  auto* embedded = static_cast<VekV3DGPEmbeddedVid*>(top->GetChild()->GetChild(1));
  auto* control = static_cast<VekVidCtlViewer*>(embedded->GetLayer()->GetWidget(1));
  EXPECT_EQ(control->GetEmbedFlag(), 1);
  EXPECT_EQ(control->GetRequestedMinimumDimension(), VekMathPoint2Df(100, 50));
  EXPECT_EQ(control->GetHiddenWindow(1), displayer->DialogBox());
  auto* whole = dynamic_cast<const VekVidLaySideAttachConstraints*>(displayer->Layout()->GetConstraints(widget));
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->GetWidthExtent(), 100.0);
  EXPECT_FALSE(displayer->IsCountDownInProgress());

  // One embedded widget is the limit: the second is refused, and neither the first one's place nor
  // the newcomer's visibility changes.
  VekVidWidget* other = Widget(10, 10);
  EXPECT_EQ(displayer->DisplayWidgetInVRWorld(other, VekMathAxis()), E_FAIL);
  EXPECT_EQ(displayer->TopWidget(), top);
  EXPECT_EQ(top->GetLay3DConstraints().GetAxis(), axis);
  EXPECT_FALSE(other->GetVisibility());
  other->Release();
}

TEST_F(DisplayerTest, AnchoredWidgetFollowsItsTrackerOnlyAndReAnchoringTakesTheNewOne) {
  // Taken before anchoring, so the last check can show that two anchor calls add one handler
  // between them.
  const int handlers = rig.Handle()->HandlerCount(IVDeviceHandleEvents::IVDeviceTrackerUpdated());
  rig.SetPose(1, Translation(1, 0, 0));
  EXPECT_EQ(displayer->AnchorToTracker(1, widget, Translation(0, 0, 0.5)), S_OK);
  // Pose plus offset: (1, 0, 0) and (0, 0, 0.5) give (1, 0, 0.5).
  EXPECT_EQ(Placed(), VekMathPoint(1, 0, 0.5));
  rig.SetPose(1, Translation(2, 0, 0));
  EXPECT_EQ(Placed(), VekMathPoint(2, 0, 0.5));
  const int placements = displayer->TopWidget()->GetPlacementCount();
  rig.SetPose(2, Translation(9, 9, 9));
  EXPECT_EQ(displayer->TopWidget()->GetPlacementCount(), placements);  // another tracker moves nothing

  VekVidWidget* other = Widget(10, 10);
  // The call fails because a widget is already embedded, yet the tracker and offset it brought are
  // taken over. From here tracker 2 moves the first widget: its next pose (3, 0, 0) plus (0, 1, 0)
  // gives (3, 1, 0).
  EXPECT_EQ(displayer->AnchorToTracker(2, other, Translation(0, 1, 0)), E_FAIL);
  EXPECT_EQ(displayer->AnchoredTracker(), 2u);
  EXPECT_EQ(Placed(), VekMathPoint(2, 0, 0.5));  // refused: left where it was
  rig.SetPose(2, Translation(3, 0, 0));
  EXPECT_EQ(Placed(), VekMathPoint(3, 1, 0));
  rig.SetPose(1, Translation(7, 0, 0));
  EXPECT_EQ(Placed(), VekMathPoint(3, 1, 0));
  EXPECT_EQ(rig.Handle()->HandlerCount(IVDeviceHandleEvents::IVDeviceTrackerUpdated()), handlers + 1);  // once
  other->Release();
}

TEST_F(DisplayerTest, UnreportedTrackerPlacesByTheOffsetAlone) {
  // No pose was set for tracker 5, so the offset stands alone and the widget lands at (0, 2, 0).
  EXPECT_EQ(displayer->AnchorToTracker(5, widget, Translation(0, 2, 0)), S_OK);
  EXPECT_EQ(Placed(), VekMathPoint(0, 2, 0));
  EXPECT_TRUE(Shown(widget));
}
