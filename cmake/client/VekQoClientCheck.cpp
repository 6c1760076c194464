// Makes the client's command in an application and lets it go again.
#include <cstdio>

#include "VekApplication.h"
#include "VekBaseUnknown.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekImmersiveServices.h"
#include "VekQoClientClickCmd.h"

int main() {
  auto* app = new VekApplication("VekQoClientCheck");
  auto* command = new VekQoClientClickCmd(nullptr);
  const bool ok = command->Click() && command->Click()->IsAKindOf("VekIVGestureRecognizer") &&
                  command->Click()->TriggerAtomicID() == VekImmersiveServices::RightTriggerButton() &&
                  command->Selects() == 0;
  command->Release();
  app->RunIdle();
  app->Release();
  std::printf("client command %s\n", ok ? "made" : "wrong");
  return ok ? 0 : 1;
}
