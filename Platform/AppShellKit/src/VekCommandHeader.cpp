#include "VekCommandHeader.h"

#include <algorithm>
#include <new>
#include <set>
#include <vector>

#include "VekCurrentArguments.h"
#include "VekFillDictionary.h"
#include "VekIAfrCommandHeaderFactory.h"
#include "VekSysWeakRef.h"

VekImplementClass(VekCommandHeader, VekBaseUnknown)

const IID IID_VekIAfrCommandHeaderFactory = {
    0x5C1D7A20, 0x41F3, 0x4B6E, {0x9A, 0x0D, 0x56, 0x65, 0x6B, 0x41, 0x66, 0x72}};
VekImplementInterface(VekIAfrCommandHeaderFactory, VekBaseUnknown, IID_VekIAfrCommandHeaderFactory)

namespace {
// The frame's declared headers, one reference each, kept until the process ends.
std::vector<VekCommandHeader*>& Declared() {
  static auto* headers = new std::vector<VekCommandHeader*>();
  return *headers;
}
// Every header alive, declared or not.
std::set<const void*>& Alive() {
  static auto* headers = new std::set<const void*>();
  return *headers;
}
}  // namespace

VekCommandHeader::VekCommandHeader() { Alive().insert(this); }

VekCommandHeader::VekCommandHeader(const VekString& id, const VekString& loadName, const VekString& className,
                                   void* argument, int state)
    : _id(id), _loadName(loadName), _className(className), _argument(argument), _frameState(state) {
  Alive().insert(this);
  if (!_id.IsNull() && !GetHeaderFromList(_id)) {
    AddRef();
    Declared().push_back(this);
  }
}

VekCommandHeader::~VekCommandHeader() {
  Alive().erase(this);
  std::erase(Declared(), this);
  if (_arguments) _arguments->Release();
  if (_command) _command->Release();
}

VekCommandHeader* VekCommandHeader::GetHeaderFromList(const VekString& id, int) {
  if (id.IsNull()) return nullptr;
  for (VekCommandHeader* h : Declared())
    if (h->_id == id) return h;
  return nullptr;
}

VekCommandHeader* VekCommandHeader::GetHeaderFromPointer(const void* pointer) {
  if (!pointer || !Alive().count(pointer)) return nullptr;
  return static_cast<VekCommandHeader*>(const_cast<void*>(pointer));
}

int VekCommandHeader::ListHeaders(VekListPtr<VekCommandHeader>& headers) {
  for (VekCommandHeader* h : Declared()) headers.Append(h);
  return static_cast<int>(Declared().size());
}

void VekCommandHeader::SetArguments(VekAfrCommandHeaderArgs* arguments) {
  if (arguments) arguments->AddRef();
  if (_arguments) _arguments->Release();
  _arguments = arguments;
}

VekCommand* VekCommandHeader::GetCommand() const {
  VekBaseUnknown* c = _command ? _command->GetComponent() : nullptr;
  return static_cast<VekCommand*>(c);
}

VekCommand* VekCommandHeader::RunCommand(int checkState) {
  VekAfrCommandHeaderArgs* args = _arguments;
  VekAfrCommandHeaderArgs* withCheck = nullptr;
  if (checkState >= 0) {
    // A check header's commands learn the check state after the header's own arguments.
    withCheck = new (std::nothrow) VekAfrCommandHeaderArgs();
    if (!withCheck) return nullptr;
    VekAfrCommandHeaderArg arg;
    for (int i = 1; _arguments && _arguments->GetArg(i, arg); ++i) withCheck->AddArg(arg);
    VekBoxedValue* state = new (std::nothrow) VekBoxedValue(checkState);
    if (!state) {
      withCheck->Release();
      return nullptr;
    }
    withCheck->AddArg("VekAfrCheckState", state);
    state->Release();
    args = withCheck;
  }
  VekBaseUnknown* made = nullptr;
  {
    VekCurrentArguments current(args);
    made = VekCreateObjectByName(_className.CastToCharPtr(), _argument);
  }
  if (withCheck) withCheck->Release();
  if (made && !made->IsAKindOf("VekCommand")) {
    made->Release();
    made = nullptr;
  }
  VekCommand* command = static_cast<VekCommand*>(made);
  if (command) {
    if (_command) _command->Release();
    _command = command->GetComponentWeakRef();
  }
  return command;
}

VekCommand* VekCommandHeader::StartCommand() {
  AddRef();  // the command may drop the last outside reference to its header
  VekCommand* command = nullptr;
  if (_behavior == 1) {
    int previous = _cmdState;
    int checked = previous == 0 ? 1 : 0;
    _cmdState = checked ? 3 : 0;
    command = RunCommand(checked);
    if (!command) _cmdState = previous;
  } else {
    command = RunCommand(-1);
  }
  Release();
  return command;
}

VekCommand* VekCommandHeader::ExecuteCommand() {
  AddRef();
  VekCommand* command = RunCommand(_behavior == 1 ? (_cmdState == 0 ? 0 : 1) : -1);
  Release();
  return command;
}

void VekCommandHeader::StopCommand(VekCommandHeader* header) {
  if (header) header->StopCommandImpl();
}

void VekCommandHeader::StopCommandImpl() {
  if (VekCommand* command = GetCommand()) command->RequestDelayedDestruction();
  _cmdState = 0;
}

VekCommandHeader* CreateCmdHdrArgs(const VekString& id, const VekString& loadName, const VekString& className,
                                   void* argument, const VekString& resourceName, const VekString& frameworkName,
                                   int state) {
  if (id.IsNull() || VekCommandHeader::GetHeaderFromList(id)) return nullptr;
  VekCommandHeader* header = new (std::nothrow) VekCommandHeader(id, loadName, className, argument, state);
  if (!header) return nullptr;
  header->SetResourceName(resourceName);
  header->SetFrameworkName(frameworkName);
  VekCommandHeader* declared = VekCommandHeader::GetHeaderFromList(id);
  header->Release();  // the frame holds its own reference
  return declared == header ? declared : nullptr;
}
