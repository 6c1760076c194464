/*
 * Puts widgets on screen in a dialog with a side-attach layout, or in the 3D scene on a top widget
 * that can follow a tracked device, and can take them away again after a delay. The display calls
 * go through DisplayWidget, which adds the widget to the one shared layout and may arm the single
 * countdown. AnchorToTracker places the top widget once, then OnTrackerEvent moves it as the
 * chosen tracker reports updates. The layout and dialog must exist before a widget is shown.
 */
#include "VekIVVIDDisplayer.h"

#include <new>

#include "IVDeviceHandleEvents.h"
#include "IVDeviceTrackerEvtArgs.h"
#include "VekApplication.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VekSYPWRefMethEventHandler.h"
#include "VekV3DGPEmbeddedVid.h"
#include "VekV3DLay3D.h"
#include "VekVidCtlViewer.h"
#include "VekVidLayDockConstraints.h"
#include "VekVidLayLayer.h"
#include "VekVizViewer.h"

VekQoImplementClass(VekIVVIDDisplayer, 1, VekCommand, "VekNull")

namespace {
// The canonical axis system moved by t.
VekMathAxis Moved(const VekMathTransformation& t) {
  const VekMathAxis canonical;
  return VekMathAxis(t * canonical.GetOrigin(), t * canonical.GetFirstDirection(),
                     t * canonical.GetSecondDirection(), t * canonical.GetThirdDirection());
}

// The tracker's world location; the identity when it cannot be had.
VekMathTransformation TrackerOrIdentity(unsigned int tracker) {
  VekMathTransformation t;
  // Set back to the identity in case the failed call had already written to it.
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(tracker, t))) t = VekMathTransformation();
  return t;
}
}  // namespace

VekIVVIDDisplayer::VekIVVIDDisplayer(VekCommand* father, const VekString& name) : VekCommand(father, name) {
  CreateDialogBoxAndLayout();
}

VekIVVIDDisplayer::~VekIVVIDDisplayer() { Destroy(); }

void VekIVVIDDisplayer::RequestDelayedDestruction() {
  // Cleans up at once instead of waiting for the deferred destruction. The destructor calls
  // Destroy again, which then finds the handler, dialog, layout and top widget already null.
  Destroy();
  VekCommand::RequestDelayedDestruction();
}

HRESULT VekIVVIDDisplayer::Init() { return CreateDialogBoxAndLayout(); }

HRESULT VekIVVIDDisplayer::CreateDialogBoxAndLayout() {
  // Works only when neither exists, so a live pair is never overwritten. After Destroy both are
  // null and Init can build them again.
  if (_layout || _dialog) return E_FAIL;
  VekVidFraDialogBoxProperties properties;
  properties.dialogType = 0;
  properties.dialogStyle = 32;
  VekVidLayData data;
  data.sideAttach.RaiseFlags(4);
  data.sideAttach.SetExtents(100.0, 100.0);
  data.dock.RaiseFlags(4);
  data.dock.SetAttachedSides(VekVidLayDockConstraints::Left | VekVidLayDockConstraints::Top);
  _layout = new (std::nothrow) VekVidLaySideAttach();
  if (!_layout) return E_FAIL;
  _dialog = VekVidCreateDialog(_layout, properties, data, nullptr, 0);
  if (!_dialog) return E_FAIL;
  _dialog->SetVisibilityPolicy(7);
  _dialog->SetCompactFlag(1);
  return S_OK;
}

HRESULT VekIVVIDDisplayer::RemoveDialogBoxAndLayout() {
  // The layout leaves the viewpoint synchronisation while it still exists; the dialog built on it
  // goes next and the layout last.
  if (_layout) VekVidRemoveWidgetSyncWithViewpoint(_layout, VekVizViewer::GetCurrentViewer());
  if (_dialog) {
    _dialog->RequestDelayedDestruction();
    _dialog = nullptr;
  }
  if (_layout) {
    _layout->RequestDelayedDestruction();
    _layout = nullptr;
  }
  return S_OK;
}

HRESULT VekIVVIDDisplayer::Destroy() {
  // The tracker handler goes first, so that OnTrackerEvent is unhooked before the top widget is
  // released. The countdown is dropped before the layout from which it would remove its widget.
  RemoveCallbacksOndevice();
  DropCountDown();
  if (_autoHideNotification) {
    _autoHideNotification->Release();
    _autoHideNotification = nullptr;
  }
  RemoveDialogBoxAndLayout();
  if (_topWidget) {
    _topWidget->Release();
    _topWidget = nullptr;
  }
  return S_OK;
}

