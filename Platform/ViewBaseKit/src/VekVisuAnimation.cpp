/*
 * Runs animations on the virtual clock: a viewer takes one over through its weak reference, starts
 * it, and at each rendered frame has it compute its progress, make its step and end at 100. The
 * viewer's list holds the weak references rather than the animations, so one deleted elsewhere
 * reads as null and is simply dropped from the list.
 */
#include "VekVisuAnimation.h"

#include <algorithm>
#include <new>

#include "VekFrmLayout.h"
#include "VekFrmWindow.h"
#include "VekViewer.h"
#include "VekVizViewer.h"
#include "VisGetSystemTime.h"

VekImplementClass(VekVisuAnimationWeakRef, VekBaseUnknown)

VekVisuAnimation::VekVisuAnimation(float duration, int, int, float, int) : _duration(duration) {}

VekVisuAnimation::~VekVisuAnimation() {
  if (_weakRef) {
    // Whoever still holds the weak reference reads null from here on.
    _weakRef->_animation = nullptr;
    _weakRef->Release();
  }
}

void VekVisuAnimation::Start() {
  _startTime = VisGetSystemTime();
  _progress = 0.0f;
}

void VekVisuAnimation::End() { _ended = 1; }
void VekVisuAnimation::WakeUp() {}
int VekVisuAnimation::IsRemoveNeeded() { return _ended; }
void VekVisuAnimation::GoToStep() {}

VekVisuAnimationWeakRef* VekVisuAnimation::GetWeakRef() {
  if (!_weakRef) _weakRef = new (std::nothrow) VekVisuAnimationWeakRef(this);
  // The animation keeps the first reference for itself until its destructor; this one is the
  // caller's.
  if (_weakRef) _weakRef->AddRef();
  return _weakRef;
}

void VekVisuAnimation::CutShortImmediately() {
  if (_ended) return;
  End();
  _ended = 1;  // whatever an override of End did
}

void VekVisuAnimation::Advance(long long now) {
  if (_ended) return;
  WakeUp();
  const double elapsed = static_cast<double>(now - _startTime);
  // In float, as given: 0.3 s is then 300 ms, not a hair more.
  const double total = static_cast<double>(_duration * 1000.0f);
  // For 2 s, a frame 500 ms after the start gives 100 * 500 / 2000 = 25. A duration of zero or
  // less goes straight to 100.
  _progress = total > 0.0 && elapsed < total ? static_cast<float>(std::max(0.0, 100.0 * elapsed / total)) : 100.0f;
  const bool last = _progress >= 100.0f;
  GoToStep();
  // The step may have cut the animation short itself, and End must not run twice.
  if (last && !_ended) {
    End();
    _ended = 1;
  }
}

// ---- the viewer's side

VekVizViewer* VekVizViewer::GetCurrentViewer() {
  VekFrmLayout* layout = VekFrmLayout::GetCurrentLayout();
  VekFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  VekViewer* viewer = window ? window->GetViewer() : nullptr;
  return viewer ? viewer->GetVizViewer() : nullptr;
}

int VekVizViewer::AddAnimation(VekVisuAnimationWeakRef* ref) {
  VekVisuAnimation* animation = ref ? ref->GetAnimation() : nullptr;
  if (!animation || std::find(_animations.begin(), _animations.end(), ref) != _animations.end()) return 0;
  ref->AddRef();
  _animations.push_back(ref);
  animation->Start();
  return 1;
}

void VekVizViewer::Render() {
  ++_renders;
  const long long now = VisGetSystemTime();
  // Animations added during the frame wait for the next one.
  const std::size_t count = _animations.size();
  std::size_t kept = 0;
  // Indexed because a step may add an animation, which can reallocate the vector.
  for (std::size_t i = 0; i < count; ++i) {
    VekVisuAnimationWeakRef* ref = _animations[i];
    VekVisuAnimation* animation = ref->GetAnimation();
    if (animation) animation->Advance(now);
    if (animation && !animation->IsRemoveNeeded()) {
      _animations[kept++] = ref;
      continue;
    }
    delete animation;
    ref->Release();
  }
  // Kept references have moved down in order: if the second of three ended, the third is now at
  // index 1 and index 2 is erased. Those added during the frame lie from count on and stay.
  _animations.erase(_animations.begin() + static_cast<std::ptrdiff_t>(kept),
                    _animations.begin() + static_cast<std::ptrdiff_t>(count));
}
