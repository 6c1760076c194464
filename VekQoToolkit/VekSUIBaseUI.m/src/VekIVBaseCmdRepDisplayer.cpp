// The base command's rep displayer, beside the displayer it makes.
#include "VekIVBaseCmd.h"
#include "VekIVRepDisplayer.h"

VekIVRepDisplayer* VekIVBaseCmd::RepDisplayer() {
  if (!_pRepDisplayer) _pRepDisplayer = new (std::nothrow) VekIVRepDisplayer(VekUnicodeString(GetName()));
  return _pRepDisplayer;
}

void VekIVBaseCmd::DestroyRepDisplayer() {
  if (_pRepDisplayer) {
    _pRepDisplayer->Release();
    _pRepDisplayer = nullptr;
  }
}
