/*
 * Implements the widget base, the layouts and the dialog box built around a layout. Ownership is
 * by reference count: a layout holds its widgets and the viewer it follows, and a dialog box holds
 * its layout, so releasing the box may release the whole chain. Constraints are owned copies, one
 * for each widget in the list. The two free functions start and stop following a viewer by way of
 * SetSyncViewer.
 */
#include <algorithm>
#include <new>

#include "VekVidFraDialogBox.h"
#include "VekVidLayCollection.h"
#include "VekVidLaySideAttach.h"
#include "VekVidWidget.h"
#include "VekVizViewer.h"

VekImplementClass(VekVidWidget, VekSYPIntrospectableAdapter)
VekImplementClass(VekVidLayCollection, VekVidWidget)
VekImplementClass(VekVidLaySideAttach, VekVidLayCollection)
VekImplementClass(VekVidFraDialogBox, VekVidFraWindow)

// ---- widget

VekVidWidget::VekVidWidget() = default;
VekVidWidget::VekVidWidget(VekCommand* parent, const VekString& name) : VekSYPIntrospectableAdapter(parent, name) {}
VekVidWidget::~VekVidWidget() = default;

// ---- layouts

VekVidLayCollection::VekVidLayCollection() = default;
VekVidLayCollection::VekVidLayCollection(VekCommand* parent, const VekString& name) : VekVidWidget(parent, name) {}

VekVidLayCollection::~VekVidLayCollection() {
  for (Entry& e : _entries) e.widget->Release();
  // Drops the viewer's reference, if there is one.
  SetSyncViewer(nullptr);
}

int VekVidLayCollection::AddWidget(VekVidWidget* widget, const VekVidLayConstraints& constraints) {
  if (!widget) return 0;
  // Clone keeps the derived class, such as dock constraints. Copying first also lets a caller pass
  // the object that GetConstraints returned, which the assignment below destroys.
  std::unique_ptr<VekVidLayConstraints> copy(constraints.Clone());
  ++_adds;
  for (Entry& e : _entries)
    if (e.widget == widget) {
      // The entry already has its reference to the widget, so none is added here.
      e.constraints = std::move(copy);
      return 1;
    }
  widget->AddRef();
  _entries.push_back({widget, std::move(copy)});
  return 1;
}

int VekVidLayCollection::RemoveWidget(VekVidWidget* widget) {
  auto it = std::find_if(_entries.begin(), _entries.end(), [widget](const Entry& e) { return e.widget == widget; });
  if (it == _entries.end()) return 0;
  // Kept aside because the erase invalidates the iterator. The entry goes before the release, so
  // the list never points to a deleted widget.
  VekVidWidget* held = it->widget;
  _entries.erase(it);
  held->Release();
  return 1;
}

VekVidWidget* VekVidLayCollection::GetWidget(int index) const {
  // Index 1 is _entries[0]; 0 and count + 1 give null.
  return index >= 1 && index <= GetWidgetCount() ? _entries[static_cast<std::size_t>(index - 1)].widget : nullptr;
}

const VekVidLayConstraints* VekVidLayCollection::GetConstraints(const VekVidWidget* widget) const {
  for (const Entry& e : _entries)
    if (e.widget == widget) return e.constraints.get();
  return nullptr;
}

void VekVidLayCollection::SetSyncViewer(VekVizViewer* viewer) {
  if (viewer) {
    // Taken before the old reference is dropped, so following the same viewer again keeps it
    // alive. That repeat counts as a sync; clearing with null does not.
    viewer->AddRef();
    ++_syncs;
  }
  if (_syncViewer) _syncViewer->Release();
  _syncViewer = viewer;
}

HRESULT VekVidAddWidgetSyncWithViewpoint(VekVidLayCollection* layout, VekVizViewer* viewer) {
  if (!layout || !viewer) return E_FAIL;
  layout->SetSyncViewer(viewer);
  return S_OK;
}

HRESULT VekVidRemoveWidgetSyncWithViewpoint(VekVidLayCollection* layout, VekVizViewer* viewer) {
  if (!layout) return E_FAIL;
  // A null viewer matches whichever one is followed. With A followed, asking to remove B changes
  // nothing.
  if (!layout->GetSyncViewer() || (viewer && layout->GetSyncViewer() != viewer)) return S_FALSE;
  layout->SetSyncViewer(nullptr);
  return S_OK;
}

VekVidLaySideAttach::VekVidLaySideAttach() = default;
VekVidLaySideAttach::VekVidLaySideAttach(VekCommand* parent, const VekString& name)
    : VekVidLayCollection(parent, name) {}
VekVidLaySideAttach::~VekVidLaySideAttach() = default;

// ---- dialog box

VekVidFraDialogBox::VekVidFraDialogBox(VekVidLayCollection* layout, const VekVidFraDialogBoxProperties& properties,
                                       const VekVidLayData& layoutData)
    : _layout(layout), _properties(properties), _layoutData(layoutData) {
  // The constructor accepts a null layout; VekVidCreateDialog refuses one before getting here.
  if (_layout) _layout->AddRef();
}

VekVidFraDialogBox::~VekVidFraDialogBox() {
  if (_layout) _layout->Release();
}

VekVidFraDialogBox* VekVidCreateDialog(VekVidLayCollection* layout, const VekVidFraDialogBoxProperties& properties,
                                       const VekVidLayData& layoutData, VekVizViewer*, int) {
  if (!layout) return nullptr;
  // Null as well when the allocation fails, so callers must test the result.
  return new (std::nothrow) VekVidFraDialogBox(layout, properties, layoutData);
}
