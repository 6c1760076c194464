#pragma once
// A small command attached to a manipulator (its owner, held weakly) that can
// take part in the per-frame tick of the scene controller (subscribed through
// VekQoSceneController::Subscribe, held there by weak reference). Its last
// Release hands it to delayed destruction: it dies on the next idle pass.
#include <vector>

#include "VekIVBaseCmd.h"
#include "VekQoSceneController.h"
#include "VekSysWeakRef.h"
#include "VekUnicodeString.h"

class VekQoManipulator;

class VekQoManipulatorComponent : public VekIVBaseCmd {
  VekDeclareClass;
  explicit VekQoManipulatorComponent(const VekUnicodeString& name);
  ~VekQoManipulatorComponent() override;

  // Own virtual operations, in this order.
  virtual HRESULT SetName(VekUnicodeString name);
  virtual HRESULT Activate();
  virtual HRESULT Deactivate();
  // S_FALSE for null (the owner is dropped) and for the current owner.
  virtual HRESULT SetOwner(VekQoManipulator* owner);
  // Per-frame hook: nothing here; components that follow a tracker override it.
  virtual void Tick(float dt, const VekQoSceneController::QoExecutionStep& step);

  using VekIVBaseCmd::Activate;
  VekUnicodeString Name() const { return _name; }
  // Digits of the class-wide count at construction, then the name.
  VekUnicodeString UniqueName() const { return _uniqueName; }
  HRESULT GetActivationState(unsigned char& active) const;
  // Into the scene controller's tick group of the step (or of every step of
  // the list, in order): the session singleton and its scene controller are
  // made when missing. E_FAIL when either cannot be had, else the scene
  // controller's answer. There is no unsubscribe: the group holds a weak
  // reference and drops the component when it dies.
  HRESULT Subscribe(const VekQoSceneController::QoExecutionStep& step);
  HRESULT Subscribe(const std::vector<VekQoSceneController::QoExecutionStep>& steps);
  VekQoManipulator* Owner() const;
  unsigned char CanEverTick() const { return _canEverTick; }
  void SetCanEverTick(const unsigned char& flag) { _canEverTick = flag; }

  static int __manipulatorComponentCount;

private:
  VekUnicodeString _name;
  VekUnicodeString _uniqueName;
  VekSysWeakRef* _pOwner = nullptr;
  unsigned char _active = 0;
  unsigned char _canEverTick = 0;
};
