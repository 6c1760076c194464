/*
 * Keeps one metaclass per class name in a process-wide registry and answers kind questions by
 * following the base links upwards. fct_RetrieveMetaObject fills an entry on the first request for
 * a name; later requests return it as it is.
 */
#include "VekMetaClass.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {
struct MetaEntry {
  std::string name, extended, framework;
  std::unique_ptr<VekMetaClass> meta;
};
std::map<std::string, MetaEntry>& Registry() {
  // Built on first use, so registrations from static initialisers in other sources find it ready.
  static std::map<std::string, MetaEntry> registry;
  return registry;
}
}  // namespace

int VekMetaClass::IsAKindOf(const char* name) const {
  if (!name) return 0;
  // A name asked through ClassName() is the metaclass's own text: no compare.
  for (const VekMetaClass* m = this; m; m = m->_base)
    if (m->_name == name || std::strcmp(m->_name, name) == 0) return 1;
  return 0;
}

int VekMetaClass::IsAKindOf(const GUID& id) const {
  for (const VekMetaClass* m = this; m; m = m->_base)
    if (m->_classId == id) return 1;
  return 0;
}

VekMetaClass* VekMetaClass::Find(const char* name) {
  if (!name) return nullptr;
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.meta.get();
}

VekMetaClass* fct_RetrieveMetaObject(const char* name, int kind, VekMetaClass* base, const char* extendedType,
                                     const char* framework, std::size_t size, const GUID* id) {
  if (!name) return nullptr;
  auto& reg = Registry();
  auto it = reg.find(name);
  // The first registration wins: a different base or kind passed later is ignored.
  if (it != reg.end()) return it->second.meta.get();
  MetaEntry& e = reg[name];
  e.name = name;
  e.extended = extendedType ? extendedType : "";
  e.framework = framework ? framework : "";
  e.meta.reset(new VekMetaClass());
  VekMetaClass* m = e.meta.get();
  // The metaclass points into the entry's own strings, which must not change afterwards. Map nodes
  // do not move when other names are added.
  m->_name = e.name.c_str();
  m->_kind = kind;
  m->_base = base;
  m->_extended = e.extended.c_str();
  m->_framework = e.framework.c_str();
  m->_size = size;
  m->_classId = id ? *id : VekGUIDFromName(name);
  return m;
}
