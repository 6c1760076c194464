#pragma once
// A widget-control viewer: draws 2-D widgets off screen so that they can be
// embedded in the 3-D scene. Its requested minimum dimension and embed flag
// are recorded; windows inserted in its hidden viewer are held with one
// reference, in the order inserted.
#include <vector>

#include "VekVidFraWindow.h"
#include "VekVidWidget.h"

class VekVidCtlViewer : public VekVidWidget {
  VekDeclareClass;
  VekVidCtlViewer();
  ~VekVidCtlViewer() override;

  void SetEmbedFlag(int embed) { _embed = embed; }
  int GetEmbedFlag() const { return _embed; }
  // 1 when inserted; 0 for a null window or one inserted already.
  int InsertInHiddenViewer(VekVidFraWindow* window);
  int GetHiddenWindowCount() const { return static_cast<int>(_hidden.size()); }
  VekVidFraWindow* GetHiddenWindow(int index) const;  // from 1; null out of range

private:
  int _embed = 0;
  std::vector<VekVidFraWindow*> _hidden;
};
