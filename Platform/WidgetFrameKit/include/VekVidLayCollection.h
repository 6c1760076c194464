#pragma once
// A layout: a widget that places other widgets, each with its constraints.
// The layout holds each widget with one reference and a copy of its
// constraints; handing a widget again replaces its constraints (it stays at
// its place in the list). A layout may follow a viewer's viewpoint
// (VekVidAddWidgetSyncWithViewpoint).
#include <memory>
#include <vector>

#include "VekVidLayConstraints.h"
#include "VekVidWidget.h"

class VekVizViewer;

class VekVidLayCollection : public VekVidWidget {
  VekDeclareClass;
  VekVidLayCollection();
  VekVidLayCollection(VekCommand* parent, const VekString& name);
  ~VekVidLayCollection() override;

  // 1 when added or updated; 0 for a null widget.
  int AddWidget(VekVidWidget* widget, const VekVidLayConstraints& constraints);
  int AddWidget(VekVidWidget* widget) { return AddWidget(widget, VekVidLayConstraints()); }
  // 1 when removed; 0 when the layout does not hold it.
  int RemoveWidget(VekVidWidget* widget);

  int GetWidgetCount() const { return static_cast<int>(_entries.size()); }
  VekVidWidget* GetWidget(int index) const;  // from 1; null out of range
  // The widget's constraints; null when the layout does not hold it.
  const VekVidLayConstraints* GetConstraints(const VekVidWidget* widget) const;
  // How many times widgets were handed to the layout (added or updated).
  int GetAddCount() const { return _adds; }

  // The viewer whose viewpoint the layout follows (held), null when none.
  VekVizViewer* GetSyncViewer() const { return _syncViewer; }
  void SetSyncViewer(VekVizViewer* viewer);
  int GetSyncCount() const { return _syncs; }

private:
  struct Entry {
    VekVidWidget* widget;
    std::unique_ptr<VekVidLayConstraints> constraints;
  };
  std::vector<Entry> _entries;
  int _adds = 0;
  VekVizViewer* _syncViewer = nullptr;
  int _syncs = 0;
};

// The layout follows the viewpoint of `viewer` from now on (re-synchronised
// when already following it). E_FAIL for a null layout or viewer.
HRESULT VekVidAddWidgetSyncWithViewpoint(VekVidLayCollection* layout, VekVizViewer* viewer);
// The layout no longer follows `viewer` (any viewer for null). S_OK, S_FALSE
// when it did not follow it; E_FAIL for a null layout.
HRESULT VekVidRemoveWidgetSyncWithViewpoint(VekVidLayCollection* layout, VekVizViewer* viewer);
