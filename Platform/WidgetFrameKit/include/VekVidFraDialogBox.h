#pragma once
// A dialog box laid out on the screen plane: a window whose content is a
// layout (held with one reference), made by VekVidCreateDialog. Its type,
// style, visibility policy and compact flag are the framework's and recorded.
#include "VekVidFraWindow.h"
#include "VekVidLayCollection.h"
#include "VekVidLayDockConstraints.h"
#include "VekVidLaySideAttachConstraints.h"

class VekVizViewer;

struct VekVidFraDialogBoxProperties {
  int dialogType = 0;
  int dialogStyle = 0;
};

// The constraints the dialog gives its content layout.
struct VekVidLayData {
  VekVidLaySideAttachConstraints sideAttach;
  VekVidLayDockConstraints dock;
};

class VekVidFraDialogBox : public VekVidFraWindow {
  VekDeclareClass;
  VekVidFraDialogBox(VekVidLayCollection* layout, const VekVidFraDialogBoxProperties& properties,
                     const VekVidLayData& layoutData);
  ~VekVidFraDialogBox() override;

  VekVidLayCollection* GetLayout() const { return _layout; }
  const VekVidFraDialogBoxProperties& GetProperties() const { return _properties; }
  const VekVidLayData& GetLayoutData() const { return _layoutData; }
  void SetVisibilityPolicy(int policy) { _policy = policy; }
  int GetVisibilityPolicy() const { return _policy; }
  void SetCompactFlag(int compact) { _compact = compact; }
  int GetCompactFlag() const { return _compact; }

private:
  VekVidLayCollection* _layout;
  VekVidFraDialogBoxProperties _properties;
  VekVidLayData _layoutData;
  int _policy = 0;
  int _compact = 0;
};

// A new dialog box (the caller's reference) around the layout; the viewer and
// the flags are recorded by the host's framework, not here. Null for a null layout.
VekVidFraDialogBox* VekVidCreateDialog(VekVidLayCollection* layout, const VekVidFraDialogBoxProperties& properties,
                                       const VekVidLayData& layoutData, VekVizViewer* viewer, int flags);
