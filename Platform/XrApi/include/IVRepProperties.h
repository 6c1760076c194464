#pragma once
// What IVIRepServices needs to make a rep: attach mode, view mode and two flags.
#include "IVRepAttachModeData.h"
#include "IVRepViewModeData.h"

class IVRepProperties {
public:
  IVRepProperties(const IVRepAttachModeData& attach, const IVRepViewModeData& view, unsigned char flag1,
                  unsigned char flag2)
      : _attach(attach), _view(view), _flag1(flag1), _flag2(flag2) {}
  const IVRepAttachModeData& GetAttachModeData() const { return _attach; }
  const IVRepViewModeData& GetViewModeData() const { return _view; }
  unsigned char GetFlag1() const { return _flag1; }
  unsigned char GetFlag2() const { return _flag2; }

private:
  IVRepAttachModeData _attach;
  IVRepViewModeData _view;
  unsigned char _flag1;
  unsigned char _flag2;
};
