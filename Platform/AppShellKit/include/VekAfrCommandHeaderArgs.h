#pragma once
// The arguments of a command header, in the order they were added; several
// arguments may share an identifier. While a header creates its command, its
// arguments are the current ones (VekAfrGetArguments), so that the command's
// constructor can read them.
#include <vector>
#include "VekAfrCommandHeaderArg.h"
#include "VekBaseUnknown.h"

class VekAfrCommandHeaderArgsIterator;

class VekAfrCommandHeaderArgs : public VekBaseUnknown {
  VekDeclareClass;
  VekAfrCommandHeaderArgs() = default;
  ~VekAfrCommandHeaderArgs() override = default;

  // Appends an argument; E_FAIL for an empty identifier.
  HRESULT AddArg(const VekString& id, VekBoxedValue* value);
  HRESULT AddArg(const VekAfrCommandHeaderArg& arg);
  int GetCount() const { return static_cast<int>(_args.size()); }
  // The argument at a position counted from 1; false outside.
  bool GetArg(int index, VekAfrCommandHeaderArg& arg) const;

  // A new iterator (one reference, for the caller to release); null when allocation fails.
  VekAfrCommandHeaderArgsIterator* CreateIterator();

private:
  std::vector<VekAfrCommandHeaderArg> _args;
};

// The arguments of the header whose command is being created; null outside
// that creation, or when the header has none.
VekAfrCommandHeaderArgs* VekAfrGetArguments();
