/*
 * Keeps a tree of reps in the viewer and a dictionary that finds them by name. InitVisu makes the
 * root; local, world and tracker containers are created under it on first need. An add first
 * registers the name, then hangs the rep, and gives the name back if the second step fails. The
 * dictionary holds weak references, so a rep destroyed elsewhere is simply no longer found. The
 * first successful anchor to a tracker starts one recognizer per hand, whose reports move that
 * hand's tracker bag.
 */
#include "VekIVRepDisplayer.h"

#include <cstdlib>
#include <new>
#include <string>

#include "IVIRepServices.h"
#include "IVRepProperties.h"
#include "Vek3DBagRep.h"
#include "VekHashDico.h"
#include "VekIVRepServices.h"
#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekImmersiveServices.h"
#include "VekQoClassMacros.h"
#include "VekRepWeakRef.h"
#include "VekVizViewer.h"

VekQoImplementClass(VekIVRepDisplayer, 1, VekCommand, "VekNull")

namespace {
const char* const kLocalBagKey = "LocalBagRep";
const char* const kWorldBagKey = "WorldBagRep";
const char* const kTrackerRootBagKey = "TrackerRootBagRep";
const int kDicoBuckets = 10;

VekUnicodeString TrackerKey(unsigned int trackerId) {
  VekUnicodeString key;
  key.BuildFromNum(trackerId, "%u");
  return key;
}

// One of the displayer's own keys: a container key, or a tracker id exactly
// as "%u" writes it.
bool IsDisplayerKey(const VekUnicodeString& name) {
  const std::string& s = name.Std();
  if (s == kLocalBagKey || s == kWorldBagKey || s == kTrackerRootBagKey) return true;
  // Ten digits are enough for 4294967295, the largest 32-bit id, and few enough that strtoull
  // cannot overflow.
  if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  const unsigned long long value = std::strtoull(s.c_str(), nullptr, 10);
  // The range test stops 4294967296, which has ten digits too. Writing the number back stops
  // leading zeros: "7" is a tracker key, but "007" comes back as "7" and stays an ordinary name.
  return value <= 0xFFFFFFFFull && TrackerKey(static_cast<unsigned int>(value)).Std() == s;
}

Vek3DBagRep* LiveRep(const VekRepWeakRef* ref) {
  // Null means either no reference or a rep already destroyed. The cast is unchecked, so the
  // reference must have been taken from a bag rep.
  return ref ? static_cast<Vek3DBagRep*>(ref->GetRep()) : nullptr;
}

void ReleaseWeakRef(VekRepWeakRef*& ref) {
  if (ref) ref->Release();
  ref = nullptr;
}
}  // namespace

VekIVRepDisplayer::VekIVRepDisplayer() : VekCommand(nullptr, VekString()) { InitVisu(); }

VekIVRepDisplayer::VekIVRepDisplayer(const VekUnicodeString& name)
    : VekCommand(nullptr, VekString()), _name(name) {
  InitVisu();
}

VekIVRepDisplayer::~VekIVRepDisplayer() {
  // The recognizers go first, because their callback looks up tracker bags that DestroyVisu takes
  // away.
  DestroySpatialMoveOverGestureRecognizer();
  DestroySpatialMoveOverSecHandGestureRecognizer();
  DestroyVisu();
}

// ---- visualisation ----

void VekIVRepDisplayer::InitVisu() {
  VekVizViewer* viewer = VekImmersiveServices::GetCurrentVizViewer();
  IVIRepServices* services = viewer ? IVIRepServices::GetInstance() : nullptr;
  // The displayer then stays without a root. Adds can still register reps, but their containers
  // hang nowhere and are left to DestroyOrphanContainers.
  if (!services) return;
  const IVRepProperties properties(IVRepAttachModeData(0, 0, nullptr), IVRepViewModeData(1, 8, viewer), 1, 1);
  VekRep* attached = nullptr;
  Vek3DBagRep* root = services->CreateRep(properties, attached);
  if (!root || !attached) {
    if (attached) attached->Destroy();
    return;
  }
  _pRoot = root->GetRepWeakRef();
  _pAttachedRep = attached->GetRepWeakRef();
  // Without both weak references the reps could never be found again to be destroyed.
  if (!_pRoot || !_pAttachedRep) {
    ReleaseWeakRef(_pRoot);
    ReleaseWeakRef(_pAttachedRep);
    attached->Destroy();
    return;
  }
  services->AddRepToViewer(attached, viewer, 0);
}

