#pragma once
// One named value of a VekQoDictionary. The value classes (VekQoTypedParam,
// VekQoTypedArrayParam, VekQoRepPtrParam, VekQoUnknownPtrParam) add the storage;
// they have no metaclass of their own and answer type questions as VekQoParam.
// Once somebody asked for the value's dispatcher, every later setting of the
// value is announced as "ValueChangedEvent" with a clone of the value.
#include <string>

#include "VekBaseUnknown.h"
#include "VekHResult.h"
#include "VekUnicodeString.h"

class VekQoParamEventDispatcher;
class VekSYPEvent;

class VekQoParam : public VekBaseUnknown {
  VekDeclareClass;
  friend class VekQoDictionary;

  VekQoParam();
  // Copies name and type name; the copy has no dispatcher.
  VekQoParam(const VekQoParam& other);
  ~VekQoParam() override;
  // Copies name and type name; dispatcher and storage are not touched.
  VekQoParam& operator=(const VekQoParam& other);

  VekUnicodeString Name() const { return _name; }
  std::string NameAsString() const { return std::string(_name.ConvertToChar()); }
  // The key of a dictionary entry does not follow a renamed value.
  void SetName(VekUnicodeString name) { _name = name; }
  VekUnicodeString Type() const { return _type; }
  // 1 when both values carry the same type name.
  unsigned char IsOfType(const VekQoParam& other) const { return _type == other._type ? 1 : 0; }

  // A new value of the same class with the same name, type and content, owned
  // by the caller, in `out`. S_OK without doing anything when `out` is not null
  // on entry; E_FAIL when the copy cannot be allocated; E_NOTIMPL for a plain
  // VekQoParam.
  virtual HRESULT Clone(VekQoParam*& out) const;

  // Removes every handler recorded for `listener` on the value's dispatcher.
  // E_FAIL without a dispatcher or for a null listener.
  HRESULT RemoveValueChangedHandler(void* listener);

protected:
  void SetType(VekUnicodeString type) { _type = type; }

  // The dispatcher, made on first call (named after the value); null only when
  // it cannot be allocated.
  VekQoParamEventDispatcher* EventDispatcher();
  // The dispatcher, made only when `create` is 1; else null while none exists.
  VekQoParamEventDispatcher* ParamEventDispatcher(const unsigned char& create);
  void DestroyDispatcher();
  // Announces a change when a dispatcher exists; S_OK in every case.
  HRESULT DispatchValueChangedEvent();
  // The process-wide "ValueChangedEvent"; null when it cannot be made.
  static VekSYPEvent* ValueChangedEvent();

private:
  VekUnicodeString _name;
  VekUnicodeString _type;
  VekQoParamEventDispatcher* _dispatcher = nullptr;
};
