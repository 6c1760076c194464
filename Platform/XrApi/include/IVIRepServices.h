#pragma once
// The immersive layer's rep services, one object for the process
// (GetInstance, made on first call and kept). A rep made here is a bag to
// attach to a viewer, holding one root bag to fill; attaching and detaching go
// through the viewer's scene (VekVizViewer::AttachRep). Every call is recorded
// in Log() in call order, for tests and the session simulator: "create
// view=<mode> attach=<mode>", "view <mode>", "add", "remove" (a refused call
// ends in " failed").
#include <string>
#include <vector>

#include "IVRepProperties.h"
#include "VekBaseUnknown.h"

class Vek3DBagRep;
class VekRep;
class VekVizViewer;

extern const IID IID_IVIRepServices;

class IVIRepServices : public VekBaseUnknown {
  VekDeclareClass;
  // Borrowed; null only when it cannot be allocated.
  static IVIRepServices* GetInstance();

  // The root bag to fill (borrowed: it belongs to the attached rep) and, in
  // `attached`, the rep to attach with its creation reference for the caller.
  // Null (and `attached`
  // null) when allocation fails or after FailNextCreation.
  Vek3DBagRep* CreateRep(const IVRepProperties& properties, VekRep*& attached);
  // Records the view mode; E_FAIL for a null rep. How a mode changes the
  // picture is the renderer's matter, not modelled.
  HRESULT SetViewMode(VekRep* rep, const IVRepViewModeData& data);
  // E_FAIL for a null rep or viewer, or (adding) a rep already there or
  // (removing) a rep not there; else S_OK.
  HRESULT AddRepToViewer(VekRep* rep, VekVizViewer* viewer, int flag);
  HRESULT RemoveRepFromViewer(VekRep* rep, VekVizViewer* viewer, int flag);

  void FailNextCreation() { _failNext = true; }
  const std::vector<std::string>& Log() const { return _log; }

private:
  IVIRepServices() = default;
  ~IVIRepServices() override = default;
  std::vector<std::string> _log;
  bool _failNext = false;
};
