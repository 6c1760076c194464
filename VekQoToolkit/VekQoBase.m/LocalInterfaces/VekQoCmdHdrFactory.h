#pragma once
// Declares the command headers of the toolkit's immersive commands in the
// application frame, so that buttons, menus and skill sets can start them by
// header id. An extension of the late type "VekQoTHdrFactory"; holds nothing.
#include "VekIAfrCommandHeaderFactory.h"
#include "VekString.h"

class VekQoCmdHdrFactory : public VekIAfrCommandHeaderFactory {
  VekDeclareClass;
  VekQoCmdHdrFactory() = default;
  ~VekQoCmdHdrFactory() override = default;

  // S_OK when it declared the header; S_FALSE when a header with that id exists
  // already or the id is not one of the toolkit's; E_FAIL when the frame did
  // not declare it.
  HRESULT CreateCommandHeader(VekString id) override;
  // Filter 0: all headers; 1: the navigation headers; 2: the sample headers;
  // any other value: none. Always S_OK.
  HRESULT CreateCommandHeaders(const unsigned int& filter) override;
};

extern "C" VekBaseUnknown* CreateBOAVekIAfrCommandHeaderFactoryVekQoCmdHdrFactory(VekBaseUnknown* impl,
                                                                                  VekBaseUnknown* ext);
