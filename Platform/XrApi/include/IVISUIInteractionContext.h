#pragma once
// The interaction context of a scenario: the user's placement in the world
// (one transformation that maps the tracked space into the world, identity at
// first) and the user object (made by the constructor; null removes it).
#include "IVISUIUser.h"

extern const IID IID_IVISUIInteractionContext;

class IVISUIInteractionContext : public VekBaseUnknown {
  VekDeclareClass;
  IVISUIInteractionContext();
  ~IVISUIInteractionContext() override;
  IVISUIInteractionContext(const IVISUIInteractionContext&) = delete;
  IVISUIInteractionContext& operator=(const IVISUIInteractionContext&) = delete;

  // S_OK.
  virtual HRESULT GetTransformation(VekMathTransformation& t);
  virtual HRESULT SetTransformation(const VekMathTransformation& t);
  virtual IVISUIUser* GetUser() { return _user; }
  void SetUser(IVISUIUser* user);
  int SetTransformationCount() const { return _sets; }

private:
  VekMathTransformation _t;
  IVISUIUser* _user = nullptr;
  int _sets = 0;
};
VekDeclareHandler(IVISUIInteractionContext);
