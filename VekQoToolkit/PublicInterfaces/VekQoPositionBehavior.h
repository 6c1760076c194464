#pragma once
// Moves its manipulator (the delegate, held weakly) from an input: proposes
// a pose and keeps the pose the manipulator really took.
#include "VekIQoPositionBehaviorDelegate.h"
#include "VekIVBaseCmd.h"
#include "VekSysWeakRef.h"
#include "VekUnicodeString.h"

class VekQoPositionBehavior : public VekIVBaseCmd {
  VekDeclareClass;
  explicit VekQoPositionBehavior(const VekString& name);
  ~VekQoPositionBehavior() override;

  virtual HRESULT Activate();
  virtual HRESULT Desactivate();
  using VekIVBaseCmd::Activate;
  using VekIVBaseCmd::Desactivate;
  virtual HRESULT GetActivationState(unsigned char& active) const;
  VekIQoPositionBehaviorDelegate_var Delegate() const;
  HRESULT SetDelegate(VekIQoPositionBehaviorDelegate_var& delegate);
  // Stores t without asking the delegate.
  HRESULT SetPosition(const VekMathTransformation& t);

protected:
  VekMathTransformation Position() const { return _position; }
  virtual HRESULT Update();
  // E_FAIL without a live delegate or when it refuses; else the pose reached is kept.
  virtual HRESULT SetPositionInternal(const VekMathTransformation& t, unsigned char update);

private:
  VekMathTransformation _position;
  VekSysWeakRef* _pDelegate = nullptr;
  unsigned char _active = 0;
};
