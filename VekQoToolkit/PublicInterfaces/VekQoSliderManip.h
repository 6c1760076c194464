#pragma once
// A one-axis value slider: a bar along one local axis, a spherical cursor, a
// progress bar from the start to the cursor and three value texts, drawn in
// its own rep displayer under fixed names ("Bar", "ProgressBar", "Cursor",
// "CursorValue", "LowerBoundaryVisu", "UpperBoundaryVisu").
//
// The primary hand touching its area activates it (a contact behaviour); a
// trigger drag then moves the value between the minimum and the maximum,
// continuously or, in discrete mode, snapped to multiples of the step with a
// hysteresis of 0.2 step. The father hears drag begin, one drag change per
// step, the value change with the final value and drag end; the value itself
// reaches it only at a drag's end. A drag cut short by a sleep or a
// deactivation ends as a release does.
//
// Positions are local to the slider; the cursor's point value is measured
// from the local origin along the direction. Non-finite arguments to the value
// and length setters are refused (E_FAIL, nothing changed).
#include "VekMathPoint.h"
#include "VekMathTransformation.h"
#include "VekMathVector.h"
#include "VekQoManipulator.h"
#include "VekVisColor.h"

class Vek3DBagRep;
class VekIVSpatialDragGestureRecognizer;
class VekQoDragBeginNotification;
class VekQoDragChangeNotification;
class VekQoDragEndNotification;
class VekQoValueChangeNotification;
class VekSUI2DTextRep;

class VekQoSliderManip : public VekQoManipulator {
  VekDeclareClass;
  VekQoSliderManip(const VekUnicodeString& name, VekCommandMode mode);
  ~VekQoSliderManip() override;

  // Own virtual operations, in this order.
  // Clamps to the range; in discrete mode snaps (without hysteresis), then
  // clamps. Sends nothing.
  virtual HRESULT SetValue(const double& value);
  virtual HRESULT UpdateBar(const VekMathPoint& start, const VekMathPoint& end, double diameter,
                            const VekVisColor& color, const unsigned char& visible);
  // Only moves the progress bar's far end to pointValue x direction.
  virtual HRESULT UpdateProgressBar(const double& pointValue);
  virtual HRESULT UpdateProgressBar(const VekMathPoint& start, const VekMathPoint& end, double diameter,
                                    const VekVisColor& color, const unsigned char& visible);
  // The drag step: the value from the hand's projection on the bar. E_FAIL,
  // nothing changed, while the primary hand's pose cannot be read.
  virtual HRESULT UpdateCursor();
  // Only moves and sizes an existing cursor.
  virtual HRESULT UpdateCursor(const VekMathPoint& point, double diameter);
  virtual HRESULT UpdateCursor(const VekMathPoint& point, double diameter, const VekVisColor& color,
                               const unsigned char& visible);
  // Puts the slider at d x v in its father's frame (replacing its pose there).
  virtual HRESULT MoveSlider(const VekMathVector& v, double d);
  // 1 shows the bar, the progress bar and the cursor; any other value hides them.
  virtual HRESULT SetSliderVisibility(const unsigned char& visible);
  // Nothing here; a subclass may draw the detents.
  virtual HRESULT UpdateStepsVisu(const unsigned char& discrete);
  virtual HRESULT UpdateLowerBoundaryVisu(const unsigned char& visible, const unsigned char& highlighted);
  virtual HRESULT UpdateUpperBoundaryVisu(const unsigned char& visible, const unsigned char& highlighted);
  virtual HRESULT UpdateCursorTextVisu(const unsigned char& visible);
  // "%f" followed by two blanks.
  virtual HRESULT GetMinValueText(VekUnicodeString& text) const;
  virtual HRESULT GetMaxValueText(VekUnicodeString& text) const;
  virtual HRESULT GetValueText(VekUnicodeString& text) const;
  // A text of that width centred on the cursor, the cursor text offset away along the normal.
  virtual HRESULT GetValueTextPosition(const float& width, VekMathPoint& out) const;
  // Grows the area's layout box to hold the texts; E_FAIL without area.
  virtual HRESULT UpdateGeometricalAreaWithUI();
  virtual void OnDragBegin(VekCommand* from, VekNotification* notification, void* data);
  virtual void OnDragChanged(VekCommand* from, VekNotification* notification, void* data);
  virtual void OnDragEnded(VekCommand* from, VekNotification* notification, void* data);
  // Show or hide every rep of the displayer; the slider itself calls neither.
  virtual HRESULT DisplayInternal();
  virtual HRESULT HideInternal();
  // The primary hand (through the offset) projected on the bar, as a local
  // coordinate along the direction from the origin; 0.0 for a direction
  // that is not an axis or an unreadable hand.
  virtual double GetValueProjectedOnSlider();
  virtual HRESULT MoveCursor(const double& pointValue);

  HRESULT DisplayDebugPosition() override;
  VekQoGeometricalArea* CreateGeometricalArea() override;

  // Value and range.
  HRESULT GetValue(double& value) const;
  HRESULT GetPointValue(double& pointValue) const;
  HRESULT SetMinVal(const double& minimum);
  HRESULT SetMaxVal(const double& maximum);
  HRESULT GetMinVal(double& minimum) const;
  HRESULT GetMaxVal(double& maximum) const;
  HRESULT SetStepVal(const double& step);
  HRESULT GetStepVal(double& step) const;
  HRESULT SetDiscrete(const unsigned char& discrete);
  HRESULT GetDiscrete(unsigned char& discrete) const;

