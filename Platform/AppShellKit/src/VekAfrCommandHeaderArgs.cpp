/*
 * Stores a header's arguments in a vector, walks them by position, and keeps a stack of the
 * argument lists that are current during command creation. An iterator holds a counted reference
 * to its list and reads through GetArg on each call, so arguments added during a walk are still
 * reached. VekCurrentArguments pushes a list when constructed and pops it when destroyed;
 * VekAfrGetArguments answers the top.
 */
#include "VekAfrCommandHeaderArgs.h"

#include <new>

#include "VekAfrCommandHeaderArgsIterator.h"
#include "VekCurrentArguments.h"

VekImplementClass(VekAfrCommandHeaderArgs, VekBaseUnknown)
VekImplementClass(VekAfrCommandHeaderArgsIterator, VekBaseUnknown)

HRESULT VekAfrCommandHeaderArgs::AddArg(const VekString& id, VekBoxedValue* value) {
  return AddArg(VekAfrCommandHeaderArg(id, value));
}

HRESULT VekAfrCommandHeaderArgs::AddArg(const VekAfrCommandHeaderArg& arg) {
  if (arg.GetID().IsNull()) return E_FAIL;
  _args.push_back(arg);
  return S_OK;
}

bool VekAfrCommandHeaderArgs::GetArg(int index, VekAfrCommandHeaderArg& arg) const {
  if (index < 1 || index > GetCount()) return false;
  arg = _args[index - 1];
  return true;
}

VekAfrCommandHeaderArgsIterator* VekAfrCommandHeaderArgs::CreateIterator() {
  return new (std::nothrow) VekAfrCommandHeaderArgsIterator(this);
}

VekAfrCommandHeaderArgsIterator::VekAfrCommandHeaderArgsIterator(VekAfrCommandHeaderArgs* args) : _args(args) {
  if (_args) _args->AddRef();
}

VekAfrCommandHeaderArgsIterator::~VekAfrCommandHeaderArgsIterator() {
  if (_args) _args->Release();
}

HRESULT VekAfrCommandHeaderArgsIterator::First(VekAfrCommandHeaderArg& arg) {
  _next = 1;
  return Next(arg);
}

HRESULT VekAfrCommandHeaderArgsIterator::Next(VekAfrCommandHeaderArg& arg) {
  if (!_args || !_args->GetArg(_next, arg)) return E_FAIL;
  // Moves on only after a success, so an argument appended after an E_FAIL is answered by the next
  // call.
  ++_next;
  return S_OK;
}

namespace {
// Null is pushed too, so a nested creation without arguments does not see the outer header's list.
std::vector<VekAfrCommandHeaderArgs*>& Current() {
  static std::vector<VekAfrCommandHeaderArgs*> stack;
  return stack;
}
}  // namespace

VekCurrentArguments::VekCurrentArguments(VekAfrCommandHeaderArgs* args) { Current().push_back(args); }
VekCurrentArguments::~VekCurrentArguments() { Current().pop_back(); }

VekAfrCommandHeaderArgs* VekAfrGetArguments() { return Current().empty() ? nullptr : Current().back(); }
