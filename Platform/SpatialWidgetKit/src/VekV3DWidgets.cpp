/*
 * Implements the ownership rules of the widget classes: whatever is stored gets an AddRef, and a
 * Release when it is replaced or its holder ends. Null is accepted and holds nothing.
 */
#include <algorithm>

#include "VekV3DGPEmbeddedVid.h"
#include "VekV3DLay3D.h"
#include "VekV3DTopWidget.h"

VekImplementClass(VekV3DGPEmbeddedVid, VekBaseUnknown)
VekImplementClass(VekV3DLay3D, VekBaseUnknown)
VekImplementClass(VekV3DTopWidget, VekBaseUnknown)

VekV3DGPEmbeddedVid::VekV3DGPEmbeddedVid(VekVidLayLayer* layer) : _layer(layer) {
  if (_layer) _layer->AddRef();
}

VekV3DGPEmbeddedVid::~VekV3DGPEmbeddedVid() {
  if (_layer) _layer->Release();
}

VekV3DLay3D::~VekV3DLay3D() {
  for (VekBaseUnknown* c : _children) c->Release();
}

int VekV3DLay3D::AddChild(VekBaseUnknown* primitive) {
  // A primitive is held at most once, so the destructor's one Release for each entry matches the
  // AddRef below.
  if (!primitive || std::find(_children.begin(), _children.end(), primitive) != _children.end()) return 0;
  primitive->AddRef();
  _children.push_back(primitive);
  return 1;
}

VekBaseUnknown* VekV3DLay3D::GetChild(int index) const {
  return index >= 1 && index <= GetChildCount() ? _children[static_cast<std::size_t>(index - 1)] : nullptr;
}

VekV3DTopWidget::~VekV3DTopWidget() {
  SetViewpoint(nullptr);
  SetChild(nullptr);
}

void VekV3DTopWidget::SetViewpoint(Vek3DViewpoint* viewpoint) {
  // The new reference comes first: setting the same viewpoint again could otherwise free it in
  // between.
  if (viewpoint) viewpoint->AddRef();
  if (_viewpoint) _viewpoint->Release();
  _viewpoint = viewpoint;
}

void VekV3DTopWidget::SetChild(VekV3DLay3D* child) {
  if (child) child->AddRef();
  if (_child) _child->Release();
  _child = child;
}
