#pragma once
// Places the children of one manipulator (its father) in the father's frame.
// The base keeps the children and listens to their area changes; subclasses
// place them in UpdateInternal. Each successful Update is sent to the father
// as the layout's update notification.
#include <unordered_map>

#include "VekCommand.h"
#include "VekListPtrVekQoManipulator.h"
#include "VekListValVekUnicodeString.h"
#include "VekMathTransformation.h"
#include "VekQoBox.h"
#include "VekSYPEventArgs.h"
#include "VekUnicodeString.h"

class VekSYPEventHandler;

class VekQoManipulatorLayout : public VekCommand {
  VekDeclareClass;
  explicit VekQoManipulatorLayout(const VekUnicodeString& name);
  ~VekQoManipulatorLayout() override;

  unsigned char Activity() const { return _active; }
  // Active, then Update's result.
  virtual HRESULT Activate();
  virtual HRESULT Desactivate();
  using VekCommand::Activate;
  using VekCommand::Desactivate;
  virtual HRESULT Add(VekQoManipulator* child, unsigned char update);
  virtual HRESULT Add(const VekListPtrVekQoManipulator& list, unsigned char update);
  virtual HRESULT RemoveList(const VekListValVekUnicodeString& names, unsigned char update);
  virtual HRESULT Remove(VekQoManipulator* child, unsigned char update);
  virtual HRESULT Remove(const VekUnicodeString& name, unsigned char update);
  virtual HRESULT RemoveAll(unsigned char update);
  // The union of the children's boxes in the layout's frame.
  virtual VekQoBox LayoutingBoundingBox();

  HRESULT Update();
  VekQoManipulator* Manip(const VekUnicodeString& name) const;
  VekListPtrVekQoManipulator ManipList() const { return _children; }
  VekMathTransformation Position() const { return _position; }
  HRESULT SetPosition(const VekMathTransformation& t);
  VekUnicodeString Name() const { return _name; }
  VekNotification* GetLayoutUpdatedNotification();

protected:
  virtual HRESULT UpdateInternal();
  virtual HRESULT DidSetPosition(const VekMathTransformation& t);
  virtual void OnChildGeomAreaUpdatedCB(VekBaseUnknown* sender, VekSYPEventArgs* args);

private:
  HRESULT NotifyAfter(HRESULT internal);
  // UpdateInternal with the owner's area recomputed once, after it.
  HRESULT Place();
  // Takes the child out of the list, unsubscribes and releases it.
  void Drop(VekQoManipulator* child);
  void Unsubscribe(VekQoManipulator* child);

  VekMathTransformation _position;
  VekListPtrVekQoManipulator _children;
  VekUnicodeString _name;
  unsigned char _active = 0;
  VekNotification* _pUpdatedNotification = nullptr;
  // The handler installed on each child, removed when it leaves.
  std::unordered_map<VekQoManipulator*, VekSYPEventHandler*> _handlers;
};
