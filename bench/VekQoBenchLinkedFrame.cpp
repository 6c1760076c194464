// The frame path with the toolkit's own recognizers and a linked session:
// router dispatch of one button event and of one hand update to N click, drag
// and move-over recognizers (registered with the router on the simulated rig,
// reading the devices through the session), one scenario step with N components
// subscribed to the session's scene controller (its render loop, the physics
// world's tick included), rep displayers whose hand bags follow one hand
// update, and the whole frame at scale; the button event and the whole frame
// also beside the recognizers' state changes written by hand. "frame_share"
// is the part of a 90 Hz frame (11.1 ms) one operation takes.
#include <string>
#include <vector>

#include "IVDeviceButtonEvtArgs.h"
#include "IVDeviceHandleEvents.h"
#include "IVIDeviceHandle.h"
#include "IVISUIScenarioMultipipe.h"
#include "VekApplication.h"
#include "VekCommand.h"
#include "Vek3DBagRep.h"
#include "VekIVButtonClickGestureRecognizer.h"
#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekIVSpatialDragGestureRecognizer.h"
#include "VekIVSpatialMoveOverGestureRecognizer.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionController.h"
#include "VekImmersiveSessionControllerTestPeer.h"
#include "VekQoBench.h"
#include "VekQoManipulatorComponent.h"
#include "VekQoSceneController.h"
#include "VekViewer.h"
#include "VekXrSimRig.h"

namespace {

constexpr double kFrameNs = 1e9 / 90;

class CountingComponent : public VekQoManipulatorComponent {
public:
  CountingComponent() : VekQoManipulatorComponent("Bench") {}
  void Tick(float, const VekQoSceneController::QoExecutionStep&) override { ++ticks; }
  long ticks = 0;
};

// A running session on the simulated rig: scenario active with the toolkit's
// render loop, session controller holding the rig's device handle, router
// registered on it; `recognizers` click, drag and move-over recognizers, a
// third each, on the right hand and its trigger, and `components` subscribed
// to the scene controller.
struct LinkedWorld {
  VekApplication app{"Bench"};
  VekXrSimRig rig;
  VekViewer* viewer = new VekViewer();
  VekCommand* father = new VekCommand(nullptr, "Recognizers");
  VekImmersiveSessionController* controller = nullptr;
  VekImmersiveNotificationRouter* router = nullptr;
  std::vector<VekIVGestureRecognizer*> recognizers;
  std::vector<VekQoManipulatorComponent*> components;

  LinkedWorld(int recognizerCount, int componentCount) {
    rig.ConnectHeadsetAndControllers();
    rig.Scenario()->AddApplicativeCommand("VekQoSUIApplicativeCommandManager", "QoSceneRenderLoopBehavior");
    rig.Scenario()->Activate(viewer);
    controller = VekImmersiveSessionController::GetInstance(1);
    VekImmersiveSessionControllerTestPeer::SetDeviceHandle(controller, rig.Handle());
    VekImmersiveNotificationRouter::GetRouterInstance(router, 1);
    router->Register(IVIDeviceHandle_var(rig.Handle()));
    const unsigned int hand = VekImmersiveServices::RightHandID();
    const unsigned int trigger = VekImmersiveServices::RightTriggerButton();
    rig.SetPose(hand, VekMathTransformation());
    for (int i = 0; i < recognizerCount; ++i) {
      VekIVGestureRecognizer* r = nullptr;
      if (i % 3 == 0) {
        auto* click = new VekIVButtonClickGestureRecognizer(father);
        click->SetTriggerAtomicID(trigger);
        r = click;
      } else if (i % 3 == 1) {
        auto* drag = new VekIVSpatialDragGestureRecognizer(father);
        drag->SetHandAtomicID(hand);
        drag->SetTriggerAtomicID(trigger);
        r = drag;
      } else {
        auto* over = new VekIVSpatialMoveOverGestureRecognizer(father);
        over->SetHandAtomicID(hand);
        r = over;
      }
      router->AddGestureRecognizer(r, 1);
      recognizers.push_back(r);
    }
    VekQoSceneController* scene = controller->SceneController();
    for (int i = 0; i < componentCount; ++i) {
      components.push_back(new CountingComponent);
      scene->Subscribe(components.back(), VekQoSceneController::QoExecutionStep3);
    }
    app.RunIdle();
  }
  ~LinkedWorld() {
    for (VekQoManipulatorComponent* c : components) c->Release();
    router->UnRegister();
    app.RunIdle();
    for (VekIVGestureRecognizer* r : recognizers) r->Release();
    VekImmersiveSessionControllerTestPeer::ReleaseDeviceHandle(controller);
    if (quiet) quiet->Release();
    rig.Scenario()->Deactivate();
    app.RunIdle();
    father->Release();
    viewer->Release();
    app.RunIdle();
  }
  LinkedWorld(const LinkedWorld&) = delete;
  LinkedWorld& operator=(const LinkedWorld&) = delete;

