#pragma once
// Base of the objects the style engine introspects (the 2-D widgets). Asked for
// VekISYPIntrospectable, such an object answers a tie whose implementation
// (GetImpl) is the adapter itself. Properties are those declared in the
// introspection metaclass of the object's class or of one of its bases; a
// change made outside the style engine is announced with DispatchModifyProperty.
#include "VekBoxedValue.h"
#include "VekCommand.h"
#include "VekSYPEvent.h"
#include "VekSYPEventArgs.h"
#include "VekSYPEventHandler.h"
#include "VekSYPEventHandlersSupport.h"

class VekSYPIntrospectableAdapter : public VekCommand {
  VekDeclareClass;
  explicit VekSYPIntrospectableAdapter(VekCommand* parent = nullptr, const VekString& name = VekString());
  ~VekSYPIntrospectableAdapter() override;

  HRESULT GetPropertyValue(const VekString& name, VekBoxedValue_var& value);
  HRESULT SetPropertyValue(const VekString& name, VekBoxedValue* value);

  // Dispatches PropertyModified (arguments VekSYPPropertyModifiedEventArgs with
  // the name) to the adapter's handlers: 1, or 0 for an empty name.
  int DispatchModifyProperty(const VekString& propertyName);
  // The event of every adapter, made on first use and kept for the process.
  static VekSYPEvent* PropertyModified();

  // 1 on success, 0 otherwise (see VekSYPEventHandlersSupport).
  int AddHandler(VekSYPEvent* event, VekSYPEventHandler* handler, int flag);
  int RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler);

  // How many times VekSYP::LoadResources loaded this object's resources.
  int GetResourcesLoadCount() const { return _resourcesLoaded; }
  void NoteResourcesLoaded() { ++_resourcesLoaded; }

private:
  VekSYPEventHandlersSupport _handlers;
  int _resourcesLoaded = 0;
};
