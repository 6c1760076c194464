#pragma once
// An animation stepped by a viewer at every rendered frame (VekVizViewer::
// AddAnimation, VekVizViewer::Render). Not an object of the object model:
// whoever creates it deletes it until it is handed to a viewer; from then on
// it belongs to the viewer, which deletes it once it has ended or been cut
// short. Its weak reference tells whether it still exists.
//
// The duration is in seconds of the virtual clock. The progress of a step
// (GetProgressPrevision) runs from 0 to 100: the time since the viewer took
// the animation over the duration, and exactly 100 at the last step, after
// which the animation ends.
class VekVisuAnimation;
class VekVizViewer;

#include "VekBaseUnknown.h"

class VekVisuAnimationWeakRef : public VekBaseUnknown {
  VekDeclareClass;
  // The animation; null once it is deleted.
  VekVisuAnimation* GetAnimation() const { return _animation; }

private:
  friend class VekVisuAnimation;
  explicit VekVisuAnimationWeakRef(VekVisuAnimation* animation) : _animation(animation) {}
  VekVisuAnimation* _animation;
};

class VekVisuAnimation {
public:
  // The arguments besides the duration are the host's and not interpreted here.
  VekVisuAnimation(float duration, int mode, int repeat, float delay, int flag);
  virtual ~VekVisuAnimation();
  VekVisuAnimation(const VekVisuAnimation&) = delete;
  VekVisuAnimation& operator=(const VekVisuAnimation&) = delete;

  // Called by the viewer when it takes the animation over (the clock starts).
  virtual void Start();
  // Called when the animation ends: at the step of progress 100, or when cut short.
  virtual void End();
  // Called by the viewer at every frame before the step; does nothing here.
  virtual void WakeUp();
  // 1 once the viewer may delete the animation (it has ended).
  virtual int IsRemoveNeeded();
  // One step, at every rendered frame while running; does nothing here.
  virtual void GoToStep();

  // A new reference to the animation's one weak reference (the caller releases
  // it); null when it cannot be allocated.
  VekVisuAnimationWeakRef* GetWeakRef();
  int IsEnded() const { return _ended; }
  // Ends the animation now (End is called once); also from inside its own
  // step, in which case it is deleted after the step returns.
  void CutShortImmediately();
  // The progress of the step being made, 0 to 100.
  float GetProgressPrevision() const { return _progress; }
  float GetDuration() const { return _duration; }

private:
  friend class VekVizViewer;
  // The viewer's frame: progress from the clock, the step, the end at 100.
  void Advance(long long now);

  float _duration;
  long long _startTime = 0;
  float _progress = 0.0f;
  int _ended = 0;
  VekVisuAnimationWeakRef* _weakRef = nullptr;
};
