#pragma once
// The toolkit's integer switches, each read from the environment variable of
// its name the first time it is asked for after the variable exists, and kept
// from then on. Readers test the referenced value for non-zero.
//
// A switch is unsettled until its variable has been found (or a setter ran):
// while the variable is missing every read looks it up again, so a variable
// put into the environment later is still seen. Once settled, only a setter
// changes the value.
#include <cstdlib>

#include "VekCheck.h"
#include "VekEnv.h"
#include "VekISYPIntrospectable.h"
#include "VekMetaClass.h"
#include "VekQoClassMacros.h"
#include "VekSYPIntrospectableAdapter.h"
#include "VekUnicodeString.h"
#include "VekVar.h"

class VekQoVarEnv : public VekBaseUnknown {
  VekDeclareClass;
  VekQoVarEnv() = default;
  ~VekQoVarEnv() override = default;

#define VEKQO_VARENV_SWITCH(NAME)                                      \
public:                                                                \
  static const int& NAME() { return Lookup(#NAME, _##NAME, _IsSet##NAME); } \
  const int& Get##NAME() const { return NAME(); }                      \
  void Set##NAME(const int& value) { Set(#NAME, _##NAME, _IsSet##NAME, value); } \
                                                                       \
private:                                                               \
  inline static int _##NAME = 0;                                       \
  inline static unsigned short _IsSet##NAME = 0;

  VEKQO_VARENV_SWITCH(QO_ADD_EMPTY_SKILLSET)
  VEKQO_VARENV_SWITCH(QO_AIRGRAB_SCALING)
  VEKQO_VARENV_SWITCH(QO_ANIMATE_SKILLSET_CHOOSER_ICONS)
  VEKQO_VARENV_SWITCH(QO_SUPPORT_STYLUS)
  VEKQO_VARENV_SWITCH(QO_SUPPORT_WMR)
#undef VEKQO_VARENV_SWITCH

private:
  static const int& Lookup(const char* name, int& value, unsigned short& isSet) {
    if (isSet) return value;
    char* text = nullptr;
    if (FAILED(VekGetEnvValue(name, &text)) || !text) return value;
    VekUnicodeString number(text);
    number.ToLower();
    int read = 0;
    if (number.ConvertToNum(&read, "%d")) value = read;
    std::free(text);
    isSet = 1;
    return value;
  }

  void Set(const char* name, int& stored, unsigned short& isSet, const int& value) {
    if (stored == value) return;
    stored = value;
    isSet = 1;
    VekISYPIntrospectable_var introspectable(static_cast<VekBaseUnknown*>(this));
    if (!introspectable) return;
    VekBaseUnknown* impl = introspectable->GetImpl(1);
    auto* adapter = dynamic_cast<VekSYPIntrospectableAdapter*>(impl);
    if (adapter)
      adapter->DispatchModifyProperty(name);
    else
      CheckFailure__("Bad Introspectable implementation!", __FILE__, __LINE__);
  }
};

inline VekMetaClass* VekQoVarEnv::meta_object = nullptr;
inline VekMetaClass* VekQoVarEnv::MetaObject() {
  if (!meta_object)
    meta_object = fct_RetrieveMetaObject("VekQoVarEnv", 1, VekBaseUnknown::MetaObject(), "VekNull", VEKQO_FRAMEWORK,
                                         sizeof(VekQoVarEnv), nullptr);
  return meta_object;
}
inline VekMetaClass* VekQoVarEnv::GetMetaObject() const { return MetaObject(); }
inline const char* VekQoVarEnv::ClassName() { return MetaObject()->GetName(); }
inline const char* VekQoVarEnv::IsA() const { return ClassName(); }
inline int VekQoVarEnv::IsAKindOf(const char* name) const { return MetaObject()->IsAKindOf(name); }
inline const GUID& VekQoVarEnv::ClassId() { return MetaObject()->GetClassId(); }
inline VekBaseUnknown* VekQoVarEnv::CreateItself() { return nullptr; }
