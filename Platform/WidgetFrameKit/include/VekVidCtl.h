#pragma once
// A 2-D control: a widget that may carry a custom style (style sheet file, style name and a
// third text, recorded for the style engine).
#include "VekString.h"
#include "VekVidWidget.h"

class VekVidCtl : public VekVidWidget {
  VekDeclareClass;
  VekVidCtl();
  VekVidCtl(VekCommand* parent, const VekString& name);
  ~VekVidCtl() override;

  void SetCustomStyle(const VekString& styleSheet, const VekString& styleName, const VekString& styleContext);
  const VekString& GetStyleSheet() const { return _styleSheet; }
  const VekString& GetStyleName() const { return _styleName; }
  const VekString& GetStyleContext() const { return _styleContext; }

  // The control's resource files, most specific first: index 0 (or less) is
  // "VekVidCtl"; an empty text past the last one. Subclasses put their own
  // first and hand index - 1 to their base.
  virtual VekString GetResourceFilename(int index) const;

private:
  VekString _styleSheet, _styleName, _styleContext;
};