void VekIVRepDisplayer::DestroyVisu() {
  // The order matters: orphan containers are found by name, so they go before the dictionary is
  // emptied, and the children are reached through the root, so they go before it.
  DestroyOrphanContainers();
  ReleaseAllRepsFromDico();
  if (Vek3DBagRep* root = GetInternalRootBagRep()) {
    RemoveAndDestroyAllChild();
    root->Destroy();
  }
  ReleaseWeakRef(_pRoot);
  if (VekRep* attached = _pAttachedRep ? _pAttachedRep->GetRep() : nullptr) {
    VekVizViewer* viewer = VekImmersiveServices::GetCurrentVizViewer();
    IVIRepServices* services = IVIRepServices::GetInstance();
    // Removed from the viewer before it is destroyed; with no viewer left, it is still destroyed.
    if (viewer && services) services->RemoveRepFromViewer(attached, viewer, 0);
    attached->Destroy();
  }
  ReleaseWeakRef(_pAttachedRep);
}

void VekIVRepDisplayer::ReleaseAllRepsFromDico() {
  // Releasing the entries frees the names, not the reps, which must be destroyed through the tree
  // or by DestroyOrphanContainers. The pointer is nulled so that GetRepWRDico can build a new
  // dictionary later.
  if (!_pRepDico) return;
  int position = 0;
  while (void* entry = _pRepDico->Next(position)) static_cast<VekRepWeakRef*>(entry)->Release();
  _pRepDico->RemoveAll();
  delete _pRepDico;
  _pRepDico = nullptr;
}

HRESULT VekIVRepDisplayer::RemoveAndDestroyAllChild(unsigned char) {
  Vek3DBagRep* root = GetInternalRootBagRep();
  if (!root) return E_FAIL;
  const VekListPtr<VekRep>* children = root->GetChildren();
  // The list counts from 1. Going backwards keeps the indexes still to come valid while children
  // are removed.
  for (int i = children->Size(); i >= 1; --i) {
    VekRep* child = (*children)[i];
    root->RemoveChild(child);
    child->Destroy();
  }
  return S_OK;
}

void VekIVRepDisplayer::DestroyOrphanContainers() {
  for (const char* key : {kLocalBagKey, kWorldBagKey, kTrackerRootBagKey}) {
    Vek3DBagRep* bag = Rep(key);
    // A container with a parent is left to the destruction of the tree. One without could not be
    // reached any more once its name is gone.
    if (bag && bag->GetParents().empty()) bag->Destroy();
  }
}

Vek3DBagRep* VekIVRepDisplayer::GetInternalRootBagRep() { return LiveRep(_pRoot); }

HRESULT VekIVRepDisplayer::AddRepToInternalRootBagRep(Vek3DBagRep* rep, unsigned char) {
  Vek3DBagRep* root = GetInternalRootBagRep();
  if (!rep || !root) return E_FAIL;
  return root->AddChild(rep);
}

HRESULT VekIVRepDisplayer::GetInternalRootBagRepVisibility(unsigned char& visible) {
  Vek3DBagRep* root = GetInternalRootBagRep();
  if (!root) return E_FAIL;
  visible = root->IsHidden() == 1 ? 0 : 1;
  return S_OK;
}

// ---- visibility and view mode ----

HRESULT VekIVRepDisplayer::SetAllRepsVisibility(const unsigned char& visible, unsigned char) {
  Vek3DBagRep* root = GetInternalRootBagRep();
  if (!root) return E_FAIL;
  // The show mode runs the other way round from visible: 0 shows and 1 hides. A value of visible
  // other than 1 hides too.
  root->SetShowMode(visible == 1 ? 0 : 1, 1);
  return S_OK;
}

HRESULT VekIVRepDisplayer::SetRepVisibility(const VekUnicodeString& name, const unsigned char& visible,
                                            unsigned char) {
  Vek3DBagRep* rep = Rep(name);
  if (!rep) return E_FAIL;
  rep->SetShowMode(visible == 1 ? 0 : 1, 1);
  return S_OK;
}

HRESULT VekIVRepDisplayer::GetRepVisibility(const VekUnicodeString& name, unsigned char& visible) {
  Vek3DBagRep* rep = Rep(name);
  if (!rep) return E_FAIL;
  visible = rep->IsHidden() == 1 ? 0 : 1;
  return S_OK;
}

