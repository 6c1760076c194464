/*
 * Lets a value announce its changes through a dispatcher it owns. The dispatcher is made on first
 * request, so a value nobody listens to never carries one. DispatchValueChangedEvent passes the
 * value to the dispatcher, which gives handlers a clone, and the destructor drops the dispatcher.
 */
#include "VekQoParam.h"

#include "VekQoClassMacros.h"
#include "VekQoParamEventDispatcher.h"

VekQoImplementClass(VekQoParam, 1, VekBaseUnknown, "VekNull")

VekQoParam::VekQoParam() = default;

// The dispatcher is left out, here and in operator=: subscriptions belong to one object, not to
// its name and type.
VekQoParam::VekQoParam(const VekQoParam& other) : VekBaseUnknown(), _name(other._name), _type(other._type) {}

VekQoParam::~VekQoParam() { DestroyDispatcher(); }

VekQoParam& VekQoParam::operator=(const VekQoParam& other) {
  if (this != &other) {
    _name = other._name;
    _type = other._type;
  }
  return *this;
}

// Derived classes must override this, or handlers get a null Param.
HRESULT VekQoParam::Clone(VekQoParam*&) const { return E_NOTIMPL; }

HRESULT VekQoParam::RemoveValueChangedHandler(void* listener) {
  if (!_dispatcher) return E_FAIL;
  return _dispatcher->RemoveAllEventHandlersForListener(listener);
}

VekQoParamEventDispatcher* VekQoParam::EventDispatcher() {
  if (!_dispatcher) _dispatcher = new (std::nothrow) VekQoParamEventDispatcher(_name);
  return _dispatcher;
}

VekQoParamEventDispatcher* VekQoParam::ParamEventDispatcher(const unsigned char& create) {
  if (create == 1) return EventDispatcher();
  return _dispatcher;
}

void VekQoParam::DestroyDispatcher() {
  if (!_dispatcher) return;
  // The member is cleared before Release, so code run by the release finds no half-destroyed
  // dispatcher.
  VekQoParamEventDispatcher* dispatcher = _dispatcher;
  _dispatcher = nullptr;
  dispatcher->Release();
}

HRESULT VekQoParam::DispatchValueChangedEvent() {
  if (_dispatcher) {
    // Held for the announcement: a handler may destroy this value meanwhile.
    VekQoParamEventDispatcher* dispatcher = _dispatcher;
    dispatcher->AddRef();
    dispatcher->DispatchValueChanged(this);
    dispatcher->Release();
  }
  return S_OK;
}

VekSYPEvent* VekQoParam::ValueChangedEvent() { return VekQoParamEventDispatcher::ValueChangedEvent(); }
