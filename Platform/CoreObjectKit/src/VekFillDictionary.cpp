/*
 * Keeps the process-wide tables that tell how to create objects by name and how to obtain an
 * interface a class does not implement itself. Constructing a VekFillDictionary object enters a
 * registration as a side effect; the free functions later search the tables. Adhesions are found
 * by walking a class and its bases, or by the name of the extended type when there is no object
 * yet. The tables hold plain pointers, so what is registered has to outlive its use.
 */
#include "VekFillDictionary.h"

#include <cstring>
#include <map>
#include <string>

namespace {
struct Dictionary {
  std::map<std::string, VekCreateWithArgFunc> withArg;
  std::map<std::string, VekCreateFunc> noArg;
  std::map<std::string, VekCreateFunc> components;
  struct Adhesion {
    VekMetaClass* impl;
    VekMetaClass* itf;
    VekAdhesionFunc boa;
    VekAdhesionFunc tie;
  };
  std::vector<Adhesion> adhesions;
  std::vector<std::pair<IID, VekMetaClass*>> interfaces;
  struct Tie {
    VekBaseUnknown* impl;
    IID iid;
    VekBaseUnknown* tie;
  };
  std::vector<Tie> ties;
  std::vector<VekRegistrationRecord> log;
};
Dictionary& Dict() {
  // Built on first use, so registrations made by static objects in other source files work
  // whatever their initialization order.
  static Dictionary d;
  return d;
}
}  // namespace

VekFillDictionary::VekFillDictionary(const char* className, VekCreateWithArgFunc factory) {
  if (!className) return;
  // A second registration of the same name replaces the first, while the log keeps both.
  Dict().withArg[className] = factory;
  Dict().log.push_back({VekRegistrationRecord::CreationByName, className, ""});
}

VekFillDictionary::VekFillDictionary(const char* className, VekCreateFunc factory) {
  if (!className) return;
  Dict().noArg[className] = factory;
  Dict().log.push_back({VekRegistrationRecord::CreationByName, className, ""});
}

VekFillDictionary::VekFillDictionary(VekMetaClass* implementation, VekMetaClass* itf, VekAdhesionFunc boa,
                                     VekAdhesionFunc tie, int) {
  if (!implementation || !itf) return;
  Dict().adhesions.push_back({implementation, itf, boa, tie});
  Dict().log.push_back({VekRegistrationRecord::Adhesion, implementation->GetName(), itf->GetName()});
}

VekFillDictionary::VekFillDictionary(const IID& iid, const CLSID&, VekMetaClass* itf) {
  if (!itf) return;
  Dict().interfaces.emplace_back(iid, itf);
  Dict().log.push_back({VekRegistrationRecord::InterfaceIdentifier, itf->GetName(), ""});
}

VekMetaClass* VekFillDictionary::InterfaceMetaClass(const IID& iid) {
  // The first registration of an identifier wins; later ones for the same identifier are stored
  // but not found.
  for (auto& [id, meta] : Dict().interfaces)
    if (id == iid) return meta;
  return nullptr;
}

void VekLinkTie(VekBaseUnknown* impl, const IID& iid, VekBaseUnknown* tie) {
  // No reference is taken on either object, so a tie must be unlinked before it is destroyed or
  // VekFindTie would return a dangling pointer.
  if (impl && tie) Dict().ties.push_back({impl, iid, tie});
}

void VekUnlinkTie(VekBaseUnknown* tie) {
  std::erase_if(Dict().ties, [tie](const Dictionary::Tie& t) { return t.tie == tie; });
}

VekBaseUnknown* VekFindTie(VekBaseUnknown* impl, const IID& iid) {
  for (auto& t : Dict().ties)
    if (t.impl == impl && t.iid == iid) return t.tie;
  return nullptr;
}

void VekFillDictionary::RegisterFunctionCreation(const char* className, VekCreateFunc creator) {
  if (!className) return;
  Dict().components[className] = creator;
  Dict().log.push_back({VekRegistrationRecord::ComponentCreation, className, ""});
}

const std::vector<VekRegistrationRecord>& VekFillDictionary::Log() { return Dict().log; }

VekBaseUnknown* VekCreateObjectByName(const char* className, void* argument) {
  if (!className) return nullptr;
  auto& d = Dict();
  // A factory taking an argument goes before one without; if only the latter exists, the argument
  // is ignored. A null factory counts as absent.
  if (auto it = d.withArg.find(className); it != d.withArg.end() && it->second) return it->second(argument);
  if (auto it = d.noArg.find(className); it != d.noArg.end() && it->second) return it->second();
  return nullptr;
}

HRESULT VekInstantiateComponent(const char* className, const IID& iid, void** out) {
  if (!out) return E_FAIL;
  *out = nullptr;
  if (!className) return E_FAIL;
  auto& d = Dict();
  auto it = d.components.find(className);
  if (it == d.components.end() || !it->second) return E_FAIL;
  VekBaseUnknown* obj = it->second();
  if (!obj) return E_FAIL;
  HRESULT hr = obj->QueryInterface(iid, out);
  // Gives back the creator's reference. On success the caller's reference from QueryInterface
  // keeps the object alive; on failure this normally destroys it.
  obj->Release();
  return SUCCEEDED(hr) ? S_OK : E_FAIL;
}

VekBaseUnknown* VekRunAdhesion(const VekMetaClass* meta, const IID& iid, VekBaseUnknown* impl,
                               VekBaseUnknown* extended) {
  // Starts at the object's own class, so its adhesions take precedence over those of its bases;
  // within one class, registration order decides.
  for (const VekMetaClass* m = meta; m; m = m->GetBase()) {
    for (auto& a : Dict().adhesions) {
      // An adhesion to an interface derived from the requested one also matches.
      if (a.impl != m || !a.itf->IsAKindOf(iid)) continue;
      VekAdhesionFunc f = a.boa ? a.boa : a.tie;
      // The first match with a function ends the search, even when that function returns null.
      if (f) return f(impl, extended);
    }
  }
  return nullptr;
}

HRESULT VekQueryExtension(const char* lateType, const IID& iid, void** out) {
  if (!out) return E_FAIL;
  *out = nullptr;
  if (!lateType) return E_FAIL;
  for (auto& a : Dict().adhesions) {
    if (a.impl->GetKind() != 5 || std::strcmp(a.impl->GetExtendedType(), lateType) != 0) continue;
    if (!a.itf->IsAKindOf(iid)) continue;
    // Stays null when the extension has no registered creator; the adhesion function then has to
    // cope without an object, as ToCreateBOA does by calling createItself.
    VekBaseUnknown* ext = nullptr;
    if (auto it = Dict().components.find(a.impl->GetName()); it != Dict().components.end() && it->second)
      ext = it->second();
    VekAdhesionFunc f = a.boa ? a.boa : a.tie;
    VekBaseUnknown* result = f ? f(ext, ext) : nullptr;
    // Drops the creator's reference only after the adhesion ran, so the result must hold its own.
    if (ext) ext->Release();
    // A null result moves on to the next adhesion, unlike in VekRunAdhesion.
    if (result) {
      *out = result;
      return S_OK;
    }
  }
  return E_FAIL;
}

// Either way the caller receives a counted reference: an added one on an existing implementation,
// or the one that comes with the object createItself makes.
VekBaseUnknown* ToCreateBOA(VekBaseUnknown* impl, VekBaseUnknown*, VekMetaClass*, const IID&,
                            VekCreateItselfFunc createItself) {
  if (impl) {
    impl->AddRef();
    return impl;
  }
  return createItself ? createItself() : nullptr;
}
