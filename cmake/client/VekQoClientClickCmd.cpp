#include "VekQoClientClickCmd.h"

#include "VekIVButtonClickGestureRecognizer.h"
#include "VekImmersiveServices.h"

VekQoClientClickCmd::VekQoClientClickCmd(VekCommand* father) : VekQoCmd(father, VekString("VekQoClientClickCmd")) {
  _click = new VekIVButtonClickGestureRecognizer(this);
  _click->SetTriggerAtomicID(VekImmersiveServices::PrimaryTriggerButton());
  AddAnalyseNotificationCB(_click, "IVGestureRecognizedNotification",
                           static_cast<VekCommandMethod>(&VekQoClientClickCmd::OnClick), nullptr);
}

VekQoClientClickCmd::~VekQoClientClickCmd() {
  if (_click) _click->Release();
}

void VekQoClientClickCmd::OnClick(VekCommand*, VekNotification*, VekCommandClientData) { ++_selects; }
