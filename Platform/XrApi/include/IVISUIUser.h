#pragma once
// The user object of an interaction context: a transformation in the world and
// the head, right-hand and left-hand entities ("Head", "RightHand",
// "LeftHand", all made by the constructor). Setting an entity to null
// removes it (a missing controller); each entity is held with one reference.
#include "IVISUIEntity.h"

extern const IID IID_IVISUIUser;

class IVISUIUser : public VekBaseUnknown {
  VekDeclareClass;
  IVISUIUser();
  ~IVISUIUser() override;
  IVISUIUser(const IVISUIUser&) = delete;
  IVISUIUser& operator=(const IVISUIUser&) = delete;

  virtual HRESULT GetTransformation(VekMathTransformation& t);
  HRESULT SetTransformation(const VekMathTransformation& t);
  virtual IVISUIEntity* GetHeadEntity() { return _head; }
  virtual IVISUIEntity* GetRightHandEntity() { return _right; }
  virtual IVISUIEntity* GetLeftHandEntity() { return _left; }
  void SetHeadEntity(IVISUIEntity* e) { Hold(_head, e); }
  void SetRightHandEntity(IVISUIEntity* e) { Hold(_right, e); }
  void SetLeftHandEntity(IVISUIEntity* e) { Hold(_left, e); }

private:
  static void Hold(IVISUIEntity*& field, IVISUIEntity* e);
  VekMathTransformation _t;
  IVISUIEntity* _head = nullptr;
  IVISUIEntity* _right = nullptr;
  IVISUIEntity* _left = nullptr;
};
