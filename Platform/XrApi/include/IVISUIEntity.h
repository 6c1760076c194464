#pragma once
// A spatial-UI entity (the head or a hand of the user): a name and a
// transformation in the world. SetTransformation stores it and raises
// IVSUIEvents::SUIEntityUpdated with the entity as the sender.
#include "VekMathTransformation.h"
#include "VekUnicodeString.h"
#include "VekVar.h"
#include "VekXrEventSender.h"

extern const IID IID_IVISUIEntity;

class IVISUIEntity : public VekXrEventSender {
  VekDeclareClass;
  explicit IVISUIEntity(const VekUnicodeString& name) : _name(name) {}
  ~IVISUIEntity() override = default;

  VekUnicodeString GetName() const { return _name; }
  virtual HRESULT GetTransformation(VekMathTransformation& t);
  void SetTransformation(const VekMathTransformation& t);
  int UpdateCount() const { return _updates; }

private:
  VekUnicodeString _name;
  VekMathTransformation _t;
  int _updates = 0;
};
VekDeclareHandler(IVISUIEntity);