HRESULT VekIVRepDisplayer::SetViewMode(const int& mode) {
  // Each pointer is asked for only if the one before it was found, so the single test of services
  // covers all three.
  VekRep* attached = _pAttachedRep ? _pAttachedRep->GetRep() : nullptr;
  VekVizViewer* viewer = attached ? VekImmersiveServices::GetCurrentVizViewer() : nullptr;
  IVIRepServices* services = viewer ? IVIRepServices::GetInstance() : nullptr;
  if (!services) return E_FAIL;
  services->SetViewMode(attached, IVRepViewModeData(1, mode, viewer));
  return S_OK;
}

// ---- names ----

VekHashDico* VekIVRepDisplayer::GetRepWRDico() {
  // Created on first use. A failed allocation leaves the pointer null, so the next call tries
  // again.
  if (!_pRepDico) _pRepDico = new (std::nothrow) VekHashDico(kDicoBuckets);
  return _pRepDico;
}

HRESULT VekIVRepDisplayer::AddRepToDico(const VekUnicodeString& name, Vek3DBagRep* rep) {
  if (!rep) return E_FAIL;
  VekHashDico* dico = GetRepWRDico();
  if (!dico) return E_FAIL;
  if (auto* stale = static_cast<VekRepWeakRef*>(dico->Locate(name))) {
    // A live rep keeps its name, so adding the same rep twice under one name fails as well.
    if (stale->GetRep()) return E_FAIL;
    // The rep was destroyed elsewhere: its name is free again.
    dico->Remove(name);
    stale->Release();
  }
  // Once inserted, this reference belongs to the dictionary. It is released when the name is
  // removed, when a stale entry is replaced, or when the dictionary is emptied.
  VekRepWeakRef* ref = rep->GetRepWeakRef();
  if (!ref) return E_FAIL;
  if (!dico->Insert(name, ref)) {
    ref->Release();
    return E_FAIL;
  }
  return S_OK;
}

HRESULT VekIVRepDisplayer::GetRepFromDico(const VekUnicodeString& name, Vek3DBagRep*& rep) {
  Vek3DBagRep* live = _pRepDico ? LiveRep(static_cast<VekRepWeakRef*>(_pRepDico->Locate(name))) : nullptr;
  // The caller's rep is not touched on failure, which is why Rep starts from null.
  if (!live) return E_FAIL;
  rep = live;
  return S_OK;
}

HRESULT VekIVRepDisplayer::GetRep(const VekUnicodeString& name, Vek3DBagRep*& rep) {
  return GetRepFromDico(name, rep);
}

Vek3DBagRep* VekIVRepDisplayer::Rep(const VekUnicodeString& name) {
  Vek3DBagRep* rep = nullptr;
  GetRepFromDico(name, rep);
  return rep;
}

Vek3DBagRep* VekIVRepDisplayer::RemoveFromDico(const VekUnicodeString& name) {
  auto* ref = _pRepDico ? static_cast<VekRepWeakRef*>(_pRepDico->Locate(name)) : nullptr;
  if (!ref) return nullptr;
  _pRepDico->Remove(name);
  // Read before the reference is released. The result is null if the rep was destroyed elsewhere,
  // but its name is freed all the same.
  Vek3DBagRep* rep = LiveRep(ref);
  ref->Release();
  return rep;
}

// Frees the name only: the rep is neither destroyed nor taken out of its bags.
Vek3DBagRep* VekIVRepDisplayer::RemoveRep(const VekUnicodeString& name) { return RemoveFromDico(name); }

HRESULT VekIVRepDisplayer::RemoveFromAllBags(Vek3DBagRep*& rep) {
  // S_FALSE means there was nothing to remove. FAILED does not count it as a failure, but a
  // comparison with S_OK does.
  if (!rep || rep->GetParents().empty()) return S_FALSE;
  // Copied: every removal shortens the rep's own list of parents.
  const std::vector<Vek3DBagRep*> parents = rep->GetParents();
  for (Vek3DBagRep* parent : parents) parent->RemoveChild(rep);
  return S_OK;
}

HRESULT VekIVRepDisplayer::RemoveAndDestroyRep(const VekUnicodeString& name) {
  // E_FAIL covers an unknown name and a rep already destroyed; in the second case the stale entry
  // is gone afterwards.
  Vek3DBagRep* rep = RemoveFromDico(name);
  if (!rep) return E_FAIL;
  RemoveFromAllBags(rep);
  rep->Destroy();
  return S_OK;
}

HRESULT VekIVRepDisplayer::RemoveAndDestroyAllReps() {
  // Same order as in DestroyVisu, but the root stays, so later adds can build new containers under
  // it. The result is S_OK even without a root.
  DestroyOrphanContainers();
  ReleaseAllRepsFromDico();
  RemoveAndDestroyAllChild();
  return S_OK;
}

