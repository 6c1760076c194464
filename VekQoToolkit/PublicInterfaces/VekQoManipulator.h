#pragma once
// Base of every 3-D widget. A command with four states (1 activated, 2
// preactivated, 3 deactivated, 4 sleeping), a tree of child manipulators
// (one reference each, the parent held weakly), a pose in the world and one
// in its father's frame, and owned attachments: geometric area, layout,
// activation, position and children-selection behaviours, gesture
// recognizers and components, all following its state.
//
// Each state operation runs a hook (…Internal) that may clear the notify
// flag; the father hears of the change only when the hook succeeded and left
// the flag set. Activate, Desactivate and Sleep cascade to the children.
// Trailing update flags: 1 runs Update() after the change.
#include <unordered_map>

#include "VekIVBaseCmd.h"
#include "VekListPtr.h"
#include "VekListPtrVekQoManipulator.h"
#include "VekListValVekUnicodeString.h"
#include "VekMathTransformation.h"
#include "VekQoBox.h"
#include "VekSYPEventArgs.h"
#include "VekSysWeakRef.h"
#include "VekUnicodeString.h"

class VekIVGestureRecognizer;
class VekIVSpatialMoveOverGestureRecognizer;
class VekQoActivationBehavior;
class VekQoChildsSelectionBehavior;
class VekQoGeometricalArea;
class VekQoManipulatorComponent;
class VekQoManipulatorLayout;
class VekQoManipulatorNotification;
class VekQoPositionBehavior;
class VekSYPEvent;
class VekSYPEventFactory;
class VekSYPEventHandler;

enum VekQoManipulatorState : int {
  VekQoManipulatorActivated = 1,
  VekQoManipulatorPreactivated = 2,
  VekQoManipulatorDeactivated = 3,
  VekQoManipulatorSleeping = 4
};

class VekQoManipulator : public VekIVBaseCmd {
  VekDeclareClass;
  VekQoManipulator(const VekUnicodeString& name, VekCommandMode mode);
  ~VekQoManipulator() override;

  // Own virtual operations, in this order.
  virtual HRESULT SetName(VekUnicodeString name);
  virtual HRESULT Update();
  virtual VekQoBox GetMinimumAreaBox();
  virtual VekQoPositionBehavior* PositionBehavior();
  virtual HRESULT RemovePositionBehavior();
  virtual HRESULT SetPositionDelegation(const VekMathTransformation& t, VekMathTransformation& out);
  virtual VekQoActivationBehavior* ActivationBehavior();
  virtual HRESULT RemoveActivationBehavior();
  virtual unsigned char AutoManageActivationBehavior();
  virtual HRESULT PreactivateDelegation(double ratio);
  virtual HRESULT ActivateDelegation();
  virtual HRESULT SleepDelegation();
  virtual VekQoManipulatorLayout* ManipulatorLayout();
  virtual HRESULT RemoveManipulatorLayout();
  virtual VekQoChildsSelectionBehavior* ManipulatorSelectionBehavior();
  virtual HRESULT RemoveManipulatorSelectionBehavior();
  virtual HRESULT SelectDelegation(VekQoManipulator* child);
  virtual HRESULT PreSelectDelegation(VekQoManipulator* child);
  virtual HRESULT PreSelectionEndedDelegation();
  virtual HRESULT DisplayDebugPosition();
  // A new area named after the manipulator; the caller gets the reference.
  virtual VekQoGeometricalArea* CreateGeometricalArea();
  virtual void OnGeomAreaUpdatedCB(VekCommand* sender, VekNotification* notification, void* data);

protected:
  virtual void DidUpdateGeomAreaInternal(VekQoGeometricalArea* area);
  // The base sets ok to 1 and answers S_OK.
  virtual HRESULT ShouldSetPositionInternal(const VekMathTransformation& t, unsigned char& ok);
  virtual HRESULT WillSetPositionInternal(const VekMathTransformation& t, VekMathTransformation& out);
  virtual HRESULT SetPositionInternal(const VekMathTransformation& t, VekMathTransformation& out);
  // The base runs Update() when update is 1.
  virtual HRESULT DidSetPositionInternal(const VekMathTransformation& t, unsigned char& update);
  virtual HRESULT DisplayInternal(int mode);
  virtual HRESULT HideInternal(int mode);
  virtual HRESULT PreactivateInternal(double ratio, unsigned char& notify);
  virtual HRESULT ActivateInternal(int mode, unsigned char& notify);
  virtual HRESULT DesactivateInternal(int mode, unsigned char& notify);
  virtual HRESULT SleepInternal(int mode, unsigned char& notify);
  virtual HRESULT DidAddInternal(VekQoManipulator* child);
  virtual HRESULT WillRemoveInternal(VekQoManipulator* child);

public:
  virtual HRESULT UpdateGeometricalAreaToTakeIntoAccountChildrenGeomArea();
  virtual void OnLayoutUpdatedCB(VekCommand* sender, VekNotification* notification, void* data);

protected:
  virtual void DidUpdateLayoutInternal(VekQoManipulatorLayout* layout);

public:
  using VekIVBaseCmd::Activate;
  using VekIVBaseCmd::Desactivate;

