/*
 * Keeps a viewer's two counted references, its viz viewer and its support, through one replace
 * routine shared by the setters and the destructor.
 */
#include "Vek3DViewer.h"
#include "VekViewer.h"
#include "VekVizViewer.h"

VekImplementClass(VekViewer, VekBaseUnknown)
VekImplementClass(Vek3DViewer, VekViewer)

namespace {
template <class T>
void Hold(T*& field, T* value) {
  // AddRef comes first, so setting the object already held cannot drop its last reference.
  if (value) value->AddRef();
  if (field) field->Release();
  field = value;
}
}  // namespace

VekViewer::VekViewer() : _viz(new VekVizViewer()) {}

VekViewer::~VekViewer() {
  Hold<VekVizViewer>(_viz, nullptr);
  Hold<VekBaseUnknown>(_support, nullptr);
}

void VekViewer::SetVizViewer(VekVizViewer* viz) { Hold(_viz, viz); }

void VekViewer::SetSupport(VekBaseUnknown* support) { Hold(_support, support); }