// ---- showing

HRESULT VekIVVIDDisplayer::DisplayWidget(VekVidWidget* widget, const VekVidLayConstraints& constraints,
                                         const int& delay) {
  if (!widget || !_layout || !_dialog) return E_FAIL;
  _dialog->SetVisibleFlag(1);
  _dialog->SetCompactFlag(1);
  _layout->AddWidget(widget, constraints);
  widget->SetVisibility(1);
  // A delay below 1 arms no countdown and leaves a running one alone. The result of StartCountDown
  // is passed on, so E_FAIL can come back with the widget already shown.
  return delay >= 1 ? StartCountDown(delay, widget) : S_OK;
}

HRESULT VekIVVIDDisplayer::DisplayWidgetAtPoint(VekVidWidget* widget, const VekMathPoint2Df& centre,
                                                const int& delay) {
  VekVidLaySideAttachConstraints constraints;
  if (FAILED(ComputeConstraint(widget, centre, constraints))) return E_FAIL;
  return DisplayWidget(widget, constraints, delay);
}

HRESULT VekIVVIDDisplayer::DisplayWidgetAt3DPoint(VekVidWidget* widget, const VekMathPointf& anchor,
                                                  const VekMathPoint2Df& connection, const int& delay) {
  if (!widget) return E_FAIL;
  // These constraints are a member so that UpdateSync can later change just the anchor and
  // connection points and keep the rest as set here.
  _syncConstraints.ClearFlags(1);
  _syncConstraints.SetSpecifiedViewpoint(nullptr);
  _syncConstraints.SetAnchorPoint(anchor);
  _syncConstraints.SetConnectionPoint(connection);
  HRESULT hr = DisplayWidget(widget, _syncConstraints, delay);
  if (!_layout || !_dialog) return hr;
  _dialog->SetVisibleFlag(1);
  _dialog->SetCompactFlag(1);
  _layout->AddWidget(widget, _syncConstraints);
  widget->SetVisibility(1);
  if (VekVizViewer* viewer = VekVizViewer::GetCurrentViewer()) {
    VekVidAddWidgetSyncWithViewpoint(_layout, viewer);
    viewer->Draw();
  }
  return delay >= 1 ? StartCountDown(delay, widget) : S_OK;
}

HRESULT VekIVVIDDisplayer::UpdateSync(VekVidWidget* widget, const VekMathPointf& anchor,
                                      const VekMathPoint2Df& connection) {
  if (!widget || !_layout) return E_FAIL;
  _syncConstraints.SetAnchorPoint(anchor);
  _syncConstraints.SetConnectionPoint(connection);
  widget->SetVisibility(1);
  // Adding the same widget again is how the changed constraints reach the layout.
  _layout->AddWidget(widget, _syncConstraints);
  VekVizViewer* viewer = VekVizViewer::GetCurrentViewer();
  if (!viewer) return E_FAIL;
  VekVidAddWidgetSyncWithViewpoint(_layout, viewer);
  viewer->Draw();
  return S_OK;
}

HRESULT VekIVVIDDisplayer::RemoveWidget(VekVidWidget* widget) {
  if (!widget || !_layout) return E_FAIL;
  widget->SetVisibility(0);
  _layout->RemoveWidget(widget);  // may drop the last reference: the widget is not touched after
  return S_OK;
}

