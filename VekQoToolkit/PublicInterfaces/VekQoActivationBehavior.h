#pragma once
// Decides from an input whether its manipulator (the delegate, held weakly)
// sleeps, is preactivated or is activated. The base keeps the delegate, the
// area and the active flag; the kinds of input are subclasses.
#include "VekIQoActivationBehaviorDelegate.h"
#include "VekIVBaseCmd.h"
#include "VekSysWeakRef.h"
#include "VekUnicodeString.h"

class VekQoGeometricalArea;

class VekQoActivationBehavior : public VekIVBaseCmd {
  VekDeclareClass;
  explicit VekQoActivationBehavior(const VekUnicodeString& name);
  ~VekQoActivationBehavior() override;

  // E_FAIL without a live delegate.
  virtual HRESULT Activate();
  virtual HRESULT Desactivate();
  using VekIVBaseCmd::Activate;
  using VekIVBaseCmd::Desactivate;
  unsigned char Activity() const { return _active; }
  VekIQoActivationBehaviorDelegate_var Delegate() const;
  // A null or equal handle changes nothing; S_OK always.
  HRESULT SetDelegate(VekIQoActivationBehaviorDelegate_var& delegate);
  VekQoGeometricalArea* GeometricalArea() const { return _pArea; }
  HRESULT SetGeometricalArea(VekQoGeometricalArea* area);
  HRESULT RemoveGeometricalArea();

protected:
  virtual HRESULT Update();

private:
  VekSysWeakRef* _pDelegate = nullptr;
  VekQoGeometricalArea* _pArea = nullptr;
  unsigned char _active = 0;
};
