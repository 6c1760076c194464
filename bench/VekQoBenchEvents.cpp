// Event dispatch to N handlers, value-change announcements to L listeners,
// settings nobody listens to, and dictionary reads and writes with N keys.
#include <map>
#include <string>
#include <vector>

#include "VekApplication.h"
#include "VekQoBench.h"
#include "VekQoCmd.h"
#include "VekQoDictionary.h"
#include "VekQoParam.h"
#include "VekQoParamEventArgs.h"
#include "VekQoParamEventDispatcher.h"
#include "VekSYPEventFactory.h"
#include "VekSYPEventHandler.h"

namespace {

struct CountingHandler : VekSYPEventHandler {
  long calls = 0;
  void Invoke(VekBaseUnknown*, VekSYPEventArgs*) override { ++calls; }
};

struct BenchDictionary : VekQoDictionary {
  using VekQoDictionary::Param;
};

struct ParamAccess : VekQoParam {
  static VekQoParamEventDispatcher* Dispatcher(VekQoParam* p) { return (p->*(&ParamAccess::ParamEventDispatcher))(1); }
};

std::vector<CountingHandler*> MakeHandlers(int n) {
  std::vector<CountingHandler*> out;
  for (int i = 0; i < n; ++i) out.push_back(new CountingHandler);
  return out;
}

void ReleaseAll(const std::vector<CountingHandler*>& handlers) {
  for (CountingHandler* h : handlers) h->Release();
}

// What a dispatch to a handler list must do at least: copy the list and hold
// each handler for its call.
void BaselineDispatch(const std::vector<CountingHandler*>& handlers, VekBaseUnknown* sender, VekSYPEventArgs* args) {
  std::vector<VekSYPEventHandler*> copy(handlers.begin(), handlers.end());
  for (VekSYPEventHandler* h : copy) h->AddRef();
  for (VekSYPEventHandler* h : copy) {
    h->Invoke(sender, args);
    h->Release();
  }
}

void BM_CmdDispatch(benchmark::State& state) {
  VekApplication app("Bench");
  const int n = static_cast<int>(state.range(0));
  VekSYPEventFactory factory;
  VekSYPEvent* event = factory.NewEvent("BenchEvent", 2, VekSYPEventArgs::MetaObject(), nullptr);
  auto* cmd = new VekQoCmd(nullptr, VekString("Bench"));
  std::vector<CountingHandler*> handlers = MakeHandlers(n);
  for (CountingHandler* h : handlers) cmd->AddHandler(event, h, 0);
  auto* args = new VekSYPEventArgs(event);
  VekQoBenchBeside(
      state, [&] { cmd->Dispatch(args); }, [&] { BaselineDispatch(handlers, cmd, args); });
  args->Release();
  cmd->RequestDelayedDestruction();
  app.RunIdle();
  ReleaseAll(handlers);
  event->Release();
}
BENCHMARK(BM_CmdDispatch)->RangeMultiplier(10)->Range(1, 10000)->Complexity(benchmark::oN);

// A setting announced to L listeners: arguments, a clone, L calls.
void BM_Announce(benchmark::State& state) {
  VekApplication app("Bench");
  const int n = static_cast<int>(state.range(0));
  auto* d = new BenchDictionary;
  d->SetParam("n", 0);
  VekQoParam* p = d->Param("n");
  VekQoParamEventDispatcher* dispatcher = ParamAccess::Dispatcher(p);
  VekSYPEvent* event = VekQoParamEventDispatcher::ValueChangedEvent();
  std::vector<CountingHandler*> handlers = MakeHandlers(n);
  for (CountingHandler* h : handlers) dispatcher->AddHandler(event, h, 0);
  int value = 0;
  VekQoBenchBeside(
      state, [&] { d->SetParam("n", ++value); },
      [&] {
        // Store, then the announcement's own objects and the calls.
        d->SetParam("m", ++value);
        auto* args = new VekQoParamEventArgs(event);
        args->SetParam(*p);
        BaselineDispatch(handlers, dispatcher, args);
        args->Release();
      });
  d->Release();
  app.RunIdle();
  ReleaseAll(handlers);
}
BENCHMARK(BM_Announce)->RangeMultiplier(10)->Range(1, 1000)->Complexity(benchmark::oN);

// A setting with a dispatcher but nobody listening costs what a plain setting costs.
void BM_SetUnlistened(benchmark::State& state) {
  VekApplication app("Bench");
  auto* d = new BenchDictionary;
  d->SetParam("n", 0);
  d->SetParam("plain", 0);
  ParamAccess::Dispatcher(d->Param("n"));
  int value = 0;
  VekQoBenchBeside(
      state, [&] { d->SetParam("n", ++value); }, [&] { d->SetParam("plain", ++value); });
  d->Release();
  app.RunIdle();
}
BENCHMARK(BM_SetUnlistened)->Arg(1);

// Setting and reading one of N keys, beside an ordered map of strings.
void BM_DictionarySetGet(benchmark::State& state) {
  VekApplication app("Bench");
  const int n = static_cast<int>(state.range(0));
  auto* d = new VekQoDictionary;
  std::map<std::string, int> map;
  std::vector<VekUnicodeString> keys;
  std::vector<std::string> stdKeys;
  for (int i = 0; i < n; ++i) {
    stdKeys.push_back("key" + std::to_string(i));
    keys.emplace_back(stdKeys.back());
    d->SetParam(keys.back(), i);
    map[stdKeys.back()] = i;
  }
  int i = 0, j = 0, out = 0;
  VekQoBenchBeside(
      state,
      [&] {
        const VekUnicodeString& key = keys[static_cast<std::size_t>(i++ % n)];
        d->SetParam(key, i);
        d->GetParam(key, out);
        benchmark::DoNotOptimize(out);
      },
      [&] {
        const std::string& key = stdKeys[static_cast<std::size_t>(j++ % n)];
        map[key] = j;
        out = map.find(key)->second;
        benchmark::DoNotOptimize(out);
      });
  d->Release();
  app.RunIdle();
}
BENCHMARK(BM_DictionarySetGet)->RangeMultiplier(10)->Range(1, 1000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
