#pragma once
// Interface of the objects that declare command headers in the application frame.
#include "VekBaseUnknown.h"
#include "VekString.h"
#include "VekVar.h"

extern const IID IID_VekIAfrCommandHeaderFactory;

class VekIAfrCommandHeaderFactory : public VekBaseUnknown {
  VekDeclareClass;
  // Declares the header `id`; S_OK when it did.
  virtual HRESULT CreateCommandHeader(VekString id) = 0;
  // Declares the headers of a group selected by `filter`.
  virtual HRESULT CreateCommandHeaders(const unsigned int& filter) = 0;
};
VekDeclareHandler(VekIAfrCommandHeaderFactory);
