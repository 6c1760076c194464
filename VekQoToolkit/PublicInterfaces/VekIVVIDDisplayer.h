#pragma once
// Shows flat 2-D widgets to a user in the headset: in a dialog box laid out on
// the screen plane, at a point of the 3-D scene (following the viewpoint), or
// embedded in the VR world as one 3-D top widget placed by an axis system and
// optionally anchored to a tracker. Any widget can be hidden again after a
// delay (milliseconds; below 1: no auto-hide). For client commands; ends
// through RequestDelayedDestruction.
#include "IVIDeviceHandle.h"
#include "VekCommand.h"
#include "VekHResult.h"
#include "VekMathAxis.h"
#include "VekMathPoint2Df.h"
#include "VekMathPointf.h"
#include "VekMathTransformation.h"
#include "VekNotification.h"
#include "VekSYPEventArgs.h"
#include "VekSYPEventHandler.h"
#include "VekString.h"
#include "VekV3DTopWidget.h"
#include "VekVidFraDialogBox.h"
#include "VekVidLay2DSyncToViewpointConstraints.h"
#include "VekVidLayConstraints.h"
#include "VekVidLaySideAttach.h"
#include "VekVidLaySideAttachConstraints.h"
#include "VekVidWidget.h"

class VekIVVIDDisplayer : public VekCommand {
  VekDeclareClass;
  VekIVVIDDisplayer(VekCommand* father, const VekString& name);
  ~VekIVVIDDisplayer() override;

  void RequestDelayedDestruction() override;

  // Embeds the widget in the VR world at the axis system, without auto-hide.
  // E_FAIL for a null widget or while a widget is embedded.
  virtual HRESULT DisplayWidgetInVRWorld(VekVidWidget* widget, const VekMathAxis& axis);
  // Shows the widget in the dialog, following the viewpoint: its connection
  // point (pixels on the widget) stays at the anchor point of the scene.
  virtual HRESULT DisplayWidgetAt3DPoint(VekVidWidget* widget, const VekMathPointf& anchor,
                                         const VekMathPoint2Df& connection, const int& delay);
  // Shows the widget in the dialog centred at the point.
  virtual HRESULT DisplayWidgetAtPoint(VekVidWidget* widget, const VekMathPoint2Df& centre, const int& delay);
  // Shows the widget in the dialog with the constraints. E_FAIL for a null
  // widget, without dialog or layout, or when the countdown cannot start
  // (the widget is shown then).
  virtual HRESULT DisplayWidget(VekVidWidget* widget, const VekVidLayConstraints& constraints, const int& delay);
  // Hides the widget and takes it out of the layout (S_OK also when it was not there).
  virtual HRESULT RemoveWidget(VekVidWidget* widget);
  // New anchor and connection points for a widget shown at a 3-D point;
  // E_FAIL without layout or current viewer.
  virtual HRESULT UpdateSync(VekVidWidget* widget, const VekMathPointf& anchor, const VekMathPoint2Df& connection);

  // Embeds the widget placed by offset x (the tracker's world location) and
  // makes it follow the tracker. The tracker and offset are taken even when
  // the embedding is refused.
  HRESULT AnchorToTracker(unsigned int tracker, VekVidWidget* widget, const VekMathTransformation& offset);
  // Stops the auto-hide countdown; the widget stays shown.
  HRESULT StopCountDown();
  unsigned char IsCountDownInProgress() const { return _countDownInProgress; }
  // Null: nothing in the class sets it. No reference added.
  VekNotification* GetDidAutoHideWidgetNotification() const { return _autoHideNotification; }

  // What is shown where (borrowed).
  VekVidFraDialogBox* DialogBox() const { return _dialog; }
  VekVidLaySideAttach* Layout() const { return _layout; }
  VekV3DTopWidget* TopWidget() const { return _topWidget; }
  unsigned int AnchoredTracker() const { return _trackerId; }

protected:
  HRESULT Init();
  HRESULT CreateDialogBoxAndLayout();
  HRESULT RemoveDialogBoxAndLayout();
  HRESULT Destroy();
  HRESULT AddCallbacksOnDevice(IVIDeviceHandle*& handle);
  void RemoveCallbacksOndevice();
  HRESULT SetDeviceHandle(IVIDeviceHandle* handle);
  HRESULT ResetDeviceHandle();
  IVIDeviceHandle* DeviceHandle() const { return _deviceHandle; }
  // Arms the auto-hide of the widget (held until the countdown fires, stops or is replaced).
  HRESULT StartCountDown(const int& delay, VekVidWidget* widget);
  void OnCountDownOver(VekVidWidget* widget);
  static void OnCountDownOverCB(VekCommand* command, int delay, void* data);
  void OnTrackerEvent(VekBaseUnknown* sender, VekSYPEventArgs* args);

private:
  HRESULT ComputeConstraint(VekVidWidget* widget, const VekMathPoint2Df& centre,
                            VekVidLaySideAttachConstraints& constraints);
  HRESULT GetTopLeftCornerPosition(VekVidWidget* widget, const VekMathPoint2Df& centre, VekMathPoint2Df& corner);
  // Forgets the armed countdown: its time-out is removed and its widget released.
  void DropCountDown();

  VekVidLay2DSyncToViewpointConstraints _syncConstraints;
  VekVidFraDialogBox* _dialog = nullptr;
  VekVidLaySideAttach* _layout = nullptr;
  VekV3DTopWidget* _topWidget = nullptr;
  IVIDeviceHandle* _deviceHandle = nullptr;
  VekSYPEventHandler* _trackerHandler = nullptr;
  unsigned int _trackerId = 0xFFFFFFFFu;
  VekMathTransformation _offset;
  unsigned char _countDownInProgress = 0;
  int _countDownDelay = 0;
  VekVidWidget* _countDownWidget = nullptr;
  VekNotification* _autoHideNotification = nullptr;
};