  // Identity.
  VekUnicodeString Name() const { return _name; }
  VekUnicodeString UniqueName() const { return _uniqueName; }
  VekQoManipulatorState State() const { return _state; }
  unsigned char IsVisible() const { return _displayed; }
  unsigned char& GetShouldAutoManageChildState() { return _autoManageChildState; }
  HRESULT SetShouldAutoManageChildState(const unsigned char& flag);
  VekUnicodeString GetRscFileName() const { return _rscFileName; }
  VekUnicodeString GetRscRootKey() const { return _rscRootKey; }
  VekUnicodeString GetRscIDKey() const { return _rscIDKey; }
  HRESULT SetRscFileName(const VekUnicodeString& v);
  HRESULT SetRscRootKey(const VekUnicodeString& v);
  HRESULT SetRscIDKey(const VekUnicodeString& v);

  // States; S_OK always.
  HRESULT Activate(int mode, unsigned char notify);
  HRESULT Preactivate(double ratio, unsigned char notify);
  HRESULT Desactivate(int mode, unsigned char notify);
  HRESULT Sleep(int mode, unsigned char notify);
  VekQoManipulatorNotification* ActivatedNotification();
  VekQoManipulatorNotification* PreActivatedNotification();
  VekQoManipulatorNotification* DeactivatedNotification();
  VekQoManipulatorNotification* SleepingNotification();

  HRESULT Display(int mode);
  HRESULT Hide(int mode);

  // Recognizers that follow the state (not counted: the router destroys them).
  HRESULT AddGestureRecognizer(VekIVGestureRecognizer* recognizer);
  HRESULT RemoveGestureRecognizer(VekIVGestureRecognizer* recognizer);
  HRESULT RemoveGestureRecognizer(VekString name);
  VekIVGestureRecognizer* GestureRecognizer(VekString name) const;

  // Components that follow the state (one reference each).
  HRESULT AddComponent(VekQoManipulatorComponent* component);
  HRESULT RemoveComponent(VekQoManipulatorComponent* component);
  HRESULT RemoveComponent(VekUnicodeString name);
  VekQoManipulatorComponent* Component(const VekMetaClass* meta) const;
  VekQoManipulatorComponent* Component(VekUnicodeString name) const;

  // Events, shared by every manipulator; null when the factory cannot be made.
  static VekSYPEventFactory* GetEventFactory();
  static VekSYPEvent* GeomAreaUpdatedEvent();
  static VekSYPEvent* PositionInFatherRefUpdatedEvent();
  // One event of the factory, with manipulator arguments, for senders of the given class.
  static VekSYPEvent* MakeManipulatorEvent(const char* name, VekMetaClass* senderMeta);

  // Tree.
  HRESULT Add(VekQoManipulator* child, unsigned char update);
  HRESULT Add(VekListPtrVekQoManipulator& list, unsigned char update);
  HRESULT Remove(VekQoManipulator* child, unsigned char update);
  HRESULT Remove(const VekUnicodeString& name, unsigned char update);
  HRESULT RemoveList(const VekListValVekUnicodeString& names, unsigned char update);
  HRESULT RemoveAll(unsigned char update);
  VekQoManipulator* Manip(const VekUnicodeString& name) const;
  int ManipIndex(const VekUnicodeString& name) const;
  VekListPtrVekQoManipulator ManipList() const { return _children; }
  VekListValVekUnicodeString ManipNameList() const;
  VekListPtrVekQoManipulator Manips(const VekListValVekUnicodeString& names) const;
  int NbManips() const { return _children.Size(); }
  VekQoManipulator* Parent() const;

  // Position.
  VekMathTransformation Position() const { return _position; }
  VekMathTransformation PositionInFatherRef() const { return _positionInFatherRef; }
  HRESULT SetPosition(const VekMathTransformation& t, unsigned char update);
  HRESULT ApplyTransfo(const VekMathTransformation& t, unsigned char update);
  HRESULT ApplyTransfoInFatherRef(const VekMathTransformation& t, unsigned char update);
  HRESULT SetPositionInFatherRef(const VekMathTransformation& t, unsigned char flag);

  // Area.
  VekQoGeometricalArea* GeometricalArea(const unsigned char& create);
  HRESULT SetGeometricalArea(VekQoGeometricalArea* area);
  HRESULT RemoveGeometricalArea();
  double LayoutWidth();
  double LayoutHeight();
  double LayoutThickness();
  unsigned char ShouldBeIncludedInFatherGeomArea() const { return _includedInFatherArea; }
  HRESULT SetShouldBeIncludedInFatherGeomArea(const unsigned char& flag);

  // Attachments.
  HRESULT SetActivationBehavior(VekQoActivationBehavior* behavior);
  HRESULT SetPositionBehavior(VekQoPositionBehavior* behavior);
  HRESULT SetManipulatorSelectionBehavior(VekQoChildsSelectionBehavior* behavior);
  HRESULT SetManipulatorLayout(VekQoManipulatorLayout* layout);

