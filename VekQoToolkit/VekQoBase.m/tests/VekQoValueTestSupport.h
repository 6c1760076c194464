#pragma once
// Test access to the protected parts of the value dictionary and its values,
// and a listener that records the "ValueChangedEvent"s it hears.
#include <functional>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "VekApplication.h"
#include "VekQoDictionary.h"
#include "VekQoParam.h"
#include "VekQoParamEventArgs.h"
#include "VekQoParamEventDispatcher.h"
#include "VekSYPWRefMethEventHandler.h"

class TestDictionary : public VekQoDictionary {
public:
  using VekQoDictionary::operator=;
  using VekQoDictionary::AddParam;
  using VekQoDictionary::Param;
  using VekQoDictionary::RemoveAllParams;
  using VekQoDictionary::RemoveParam;
};

struct ParamAccess : VekQoParam {
  static VekQoParamEventDispatcher* Dispatcher(VekQoParam* p, unsigned char create = 1) {
    return (p->*(&ParamAccess::ParamEventDispatcher))(create);
  }
  static void DestroyDispatcherOf(VekQoParam* p) { (p->*(&ParamAccess::DestroyDispatcher))(); }
  static VekSYPEvent* Event() { return ParamAccess::ValueChangedEvent(); }
};

struct DispatcherAccess : VekQoParamEventDispatcher {
  using VekQoParamEventDispatcher::VekQoParamEventDispatcher;
  static HRESULT AddRecorded(VekQoCmd* cmd, VekSYPEvent* event, VekBaseUnknown* listener,
                             VekSYPEventHandler*& handler) {
    return (cmd->*(&DispatcherAccess::AddSypEventHandler))(event, listener, handler);
  }
};

// Keeps a reference to each clone it receives, so tests can read them later.
class ValueListener : public VekBaseUnknown {
public:
  struct Heard {
    VekUnicodeString name;
    VekQoParam* value;
    VekBaseUnknown* sender;
  };
  ~ValueListener() override {
    for (Heard& h : heard)
      if (h.value) h.value->Release();
  }
  void OnValueChanged(VekBaseUnknown* sender, VekSYPEventArgs* args) {
    VekQoParam* value = VekQoParamEventArgs::Param(args);
    if (value) value->AddRef();
    heard.push_back({VekQoParamEventArgs::ParamName(args), value, sender});
    if (onHeard) onHeard();
  }
  // Registers on the value's dispatcher (made when missing), recorded for this listener.
  HRESULT Listen(VekQoParam* param) {
    VekQoParamEventDispatcher* d = ParamAccess::Dispatcher(param, 1);
    if (!d) return E_FAIL;
    VekSYPEventHandler* handler =
        new (std::nothrow) VekSYPWRefMethEventHandler<ValueListener>(this, &ValueListener::OnValueChanged);
    if (!handler) return E_FAIL;
    HRESULT hr = DispatcherAccess::AddRecorded(d, VekQoParamEventDispatcher::ValueChangedEvent(), this, handler);
    handler->Release();
    return hr;
  }
  std::vector<Heard> heard;
  std::function<void()> onHeard;
};

// Delayed destructions (the dispatchers) run on the application's idle pass.
inline void FlushDelayedDestructions() {
  if (VekApplication* app = VekApplication::MainApplication()) app->RunIdle();
}

// An application for the delayed destructions; at the end every object made by
// the test is gone (the process-wide event and its factory are made before).
class ValueTest : public ::testing::Test {
protected:
  void SetUp() override {
    ParamAccess::Event();
    _baseline = VekBaseUnknown::LiveObjectCount();
  }
  void TearDown() override {
    FlushDelayedDestructions();
    EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), _baseline);
  }
  VekApplication _app;
  long _baseline = 0;
};