HRESULT VekIVVIDDisplayer::DisplayWidgetInVRWorld(VekVidWidget* widget, const VekMathAxis& axis) {
  // There is one top widget at a time: a second call fails until Destroy has released the first.
  if (!widget || _topWidget) return E_FAIL;
  auto* control = new (std::nothrow) VekVidCtlViewer();
  auto* layer = new (std::nothrow) VekVidLayLayer();
  if (!control || !layer) {
    if (control) control->Release();
    if (layer) layer->Release();
    return E_FAIL;
  }
  control->SetRequestedMinimumDimension(widget->GetRequestedMinimumDimension());
  control->SetEmbedFlag(1);
  layer->AddWidget(control, VekVidLayConstraints());
  // The dialog goes into the control's hidden viewer, so the widget is added to the usual dialog
  // layout at the end, not to this layer.
  if (_dialog) control->InsertInHiddenViewer(_dialog);
  control->Release();  // the layer holds it

  auto* embedded = new (std::nothrow) VekV3DGPEmbeddedVid(layer);
  layer->Release();  // the primitive holds it
  auto* layout3D = new (std::nothrow) VekV3DLay3D();
  auto* top = new (std::nothrow) VekV3DTopWidget();
  if (layout3D && embedded) layout3D->AddChild(embedded);
  if (embedded) embedded->Release();
  if (!embedded || !layout3D || !top) {
    if (layout3D) layout3D->Release();
    if (top) top->Release();
    return E_FAIL;
  }
  _topWidget = top;
  if (VekVizViewer* viz = VekImmersiveServices::GetCurrentVizViewer()) top->SetViewpoint(viz->GetMain3DViewpoint());
  top->SetImmersiveInSceneFlag(1);
  VekV3DLay3DConstraints placement = top->GetLay3DConstraints();
  placement.SetBoundingSphereRadius(-1.0);
  placement.SetAxis(axis);
  top->SetLay3DConstraints(placement);
  top->SetVisibility(1);
  top->SetChild(layout3D);
  layout3D->Release();  // the top widget holds it

  // The widget is attached at the origin with extents of 100 each way, and the delay of -1 arms no
  // countdown.
  VekVidLaySideAttachConstraints whole;
  whole.SetExtents(100.0, 100.0);
  whole.SetAttachment(1, 1, VekMathPoint2Df(0.0f, 0.0f));
  return DisplayWidget(widget, whole, -1);
}

// ---- anchoring

HRESULT VekIVVIDDisplayer::AnchorToTracker(unsigned int tracker, VekVidWidget* widget,
                                           const VekMathTransformation& offset) {
  // Stored before anything is shown, because OnTrackerEvent filters by this id and applies this
  // offset. If the location cannot be had, the first placement uses the offset alone.
  _trackerId = tracker;
  _offset = offset;
  HRESULT hr = DisplayWidgetInVRWorld(widget, Moved(_offset * TrackerOrIdentity(tracker)));
  if (!_deviceHandle) {
    IVIDeviceHandle* handle = VekImmersiveServices::getDeviceHandle();
    AddCallbacksOnDevice(handle);
  }
  return hr;
}

HRESULT VekIVVIDDisplayer::AddCallbacksOnDevice(IVIDeviceHandle*& handle) {
  if (!handle || _deviceHandle) return E_FAIL;
  SetDeviceHandle(handle);
  if (_trackerHandler) return E_FAIL;
  // The weak reference must be on the implementation, or the handler has no target.
  auto* self = static_cast<VekIVVIDDisplayer*>(GetImpl());
  _trackerHandler =
      new (std::nothrow) VekSYPWRefMethEventHandler<VekIVVIDDisplayer>(self, &VekIVVIDDisplayer::OnTrackerEvent);
  if (!_trackerHandler) return E_FAIL;
  _deviceHandle->AddHandler(IVDeviceHandleEvents::IVDeviceTrackerUpdated(), _trackerHandler, 1);
  return S_OK;
}

void VekIVVIDDisplayer::RemoveCallbacksOndevice() {
  // Removal needs both pointers, so it comes before the handler's release, and the device handle
  // is let go last.
  if (_deviceHandle && _trackerHandler)
    _deviceHandle->RemoveHandler(IVDeviceHandleEvents::IVDeviceTrackerUpdated(), _trackerHandler);
  if (_trackerHandler) {
    _trackerHandler->Release();
    _trackerHandler = nullptr;
  }
  ResetDeviceHandle();
}

HRESULT VekIVVIDDisplayer::SetDeviceHandle(IVIDeviceHandle* handle) {
  if (!handle || _deviceHandle) return E_FAIL;
  // This reference is the one that ResetDeviceHandle gives back.
  handle->AddRef();
  _deviceHandle = handle;
  return S_OK;
}

HRESULT VekIVVIDDisplayer::ResetDeviceHandle() {
  if (_deviceHandle) _deviceHandle->Release();
  _deviceHandle = nullptr;
  return S_OK;
}

