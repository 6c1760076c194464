#pragma once
// The icon of a command header ("HeaderRep": the header's icon name, with
// "_Active" while activated, and ".png"); entering the activated state starts
// the header's command every time. An id that names no header shows no icon.
#include "VekQoManipulator.h"

class VekQoHeaderManipulator : public VekQoManipulator {
  VekDeclareClass;
  VekQoHeaderManipulator(const VekUnicodeString& name, VekCommandMode mode);
  ~VekQoHeaderManipulator() override;

  HRESULT Update() override;
  // A cube of side 12 centred on the origin.
  VekQoGeometricalArea* CreateGeometricalArea() override;

  virtual const VekUnicodeString& GetHeader() const { return _header; }
  // update 1 answers Update's result, else S_OK.
  virtual HRESULT SetHeader(const VekUnicodeString& header, const unsigned char& update);

protected:
  HRESULT SetPositionInternal(const VekMathTransformation& t, VekMathTransformation& out) override;
  HRESULT DisplayInternal(int mode) override;
  HRESULT HideInternal(int mode) override;
  HRESULT PreactivateInternal(double ratio, unsigned char& notify) override;
  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override;
  HRESULT SleepInternal(int mode, unsigned char& notify) override;

private:
  VekUnicodeString GetHeaderIcon(const VekUnicodeString& header, unsigned char active) const;
  HRESULT UpdateIcon(unsigned char active);

  VekUnicodeString _header;
  // The last update found an icon; "HeaderRep" stays hidden while it did not.
  unsigned char _hasIcon = 0;
};
