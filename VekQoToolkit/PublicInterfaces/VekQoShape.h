#pragma once
// Abstract base of the toolkit's shapes, through which holders keep a shape
// without knowing its class. A counted value type: it has no metaclass.
#include "VekBaseUnknown.h"
#include "VekMathPoint.h"
#include "VekMathTransformation.h"

class VekQoShape : public VekBaseUnknown {
public:
  VekQoShape() = default;
  VekQoShape(const VekQoShape&) = default;
  VekQoShape& operator=(const VekQoShape&) = default;
  ~VekQoShape() override = default;

  // The identity.
  virtual VekMathTransformation Position() const;
  // E_NOTIMPL.
  virtual HRESULT SetPosition(const VekMathTransformation& t);
  // E_NOTIMPL.
  virtual HRESULT Apply(const VekMathTransformation& t);
  // 1.
  virtual unsigned char IsEmpty() const;
  // 0.
  virtual unsigned char IsContaining(const VekMathPoint& p) const;
};
