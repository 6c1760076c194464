#pragma once
// A component that holds a position and pushes it to its owner. Every
// position component is in the step-3 tick group from its construction (which
// makes the session and scene controllers when missing) until it dies.
#include "VekMathTransformation.h"
#include "VekQoManipulatorComponent.h"

class VekQoPositionComponent : public VekQoManipulatorComponent {
  VekDeclareClass;
  explicit VekQoPositionComponent(const VekUnicodeString& name);

  // Stores t only.
  HRESULT SetPosition(const VekMathTransformation& t);

protected:
  // E_FAIL without owner; else the owner's SetPosition(position, 1).
  virtual HRESULT Update();
  // Stores t; update 1 then runs Update. S_OK.
  virtual HRESULT SetPositionInternal(const VekMathTransformation& t, unsigned char update);
  VekMathTransformation Position() const { return _position; }

private:
  VekMathTransformation _position;
};
