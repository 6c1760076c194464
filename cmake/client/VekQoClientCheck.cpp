// Makes the client's command in an application and lets it go again: without
// a session there is no router, so its click family is not made.
#include <cstdio>

#include "VekApplication.h"
#include "VekQoClientClickCmd.h"

int main() {
  auto* app = new VekApplication("VekQoClientCheck");
  auto* command = new VekQoClientClickCmd();
  const bool ok = command->IsAKindOf("VekIVBaseCmd") && !command->Arm() && command->Selects() == 0;
  command->Release();
  app->RunIdle();
  app->Release();
  std::printf("client command %s\n", ok ? "made" : "wrong");
  return ok ? 0 : 1;
}
