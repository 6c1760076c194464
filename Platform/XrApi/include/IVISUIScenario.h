#pragma once
// An immersive scenario of the stand-in: activated on a viewer, it runs until
// deactivated. It holds behaviours found by name (every scenario starts with
// "IVSUISelectionBehaviour", "IVSUINavigationBehaviour" and
// "IVSUISelectExamineBehaviour", all inactive), device handles and an
// interaction context, and raises IVScenarioEvents::IVScenarioChanged:
// kind 0 when activation starts it, kind 1 when deactivation stops it.
//
// Getters hand out borrowed pointers (no reference added); a caller that keeps
// one takes its own reference. Indices count from 0.
#include <cstdint>
#include <vector>

#include "IVISUIBehaviour.h"
#include "VekXrEventSender.h"

class IVIDeviceHandle;
class IVISUIInteractionContext;
class VekViewer;

extern const IID IID_IVISUIScenario;

class IVISUIScenario : public VekXrEventSender {
  VekDeclareClass;
  IVISUIScenario();
  ~IVISUIScenario() override;

  // E_FAIL for a null viewer (or the failure set with SetActivationResult);
  // S_FALSE when already active; else S_OK: active on that viewer, the
  // manager's current scenario, then kind 0 is raised.
  virtual HRESULT Activate(VekViewer* viewer);
  // S_FALSE when not active; else S_OK: inactive, then kind 1 is raised.
  virtual HRESULT Deactivate();
  // 1 while active, else 0.
  virtual int IsActive();
  // 1 when `other` is this very scenario, else 0.
  virtual int IsEqual(IVISUIScenario* other);
  VekViewer* GetViewer() const { return _viewer; }

  virtual int GetDeviceHandleCount();
  // Null out of range.
  virtual IVIDeviceHandle* GetDeviceHandle(int index);
  // The first behaviour with that name, or null.
  virtual IVISUIBehaviour* GetBehaviour(const VekUnicodeString& name);
  // Null when the scenario has none.
  virtual IVISUIInteractionContext* GetInteractionContext();

  // One rendered frame: Step(dt) on every activated behaviour, in order.
  void Step(double dt);

  // Driving the stand-in (tests and the session simulator).
  // Each Add holds a reference; E_FAIL for null or an object already there.
  HRESULT AddDeviceHandle(IVIDeviceHandle* handle);
  HRESULT RemoveDeviceHandle(IVIDeviceHandle* handle);
  HRESULT AddBehaviour(IVISUIBehaviour* behaviour);
  HRESULT RemoveBehaviour(IVISUIBehaviour* behaviour);
  // Holds a reference; null removes the context.
  void SetInteractionContext(IVISUIInteractionContext* context);
  // Makes the next activations answer `hr` without activating (S_OK restores).
  void SetActivationResult(HRESULT hr) { _activationResult = hr; }
  // Raises IVScenarioChanged with any kind, the state unchanged.
  int DispatchChange(std::int32_t kind);
  // What a scenario file's applicative commands do: creates the manager
  // `managerClassName` by class name, asks it for `commandName` and adds the
  // behaviour it makes, activated. E_FAIL when no manager or behaviour comes of it.
  HRESULT AddApplicativeCommand(const char* managerClassName, const VekUnicodeString& commandName);
  int ActivationCount() const { return _activations; }
  int DeactivationCount() const { return _deactivations; }

private:
  unsigned char _active = 0;
  VekViewer* _viewer = nullptr;  // one reference while active
  HRESULT _activationResult = S_OK;
  int _activations = 0;
  int _deactivations = 0;
  std::vector<IVIDeviceHandle*> _handles;
  std::vector<IVISUIBehaviour*> _behaviours;
  IVISUIInteractionContext* _context = nullptr;
};
VekDeclareHandler(IVISUIScenario);
