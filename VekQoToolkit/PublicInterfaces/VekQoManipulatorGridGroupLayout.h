#pragma once
// Children in rows (direction 0, along X) or columns (1, along Y) from one of
// four start corners, at most N per row (-1: one unbounded row), the spacing
// between neighbours and between rows. The setters do not update: the caller
// runs Update.
#include "VekQoManipulatorLayout.h"

class VekQoManipulatorGridGroupLayout : public VekQoManipulatorLayout {
  VekDeclareClass;
  enum Direction : int { FillRows = 0, FillColumns = 1 };
  // Which way rows fill and wrap: 0 right then down, 1 left then down, 2 right
  // then up, 3 left then up (columns: down or up, then right or left).
  enum StartCorner : int { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
  enum BoundsConstraintType : int { NoConstraint = 0, FixedHeight = 1, FixedWidth = 2, FixedWidthAndHeight = 3 };

  explicit VekQoManipulatorGridGroupLayout(const VekUnicodeString& name);

  HRESULT SetDirection(Direction d);
  HRESULT SetStartCorner(StartCorner c);
  // n < 1 stores -1 (unlimited).
  HRESULT SetNbMaxOfElementsInDirection(int n);
  // E_FAIL unless s >= 0.
  HRESULT SetSpacing(double s);
  // The type is stored first, whatever follows; a bound the type needs must be
  // > 0, else E_FAIL with the bounds unchanged. An unknown type: E_FAIL.
  HRESULT SetBoundsConstraintType(BoundsConstraintType type, double width, double height);

  Direction GetDirection() const { return _direction; }
  StartCorner GetStartCorner() const { return _startCorner; }
  BoundsConstraintType GetBoundsConstraintType() const { return _boundsConstraintType; }
  double GetFixedWidth() const { return _fixedWidth; }
  double GetFixedHeight() const { return _fixedHeight; }
  int GetNbMaxOfElementsInDirection() const { return _nbMaxOfElementsInDirection; }
  double GetSpacing() const { return _spacing; }

protected:
  HRESULT UpdateInternal() override;
  void OnChildGeomAreaUpdatedCB(VekBaseUnknown* sender, VekSYPEventArgs* args) override;

private:
  Direction _direction = FillRows;
  StartCorner _startCorner = TopLeft;
  BoundsConstraintType _boundsConstraintType = NoConstraint;
  double _fixedWidth = 0.0;
  double _fixedHeight = 0.0;
  int _nbMaxOfElementsInDirection = -1;
  double _spacing = 0.0;
};
