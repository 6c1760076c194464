#pragma once
// Children on a grid (a grid group layout named after the group) in front of
// a background slab: a box rep named "background" in the group's rep
// displayer, fitted to the group's area with a depth of 5 behind the layout
// plane every time the area changes, shown at construction. The setters pass
// their value to the layout, which applies it at its next update; the group
// keeps the value given when the layout took it (even where the layout stores
// another, such as -1 for a count below 1). Made by its constructor only;
// not copied (the layout it holds is a command).
#include "VekQoManipulator.h"
#include "VekQoManipulatorGridGroupLayout.h"

class VekSUIBoxRep;

class VekQoGridGroupManipulator : public VekQoManipulator {
  VekDeclareClass;
  typedef VekQoManipulatorGridGroupLayout::Direction Direction;
  typedef VekQoManipulatorGridGroupLayout::StartCorner StartCorner;
  typedef VekQoManipulatorGridGroupLayout::BoundsConstraintType BoundsConstraintType;

  explicit VekQoGridGroupManipulator(const VekUnicodeString& name);
  ~VekQoGridGroupManipulator() override;

  // E_FAIL without a grid layout; else the layout's result, the field kept on failure.
  HRESULT SetDirection(Direction d);
  HRESULT SetSpacing(double s);
  HRESULT SetNbMaxOfElementsInDirection(int n);
  HRESULT SetBoundsConstraintType(BoundsConstraintType type, double width, double height);
  Direction GetDirection() const { return _direction; }
  StartCorner GetStartCorner() const { return _startCorner; }
  BoundsConstraintType GetBoundsConstraintType() const { return _boundsConstraintType; }
  double GetSpacing() const { return _spacing; }
  int GetNbMaxOfElementsInDirection() const { return _nbMaxOfElementsInDirection; }

  // Made when missing (with a rep displayer), then shown or hidden.
  void SetDisplayBackground(unsigned char flag);
  // Int components 0 to 255; nothing without background.
  void SetBackgroundColor(int r, int g, int b, int a, unsigned char update);
  // The background fitted to the area again.
  HRESULT UpdateBackground();

protected:
  // The layout, given the group's values (its count unlimited); the caller gets the reference.
  virtual VekQoManipulatorGridGroupLayout* CreateManipulatorLayout();
  // The "background" rep when it is a box rep, made (fitted and shown) when
  // missing; null without rep displayer or when that name holds another kind.
  VekSUIBoxRep* BoxRep();
  // E_FAIL without rep or area; else the rep's result.
  HRESULT UpdateBackgroundRep(VekSUIBoxRep* rep);
  void DidUpdateGeomAreaInternal(VekQoGeometricalArea* area) override;

private:
  VekQoManipulatorGridGroupLayout* GridLayout();

  Direction _direction = VekQoManipulatorGridGroupLayout::FillRows;
  StartCorner _startCorner = VekQoManipulatorGridGroupLayout::TopLeft;
  BoundsConstraintType _boundsConstraintType = VekQoManipulatorGridGroupLayout::NoConstraint;
  double _spacing = 10.0;
  int _nbMaxOfElementsInDirection = -1;
};
