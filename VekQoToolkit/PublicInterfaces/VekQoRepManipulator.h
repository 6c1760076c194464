#pragma once
// A manipulator that shows named bag reps from its own rep displayer. The
// displayer's local bag stands at position × view offset: the offset applies
// in the manipulator's own frame, then the position. The offset can be set at
// once or animated. Reps are shown while activated, preactivated or sleeping
// and hidden while deactivated.
//
// Trailing update flags count only when exactly 1: the change is then
// followed by Update() and the call answers its result.
#include "VekListValVekUnicodeString.h"
#include "VekMathTransformation.h"
#include "VekQoManipulator.h"

class Vek3DBagRep;
class Vek3DRep;
class VekQoTransformationAnimator;

class VekQoRepManipulator : public VekQoManipulator {
  VekDeclareClass;
  VekQoRepManipulator(const VekUnicodeString& name, VekCommandMode mode);
  // Stops and releases the animator first, so no step reaches a dead target.
  ~VekQoRepManipulator() override;

  // Nothing to rebuild: S_OK.
  HRESULT Update() override;

protected:
  HRESULT SetPositionInternal(const VekMathTransformation& t, VekMathTransformation& out) override;
  HRESULT DisplayInternal(int mode) override;
  HRESULT HideInternal(int mode) override;
  HRESULT PreactivateInternal(double ratio, unsigned char& notify) override;
  HRESULT ActivateInternal(int mode, unsigned char& notify) override;
  HRESULT DesactivateInternal(int mode, unsigned char& notify) override;
  HRESULT SleepInternal(int mode, unsigned char& notify) override;
  // Places the local bag at position × view offset.
  HRESULT UpdateRepDisplayerPosition(const VekMathTransformation& position) override;

public:
  // The displayer takes the rep: E_FAIL without displayer or when the name is
  // taken (the rep then stays with the caller).
  HRESULT AddRep(const VekUnicodeString& name, Vek3DBagRep* rep, unsigned char update);
  // A new VekQoBagRep holding the model file under the same name; an
  // unreadable file leaves an empty model rep.
  HRESULT AddKvxRep(const VekUnicodeString& name, const VekUnicodeString& path, unsigned char update);
  Vek3DBagRep* Rep(const VekUnicodeString& name);
  // The loaded model of a VekQoBagRep registered under the name, else null.
  Vek3DRep* KvxRep(const VekUnicodeString& name);
  HRESULT RemoveRep(const VekUnicodeString& name, unsigned char update);
  // S_OK when every removal succeeded, else the last failure's result.
  HRESULT RemoveReps(const VekListValVekUnicodeString& names, unsigned char update);
  HRESULT RemoveAllReps(unsigned char update);
  // The area's layouting box becomes the rep's (or the local bag's) box.
  HRESULT SetGeometricalAreaToRepBoundingBox(const VekUnicodeString& name);
  HRESULT SetGeometricalAreaToRepBoundingBox();
  HRESULT SetViewMode(int mode);
  // E_FAIL when the animator cannot be made or the duration is not above 0;
  // at completion the offset is move × the offset that stood at the start.
  HRESULT AnimateViewOffset(float duration, VekMathTransformation move, const VekUnicodeString& name);
  HRESULT StopAnimation();

protected:
  virtual HRESULT SetViewOffset(const VekMathTransformation& offset);
  VekMathTransformation ViewOffset() const { return _viewOffset; }
  VekQoTransformationAnimator* TransfoAnimator(unsigned char create);
  void DestroyTransfoAnimator();
  void ApplyTransfoOnViewOffsetHandler(VekMathTransformation step);
  void AnimationOnViewOffsetEndedHandler(VekMathTransformation final);

private:
  HRESULT AfterChange(HRESULT result, unsigned char update);

  VekMathTransformation _viewOffset;
  VekQoTransformationAnimator* _pAnimator = nullptr;
};
