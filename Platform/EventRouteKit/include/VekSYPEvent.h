#pragma once
// A named UI event: one object per event for the whole process.
#include "VekBaseUnknown.h"
#include "VekString.h"

class VekSYPEvent : public VekBaseUnknown {
  VekDeclareClass;
  VekSYPEvent(const VekString& name, int propagation, VekMetaClass* argsMeta, VekMetaClass* senderMeta);
  ~VekSYPEvent() override = default;
  const VekString& GetName() const { return _name; }
  int GetPropagation() const { return _propagation; }
  VekMetaClass* GetArgsMetaClass() const { return _argsMeta; }
  VekMetaClass* GetSenderMetaClass() const { return _senderMeta; }

private:
  VekString _name;
  int _propagation;
  VekMetaClass* _argsMeta;
  VekMetaClass* _senderMeta;
};
