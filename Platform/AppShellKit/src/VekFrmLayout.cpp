/*
 * Links the current layout to its window and the window to its viewer, each link holding one
 * counted reference. The setters reference the new object before releasing the old, so setting the
 * same one again does not destroy it.
 */
#include "VekFrmLayout.h"
#include "VekFrmWindow.h"
#include "VekViewer.h"

VekImplementClass(VekFrmLayout, VekBaseUnknown)
VekImplementClass(VekFrmWindow, VekBaseUnknown)

namespace {
VekFrmLayout* g_currentLayout = nullptr;
}

VekFrmLayout* VekFrmLayout::GetCurrentLayout() { return g_currentLayout; }

void VekFrmLayout::SetCurrentLayout(VekFrmLayout* layout) {
  if (layout) layout->AddRef();
  VekFrmLayout* old = g_currentLayout;
  g_currentLayout = layout;
  if (old) old->Release();
}

VekFrmLayout* VekFrmLayout::CreateCurrentWithViewer(VekViewer* viewer) {
  auto* layout = new VekFrmLayout();
  auto* window = new VekFrmWindow();
  VekViewer* shown = viewer ? viewer : new VekViewer();
  window->SetViewer(shown);
  // SetViewer took its own reference, so a viewer made here gives up its creation reference, while
  // one passed in keeps the caller's.
  if (!viewer) shown->Release();
  layout->SetCurrentWindow(window);
  window->Release();
  SetCurrentLayout(layout);
  return layout;
}

VekFrmLayout::~VekFrmLayout() { SetCurrentWindow(nullptr); }

void VekFrmLayout::SetCurrentWindow(VekFrmWindow* window) {
  if (window) window->AddRef();
  if (_window) _window->Release();
  _window = window;
}

VekFrmWindow::~VekFrmWindow() { SetViewer(nullptr); }

void VekFrmWindow::SetViewer(VekViewer* viewer) {
  if (viewer) viewer->AddRef();
  if (_viewer) _viewer->Release();
  _viewer = viewer;
}
