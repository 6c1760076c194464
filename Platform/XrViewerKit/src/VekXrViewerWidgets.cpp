/*
 * Implements the widget-control viewer and the layer; the viewer takes a reference on each window
 * it accepts and gives it back in its destructor.
 */
#include "VekVidCtlViewer.h"
#include "VekVidLayLayer.h"

#include <algorithm>

VekImplementClass(VekVidCtlViewer, VekVidWidget)
VekImplementClass(VekVidLayLayer, VekVidLayCollection)

VekVidCtlViewer::VekVidCtlViewer() = default;

VekVidCtlViewer::~VekVidCtlViewer() {
  for (VekVidFraWindow* w : _hidden) w->Release();
}

int VekVidCtlViewer::InsertInHiddenViewer(VekVidFraWindow* window) {
  if (!window || std::find(_hidden.begin(), _hidden.end(), window) != _hidden.end()) return 0;
  window->AddRef();
  _hidden.push_back(window);
  return 1;
}

VekVidFraWindow* VekVidCtlViewer::GetHiddenWindow(int index) const {
  // Positions count from 1, so index 1 reads element 0 and index 0 gives null.
  return index >= 1 && index <= GetHiddenWindowCount() ? _hidden[static_cast<std::size_t>(index - 1)] : nullptr;
}

VekVidLayLayer::VekVidLayLayer() = default;
VekVidLayLayer::~VekVidLayLayer() = default;
