#pragma once
// A notification of a viewer about one device event, on the viz viewer it
// happened in. Both are held with one reference; null when not given.
#include "VekNotification.h"
#include "VekVizViewer.h"
#include "VisDeviceEvent.h"

class VekViewerEvent : public VekNotification {
  VekDeclareClass;
  VekViewerEvent(VisDeviceEvent* deviceEvent, VekVizViewer* viewer);
  ~VekViewerEvent() override;
  VekViewerEvent(const VekViewerEvent&) = delete;
  VekViewerEvent& operator=(const VekViewerEvent&) = delete;
  VisDeviceEvent* GetDeviceEvent() const { return _event; }
  VekVizViewer* GetVizViewer() const { return _viewer; }

private:
  VisDeviceEvent* _event;
  VekVizViewer* _viewer;
};
