#pragma once
// Command headers of a stand-in application for the widgets that follow
// headers. Their commands are of the class "VekQoTestHeaderCommand": a start
// of a push header leaves it running (command state 1) until StopCommand; a
// check header toggles as the platform's do. Each command ends itself at the
// next idle pass, so none outlives a test; the header keeps its state.
#include "VekCommandHeader.h"
#include "VekFillDictionary.h"

class VekQoTestHeaderCommand : public VekCommand {
public:
  explicit VekQoTestHeaderCommand(void* argument) : VekCommand(nullptr, "VekQoTestHeaderCommand") {
    VekCommandHeader* header = VekCommandHeader::GetHeaderFromPointer(argument);
    if (header && header->GetBehavior() != 1) header->SetCmdState(1);
    RequestDelayedDestruction();
  }
};

extern "C" inline VekBaseUnknown* fctCreateVekQoTestHeaderCommand(void* argument) {
  return new VekQoTestHeaderCommand(argument);
}

// Declares the header `id` (push, or check for behaviour 1) with its title, icon
// and help catalog; the frame owns it. Null when the id is taken.
inline VekCommandHeader* VekQoDeclareTestHeader(const char* id, int behavior, const char* title = "",
                                                const char* icon = "", const char* helpCatalog = "",
                                                int commandState = 0) {
  static VekFillDictionary registration("VekQoTestHeaderCommand", &fctCreateVekQoTestHeaderCommand);
  VekCommandHeader* h = CreateCmdHdrArgs(id, "VekQoTest", "VekQoTestHeaderCommand", nullptr, "", "", 0);
  if (!h) return nullptr;
  h->SetArgument(h);
  h->SetBehavior(behavior);
  h->SetTitle(title);
  h->SetIconName(icon);
  h->SetHelpRsc(helpCatalog);
  h->SetCmdState(commandState);
  return h;
}
