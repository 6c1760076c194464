/*
 * Makes reps and attaches them to viewers while writing a text log entry for each operation,
 * failed ones included, so the order of calls can be read back. CreateRep builds a pair of nested
 * bags, and the outer one is what AddRepToViewer and RemoveRepFromViewer are meant to be given.
 */
#include "IVIRepServices.h"

#include <new>

#include "Vek3DBagRep.h"
#include "VekVizViewer.h"

const IID IID_IVIRepServices = {0x5A1B0020, 0x7E11, 0x4C01, {0x9A, 0x01, 0x58, 0x72, 0x41, 0x70, 0x69, 0x20}};

VekImplementInterface(IVIRepServices, VekBaseUnknown, IID_IVIRepServices)

IVIRepServices* IVIRepServices::GetInstance() {
  // Kept for the process, as the platform's singleton is.
  static IVIRepServices* instance = new (std::nothrow) IVIRepServices();
  return instance;
}

Vek3DBagRep* IVIRepServices::CreateRep(const IVRepProperties& properties, VekRep*& attached) {
  attached = nullptr;
  // View mode 2 with attach mode 1 logs "create view=2 attach=1", with " failed" appended when no
  // rep is made.
  std::string entry = "create view=" + std::to_string(properties.GetViewModeData().GetViewMode()) +
                      " attach=" + std::to_string(properties.GetAttachModeData().GetAttachMode());
  Vek3DBagRep* top = _failNext ? nullptr : new (std::nothrow) Vek3DBagRep();
  Vek3DBagRep* root = top ? new (std::nothrow) Vek3DBagRep() : nullptr;
  // Cleared on both outcomes, so a requested failure hits one creation and the next one works
  // again.
  _failNext = false;
  if (!root) {
    if (top) top->Release();
    _log.push_back(entry + " failed");
    return nullptr;
  }
  top->AddChild(root);  // the root's creation reference goes to the attached rep
  _log.push_back(entry);
  // The caller gets the outer bag with its creation reference; the returned inner bag is held by
  // the outer one.
  attached = top;
  return root;
}

HRESULT IVIRepServices::SetViewMode(VekRep* rep, const IVRepViewModeData& data) {
  std::string entry = "view " + std::to_string(data.GetViewMode());
  _log.push_back(rep ? entry : entry + " failed");
  return rep ? S_OK : E_FAIL;
}

HRESULT IVIRepServices::AddRepToViewer(VekRep* rep, VekVizViewer* viewer, int) {
  const bool done = viewer && viewer->AttachRep(rep);
  _log.push_back(done ? "add" : "add failed");
  return done ? S_OK : E_FAIL;
}

HRESULT IVIRepServices::RemoveRepFromViewer(VekRep* rep, VekVizViewer* viewer, int) {
  const bool done = viewer && viewer->DetachRep(rep);
  _log.push_back(done ? "remove" : "remove failed");
  return done ? S_OK : E_FAIL;
}