  // The hand-written dispatch: a vector of virtual calls to the recognizers.
  template <class Call>
  void BaselineCall(Call call) {
    for (VekIVGestureRecognizer* r : recognizers) call(r);
  }
  // The baseline of a button event: the session reads a device nobody
  // listens to (switched to on the first call, the hand where the rig has
  // it), whose button changes as the rig's would, and the recognizers are
  // called directly.
  void BaselineButton(unsigned int button, unsigned int state) {
    QuietButton(button, state);
    auto* args = new IVDeviceButtonEvtArgs(IVDeviceHandleEvents::IVDeviceButtonUpdated(), button, state);
    BaselineCall([&](VekIVGestureRecognizer* r) { r->OnButtonEvent(quiet, args); });
    args->Release();
  }
  IVIDeviceHandle* quiet = nullptr;
  void QuietButton(unsigned int button, unsigned int state) {
    ReadFrom(true);
    quiet->SetButtonState(button, state);
  }
  // The device the session reads: the quiet one (made on first use, the hand
  // where the rig has it) or the rig's own.
  void ReadFrom(bool quietOne) {
    if (quietOne && !quiet) {
      quiet = new IVIDeviceHandle();
      VekMathTransformation pose;
      rig.Handle()->GetTrackerLocation(VekImmersiveServices::RightHandID(), pose);
      quiet->SetTrackerLocation(VekImmersiveServices::RightHandID(), pose);
    }
    IVIDeviceHandle* wanted = quietOne ? quiet : rig.Handle();
    if (controller->DeviceHandle() == wanted) return;
    VekImmersiveSessionControllerTestPeer::ReleaseDeviceHandle(controller);
    VekImmersiveSessionControllerTestPeer::SetDeviceHandle(controller, wanted);
  }

