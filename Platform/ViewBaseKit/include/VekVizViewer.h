#pragma once
// The visualisation side of a viewer: its main 3-D viewpoint (made by the
// constructor), its stylus device (none unless set; held with one reference)
// and picking.
//
// Pick answers configured paths: every path given to AddPickAnswer is
// appended to the list, in order, while the list holds fewer paths than its
// maximum pick limit; the arguments of each call are recorded (LastPick).
#include "Vek3DViewpoint.h"
#include "VekBaseUnknown.h"
#include "VekPickPathList.h"
#include "VisStylusDevice.h"

class VekRepPath;

struct VekVizPickCall {
  int style = -1;
  float origin[3] = {0, 0, 0};
  float direction[3] = {0, 0, 0};
  float nearDistance = 0, farDistance = 0;
  float tolerance1 = 0, tolerance2 = 0;
  const VekRepPath* repPath = nullptr;
  int flags[5] = {0, 0, 0, 0, 0};
};

class VekVizViewer : public VekBaseUnknown {
  VekDeclareClass;
  VekVizViewer();
  ~VekVizViewer() override;
  VekVizViewer(const VekVizViewer&) = delete;
  VekVizViewer& operator=(const VekVizViewer&) = delete;

  // Borrowed; never null.
  Vek3DViewpoint* GetMain3DViewpoint() const { return _main; }
  VisStylusDevice* GetStylusDevice() const { return _stylus; }
  void SetStylusDevice(VisStylusDevice* stylus);

  // 1 (the stand-in's picks always run).
  int Pick(int style, const float origin[3], const float direction[3], float nearDistance, float farDistance,
           float tolerance1, float tolerance2, VekPickPathList& list, const VekRepPath* repPath, int flag1,
           int flag2, int flag3, int flag4, int flag5);
  void AddPickAnswer(VekPickPath* path) { _answers.AddPath(path); }
  void ClearPickAnswers() { _answers.Reset(); }
  int PickCount() const { return _picks; }
  const VekVizPickCall& LastPick() const { return _last; }

private:
  Vek3DViewpoint* _main;
  VisStylusDevice* _stylus = nullptr;
  VekPickPathList _answers;
  int _picks = 0;
  VekVizPickCall _last;
};
