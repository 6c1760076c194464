#pragma once
// Keeps the reps of one owner (a command, a manipulator, a controller) in the
// immersive scene, by name. The platform's rep services give it a rep attached
// to the current viewer and a root bag under it, which holds three container
// bags, each made when first needed: "LocalBagRep" for AddRep (the owner moves
// it to its own placement), "WorldBagRep" for AddRepToWorld (world
// coordinates) and "TrackerRootBagRep", under which one bag per tracker, keyed
// by the tracker id in decimal, carries the reps of AnchorToTracker. The
// displayer moves only the tracker bags of the primary and secondary hands,
// following them through two spatial move-over recognizers.
//
// One name space holds the owner's names and the container keys; the owner's
// adds refuse the keys. The displayer holds no counted reference on reps: the
// bag a rep is added to takes the rep's creation reference, and the name
// dictionary keeps weak references only. A name is taken only while its rep
// lives; an add that fails leaves the name free.
//
// Without a current viewer (or rep services) at construction there is no
// visualisation, and none is made later: names, bags and lookups still work;
// the visibility, view-mode and root operations fail.
#include "VekCommand.h"
#include "VekHResult.h"
#include "VekUnicodeString.h"

class Vek3DBagRep;
class VekHashDico;
class VekIVSpatialMoveOverGestureRecognizer;
class VekRep;
class VekRepWeakRef;

class VekIVRepDisplayer : public VekCommand {
  VekDeclareClass;

  VekIVRepDisplayer();
  explicit VekIVRepDisplayer(const VekUnicodeString& name);
  ~VekIVRepDisplayer() override;

  // The trailing flags of the operations below have no effect.
  // E_FAIL when the name is taken or is one of the displayer's keys, the rep
  // is null, or the bag cannot be had or take the rep.
  HRESULT AddRep(const VekUnicodeString& name, Vek3DBagRep* rep, unsigned char flag = 0);
  HRESULT AddRepToWorld(const VekUnicodeString& name, Vek3DBagRep* rep, unsigned char flag = 0);
  // Also makes the two hand recognizers, once.
  HRESULT AnchorToTracker(const VekUnicodeString& name, unsigned int trackerId, Vek3DBagRep* rep,
                          unsigned char flag = 0);

  // The container bag, made when missing and create is exactly 1; else null when missing.
  Vek3DBagRep* GetLocalBagRep(unsigned char create);
  Vek3DBagRep* GetWorldBagRep(unsigned char create);

  // S_OK with the live rep; E_FAIL, `rep` untouched, when absent or gone.
  HRESULT GetRep(const VekUnicodeString& name, Vek3DBagRep*& rep);
  Vek3DBagRep* Rep(const VekUnicodeString& name);
  // Forgets the name and answers its rep (null when absent or gone); the rep
  // stays where it hangs.
  Vek3DBagRep* RemoveRep(const VekUnicodeString& name);
  // Forgets the name, takes the rep out of every parent and destroys it;
  // E_FAIL when absent or gone.
  HRESULT RemoveAndDestroyRep(const VekUnicodeString& name);
  // Forgets every name and destroys everything under the root (the container
  // bags too: they are made again on demand). S_OK.
  HRESULT RemoveAndDestroyAllReps();

  // Shown when visible is exactly 1, else hidden.
  HRESULT SetAllRepsVisibility(const unsigned char& visible, unsigned char flag = 0);
  HRESULT SetRepVisibility(const VekUnicodeString& name, const unsigned char& visible, unsigned char flag = 0);
  HRESULT GetRepVisibility(const VekUnicodeString& name, unsigned char& visible);
  // Hands the mode to the rep services for the attached rep (their answer is
  // not looked at); E_FAIL without attached rep, current viewer or services.
  HRESULT SetViewMode(const int& mode);

protected:
  // The registration step of every add: E_FAIL for a null rep, a name held by
  // a live rep, or a refused insert. A name whose rep is gone is taken over.
  HRESULT AddRepToDico(const VekUnicodeString& name, Vek3DBagRep* rep);
  // As AddRep, under the rep registered (and alive) under parentName.
  HRESULT AddRepToRep(const VekUnicodeString& name, Vek3DBagRep* rep, const VekUnicodeString& parentName,
                      unsigned char flag = 0);
  HRESULT AddRepToInternalRootBagRep(Vek3DBagRep* rep, unsigned char flag = 0);
  Vek3DBagRep* GetInternalRootBagRep();
  HRESULT GetInternalRootBagRepVisibility(unsigned char& visible);
  HRESULT GetRepFromDico(const VekUnicodeString& name, Vek3DBagRep*& rep);
  Vek3DBagRep* RemoveFromDico(const VekUnicodeString& name);
  VekHashDico* GetRepWRDico();
  Vek3DBagRep* GetTrackerBagRep(unsigned int trackerId, unsigned char create);
  Vek3DBagRep* GetTrackersRootBagRep(unsigned char create);
  void ReleaseAllRepsFromDico();
  // S_FALSE for a null rep or one without parent; S_OK once taken out.
  HRESULT RemoveFromAllBags(Vek3DBagRep*& rep);

private:
  void InitVisu();
  void DestroyVisu();
  HRESULT RemoveAndDestroyAllChild(unsigned char flag = 0);
  VekIVSpatialMoveOverGestureRecognizer* AddSpatialMoveOverGestureRecognizer();
  VekIVSpatialMoveOverGestureRecognizer* AddSpatialMoveOverSecHandGestureRecognizer();
  void DestroySpatialMoveOverGestureRecognizer();
  void DestroySpatialMoveOverSecHandGestureRecognizer();
  virtual void OnSpatialMoveOverCB(VekCommand* from, VekNotification* notification, void* data);

  // Common body of the owner's adds: registers, then asks `target` for the bag.
  template <class Target>
  HRESULT AddUnder(const VekUnicodeString& name, Vek3DBagRep* rep, Target target);
  Vek3DBagRep* MakeContainer(const VekUnicodeString& key, Vek3DBagRep* parent, bool addUnregistered);
  // Container bags made without a root belong to no bag: destroyed here.
  void DestroyOrphanContainers();
  VekIVSpatialMoveOverGestureRecognizer* MakeHandRecognizer(unsigned int hand);
  void DestroyHandRecognizer(VekIVSpatialMoveOverGestureRecognizer*& recognizer);

  VekHashDico* _pRepDico = nullptr;
  VekRepWeakRef* _pRoot = nullptr;
  VekRepWeakRef* _pAttachedRep = nullptr;
  VekUnicodeString _name;
  VekIVSpatialMoveOverGestureRecognizer* _pPrimaryHandRecognizer = nullptr;
  VekIVSpatialMoveOverGestureRecognizer* _pSecondaryHandRecognizer = nullptr;
};
