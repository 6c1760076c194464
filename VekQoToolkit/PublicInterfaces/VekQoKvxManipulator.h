#pragma once
// Shows one model file, reloaded whenever the path changes.
#include "VekQoRepManipulator.h"

class VekQoKvxManipulator : public VekQoRepManipulator {
  VekDeclareClass;
  VekQoKvxManipulator(const VekUnicodeString& name, const VekUnicodeString& path, VekCommandMode mode);
  ~VekQoKvxManipulator() override;

  VekUnicodeString RscPath() const { return _rscPath; }
  VekUnicodeString KvxRepKey() const { return _kvxRepKey; }
  // S_FALSE when empty or unchanged.
  HRESULT SetRscPath(const VekUnicodeString& path);
  // Also refits the area to the whole local bag.
  HRESULT SetViewOffset(const VekMathTransformation& offset) override;

private:
  HRESULT UpdateView();

  VekUnicodeString _rscPath;
  VekUnicodeString _kvxRepKey;
};
