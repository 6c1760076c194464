#pragma once
// A session object: one kind of immersive session, switched on when the
// session controller links a running scenario and off when it unlinks or stops.
#include "VekQoCmd.h"

class VekQoSession : public VekQoCmd {
  VekDeclareClass;
  explicit VekQoSession(const VekUnicodeString& name);
  ~VekQoSession() override = default;

  // S_FALSE when already active; else active, then OnActivate's result.
  HRESULT Activate();
  using VekQoCmd::Activate;  // the dialog engine's form stays callable beside this one
  // When active: inactive, then OnDeactivate (its result not used). Always S_FALSE.
  HRESULT Deactivate();
  unsigned char Activity() const { return _active; }

protected:
  virtual HRESULT OnActivate() = 0;
  virtual HRESULT OnDeactivate() = 0;

private:
  unsigned char _active = 0;
};