// ---- adds ----

template <class Target>
HRESULT VekIVRepDisplayer::AddUnder(const VekUnicodeString& name, Vek3DBagRep* rep, Target target) {
  // Callers may not use the displayer's own keys: a rep named "12" would be taken by
  // GetTrackerBagRep for the bag of tracker 12. On failure the rep remains the caller's to
  // release.
  if (!rep || IsDisplayerKey(name) || Rep(name)) return E_FAIL;
  if (AddRepToDico(name, rep) != S_OK) return E_FAIL;
  // Asked for only after the name is accepted, so an add refused for its name creates no
  // container.
  Vek3DBagRep* bag = target();
  if (!bag || bag->AddChild(rep) != S_OK) {
    // The rep hangs nowhere: its name must not stay taken.
    RemoveFromDico(name);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT VekIVRepDisplayer::AddRep(const VekUnicodeString& name, Vek3DBagRep* rep, unsigned char) {
  return AddUnder(name, rep, [this] { return GetLocalBagRep(1); });
}

HRESULT VekIVRepDisplayer::AddRepToWorld(const VekUnicodeString& name, Vek3DBagRep* rep, unsigned char) {
  return AddUnder(name, rep, [this] { return GetWorldBagRep(1); });
}

HRESULT VekIVRepDisplayer::AnchorToTracker(const VekUnicodeString& name, unsigned int trackerId,
                                           Vek3DBagRep* rep, unsigned char) {
  const HRESULT result = AddUnder(name, rep, [this, trackerId] { return GetTrackerBagRep(trackerId, 1); });
  // Both hands are followed whatever trackerId is. The recognizers move only the bags whose id is
  // that of their hand; a bag for another tracker is not moved by them.
  if (result == S_OK) {
    AddSpatialMoveOverGestureRecognizer();
    AddSpatialMoveOverSecHandGestureRecognizer();
  }
  return result;
}

HRESULT VekIVRepDisplayer::AddRepToRep(const VekUnicodeString& name, Vek3DBagRep* rep,
                                       const VekUnicodeString& parentName, unsigned char) {
  // The parent may also be a container key or a tracker id, since Rep finds these too. An unknown
  // parent gives null, and AddUnder then frees the new name.
  return AddUnder(name, rep, [this, &parentName] { return Rep(parentName); });
}

// ---- container bags ----

Vek3DBagRep* VekIVRepDisplayer::MakeContainer(const VekUnicodeString& key, Vek3DBagRep* parent,
                                              bool addUnregistered) {
  Vek3DBagRep* bag = new (std::nothrow) Vek3DBagRep();
  if (!bag) return nullptr;
  const bool registered = AddRepToDico(key, bag) == S_OK;
  // With addUnregistered, a bag that could not be named is still hung and returned. Having no
  // name, it is not found by the next lookup, which then makes another.
  const bool hung = parent && (registered || addUnregistered) && parent->AddChild(bag) == S_OK;
  if (registered || hung) return bag;  // a registered orphan goes with DestroyOrphanContainers
  bag->Release();
  return nullptr;
}

Vek3DBagRep* VekIVRepDisplayer::GetLocalBagRep(unsigned char create) {
  Vek3DBagRep* bag = Rep(kLocalBagKey);
  // Only a create value of exactly 1 makes the container; with others this is a pure lookup that
  // may return null.
  if (!bag && create == 1) bag = MakeContainer(kLocalBagKey, GetInternalRootBagRep(), false);
  return bag;
}

Vek3DBagRep* VekIVRepDisplayer::GetWorldBagRep(unsigned char create) {
  Vek3DBagRep* bag = Rep(kWorldBagKey);
  if (!bag && create == 1) bag = MakeContainer(kWorldBagKey, GetInternalRootBagRep(), false);
  return bag;
}

Vek3DBagRep* VekIVRepDisplayer::GetTrackersRootBagRep(unsigned char create) {
  Vek3DBagRep* bag = Rep(kTrackerRootBagKey);
  if (!bag && create == 1) bag = MakeContainer(kTrackerRootBagKey, GetInternalRootBagRep(), true);
  return bag;
}

Vek3DBagRep* VekIVRepDisplayer::GetTrackerBagRep(unsigned int trackerId, unsigned char create) {
  const VekUnicodeString key = TrackerKey(trackerId);
  Vek3DBagRep* bag = Rep(key);
  if (bag || create != 1) return bag;
  bag = new (std::nothrow) Vek3DBagRep();
  if (!bag) return nullptr;
  if (AddRepToDico(key, bag) != S_OK) {
    bag->Release();
    return nullptr;
  }
  Vek3DBagRep* trackersRoot = GetTrackersRootBagRep(1);
  // Stricter than MakeContainer, which may keep a registered bag without a parent:
  // DestroyOrphanContainers looks only for the three container keys, not for tracker ids.
  if (!trackersRoot || trackersRoot->AddChild(bag) != S_OK) {
    // A tracker bag nobody holds would be lost.
    RemoveFromDico(key);
    bag->Release();
    return nullptr;
  }
  return bag;
}

// ---- following the hands ----

VekIVSpatialMoveOverGestureRecognizer* VekIVRepDisplayer::MakeHandRecognizer(unsigned int hand) {
  auto* recognizer = new (std::nothrow) VekIVSpatialMoveOverGestureRecognizer(this);
  if (!recognizer) return nullptr;
  recognizer->SetHandAtomicID(hand);
  VekImmersiveNotificationRouter* router = nullptr;
  // Without a router the recognizer stays unregistered and never reports.
  if (VekImmersiveNotificationRouter::GetRouterInstance(router, 0) == S_OK && router)
    router->AddGestureRecognizer(recognizer, 1);
  // The recognizer is also passed as the callback's data, from which OnSpatialMoveOverCB reads the
  // hand, so one callback serves both.
  AddAnalyseNotificationCB(recognizer, recognizer->GetGestureRecognizedNotification(),
                           static_cast<VekCommandMethod>(&VekIVRepDisplayer::OnSpatialMoveOverCB), recognizer);
  return recognizer;
}

VekIVSpatialMoveOverGestureRecognizer* VekIVRepDisplayer::AddSpatialMoveOverGestureRecognizer() {
  // Repeated anchors reuse the same recognizer. If creation failed, the pointer is still null and
  // the next anchor tries again.
  if (!_pPrimaryHandRecognizer) _pPrimaryHandRecognizer = MakeHandRecognizer(VekImmersiveServices::PrimaryHandID());
  return _pPrimaryHandRecognizer;
}

VekIVSpatialMoveOverGestureRecognizer* VekIVRepDisplayer::AddSpatialMoveOverSecHandGestureRecognizer() {
  if (!_pSecondaryHandRecognizer)
    _pSecondaryHandRecognizer = MakeHandRecognizer(VekImmersiveServices::SecondaryHandID());
  return _pSecondaryHandRecognizer;
}

void VekIVRepDisplayer::DestroyHandRecognizer(VekIVSpatialMoveOverGestureRecognizer*& recognizer) {
  if (!recognizer) return;
  // Removed first, because the recognizer can outlive this call and must not report to a displayer
  // that is being destroyed.
  RemoveAnalyseNotificationCB(recognizer, recognizer->GetGestureRecognizedNotification());
  VekImmersiveNotificationRouter* router = nullptr;
  // The router destroys it on its next idle pass.
  if (VekImmersiveNotificationRouter::GetRouterInstance(router, 1) == S_OK && router)
    router->RemoveGestureRecognizer(recognizer, 1);
  // This clears the member itself, passed by reference, so a second destroy does nothing and a
  // later anchor can create a new one.
  recognizer = nullptr;
}

void VekIVRepDisplayer::DestroySpatialMoveOverGestureRecognizer() { DestroyHandRecognizer(_pPrimaryHandRecognizer); }

void VekIVRepDisplayer::DestroySpatialMoveOverSecHandGestureRecognizer() {
  DestroyHandRecognizer(_pSecondaryHandRecognizer);
}

void VekIVRepDisplayer::OnSpatialMoveOverCB(VekCommand*, VekNotification*, void* data) {
  if (!data) return;
  const unsigned int hand = static_cast<VekIVSpatialMoveOverGestureRecognizer*>(data)->HandAtomicID();
  // Lookup only: a hand that moves with nothing anchored to it must not create a bag.
  Vek3DBagRep* bag = GetTrackerBagRep(hand, 0);
  VekMathTransformation t;
  // If the tracker cannot be read, the bag keeps its last position.
  if (bag && VekImmersiveServices::TrackerLocationTransfInWord(hand, t) == S_OK)
    VekIVRepServices::SetMatrixOnBagRep(bag, VekIVRepServices::MatrixFromTransfo(t));
}
