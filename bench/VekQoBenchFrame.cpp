// The frame path: router dispatch to N recognizers (with and without queued
// removals), N recognizers registered and removed, the scene controller's
// frame with N components (and the frame after half of them died), and one
// whole frame of 1000 recognizers hearing 10 events plus 10 000 ticked
// components.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "IVDeviceButtonEvtArgs.h"
#include "IVDeviceHandleEvents.h"
#include "VekApplication.h"
#include "VekIVGestureRecognizer.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekQoBench.h"
#include "VekQoManipulatorComponent.h"
#include "VekQoSceneController.h"
#include "VekSysWeakRef.h"
#include "VekXrSimRig.h"

namespace {

typedef VekQoSceneController::QoExecutionStep Step;

class CountingRecognizer : public VekIVGestureRecognizer {
public:
  explicit CountingRecognizer(VekCommand* father) : VekIVGestureRecognizer(father, VekString("Bench")) {}
  VekIVGestureRecognizerState OnButtonEvent(VekBaseUnknown*, VekSYPEventArgs*) override {
    ++calls;
    return IVGestureRecognizerStateUnknown;
  }
  VekIVGestureRecognizerState OnTrackerEvent(unsigned int, void*) override {
    ++calls;
    return IVGestureRecognizerStateUnknown;
  }
  long calls = 0;
};

class CountingComponent : public VekQoManipulatorComponent {
public:
  CountingComponent() : VekQoManipulatorComponent("Bench") {}
  void Tick(float, const Step&) override { ++ticks; }
  long ticks = 0;
};

// The router registered on a simulated headset, with `n` active recognizers,
// every tenth queued for removal when asked.
struct RouterWorld {
  VekApplication app{"Bench"};
  VekXrSimRig rig;
  VekCommand* father = new VekCommand(nullptr, "Recognizers");
  VekImmersiveNotificationRouter* router = nullptr;
  std::vector<VekIVGestureRecognizer*> recognizers;
  std::vector<char> queued;
  RouterWorld(int n, bool queue) {
    rig.ConnectHeadsetAndControllers();
    VekImmersiveNotificationRouter::GetRouterInstance(router, 1);
    router->Register(IVIDeviceHandle_var(rig.Handle()));
    for (int i = 0; i < n; ++i) {
      auto* r = new CountingRecognizer(father);
      router->AddGestureRecognizer(r, 1);
      recognizers.push_back(r);
      queued.push_back(queue && i % 10 == 0);
      if (queued.back()) router->RemoveGestureRecognizer(r, 0);
    }
  }
  ~RouterWorld() {
    router->UnRegister();
    app.RunIdle();
    for (VekIVGestureRecognizer* r : recognizers) r->Release();
    father->Release();
    app.RunIdle();
  }
  // The hand-written dispatch: a vector of virtual calls to the active ones.
  template <class Call>
  void BaselineCall(Call call) {
    for (std::size_t i = 0; i < recognizers.size(); ++i)
      if (!queued[i] && recognizers[i]->Activity() == 1) call(recognizers[i]);
  }
};

void RouterButton(benchmark::State& state, bool queue) {
  RouterWorld w(static_cast<int>(state.range(0)), queue);
  VekSYPEvent* event = IVDeviceHandleEvents::IVDeviceButtonUpdated();
  unsigned int pressed = 0;
  VekQoBenchBeside(
      state,
      [&] {
        pressed ^= 1;
        if (pressed)
          w.rig.PressButton(0);
        else
          w.rig.ReleaseButton(0);
      },
      [&] {
        pressed ^= 1;
        auto* args = new IVDeviceButtonEvtArgs(event, 0, pressed);
        w.BaselineCall([&](VekIVGestureRecognizer* r) { r->OnButtonEvent(w.rig.Handle(), args); });
        args->Release();
      });
}
void BM_RouterButton(benchmark::State& state) { RouterButton(state, false); }
void BM_RouterButtonQueued(benchmark::State& state) { RouterButton(state, true); }
BENCHMARK(BM_RouterButton)->RangeMultiplier(10)->Range(1, 1000)->Complexity(benchmark::oN);
BENCHMARK(BM_RouterButtonQueued)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);

void RouterHandPose(benchmark::State& state, bool queue) {
  RouterWorld w(static_cast<int>(state.range(0)), queue);
  double x = 0;
  VekQoBenchBeside(
      state, [&] { w.rig.SetPose(1, VekMathTransformation(VekMathVector(x += 0.001, 0, 0))); },
      [&] {
        VekMathTransformation context;
        w.rig.Context()->GetTransformation(context);
        VekMathTransformation placed = context * VekMathTransformation(VekMathVector(x += 0.001, 0, 0));
        benchmark::DoNotOptimize(placed);
        w.BaselineCall([&](VekIVGestureRecognizer* r) { r->OnTrackerEvent(1, nullptr); });
      });
}
void BM_RouterHandPose(benchmark::State& state) { RouterHandPose(state, false); }
void BM_RouterHandPoseQueued(benchmark::State& state) { RouterHandPose(state, true); }
BENCHMARK(BM_RouterHandPose)->RangeMultiplier(10)->Range(1, 1000)->Complexity(benchmark::oN);
BENCHMARK(BM_RouterHandPoseQueued)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);

