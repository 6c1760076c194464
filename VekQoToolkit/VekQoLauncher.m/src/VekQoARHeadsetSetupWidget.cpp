/*
 * Holds the device address and exposes it as the property DeviceIP. The meta class builder ties
 * that property to two free functions that forward to the widget's getter and setter, so writes
 * through the property and direct calls end in the same place. The setter stores a changed value
 * and then announces the change.
 */
#include "VekQoARHeadsetSetupWidget.h"

#include <new>

#include "VekCheck.h"
#include "VekISYPIntrospectable.h"
#include "VekQoClassMacros.h"
#include "VekSYPIntrospectableAdapter.h"
#include "VekSYPMetaClassBuilder.h"

VekQoImplementClass(VekQoARHeadsetSetupWidget, 1, VekVidCtl, "VekNull")

namespace {

// The property record takes plain function pointers, so the object arrives as the base type; the
// unchecked cast relies on it being this widget.
VekUnicodeString GetDeviceIPProperty(const VekBaseUnknown* object) {
  return static_cast<const VekQoARHeadsetSetupWidget*>(object)->GetDeviceIP();
}

void SetDeviceIPProperty(VekBaseUnknown* object, const VekUnicodeString& value) {
  static_cast<VekQoARHeadsetSetupWidget*>(object)->SetDeviceIP(value);
}

VekBaseUnknown* CreateWidgetForStyle() { return new (std::nothrow) VekQoARHeadsetSetupWidget(); }

}  // namespace

VekQoARHeadsetSetupWidget::VekQoARHeadsetSetupWidget() = default;

VekQoARHeadsetSetupWidget::VekQoARHeadsetSetupWidget(VekCommand* parent, const VekString& name)
    : VekVidCtl(parent, name) {
  // Only this constructor sets the style; CreateWidgetForStyle uses the default constructor, which
  // sets none.
  SetCustomStyle("VekQoARHeadsetSetupWidget.sypstyle", "HeadsetSetupWidget", "");
}

VekQoARHeadsetSetupWidget::~VekQoARHeadsetSetupWidget() = default;

void VekQoARHeadsetSetupWidget::SetDeviceIP(const VekUnicodeString& address) {
  // Writing the same address again sends no notification, which keeps a change from echoing
  // between the property and its field.
  if (address == _deviceIP) return;
  // Stored before the notification, so a reader that responds to it gets the new address.
  _deviceIP = address;
  // The styled field shows the property: tell the style engine it changed.
  void* out = nullptr;
  if (FAILED(QueryInterface(IID_VekISYPIntrospectable, &out)) || !out) return;
  VekBaseUnknown* introspectable = static_cast<VekBaseUnknown*>(out);
  VekBaseUnknown* impl = introspectable->GetImpl(1);
  if (impl && impl->IsAKindOf("VekSYPIntrospectableAdapter"))
    static_cast<VekSYPIntrospectableAdapter*>(impl)->DispatchModifyProperty("DeviceIP");
  else
    CheckFailure__("Bad Introspectable implementation!", __FILE__, __LINE__);
  introspectable->Release();
}

VekString VekQoARHeadsetSetupWidget::GetResourceFilename(int index) const {
  // Index 0 is this class's own file, and higher ones move down by one for the base: index 1 here
  // is index 0 in VekVidCtl.
  if (index <= 0) return "VekQoARHeadsetSetupWidget";
  return VekVidCtl::GetResourceFilename(index - 1);
}

extern "C" VekBaseUnknown* fctCreateVekQoARHeadsetSetupWidgetSYPMetaClassBuilder() {
  VekSYPMetaClassBuilder* builder = new (std::nothrow) VekSYPMetaClassBuilder();
  if (!builder) return nullptr;
  builder->SetClassName("VekQoARHeadsetSetupWidget", "", "");
  const VekSYPPropertyRecord_VekUnicodeString properties[] = {
      {"DeviceIP", "", "VekUnicodeString", 0, "", 1, &GetDeviceIPProperty, &SetDeviceIPProperty, 0},
  };
  builder->SetProperties_VekUnicodeString(properties, 1);
  builder->CreateMetaClass(&CreateWidgetForStyle, "VekVidCtl");
  return builder;
}

VekQoRegisterCreation("VekQoARHeadsetSetupWidgetSYPMetaClassBuilder",
                      &fctCreateVekQoARHeadsetSetupWidgetSYPMetaClassBuilder)
