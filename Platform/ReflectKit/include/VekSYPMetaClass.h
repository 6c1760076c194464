#pragma once
// The introspection metaclass of a class: its properties with their typed
// getters and setters, its base class name and a creator. Made by a
// VekSYPMetaClassBuilder and kept for the process, one per class name.
#include <memory>
#include <string>
#include <vector>

#include "VekBoxedValue.h"
#include "VekFillDictionary.h"
#include "VekString.h"
#include "VekUnicodeString.h"

typedef VekUnicodeString (*VekSYPGetter_VekUnicodeString)(const VekBaseUnknown* object);
typedef void (*VekSYPSetter_VekUnicodeString)(VekBaseUnknown* object, const VekUnicodeString& value);

// One property as declared to the builder. The integer fields and the two
// texts are recorded for the style engine; the stand-in's engine uses the name,
// the type name and the two functions.
struct VekSYPPropertyRecord_VekUnicodeString {
  VekString name;
  VekString category;
  VekString typeName;
  int isStatic;
  VekString description;
  int isVisible;
  VekSYPGetter_VekUnicodeString getter;
  VekSYPSetter_VekUnicodeString setter;
  int isDeprecated;
};

class VekSYPMetaClass {
public:
  const VekString& GetClassName() const { return _className; }
  const VekString& GetCategory() const { return _category; }
  const VekString& GetDescription() const { return _description; }
  const VekString& GetBaseClassName() const { return _baseClassName; }
  int GetPropertyCount() const { return static_cast<int>(_stringProperties.size()); }
  // The property at a position counted from 1, or by name; null when none.
  const VekSYPPropertyRecord_VekUnicodeString* GetProperty(int index) const;
  const VekSYPPropertyRecord_VekUnicodeString* FindProperty(const VekString& name) const;
  // A new object of the class (one reference); null without creator.
  VekBaseUnknown* CreateInstance() const;

  // The metaclass of that class name when it was made; null otherwise.
  static const VekSYPMetaClass* Find(const char* className);
  // The same, making it first through the builder registered for creation by
  // the name "<className>SYPMetaClassBuilder" when there is none yet.
  static const VekSYPMetaClass* Get(const char* className);

private:
  friend class VekSYPMetaClassBuilder;
  VekSYPMetaClass() = default;
  VekString _className, _category, _description, _baseClassName;
  VekCreateFunc _creator = nullptr;
  std::vector<VekSYPPropertyRecord_VekUnicodeString> _stringProperties;
};