// N recognizers registered with the router, each queued for removal, and the
// idle pass that takes them out; the baseline keeps the same list by hand: a
// vector in registration order with an index of places, cleared at the end.
void BM_RouterRegisterAndRemove(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  VekApplication app("Bench");
  VekCommand* father = new VekCommand(nullptr, "Recognizers");
  VekImmersiveNotificationRouter* router = nullptr;
  VekImmersiveNotificationRouter::GetRouterInstance(router, 1);
  std::vector<VekIVGestureRecognizer*> recognizers;
  for (int i = 0; i < n; ++i) recognizers.push_back(new CountingRecognizer(father));
  std::vector<VekIVGestureRecognizer*> list;
  std::unordered_map<VekIVGestureRecognizer*, size_t> places;
  std::unordered_set<VekIVGestureRecognizer*> removed;
  VekQoBenchBeside(
      state,
      [&] {
        for (VekIVGestureRecognizer* r : recognizers) router->AddGestureRecognizer(r, 0);
        for (VekIVGestureRecognizer* r : recognizers) router->RemoveGestureRecognizer(r, 0);
        app.RunIdle();
      },
      [&] {
        for (VekIVGestureRecognizer* r : recognizers)
          if (places.emplace(r, list.size()).second) list.push_back(r);
        for (VekIVGestureRecognizer* r : recognizers) removed.insert(r);
        for (VekIVGestureRecognizer* r : removed) list[places[r]] = nullptr;
        list.clear();
        places.clear();
        removed.clear();
      });
  for (VekIVGestureRecognizer* r : recognizers) r->Release();
  app.RunIdle();
  father->Release();
}
BENCHMARK(BM_RouterRegisterAndRemove)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

// A scene controller with `n` components on one step. Components die on an
// idle pass after their last Release.
struct Scene {
  VekApplication app{"BenchScene"};
  VekQoSceneController* scene = new VekQoSceneController(VekUnicodeString("Bench"));
  std::vector<VekQoManipulatorComponent*> components;
  explicit Scene(int n) {
    for (int i = 0; i < n; ++i) {
      components.push_back(new CountingComponent);
      scene->Subscribe(components.back(), VekQoSceneController::QoExecutionStep3);
    }
  }
  ~Scene() {
    for (VekQoManipulatorComponent* c : components)
      if (c) c->Release();
    scene->Release();
    app.RunIdle();
  }
  void Frame() { scene->ProcessAnimationStep(1.0 / 90); }
};

// The hand-written frame: a vector of virtual calls.
void BaselineTick(const std::vector<VekQoManipulatorComponent*>& components) {
  for (VekQoManipulatorComponent* c : components)
    if (c) c->Tick(1.0f / 90, VekQoSceneController::QoExecutionStep3);
}

void BM_SceneFrame(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  VekQoBenchBeside(
      state, [&] { s.Frame(); }, [&] { BaselineTick(s.components); });
}
BENCHMARK(BM_SceneFrame)->RangeMultiplier(10)->Range(10, 10000)->Complexity(benchmark::oN);

// The first frame after every other component died; the baseline drops the
// dead from its vector in one pass and calls the rest.
void BM_SceneFrameAfterDeaths(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  VekQoBenchBesideTimed(
      state,
      [&] {
        Scene s(n);
        for (std::size_t i = 0; i < s.components.size(); i += 2) {
          s.components[i]->Release();
          s.components[i] = nullptr;
        }
        s.app.RunIdle();
        return VekQoBenchTime([&] { s.Frame(); });
      },
      [&] {
        VekApplication app("BenchBaseline");
        std::vector<VekQoManipulatorComponent*> v;
        for (int i = 0; i < n; ++i) v.push_back(new CountingComponent);
        std::vector<VekSysWeakRef*> refs;
        for (VekQoManipulatorComponent* c : v) refs.push_back(c->GetComponentWeakRef());
        for (std::size_t i = 0; i < v.size(); i += 2) v[i]->Release();
        app.RunIdle();
        double ns = VekQoBenchTime([&] {
          std::erase_if(refs, [](VekSysWeakRef* r) {
            if (r->GetComponent()) return false;
            r->Release();
            return true;
          });
          for (VekSysWeakRef* r : refs)
            static_cast<VekQoManipulatorComponent*>(r->GetComponent())->Tick(1.0f / 90, VekQoSceneController::QoExecutionStep3);
        });
        for (VekSysWeakRef* r : refs) r->Release();
        for (std::size_t i = 1; i < v.size(); i += 2) v[i]->Release();
        app.RunIdle();
        return ns;
      });
}
BENCHMARK(BM_SceneFrameAfterDeaths)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->UseManualTime()
    ->Complexity(benchmark::oN);

// One frame at scale: 1000 recognizers hear 10 button events, then 10 000
// components tick. "frame_share" is the part of a 90 Hz frame (11.1 ms) it takes.
void BM_WholeFrame(benchmark::State& state) {
  RouterWorld w(1000, false);
  Scene s(10000);
  VekSYPEvent* event = IVDeviceHandleEvents::IVDeviceButtonUpdated();
  const double ns = VekQoBenchBeside(
      state,
      [&] {
        for (int e = 0; e < 5; ++e) {
          w.rig.PressButton(0);
          w.rig.ReleaseButton(0);
        }
        s.Frame();
      },
      [&] {
        for (unsigned int e = 0; e < 10; ++e) {
          auto* args = new IVDeviceButtonEvtArgs(event, 0, e & 1);
          w.BaselineCall([&](VekIVGestureRecognizer* r) { r->OnButtonEvent(w.rig.Handle(), args); });
          args->Release();
        }
        BaselineTick(s.components);
      });
  state.counters["frame_share"] = ns / (1e9 / 90);
}
BENCHMARK(BM_WholeFrame)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
