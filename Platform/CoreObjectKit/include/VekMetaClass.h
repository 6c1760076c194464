#pragma once
// Metaclasses: one per class name for the whole process, built on first use.
// Kinds used: 0 interface, 1 implementation class, 5 extension of a late type.
#include <cstddef>
#include "VekGUID.h"

class VekBaseUnknown;
typedef VekBaseUnknown* (*VekCreateItselfFunc)();

class VekMetaClass {
public:
  const char* GetName() const { return _name; }
  int GetKind() const { return _kind; }
  const VekMetaClass* GetBase() const { return _base; }
  const char* GetExtendedType() const { return _extended; }
  const char* GetFramework() const { return _framework; }
  std::size_t GetSize() const { return _size; }
  const GUID& GetClassId() const { return _classId; }
  // Non-zero when this class is, or derives through its base metaclasses from, the named class.
  int IsAKindOf(const char* name) const;
  // Non-zero when this metaclass or one of its bases carries the identifier.
  int IsAKindOf(const GUID& id) const;

  // Looks a metaclass up by class name; null when it was never built.
  static VekMetaClass* Find(const char* name);

private:
  friend VekMetaClass* fct_RetrieveMetaObject(const char*, int, VekMetaClass*, const char*, const char*,
                                              std::size_t, const GUID*);
  VekMetaClass() = default;
  const char* _name = nullptr;
  int _kind = 0;
  const VekMetaClass* _base = nullptr;
  const char* _extended = nullptr;
  const char* _framework = nullptr;
  std::size_t _size = 0;
  GUID _classId{};
};

// Builds the metaclass of a class, or answers the one built before under that name.
// The class id is `id` when given, else derived from the name.
VekMetaClass* fct_RetrieveMetaObject(const char* name, int kind, VekMetaClass* base, const char* extendedType,
                                     const char* framework, std::size_t size, const GUID* id = nullptr);
