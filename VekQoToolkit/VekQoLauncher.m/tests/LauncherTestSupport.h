#pragma once
// Driving the launchers as the application frame does: a header with
// arguments is started, the command reads them while it is being created.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "VekAfrCommandHeaderArgs.h"
#include "VekApplication.h"
#include "VekBoxedValue.h"
#include "VekCommandHeader.h"
#include "VekQoUIControllerDelegate.h"
#include "VekQoARHeadsetSetupPanel.h"
#include "IVIDeviceHandle.h"
#include "IVISUIManager.h"
#include "IVScenarioEvents.h"
#include "VekFrmLayout.h"
#include "VekFrmWindow.h"
#include "VekImmersiveSessionController.h"
#include "VekSysPreferenceRepository.h"
#include "VekSysWeakRef.h"
#include "VekViewer.h"

// The application's UI-controller delegate, made by class name.
class TestUIDelegate : public VekQoUIControllerDelegate {
  VekDeclareClass;
  TestUIDelegate() { ++made, ++alive; }
  ~TestUIDelegate() override { --alive; }
  HRESULT ShouldSupportStylus(unsigned char& out) const override {
    out = 0;
    return S_OK;
  }
  static int made;
  static int alive;
};

namespace launcher_test {

// Null-safe, for the allocation sweep: a refused allocation adds nothing.
inline VekAfrCommandHeaderArgs* NewArgs() { return new (std::nothrow) VekAfrCommandHeaderArgs(); }

inline void AddInt(VekAfrCommandHeaderArgs* args, const char* id, int value) {
  auto* box = new (std::nothrow) VekBoxedValue(value);
  if (args && box) args->AddArg(id, box);
  if (box) box->Release();
}

inline void AddText(VekAfrCommandHeaderArgs* args, const char* id, const char* value) {
  auto* box = new (std::nothrow) VekBoxedValue(VekUnicodeString(value));
  if (args && box) args->AddArg(id, box);
  if (box) box->Release();
}

inline void AddObjects(VekAfrCommandHeaderArgs* args, const char* id, std::initializer_list<VekBaseUnknown*> objects) {
  VekListValVekBaseUnknown_var list;
  for (VekBaseUnknown* o : objects) list.Append(VekBaseUnknown_var(o));
  auto* box = new VekBoxedValue(list);
  args->AddArg(id, box);
  box->Release();
}

// A declared header for the command class, holding (and then owning) `args`.
inline VekCommandHeader* Header(const char* id, const char* commandClass, void* argument,
                                VekAfrCommandHeaderArgs* args) {
  VekCommandHeader* h = CreateCmdHdrArgs(id, "VekQoLauncher", commandClass, argument, "", "", 0);
  EXPECT_NE(h, nullptr);
  if (h && args) h->SetArguments(args);
  if (args) args->Release();
  return h;
}

// The setup dialog a command opened, or null.
inline VekQoARHeadsetSetupPanel* PanelOf(VekCommand* command) {
  if (!command) return nullptr;
  for (int i = 1; i <= command->GetChildCount(); ++i) {
    VekCommand* child = command->GetChild(i);
    if (child && child->IsAKindOf("VekQoARHeadsetSetupPanel") && child->GetName() == "SetupPanel")
      return static_cast<VekQoARHeadsetSetupPanel*>(child);
  }
  return nullptr;
}

// An application with a temporary settings directory.
struct LauncherFixture : testing::Test {
  VekApplication* app = new VekApplication("App");
  std::string dir;
  void SetUp() override {
    char tmpl[] = "/tmp/vekqolauncherXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    setenv("VEK_SETTINGS_DIR", dir.c_str(), 1);
    unsetenv("VekMsgCatalogPath");
  }
  void TearDown() override {
    app->RunIdle();
    app->Release();
    unsetenv("VEK_SETTINGS_DIR");
    std::filesystem::remove_all(dir);
  }
  static VekSysPreferenceRepository* AddressRepository() {
    return VekSysPreferenceRepository::GetPreferenceRepository("VekQoDeviceIPPreferences");
  }
  static VekUnicodeString StoredAddress() {
    VekUnicodeString value;
    if (VekSysPreferenceRepository* r = AddressRepository()) r->ReadSetting("QoDeviceIP", value);
    return value;
  }
  // True when the command is gone after an idle pass.
  bool EndsOnIdle(VekCommand* command) {
    if (!command) return false;
    VekSysWeakRef* ref = command->GetComponentWeakRef();
    app->RunIdle();
    bool gone = ref->GetComponent() == nullptr;
    ref->Release();
    return gone;
  }
};

// The host in miniature around the launchers: spatial-UI manager, current
// window with its viewer, the scenario file on the graphic path and one device
// handle that the platform gives every new scenario.
struct SessionFixture : LauncherFixture {
  IVISUIManager* manager = nullptr;
  VekFrmLayout* layout = nullptr;
  IVIDeviceHandle* handle = nullptr;
  void SetUp() override {
    LauncherFixture::SetUp();
    setenv("VekGraphicPath", (std::string(VEK_SOURCE_DIR) + "/resources").c_str(), 1);
    manager = new IVISUIManager();
    layout = VekFrmLayout::CreateCurrentWithViewer();
    handle = new IVIDeviceHandle();
    manager->AddNewScenarioDeviceHandle(handle);
    IVScenarioEvents::IVScenarioChanged();  // process-wide, made before anything counts
  }
  void TearDown() override {
    if (VekImmersiveSessionController* c = Controller()) c->Stop();
    app->RunIdle();
    handle->Release();
    VekFrmLayout::SetCurrentLayout(nullptr);
    layout->Release();
    manager->Release();
    LauncherFixture::TearDown();
  }
  static VekImmersiveSessionController* Controller() { return VekImmersiveSessionController::GetInstance(0); }
  // The running scenario's change listeners (the controller's, and the header's when it follows it).
  static int Listeners(IVISUIScenario* s) { return s ? s->HandlerCount(IVScenarioEvents::IVScenarioChanged()) : -1; }
};

}  // namespace launcher_test
