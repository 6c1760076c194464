/*
 * Shows a single kvx arrow head at the origin, turned to follow a direction that is itself first
 * rotated by the stored angle about world Z. The setters store a value and hand the rebuild to
 * shared helpers; Create then drops the old head and composes the new one's matrix from scale,
 * turn and placement.
 */
#include "VekSUINavigationCompassRep.h"

#include "Vek4x4Matrix.h"
#include "VekMathLine.h"
#include "VekMathTransformation.h"
#include "VekIVRepServices.h"
#include "VekQoClassMacros.h"
#include "VekRepWeakRef.h"
#include "VekSUIKvxRep.h"
#include "VekSUIRepPattern.h"

using namespace VekSUIRepPattern;

VekQoImplementClass(VekSUINavigationCompassRep, 1, Vek3DFinalBagRep, "VekNull")

VekSUINavigationCompassRep::VekSUINavigationCompassRep(const VekMathPoint& origin, const VekMathVector& direction,
                                                       float angle)
    : _origin(origin), _direction(direction), _angle(angle) {
  Create();
}

VekSUINavigationCompassRep::~VekSUINavigationCompassRep() { DropChild(_head); }

HRESULT VekSUINavigationCompassRep::Update() { return Create(); }

HRESULT VekSUINavigationCompassRep::SetOrigin(const VekMathPoint& origin, unsigned char update) {
  return Store(_origin, origin, update, [this] { return Create(); });
}

HRESULT VekSUINavigationCompassRep::SetDirection(const VekMathVector& direction, unsigned char update) {
  // A zero vector has no angle for Create to measure, so it is refused before it can replace the
  // stored direction.
  if (direction.SquareNorm() == 0.0) return E_FAIL;
  return Store(_direction, direction, update, [this] { return Create(); });
}

HRESULT VekSUINavigationCompassRep::SetAngle(float angle, unsigned char update) {
  return Store(_angle, angle, update, [this] { return Create(); });
}

HRESULT VekSUINavigationCompassRep::SetVisibility(unsigned char visible, unsigned char update) {
  return StoreVisibility(_visible, visible, update, [this] { return Create(); });
}

HRESULT VekSUINavigationCompassRep::Create() {
  DropChild(_head);
  // Comes after the drop, so hiding removes the head; E_FAIL here also stands for "nothing shown".
  if (!_visible) return E_FAIL;
  auto* head = new (std::nothrow) VekSUIKvxRep("fleche_tete_cyan.kvx");
  if (!head) return E_FAIL;
  const float ox = static_cast<float>(_origin.GetX()), oy = static_cast<float>(_origin.GetY()),
              oz = static_cast<float>(_origin.GetZ());
  // The model's Y turned to world -Z and its Z to world Y, placed at the origin.
  const Vek4x4Matrix m1(VekMathVectorf(1, 0, 0), VekMathVectorf(0, 0, -1), VekMathVectorf(0, 1, 0),
                        VekMathVectorf(ox, oy, oz));
  const VekMathLine worldZ(VekMathPoint(), VekMathVector(0, 0, 1));
  const VekMathVector d = VekMathTransformation(_angle, worldZ) * _direction;
  // The angle runs from world -Y round -Z: a direction along -Y gives 0, one along -X a quarter
  // turn. The turn below is made about the model's Y, which m1 sends to -Z, so both use the same
  // axis and the model's -Z ends up along d.
  const double a = VekMathVector(0, -1, 0).GetAngleTo(d, VekMathVector(0, 0, -1));
  // Only the rotation part of the turn about the vertical through the origin.
  VekMathTransformation turn(a, VekMathLine(_origin, VekMathVector(0, 1, 0)));
  // A turn about a line away from the coordinate origin also carries a shift, which would add to
  // the placement in m1 and move the head off the origin.
  turn.SetVector(VekMathVector());
  const Vek4x4Matrix m2 = VekIVRepServices::MatrixFromTransfo(turn);
  const Vek4x4Matrix m3(VekMathVectorf(4, 0, 0), VekMathVectorf(0, 4, 0), VekMathVectorf(0, 0, 4), VekMathVectorf());
  // Row vectors: scaled first, then turned, then oriented and placed.
  head->SetMatrix(m3 * m2 * m1);
  return AttachChild(*this, head, _head);
}
