/*
 * Turns the current command header arguments into the values the launch commands need, and carries
 * out their shared steps on the session controller. DelegateName and Activity both look up an
 * argument with GetArg and unbox its value, ending in a default if a step fails. No state is kept
 * here, so each call reads the arguments anew.
 */
#include "VekQoLauncherSupport.h"

#include "VekAfrCommandHeaderArgs.h"
#include "VekAfrCommandHeaderArgsIterator.h"
#include "VekCommandHeader.h"
#include "VekFillDictionary.h"
#include "VekIQoUIControllerDelegate.h"
#include "VekIVUIController.h"
#include "VekImmersiveSessionController.h"
#include "VekQoScenarioCmdHeader.h"

HRESULT VekQoLauncherSupport::GetArg(const VekString& id, VekAfrCommandHeaderArg& out) {
  VekAfrCommandHeaderArgs* args = VekAfrGetArguments();
  if (!args) return E_FAIL;
  VekAfrCommandHeaderArgsIterator* it = args->CreateIterator();
  if (!it) return E_FAIL;
  HRESULT result = E_FAIL;
  VekAfrCommandHeaderArg arg;
  // The loop goes on after a match: with ids A, B, A, a search for A leaves the third argument in
  // out. Without a match, out is not touched.
  for (HRESULT hr = it->First(arg); SUCCEEDED(hr); hr = it->Next(arg)) {
    if (arg.GetID() == id) {
      out = arg;
      result = S_OK;
    }
  }
  it->Release();
  return result;
}

VekUnicodeString VekQoLauncherSupport::DelegateName() {
  VekUnicodeString name;
  VekAfrCommandHeaderArg arg;
  if (SUCCEEDED(GetArg("QoDelegate", arg))) {
    VekUnicodeString value;
    VekBoxedValue_var box = arg.GetValue();
    if (box && SUCCEEDED(box->Unbox(value))) name = value;
  }
  return name;
}

int VekQoLauncherSupport::Activity() {
  VekAfrCommandHeaderArg arg;
  // The second lookup runs only if the first fails. With the first argument at 0 and the second at
  // 1, the result is 0, which the commands treat as a stop.
  if (FAILED(GetArg("Required_Manual_SUI_Activity", arg)) && FAILED(GetArg("VekAfrCheckState", arg))) return -1;
  int activity = -1;
  VekBoxedValue_var box = arg.GetValue();
  if (!box || FAILED(box->Unbox(activity))) return -1;
  return activity;
}

VekQoScenarioCmdHeader* VekQoLauncherSupport::ScenarioHeader(void* argument) {
  // An untyped argument is trusted only once the frame knows it as one of its headers.
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromPointer(argument);
  if (!header || !header->IsAKindOf("VekQoScenarioCmdHeader")) return nullptr;
  return static_cast<VekQoScenarioCmdHeader*>(header);
}

void VekQoLauncherSupport::SetDelegate(VekImmersiveSessionController* controller, const VekUnicodeString& name) {
  if (!controller) return;
  if (controller->Scenario()) controller->Stop();
  const unsigned char create = 1;
  // Fetched after the stop, so the delegate goes to the UI controller that the next start will
  // find.
  VekIVUIController* uiController = controller->UIController(create);
  if (!uiController) return;
  void* out = nullptr;
  // If the component cannot be made, the previous delegate stays in place, but a running session
  // has already been stopped.
  if (FAILED(VekInstantiateComponent(name.ConvertToChar(), IID_VekIQoUIControllerDelegate, &out)) || !out) return;
  VekBaseUnknown* made = static_cast<VekBaseUnknown*>(out);
  VekIQoUIControllerDelegate_var delegate(static_cast<VekIQoUIControllerDelegate*>(made));
  uiController->SetDelegate(delegate);
  made->Release();  // the UI controller keeps its own reference
}

void VekQoLauncherSupport::StopSession() {
  const unsigned char dontCreate = 0;
  if (VekImmersiveSessionController* controller = VekImmersiveSessionController::GetInstance(dontCreate))
    controller->Stop();
}