void VekIVVIDDisplayer::OnTrackerEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
  auto* tracker = SYPEventDynamicCast<IVDeviceTrackerEvtArgs>(args);
  if (!tracker || tracker->GetTrackerId() != _trackerId || !_topWidget) return;
  VekMathTransformation t;
  if (FAILED(VekImmersiveServices::TrackerLocationTransfInWord(_trackerId, t))) return;  // stays where it was
  VekV3DLay3DConstraints placement = _topWidget->GetLay3DConstraints();
  // The same product as in AnchorToTracker, so that the first placement and the later moves agree.
  // The other constraints are read back and kept.
  placement.SetAxis(Moved(_offset * t));
  _topWidget->SetLay3DConstraints(placement);
}

// ---- auto-hide

void VekIVVIDDisplayer::DropCountDown() {
  VekApplication* app = VekApplication::MainApplication();
  // RemoveTimeOut returns 0 when it worked. Otherwise the time-out may still fire with the bare
  // widget pointer, so the flag stays set and the widget stays held.
  if (_countDownInProgress && app && app->RemoveTimeOut(_countDownDelay, this) == 0) _countDownInProgress = 0;
  if (_countDownWidget && !_countDownInProgress) {
    _countDownWidget->Release();
    _countDownWidget = nullptr;
  }
}

HRESULT VekIVVIDDisplayer::StartCountDown(const int& delay, VekVidWidget* widget) {
  DropCountDown();
  VekApplication* app = VekApplication::MainApplication();
  if (!app || delay < 1) return E_FAIL;
  if (app->AddTimeOut(delay, this, widget, &VekIVVIDDisplayer::OnCountDownOverCB, nullptr) != 0) return E_FAIL;
  // Kept because RemoveTimeOut is given the same delay to identify the time-out.
  _countDownDelay = delay;
  _countDownInProgress = 1;
  // The time-out carries the widget: it is held until the countdown ends.
  if (widget) widget->AddRef();
  // The old widget is released after the AddRef above: both may be the same one, whose last
  // reference could otherwise go in between.
  if (_countDownWidget) _countDownWidget->Release();
  _countDownWidget = widget;
  return S_OK;
}

HRESULT VekIVVIDDisplayer::StopCountDown() {
  VekApplication* app = VekApplication::MainApplication();
  if (!app || app->RemoveTimeOut(_countDownDelay, this) != 0) return E_FAIL;
  // Cleared first, so that DropCountDown does not try to remove the time-out a second time and
  // just releases the widget.
  _countDownInProgress = 0;
  DropCountDown();
  return S_OK;
}

void VekIVVIDDisplayer::OnCountDownOver(VekVidWidget* widget) {
  // The countdown state is cleared before the father is notified, so a new countdown started in
  // response is not undone here.
  _countDownInProgress = 0;
  VekVidWidget* held = _countDownWidget;  // keeps the widget alive through its removal
  _countDownWidget = nullptr;
  RemoveWidget(widget);
  if (_autoHideNotification) SendNotification(GetFather(), _autoHideNotification);
  if (held) held->Release();
}

void VekIVVIDDisplayer::OnCountDownOverCB(VekCommand* command, int, void* data) {
  if (!command || !command->IsAKindOf("VekIVVIDDisplayer") || !data) return;
  auto* displayer = static_cast<VekIVVIDDisplayer*>(command);
  // Only the armed countdown's own widget, which the displayer holds, is used.
  if (!displayer->_countDownInProgress || data != displayer->_countDownWidget) return;
  displayer->OnCountDownOver(static_cast<VekVidWidget*>(data));
}

// ---- placement in the dialog

HRESULT VekIVVIDDisplayer::ComputeConstraint(VekVidWidget* widget, const VekMathPoint2Df& centre,
                                             VekVidLaySideAttachConstraints& constraints) {
  VekMathPoint2Df corner;
  if (FAILED(GetTopLeftCornerPosition(widget, centre, corner))) return E_FAIL;
  constraints.SetAttachment(1, 1, corner);
  return S_OK;
}

HRESULT VekIVVIDDisplayer::GetTopLeftCornerPosition(VekVidWidget* widget, const VekMathPoint2Df& centre,
                                                    VekMathPoint2Df& corner) {
  if (!widget) return E_FAIL;
  const VekMathPoint2Df& size = widget->GetDimension();
  // For a centre of (400, 300) and a size of 200 by 100 the corner is (300, 250). The result
  // depends on the widget's dimension at the time of the call; a later resize does not move it.
  corner = VekMathPoint2Df(centre.GetX() - size.GetX() / 2.0f, centre.GetY() - size.GetY() / 2.0f);
  return S_OK;
}
