#pragma once
// Named children in five fixed slots: four on a circle in a plane around the
// father's origin (3 along the reference direction, then 2, 4 and 1 each a
// quarter turn further) and 5 at the origin, the way items sit around an
// analog pad. Slots hold child names (a dictionary, position key -> name), so
// a slot may name a child that is not there yet. The update ignores the
// active flag.
#include "VekMathVector.h"
#include "VekQoManipulatorLayout.h"

class VekQoDictionary;

// 0 none, 1 to 4 the slots on the circle, 5 the centre.
enum QoPosition : int { QoPositionNone = 0, QoPosition1 = 1, QoPosition2 = 2, QoPosition3 = 3, QoPosition4 = 4,
                        QoPosition5 = 5 };

class VekQoCrossManipulatorLayout : public VekQoManipulatorLayout {
  VekDeclareClass;
  enum PositionOnController : int { Position1 = 1, Position2 = 2, Position3 = 3, Position4 = 4, Position5 = 5 };
  // 1: the child's origin on the circle; any other value pulls it in so that
  // its outer edge lies on the circle.
  enum UIAlignment : int { AlignOrigin = 1, AlignOuterEdge = 2 };

  // 1 to 5 onto the same slot, anything else 0.
  static QoPosition AsQoPosition(PositionOnController p);

  explicit VekQoCrossManipulatorLayout(const VekUnicodeString& name);
  ~VekQoCrossManipulatorLayout() override;

  UIAlignment Alignment() const { return _alignment; }
  // E_FAIL for the current value; otherwise Update's result (the flag is not read).
  HRESULT SetAlignment(UIAlignment a, unsigned char update);
  // S_OK whatever the update gives; the vectors are kept normalised, and a
  // zero one answers E_FAIL with the old one kept.
  virtual const double& GetRadius() const { return _radius; }
  virtual HRESULT SetRadius(const double& r, const unsigned char& update);
  virtual const VekMathVector& GetPlane() const { return _plane; }
  virtual HRESULT SetPlane(const VekMathVector& n, const unsigned char& update);
  virtual const VekMathVector& GetRefDirection() const { return _refDirection; }
  virtual HRESULT SetRefDirection(const VekMathVector& v, const unsigned char& update);

  // Stores the name at the slot, replacing what was there; Update's result
  // with update 1, else the dictionary's.
  HRESULT SetPosition(const VekUnicodeString& name, QoPosition position, unsigned char update);
  HRESULT SetPosition(const VekUnicodeString& name, PositionOnController position, unsigned char update);
  using VekQoManipulatorLayout::SetPosition;
  // The name at the slot, or the empty string.
  VekUnicodeString GetManipulatorForPosition(QoPosition position);
  VekUnicodeString GetManipulatorForPosition(PositionOnController position);

  // Also forgets the first slot (in placement order) naming the child.
  HRESULT Remove(VekQoManipulator* child, unsigned char update) override;
  using VekQoManipulatorLayout::Remove;
  HRESULT RemoveAll(unsigned char update) override;

  // Made on first use, owned.
  VekQoDictionary* UIDictionary();
  void EmptyUIDictionary();
  static VekUnicodeString KeyForPosition(QoPosition position);
  // Index in the placement order 5, 3, 2, 4, 1; -1 for any other value.
  static int OrderForPosition(QoPosition position);

protected:
  HRESULT UpdateInternal() override;
  void OnChildGeomAreaUpdatedCB(VekBaseUnknown* sender, VekSYPEventArgs* args) override;

private:
  UIAlignment _alignment = AlignOuterEdge;
  double _radius = 5.0;
  VekMathVector _plane{0.0, 0.0, 1.0};
  VekMathVector _refDirection{-1.0, 0.0, 0.0};
  int _placementOrder[5] = {5, 3, 2, 4, 1};
  VekQoDictionary* _pUIDictionary = nullptr;
};
