#pragma once
// The object model's dictionary: classes created by name, interface adhesions
// and component creators, registered at load time. Every registration is also
// appended to a log that tests read (order matters).
#include <string>
#include <vector>
#include "VekBaseUnknown.h"

typedef VekBaseUnknown* (*VekCreateWithArgFunc)(void* argument);
typedef VekBaseUnknown* (*VekCreateFunc)();
// Adhesion function: (implementation object, extended object) -> a new reference
// to the object that answers for the interface.
typedef VekBaseUnknown* (*VekAdhesionFunc)(VekBaseUnknown* impl, VekBaseUnknown* extended);

struct VekRegistrationRecord {
  enum Form { CreationByName = 1, Adhesion = 2, ComponentCreation = 3, InterfaceIdentifier = 4 };
  Form form;
  std::string name;           // class name, or implementation metaclass name
  std::string interfaceName;  // adhesion only
};

class VekFillDictionary {
public:
  // Creation by name with an argument (commands and headers created from a header).
  VekFillDictionary(const char* className, VekCreateWithArgFunc factory);
  // Creation by name without argument.
  VekFillDictionary(const char* className, VekCreateFunc factory);
  // Adhesion of an implementation to an interface, through a basic object adapter or a tie.
  VekFillDictionary(VekMetaClass* implementation, VekMetaClass* itf, VekAdhesionFunc boa, VekAdhesionFunc tie,
                    int flag);
  // An interface identifier and the metaclass that carries it; `kind` is
  // CLSID_VekMetaClass. Logged under the interface's name.
  VekFillDictionary(const IID& iid, const CLSID& kind, VekMetaClass* itf);
  static void RegisterFunctionCreation(const char* className, VekCreateFunc creator);
  // The metaclass registered for an interface identifier; null when none.
  static VekMetaClass* InterfaceMetaClass(const IID& iid);

  static const std::vector<VekRegistrationRecord>& Log();
};

// Creates an object of a class registered for creation by name; null when the
// name is unknown or the factory fails.
VekBaseUnknown* VekCreateObjectByName(const char* className, void* argument);

// Creates an object by its component creator and asks it for `iid`.
// S_OK with a new reference in *out; E_FAIL for an unknown name or a refused interface.
HRESULT VekInstantiateComponent(const char* className, const IID& iid, void** out);

// Finds the adhesion that gives `iid` to an object of metaclass `meta` (or one of
// its bases, or, for extensions, of the late type named `meta`'s name) and runs it.
// Null when none applies.
VekBaseUnknown* VekRunAdhesion(const VekMetaClass* meta, const IID& iid, VekBaseUnknown* impl,
                               VekBaseUnknown* extended);

// Asks the extension registered for the late type `lateType` for `iid`;
// the extension object is made by its creator registered under its class name.
HRESULT VekQueryExtension(const char* lateType, const IID& iid, void** out);

// Basic object adapter: the object answers for the interface itself.
// Answers a new reference to `impl` (or to a fresh object from `createItself`
// when no implementation object is given).
VekBaseUnknown* ToCreateBOA(VekBaseUnknown* impl, VekBaseUnknown* extended, VekMetaClass* meta, const IID& iid,
                            VekCreateItselfFunc createItself);

// Tie adapters: objects that answer one interface for another object (their
// GetImpl). A tie links itself to (implementation, identifier) while it lives,
// so that asking again for the interface gives the same adapter.
void VekLinkTie(VekBaseUnknown* impl, const IID& iid, VekBaseUnknown* tie);
// Drops every link to the tie (its destructor calls this).
void VekUnlinkTie(VekBaseUnknown* tie);
// The live tie linked to the implementation for the identifier, borrowed; null when none.
VekBaseUnknown* VekFindTie(VekBaseUnknown* impl, const IID& iid);
