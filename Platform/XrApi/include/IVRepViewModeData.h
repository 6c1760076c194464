#pragma once
// How a rep of the immersive layer is viewed: a flag, the view mode and the
// viewer (borrowed).
class VekVizViewer;

class IVRepViewModeData {
public:
  IVRepViewModeData(unsigned char flag, int viewMode, VekVizViewer* viewer)
      : _flag(flag), _viewMode(viewMode), _viewer(viewer) {}
  unsigned char GetFlag() const { return _flag; }
  int GetViewMode() const { return _viewMode; }
  VekVizViewer* GetViewer() const { return _viewer; }

private:
  unsigned char _flag;
  int _viewMode;
  VekVizViewer* _viewer;
};
