#pragma once
// One square image ("ImagePathRep") whose file follows the state: the sleep,
// preactivate or activate path. Nothing is shown until a sleep path is set;
// the rep keeps the size it was made with.
#include "VekQoManipulator.h"

class VekQoImageManipulator : public VekQoManipulator {
  VekDeclareClass;
  VekQoImageManipulator(const VekUnicodeString& name, VekCommandMode mode);
  ~VekQoImageManipulator() override;

  HRESULT Update() override;
  // A cube of side the image size, centred on the origin.
  VekQoGeometricalArea* CreateGeometricalArea() override;

  // update 1 answers Update's result, else S_OK.
  virtual const VekUnicodeString& GetSleepImagePath() const { return _sleepPath; }
  virtual HRESULT SetSleepImagePath(const VekUnicodeString& path, const unsigned char& update);
  virtual const VekUnicodeString& GetPreactivateImagePath() const { return _preactivatePath; }
  virtual HRESULT SetPreactivateImagePath(const VekUnicodeString& path, const unsigned char& update);
  virtual const VekUnicodeString& GetActivateImagePath() const { return _activatePath; }
  virtual HRESULT SetActivateImagePath(const VekUnicodeString& path, const unsigned char& update);
  virtual const int& GetImageSize() const { return _imageSize; }
  virtual HRESULT SetImageSize(const int& size, const unsigned char& update);

protected:
  HRESULT SetPositionInternal(const VekMathTransformation& t, VekMathTransformation& out) override;
  HRESULT DisplayInternal(int mode) override;
  HRESULT HideInternal(int mode) override;
  HRESULT PreactivateInternal(double ratio, unsigned char& notify) override;
  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override;
  HRESULT SleepInternal(int mode, unsigned char& notify) override;

private:
  HRESULT Show(const VekUnicodeString& path, int mode);
  HRESULT Stored(VekUnicodeString& field, const VekUnicodeString& path, const unsigned char& update);

  VekUnicodeString _currentPath;
  VekUnicodeString _sleepPath, _preactivatePath, _activatePath;
  int _imageSize = 12;
};
