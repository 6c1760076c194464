/*
 * Joins the senders' handler lists to the events they raise. Each accessor makes its event on
 * first use and returns the same object from then on, so registration and dispatch refer to one
 * event by its pointer. Handlers are stored per sender: a handler added to one device handle
 * doesn't hear another. A sender's own method builds the arguments and calls DispatchEvent, which
 * passes them to that sender's handlers.
 */
#include "IVDeviceAnalogEvtArgs.h"
#include "IVDeviceButtonEvtArgs.h"
#include "IVDeviceHandleEvents.h"
#include "IVDeviceTrackerEvtArgs.h"
#include "IVISUIEntity.h"
#include "IVIDeviceHandle.h"
#include "IVISUIScenario.h"
#include "IVSUIEvents.h"
#include "IVScenarioEvents.h"
#include "IVScenarioEvtArgs.h"
#include "VekSYPEventFactory.h"
#include "VekSYPSingleEventPathBuilder.h"
#include "VekXrEventSender.h"

VekImplementClass(VekXrEventSender, VekBaseUnknown)
VekImplementClass(IVScenarioEvtArgs, VekSYPEventArgs)
VekImplementClass(IVDeviceButtonEvtArgs, VekSYPEventArgs)
VekImplementClass(IVDeviceAnalogEvtArgs, VekSYPEventArgs)
VekImplementClass(IVDeviceTrackerEvtArgs, VekSYPEventArgs)

int VekXrEventSender::AddHandler(VekSYPEvent* event, VekSYPEventHandler* handler, int flag) {
  return _support.AddHandler(event, handler, flag);
}

int VekXrEventSender::RemoveHandler(VekSYPEvent* event, VekSYPEventHandler* handler) {
  return _support.RemoveHandler(event, handler);
}

int VekXrEventSender::DispatchEvent(VekSYPEventArgs* args) {
  // A handler may drop the last outside reference to the sender.
  AddRef();
  // The path holds just this object's handler list, so an event isn't passed on to an owner such
  // as the scenario. The result is saved before Release, which may destroy this object together
  // with the list.
  int result = VekSYPSingleEventPathBuilder(&_support).Dispatch(this, args);
  Release();
  return result;
}

namespace {
// Events live for the whole process, as the platform's do.
VekSYPEvent* MakeEvent(const char* name, VekMetaClass* argsMeta, VekMetaClass* senderMeta) {
  // One factory serves all events made here and is not deleted, so the events don't depend on the
  // order of teardown at exit.
  static VekSYPEventFactory* factory = new VekSYPEventFactory();
  return factory->NewEvent(name, 0, argsMeta, senderMeta);
}
}  // namespace

VekSYPEvent* IVScenarioEvents::IVScenarioChanged() {
  static VekSYPEvent* e = MakeEvent("IVScenarioChanged", IVScenarioEvtArgs::MetaObject(), IVISUIScenario::MetaObject());
  return e;
}

VekSYPEvent* IVDeviceHandleEvents::IVDeviceButtonUpdated() {
  // The sender type is the base handle class, where SetButtonState raises the event, so one event
  // serves the OpenVR handle as well.
  static VekSYPEvent* e =
      MakeEvent("IVDeviceButtonUpdated", IVDeviceButtonEvtArgs::MetaObject(), IVIDeviceHandle::MetaObject());
  return e;
}

VekSYPEvent* IVDeviceHandleEvents::IVDeviceAnalogUpdated() {
  static VekSYPEvent* e =
      MakeEvent("IVDeviceAnalogUpdated", IVDeviceAnalogEvtArgs::MetaObject(), IVIDeviceHandle::MetaObject());
  return e;
}

VekSYPEvent* IVDeviceHandleEvents::IVDeviceTrackerUpdated() {
  static VekSYPEvent* e =
      MakeEvent("IVDeviceTrackerUpdated", IVDeviceTrackerEvtArgs::MetaObject(), IVIDeviceHandle::MetaObject());
  return e;
}

VekSYPEvent* IVSUIEvents::SUIEntityUpdated() {
  // The sender is the entity itself; a handler gets the new placement by calling its
  // GetTransformation.
  static VekSYPEvent* e = MakeEvent("SUIEntityUpdated", VekSYPEventArgs::MetaObject(), IVISUIEntity::MetaObject());
  return e;
}
