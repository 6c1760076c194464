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
#include "VekListPtr.h"
#include "VekPickPathList.h"
#include "VekSupport.h"
#include "VisStylusDevice.h"

#include <string>

class VekRep;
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

  // The scene shown: the reps attached to the viewer, in the order attached,
  // each held with one reference while attached. AttachRep answers 0 for null
  // or a rep already attached, DetachRep 0 when it is not attached; else 1.
  int AttachRep(VekRep* rep);
  int DetachRep(VekRep* rep);
  const VekListPtr<VekRep>& GetScene() const { return _scene; }
  // The tree dump (VekDumpRepTree) of every attached rep, one after the other.
  std::string DumpScene() const;

  // What the viewer draws on: 1280 x 720, with its window.
  const VekSupport& GetSupport() const { return _support; }

private:
  VekListPtr<VekRep> _scene;
  VekSupport _support{1280, 720, 1};
  Vek3DViewpoint* _main;
  VisStylusDevice* _stylus = nullptr;
  VekPickPathList _answers;
  int _picks = 0;
  VekVizPickCall _last;
};