  // Debug line from the primary hand to the manipulator.
  HRESULT HideDebugPosition();
  HRESULT FollowDebugPosition();

  // Both events of a child in the area reach this.
  void OnChildGeomAreaUpdatedCB(VekBaseUnknown* sender, VekSYPEventArgs* args);
  void OnChildPositionInfatherRefUpdatedCB(VekBaseUnknown* sender, VekSYPEventArgs* args);

protected:
  using VekIVBaseCmd::Add;  // the state command's own form stays reachable
  HRESULT SleepOnAllChids(int mode, unsigned char notify);
  HRESULT DesactivateOnAllChids(int mode, unsigned char notify);
  HRESULT ActivateGestureRecognizers();
  HRESULT StopGestureRecognizers();
  HRESULT RemoveAndDestroyAllGestureRecognizers();
  HRESULT ActivateComponents();
  HRESULT StopComponents();
  void RemoveAndDestroyAllComponents();
  void DispatchManipulatorEvent(VekSYPEvent* event);

  HRESULT SetParentRef(VekQoManipulator* parent);
  HRESULT RemoveParentRef();
  HRESULT DidAdd(VekQoManipulator* child);
  HRESULT WillRemove(VekQoManipulator* child, unsigned char update);

  VekMathTransformation FatherRefInWorld() const;
  VekMathTransformation TransfoInFatherRef(const VekMathTransformation& t) const;
  VekMathTransformation TransfoInWorld(const VekMathTransformation& t) const;
  HRESULT ApplyTransfoOnChilds(const VekMathTransformation& t);
  virtual HRESULT UpdateRepDisplayerPosition(const VekMathTransformation& t);
  HRESULT UpdateGeometricalAreaPosition(const VekMathTransformation& t);
  HRESULT UpdateLayoutPosition(const VekMathTransformation& t);
  HRESULT UpdateGeometricalArea();
  HRESULT UpdateActivationBehaviorGeomArea(VekQoGeometricalArea* area);
  void DidUpdateGeomArea(VekQoGeometricalArea* area);
  void DidUpdateLayout(VekQoManipulatorLayout* layout);
  VekQoBox ManipulatorsLayoutingBox(VekListPtrVekQoManipulator& list);
  HRESULT AddAllChildsToLayout(VekQoManipulatorLayout*& layout);
  HRESULT AddAllChildsToSelectionBehavior(VekQoChildsSelectionBehavior*& behavior);

private:
  // While a layout places the children (or a list of them is added), their
  // moves only mark the area stale: it is recomputed once, when the last
  // hold ends, with the area notifications of that one change.
  friend class VekQoManipulatorLayout;
  void HoldArea() { ++_areaHolds; }
  void ReleaseArea();
  void RecomputeArea();

  template <class N>
  VekQoManipulatorNotification* StateNotification(VekQoManipulatorNotification*& slot);
  void Transition(VekQoManipulatorState to, HRESULT hook, unsigned char notify,
                  VekQoManipulatorNotification* notification);
  void ForgetChild(VekQoManipulator* child);
  void OnMoveOverDEBUG(VekCommand* sender, VekNotification* notification, void* data);
  void DestroyDebugRecognizer();

  VekUnicodeString _name;
  VekUnicodeString _uniqueName;
  VekQoGeometricalArea* _pArea = nullptr;
  VekMathTransformation _position;
  VekMathTransformation _positionInFatherRef;
  unsigned char _displayed = 1;
  VekQoManipulatorState _state = VekQoManipulatorDeactivated;
  VekQoManipulatorNotification* _pActivated = nullptr;
  VekQoManipulatorNotification* _pPreactivated = nullptr;
  VekQoManipulatorNotification* _pSleeping = nullptr;
  VekQoManipulatorNotification* _pDeactivated = nullptr;
  VekListPtrVekQoManipulator _children;
  VekSysWeakRef* _pParent = nullptr;
  unsigned char _includedInFatherArea = 1;
  unsigned char _autoManageChildState = 1;
  VekQoActivationBehavior* _pActivationBehavior = nullptr;
  VekQoPositionBehavior* _pPositionBehavior = nullptr;
  VekQoManipulatorLayout* _pLayout = nullptr;
  VekQoChildsSelectionBehavior* _pSelectionBehavior = nullptr;
  VekListPtr<VekIVGestureRecognizer> _recognizers;
  VekListPtr<VekQoManipulatorComponent> _components;
  VekUnicodeString _rscFileName, _rscRootKey, _rscIDKey;
  // The handler this manipulator installed on each child, removed when it leaves.
  std::unordered_map<VekQoManipulator*, VekSYPEventHandler*> _childHandlers;
  VekIVSpatialMoveOverGestureRecognizer* _pDebugRecognizer = nullptr;
  int _areaHolds = 0;
  unsigned char _areaStale = 0;
  int _addingList = 0;  // a list being added: its layout places it once at the end

  static int __manipulatorCount;
  static VekSYPEventFactory* _pEventFactory;
};
