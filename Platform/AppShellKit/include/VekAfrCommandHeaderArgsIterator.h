#pragma once
// Walks the arguments of a command header in order. Holds a reference to them.
#include "VekAfrCommandHeaderArg.h"
#include "VekBaseUnknown.h"

class VekAfrCommandHeaderArgs;

class VekAfrCommandHeaderArgsIterator : public VekBaseUnknown {
  VekDeclareClass;
  explicit VekAfrCommandHeaderArgsIterator(VekAfrCommandHeaderArgs* args);
  ~VekAfrCommandHeaderArgsIterator() override;

  // S_OK with the first argument (and the walk restarted); E_FAIL when there is none.
  HRESULT First(VekAfrCommandHeaderArg& arg);
  // S_OK with the next argument; E_FAIL past the last one (arg untouched).
  HRESULT Next(VekAfrCommandHeaderArg& arg);

private:
  VekAfrCommandHeaderArgs* _args;
  int _next = 1;
};