  // Geometry.
  HRESULT SetLength(const double& length);
  HRESULT GetLength(double& length) const;
  // Only (1, 0, 0), (0, 1, 0) and (0, 0, 1) are taken (E_FAIL for any other);
  // the slider is redrawn and its area made again either way.
  HRESULT SetDirection(const VekMathVector& direction);
  HRESULT GetDirection(VekMathVector& direction) const;
  HRESULT SetStartPoint(const VekMathPoint& p);
  HRESULT SetEndPoint(const VekMathPoint& p);
  HRESULT GetStartPointInLocalRef(VekMathPoint& p) const;
  HRESULT GetEndPointInLocalRef(VekMathPoint& p) const;
  HRESULT GetStartPointInWorldRef(VekMathPoint& p) const;
  HRESULT GetEndPointInWorldRef(VekMathPoint& p) const;
  HRESULT SetOffsetTransfo(const VekMathTransformation& t);
  HRESULT GetOffsetTransfo(VekMathTransformation& t) const;
  HRESULT SetBarColor(const VekVisColor& color);
  HRESULT GetBarColor(VekVisColor& color) const;
  // The drag recognizer's hand and trigger.
  HRESULT SetDragButton(const unsigned int& hand, const unsigned int& button);

protected:
  using VekQoManipulator::DisplayInternal;
  using VekQoManipulator::HideInternal;
  HRESULT PreactivateInternal(double ratio, unsigned char& notify) override;
  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override;
  HRESULT SleepInternal(int mode, unsigned char& notify) override;

  // Removes the drag callbacks and hands every recognizer to the router for destruction.
  HRESULT DestroyGestureRecognizer();
  // Made on first use and kept; the value change carries the current value.
  VekQoValueChangeNotification* GetValueChangeNotification();
  VekQoDragBeginNotification* GetDragBeginNotification();
  VekQoDragChangeNotification* GetDragChangeNotification();
  VekQoDragEndNotification* GetDragEndNotification();
  // x carried from [a, b] onto [c, d]; 0.0 when b equals a.
  static double MapRange(double x, double a, double b, double c, double d);
  HRESULT SetNormal();

  // The rep displayer by name; a non-zero update (1 for SetRepVisibility
  // always) runs the manipulator's Update. E_FAIL without displayer.
  HRESULT AddRep(const VekUnicodeString& name, Vek3DBagRep* rep, const unsigned char& update);
  HRESULT RemoveRep(const VekUnicodeString& name, const unsigned char& update);
  HRESULT RemoveAllReps(const unsigned char& update);
  HRESULT SetRepVisibility(const VekUnicodeString& name, const unsigned char& visible);
  Vek3DBagRep* GetRep(const VekUnicodeString& name);

  // A text rep of that height at the position, in the slider's text plane
  // (along +X, its height along +Z), blue when highlighted, else white; null
  // when it cannot be made. The caller owns it.
  VekSUI2DTextRep* CreateTextRep(const VekUnicodeString& text, const float& height, const VekMathPoint& position,
                                 const unsigned char& highlighted);
  // E_FAIL, width 0, when no text rep can be made.
  HRESULT GetTextWidth(const VekUnicodeString& text, const float& height, float& width);

private:
  // The value's place along the bar: 0.0 for an empty range or a length not above 0.
  double PointValueOf(double value) const;
  // The value snapped to the step (a rounded step below 1 does not snap) and clamped.
  double Snapped(double value, double& candidate, unsigned char& snapped) const;
  double Clamped(double value) const;
  void DrawBars(const unsigned char& visible);
  HRESULT DrawElastic(const VekUnicodeString& name, const VekMathPoint& start, const VekMathPoint& end,
                      double diameter, const VekVisColor& color, const unsigned char& visible);
  // A text of the text height under the name (the old one removed by the caller).
  HRESULT DrawText(const VekUnicodeString& name, const VekUnicodeString& text, const VekMathPoint& position,
                   const unsigned char& visible, const unsigned char& highlighted);
  HRESULT InstallNewArea();
  // Ends a drag the slider's leaving Activated cuts short, as a release does.
  void CutDragShort();
  void FinishDrag();
  void SendToFather(VekNotification* notification);

  VekQoValueChangeNotification* _pValueChange = nullptr;
  VekQoDragBeginNotification* _pDragBegin = nullptr;
  VekQoDragChangeNotification* _pDragChange = nullptr;
  VekQoDragEndNotification* _pDragEnd = nullptr;
  VekIVSpatialDragGestureRecognizer* _pDragRecognizer = nullptr;
  double _value = 0.0;
  double _pointValue = 0.0;
  double _length = 100.0;
  double _minimum = 0.0;
  double _maximum = 100.0;
  double _step = 1.0;
  double _lastSnapped = 0.0;
  unsigned char _discrete = 0;
  VekMathPoint _start{0.0, 0.0, 0.0};
  VekMathPoint _end{100.0, 0.0, 0.0};
  VekMathVector _direction{1.0, 0.0, 0.0};
  VekMathVector _normal{0.0, 0.0, 1.0};
  VekMathTransformation _offset;
  float _upperTextWidth = 0.0f;
  float _lowerTextWidth = 0.0f;
  VekVisColor _barColor{255, 255, 255, 255};
  VekVisColor _progressColor{33, 162, 218, 255};
  VekVisColor _cursorColor{66, 162, 218, 255};
  double _barDiameter = 4.0;
  double _progressDiameter = 4.2;
  double _cursorDiameter = 14.0;
  float _cursorTextOffset = 15.0f;
  unsigned char _highlighted = 0;
  float _textHeight = 6.0f;
  // 1 from the recognizer's begin to the drag's end: a recognizer stopped
  // mid-drag keeps its own drag, whose later changes and end are not ours.
  unsigned char _dragging = 0;
  // 1 while a state change ends the drag: the state operation owns the
  // activation behaviour then.
  unsigned char _cutting = 0;
};
