#pragma once
// A running session as the recognizers see it: the application (virtual
// clock, time-outs, idle), the simulated rig with headset and both controllers,
// its scenario active in a viewer, the session controller holding the rig's
// device handle and the router registered on it. Button presses, axes and
// poses given to `rig` reach the registered recognizers.
#include <gtest/gtest.h>

#include <vector>

#include "GestureTestSupport.h"
#include "IVISUIScenarioMultipipe.h"
#include "VekApplication.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekImmersiveSessionControllerTestPeer.h"
#include "VekMathTransformation.h"
#include "VekViewer.h"
#include "VekXrSimRig.h"

struct VekQoLinkedRig {
  VekApplication* app = new VekApplication("App");
  VekXrSimRig rig;
  VekViewer* viewer = new VekViewer();
  VekImmersiveSessionController* controller = nullptr;
  VekImmersiveNotificationRouter* router = nullptr;

  // Without `withRouter`, the router comes only with LinkRouter().
  explicit VekQoLinkedRig(bool withRouter = true) {
    rig.ConnectHeadsetAndControllers();
    rig.Scenario()->Activate(viewer);
    controller = VekImmersiveSessionController::GetInstance(1);
    VekImmersiveSessionControllerTestPeer::SetDeviceHandle(controller, rig.Handle());
    if (withRouter) LinkRouter();
  }
  void LinkRouter() {
    VekImmersiveNotificationRouter::GetRouterInstance(router, 1);
    router->Register(IVIDeviceHandle_var(rig.Handle()));
  }
  ~VekQoLinkedRig() {
    if (router) router->UnRegister();
    VekImmersiveSessionControllerTestPeer::ReleaseDeviceHandle(controller);
    rig.Scenario()->Deactivate();
    app->RunIdle();
    viewer->Release();
    app->Release();
  }
  VekQoLinkedRig(const VekQoLinkedRig&) = delete;
  VekQoLinkedRig& operator=(const VekQoLinkedRig&) = delete;

  // Moves the clock on; due time-outs fire, then the idle pass runs.
  void Wait(int ms) {
    app->AdvanceTime(ms);
    app->RunIdle();
  }
  void Pose(unsigned int tracker, double x, double y, double z) {
    rig.SetPose(tracker, VekMathTransformation(VekMathVector(x, y, z)));
  }
};

// Recognizers on the linked rig with a logging father of class F: each made
// one is registered and activated with the router and released at the end.
template <class F>
struct LinkedGestureTest : testing::Test {
  VekQoLinkedRig linked;
  GestureLog log;
  F* father = new F(&log);
  std::vector<VekIVGestureRecognizer*> made;

  ~LinkedGestureTest() override {
    for (VekIVGestureRecognizer* r : made) r->Release();
    linked.app->RunIdle();
    father->Release();
  }
  template <class R>
  R* Make() {
    return Adopt(new R(father));
  }
  // Registers, activates and keeps a recognizer made by the test.
  template <class R>
  R* Adopt(R* r) {
    linked.router->AddGestureRecognizer(r, 1);
    made.push_back(r);
    return r;
  }
  // Gives a recognizer back before the test ends.
  void Drop(VekIVGestureRecognizer* r) {
    std::erase(made, r);
    r->Release();
  }
};
