// One VR session start, link and stop, with the objects left alive counted
// over the cycles. Its baseline makes and drops the dictionary of options the
// start reads: the floor under any start.
#include <cstdlib>
#include <string>

#include "IVDeviceHandleEvents.h"
#include "IVIDeviceHandle.h"
#include "IVISUIManager.h"
#include "IVScenarioEvents.h"
#include "VekApplication.h"
#include "VekFrmLayout.h"
#include "VekImmersiveSessionController.h"
#include "VekQoBench.h"
#include "VekQoDictionary.h"

namespace {

void BM_VrSessionCycle(benchmark::State& state) {
  setenv("VekGraphicPath", (std::string(VEK_SOURCE_DIR) + "/resources").c_str(), 1);
  auto* app = new VekApplication("Bench");
  auto* manager = new IVISUIManager();
  VekFrmLayout* layout = VekFrmLayout::CreateCurrentWithViewer();
  auto* handle = new IVIDeviceHandle();
  manager->AddNewScenarioDeviceHandle(handle);
  // Process-wide event objects, made before anything is counted.
  IVScenarioEvents::IVScenarioChanged();
  IVDeviceHandleEvents::IVDeviceButtonUpdated();
  IVDeviceHandleEvents::IVDeviceAnalogUpdated();
  IVDeviceHandleEvents::IVDeviceTrackerUpdated();
  VekImmersiveSessionController* c = VekImmersiveSessionController::GetInstance(1);
  auto cycle = [&] {
    auto* options = new VekQoDictionary();
    options->SetParam("DeviceType", VekUnicodeString("VR"));
    c->Start(options);
    c->Stop();
    options->Release();
    app->RunIdle();
  };
  cycle();  // the first start makes what lives for the whole process
  const long live = VekBaseUnknown::LiveObjectCount();
  VekQoBenchBeside(state, cycle, [&] {
    auto* options = new VekQoDictionary();
    options->SetParam("DeviceType", VekUnicodeString("VR"));
    options->Release();
    app->RunIdle();
  });
  state.counters["live_objects_gained"] = static_cast<double>(VekBaseUnknown::LiveObjectCount() - live);
  handle->Release();
  VekFrmLayout::SetCurrentLayout(nullptr);
  layout->Release();
  manager->Release();
  app->RunIdle();
  app->Release();
}
BENCHMARK(BM_VrSessionCycle)->Arg(1)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