  // The recognizers' work on a button event written out by hand: each reads
  // the trigger as the session reports it, a click arms or drops its
  // count-down, a drag samples the hand at its ends, and every state change
  // calls one handler with arguments on the stack in place of the
  // notification and the gesture event.
  struct StateChangeArgs {
    const VekString* name;
    int state;
  };
  struct HandWritten {
    unsigned int lastButton = 0;
    int state = 0;
    long long deadline = -1;
    VekMathTransformation began, current;
  };
  std::vector<HandWritten> handWritten;
  VekString handWrittenName{"HandWritten"};
  long handled = 0;
  __attribute__((noinline)) void OnStateChange(const StateChangeArgs& args) {
    handled += args.state + args.name->GetLengthInChar();
  }
  void ChangeState(HandWritten& h, int state) {
    h.state = state;
    OnStateChange(StateChangeArgs{&handWrittenName, state});
  }
  __attribute__((noinline)) void HandWrittenButton(unsigned int button) {
    handWritten.resize(recognizers.size());
    const unsigned int trigger = VekImmersiveServices::RightTriggerButton();
    const unsigned int hand = VekImmersiveServices::RightHandID();
    for (size_t i = 0; i < handWritten.size(); ++i) {
      HandWritten& h = handWritten[i];
      // Move-over recognizers listen to no button.
      if (i % 3 == 2 || button != trigger) continue;
      unsigned int state = 0;
      if (FAILED(VekImmersiveServices::GetButtonState(trigger, state)) || state == h.lastButton) continue;
      h.lastButton = state;
      if (i % 3 == 0) {
        if (state == 1) {
          h.deadline = VekApplication::CurrentTime() + 500;
          ChangeState(h, IVGestureRecognizerStatePossible);
        } else {
          h.deadline = -1;
          ChangeState(h, IVGestureRecognizerStateRecognized);
          ChangeState(h, IVGestureRecognizerStatePossible);
        }
      } else {
        VekImmersiveServices::TrackerLocationTransfInWord(hand, h.current);
        if (state == 1) {
          h.began = h.current;
          ChangeState(h, IVGestureRecognizerStateBegan);
        } else {
          ChangeState(h, IVGestureRecognizerStateEnded);
          h.began = h.current = VekMathTransformation();
        }
      }
    }
  }
  // The hand-written frame: a vector of virtual calls to the components.
  void BaselineTick() {
    for (VekQoManipulatorComponent* c : components) c->Tick(1.0f / 90, VekQoSceneController::QoExecutionStep3);
  }
};

void BM_LinkedRouterButton(benchmark::State& state) {
  LinkedWorld w(static_cast<int>(state.range(0)), 0);
  const unsigned int trigger = VekImmersiveServices::RightTriggerButton();
  unsigned int pressed = 0;
  const double ns = VekQoBenchBeside(
      state,
      [&] {
        pressed ^= 1;
        if (pressed)
          w.rig.PressButton(trigger);
        else
          w.rig.ReleaseButton(trigger);
      },
      [&] {
        pressed ^= 1;
        w.BaselineButton(trigger, pressed);
      });
  state.counters["frame_share"] = ns / kFrameNs;
}
BENCHMARK(BM_LinkedRouterButton)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);

// The same button events beside the hand-written recognizers: what the
// router, the recognizers' notifications and their gesture events add to the
// work the recognizers must do anyway.
// Case and loop alternate, each with the device it reads, so that both meet
// the same load of the machine.
void BM_LinkedButtonStateChanges(benchmark::State& state) {
  LinkedWorld w(static_cast<int>(state.range(0)), 0);
  const unsigned int trigger = VekImmersiveServices::RightTriggerButton();
  unsigned int pressed = 0, handPressed = 0;
  const double ns = VekQoBenchAlternating(
      state,
      [&] {
        pressed ^= 1;
        if (pressed)
          w.rig.PressButton(trigger);
        else
          w.rig.ReleaseButton(trigger);
      },
      [&] {
        handPressed ^= 1;
        w.QuietButton(trigger, handPressed);
        w.HandWrittenButton(trigger);
      },
      [&](int side) { w.ReadFrom(side == 1); });
  state.counters["frame_share"] = ns / kFrameNs;
  benchmark::DoNotOptimize(w.handled);
}
BENCHMARK(BM_LinkedButtonStateChanges)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->UseManualTime()
    ->Complexity(benchmark::oN);

void BM_LinkedRouterHand(benchmark::State& state) {
  LinkedWorld w(static_cast<int>(state.range(0)), 0);
  const unsigned int hand = VekImmersiveServices::RightHandID();
  double x = 0;
  const double ns = VekQoBenchBeside(
      state, [&] { w.rig.SetPose(hand, VekMathTransformation(VekMathVector(x += 0.001, 0, 0))); },
      [&] {
        VekMathTransformation context;
        w.rig.Context()->GetTransformation(context);
        VekMathTransformation placed = context * VekMathTransformation(VekMathVector(x += 0.001, 0, 0));
        benchmark::DoNotOptimize(placed);
        w.BaselineCall([&](VekIVGestureRecognizer* r) { r->OnTrackerEvent(hand, nullptr); });
      });
  state.counters["frame_share"] = ns / kFrameNs;
}
BENCHMARK(BM_LinkedRouterHand)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);

