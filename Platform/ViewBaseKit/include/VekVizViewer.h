#pragma once
// The visualisation side of a viewer: its main 3-D viewpoint (made by the
// constructor), its stylus device (none unless set; held with one reference)
// and picking.
//
// Animations handed over with AddAnimation belong to the viewer: each
// rendered frame (Render, at the virtual clock's time) steps them in the order
// they were added, and an animation that has ended is deleted. An animation
// added during a frame is first stepped at the next one.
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
#include <vector>

class VekRep;
class VekRepPath;
class VekVisuAnimationWeakRef;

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

  // The viz viewer of the current layout's current window; null when there is none.
  static VekVizViewer* GetCurrentViewer();

  // Takes the animation over (holds its weak reference) and starts its clock.
  // 0 for a null reference, an animation already deleted or already taken; else 1.
  int AddAnimation(VekVisuAnimationWeakRef* animation);
  int AnimationCount() const { return static_cast<int>(_animations.size()); }
  // One rendered frame: steps the animations.
  void Render();
  int RenderCount() const { return _renders; }
  // A redraw request (what is shown changed); counted.
  void Draw() { ++_redraws; }
  int RedrawCount() const { return _redraws; }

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
  std::vector<VekVisuAnimationWeakRef*> _animations;
  int _renders = 0;
  int _redraws = 0;
};
