#pragma once
// Three values set with one trigger drag of the primary hand: three one-axis
// sliders as children, "XSlider" along local X, "YSlider" along local Z and
// "ZSlider" along local Y. In lock mode (the default) the drag picks the
// slider along which the hand has travelled 25 from where the choice began,
// activates it and puts the other two to sleep; the choice holds while the
// hand keeps moving along it and is dropped when the hand stops or drifts
// sideways. The two others are moved to cross the chosen one at its cursor.
// Each slider's own drag moves its value; at the end of the drag the father
// hears the three values in one multiple-value change, then drag end.
//
// The slider pointers hold a reference each (the children list holds another).
#include "VekQoManipulator.h"
#include "VekVisColor.h"

class Vek3DBagRep;
class VekIVSpatialDragGestureRecognizer;
class VekQoDragBeginNotification;
class VekQoDragChangeNotification;
class VekQoDragEndNotification;
class VekQoMultipleValueChangeNotification;
class VekQoSliderManip;

class VekQoMultiSliderManip : public VekQoManipulator {
  VekDeclareClass;
  // Makes its three sliders: length 300, range 0 to 100, red, green and blue.
  VekQoMultiSliderManip(const VekUnicodeString& name, VekCommandMode mode);
  // Takes the given sliders (null for none), turned and renamed; each one
  // added as a child takes the caller's reference over. A slider given twice
  // counts the second time as null.
  VekQoMultiSliderManip(const VekUnicodeString& name, VekQoSliderManip* x, VekQoSliderManip* y,
                        VekQoSliderManip* z, VekCommandMode mode);
  ~VekQoMultiSliderManip() override;

  // Own virtual operations, in this order.
  virtual HRESULT SetXVal(const double& value);
  virtual HRESULT SetYVal(const double& value);
  virtual HRESULT SetZVal(const double& value);
  virtual HRESULT DisplayInternal();
  virtual HRESULT HideInternal();
  // Nothing here.
  virtual HRESULT UpdateCursor(const VekMathPoint& point, const double& diameter, const VekVisColor& color,
                               unsigned char visible);
  virtual HRESULT InitActivationBehavior();
  virtual HRESULT SliderSelection();
  virtual void OnDragBegin(VekCommand* from, VekNotification* notification, void* data);
  virtual void OnDragChanged(VekCommand* from, VekNotification* notification, void* data);
  virtual void OnDragEnded(VekCommand* from, VekNotification* notification, void* data);

  // The cube from (-150, -150, -150) with edges 600.
  VekQoGeometricalArea* CreateGeometricalArea() override;
  // The same cube: the children's areas are taken into it, never in its place.
  VekQoBox GetMinimumAreaBox() override;

  // The slider when set; else, for create 1, one made as the first
  // constructor makes it, kept and answered; else null. Borrowed.
  VekQoSliderManip* GetXSlider(unsigned char create);
  VekQoSliderManip* GetYSlider(unsigned char create);
  VekQoSliderManip* GetZSlider(unsigned char create);
  // Only the pointer (with its reference) changes: no child, no direction.
  HRESULT SetXSlider(VekQoSliderManip* slider);
  HRESULT SetYSlider(VekQoSliderManip* slider);
  HRESULT SetZSlider(VekQoSliderManip* slider);
  // 0.0 for a slider that is not set.
  HRESULT GetXVal(double& value) const;
  HRESULT GetYVal(double& value) const;
  HRESULT GetZVal(double& value) const;
  // Hand 0xFFFFFFFF stops listening to the drag; any other sets the drag's
  // hand and trigger, and the sliders'.
  HRESULT SetDragButton(const unsigned int& hand, const unsigned int& button);
  // The two other sliders cross this one at its cursor.
  HRESULT LockXAxis();
  HRESULT LockYAxis();
  HRESULT LockZAxis();

protected:
  using VekQoManipulator::DisplayInternal;
  using VekQoManipulator::HideInternal;
  HRESULT PreactivateInternal(double ratio, unsigned char& notify) override;
  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override;
  HRESULT SleepInternal(int mode, unsigned char& notify) override;

  // 1: one axis at a time (the default); 0: the three sliders active during a drag.
  unsigned char& LockMode() { return _lockMode; }
  // 0 none, 1 X, 2 Y, 3 Z.
  int LockedAxis() const { return _lockedAxis; }
  HRESULT Initialization();
  HRESULT ActivateManip(VekQoManipulator* m);
  HRESULT SleepManip(VekQoManipulator* m);
  // The named child's activation behaviour, when it is a slider and has one, is stopped.
  HRESULT DesactivateSlider(const VekUnicodeString& name);
  // The primary hand's position projected on the slider's bar, as a
  // coordinate along its axis in this manipulator's frame; 0.0 for null.
  double GetValueProjectedOnSlider(VekQoSliderManip* slider);
  double ComputeDifference(VekQoSliderManip* slider, const double& reference);
  // Made on first use and kept, with the three values.
  VekQoMultipleValueChangeNotification* GetMultipleValueChangeNotification();
  VekQoDragBeginNotification* GetDragBeginNotification();
  VekQoDragChangeNotification* GetDragChangeNotification();
  VekQoDragEndNotification* GetDragEndNotification();
  static double MapRange(double x, double a, double b, double c, double d);
  HRESULT AddRep(const VekUnicodeString& name, Vek3DBagRep* rep, unsigned char update);
  HRESULT RemoveRep(const VekUnicodeString& name, unsigned char update);
  HRESULT RemoveAllReps(unsigned char update);
  HRESULT SetRepVisibility(const VekUnicodeString& name, const unsigned char& visible);
  Vek3DBagRep* GetRep(const VekUnicodeString& name);
  HRESULT DestroyGestureRecognizer();
  // Nothing here.
  HRESULT UpdateCursor();
  HRESULT MoveCursor(double pointValue);

private:
  // The drag recognizer, the behaviour, the drag button and the alignment.
  void FinishConstruction();
  // A new slider of that axis (0 X, 1 Y, 2 Z), added as a child; null when it cannot be made.
  VekQoSliderManip* MakeSlider(int axis, VekCommandMode mode);
  VekQoSliderManip* GetSlider(int axis, unsigned char create);
  HRESULT SetSlider(int axis, VekQoSliderManip* slider);
  HRESULT LockAxis(int axis);
  // The slider of that axis sets the three begin (or last) coordinates to the hand.
  void BeginAtHand(double* coordinates);
  void RegisterDragCallbacks();
  void RemoveDragCallbacks();
  // Ends a drag the manipulator's leaving Activated cuts short, as a release does.
  void CutDragShort();
  void FinishDrag();
  void SendToFather(VekNotification* notification);

  VekQoMultipleValueChangeNotification* _pMultipleValueChange = nullptr;
  VekQoDragBeginNotification* _pDragBegin = nullptr;
  VekQoDragChangeNotification* _pDragChange = nullptr;
  VekQoDragEndNotification* _pDragEnd = nullptr;
  VekIVSpatialDragGestureRecognizer* _pDragRecognizer = nullptr;
  VekQoSliderManip* _pSliders[3] = {nullptr, nullptr, nullptr};
  double _begin[3] = {0.0, 0.0, 0.0};
  unsigned char _lockMode = 1;
  unsigned char _reselect = 0;
  unsigned char _firstChange = 1;
  int _lockedAxis = 0;
  double _chooseDistance = 25.0;
  double _driftDistance = 20.0;
  double _stillDistance = 0.05;
  double _differenceDistance = 30.0;
  double _last[3] = {0.0, 0.0, 0.0};
  unsigned char _callbacksRegistered = 0;
  unsigned char _dragging = 0;
};