// One hand update to N rep displayers, each with a rep anchored to that hand:
// their hand bags follow through the displayers' own move-over recognizers.
// The baseline reads the hand's pose once per bag and sets the bag's matrix.
void BM_LinkedDisplayersFollowHand(benchmark::State& state) {
  LinkedWorld w(0, 0);
  const int n = static_cast<int>(state.range(0));
  const unsigned int hand = VekImmersiveServices::RightHandID();
  std::vector<VekIVRepDisplayer*> displayers;
  std::vector<Vek3DBagRep*> bags;
  for (int i = 0; i < n; ++i) {
    auto* displayer = new VekIVRepDisplayer(VekUnicodeString(("Displayer" + std::to_string(i)).c_str()));
    auto* rep = new Vek3DBagRep();
    // The hand's bag takes the rep's creation reference.
    if (FAILED(displayer->AnchorToTracker("Anchored", hand, rep))) rep->Release();
    displayers.push_back(displayer);
    bags.push_back(new Vek3DBagRep());
  }
  double x = 0;
  const double ns = VekQoBenchBeside(
      state, [&] { w.rig.SetPose(hand, VekMathTransformation(VekMathVector(x += 0.001, 0, 0))); },
      [&] {
        w.rig.Handle()->SetTrackerLocation(hand, VekMathTransformation(VekMathVector(x += 0.001, 0, 0)));
        for (Vek3DBagRep* bag : bags) {
          VekMathTransformation t;
          if (VekImmersiveServices::TrackerLocationTransfInWord(hand, t) == S_OK)
            VekIVRepServices::SetMatrixOnBagRep(bag, VekIVRepServices::MatrixFromTransfo(t));
        }
      });
  state.counters["frame_share"] = ns / kFrameNs;
  for (Vek3DBagRep* bag : bags) bag->Release();
  for (VekIVRepDisplayer* displayer : displayers) displayer->Release();
  w.app.RunIdle();
}
BENCHMARK(BM_LinkedDisplayersFollowHand)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);

// One rendered frame of the scenario: every behaviour steps, the toolkit's
// render loop among them hands the frame to the scene controller.
void BM_LinkedRenderLoopStep(benchmark::State& state) {
  LinkedWorld w(0, static_cast<int>(state.range(0)));
  const double ns = VekQoBenchBeside(state, [&] { w.rig.Step(1.0 / 90); }, [&] { w.BaselineTick(); });
  state.counters["frame_share"] = ns / kFrameNs;
}
BENCHMARK(BM_LinkedRenderLoopStep)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

// The frame of the goal: 1000 recognizers hear 10 button events, then the
// scenario steps 10 000 components.
void WholeFrame(LinkedWorld& w) {
  const unsigned int trigger = VekImmersiveServices::RightTriggerButton();
  for (int e = 0; e < 5; ++e) {
    w.rig.PressButton(trigger);
    w.rig.ReleaseButton(trigger);
  }
  w.rig.Step(1.0 / 90);
}

void BM_LinkedWholeFrame(benchmark::State& state) {
  LinkedWorld w(1000, 10000);
  const unsigned int trigger = VekImmersiveServices::RightTriggerButton();
  const double ns = VekQoBenchBeside(
      state,
      [&] { WholeFrame(w); },
      [&] {
        for (unsigned int e = 0; e < 10; ++e) w.BaselineButton(trigger, (e + 1) & 1);
        w.BaselineTick();
      });
  state.counters["frame_share"] = ns / kFrameNs;
}
BENCHMARK(BM_LinkedWholeFrame)->Arg(1);

// The same frame beside the recognizers' work written by hand (the state
// changes with one handler called on the stack) and the components ticked.
void BM_LinkedWholeFrameStateChanges(benchmark::State& state) {
  LinkedWorld w(1000, 10000);
  const unsigned int trigger = VekImmersiveServices::RightTriggerButton();
  const double ns = VekQoBenchAlternating(
      state, [&] { WholeFrame(w); },
      [&] {
        for (unsigned int e = 0; e < 10; ++e) {
          w.QuietButton(trigger, (e + 1) & 1);
          w.HandWrittenButton(trigger);
        }
        w.BaselineTick();
      },
      [&](int side) { w.ReadFrom(side == 1); });
  state.counters["frame_share"] = ns / kFrameNs;
  benchmark::DoNotOptimize(w.handled);
}
BENCHMARK(BM_LinkedWholeFrameStateChanges)->Arg(1)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
