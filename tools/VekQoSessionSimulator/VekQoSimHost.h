#pragma once
// The simulated host: application, frame layout with a viewer, the simulated
// immersive rig (spatial-UI manager, device manager, scenario, headset and two
// controllers), a UI-controller delegate class of its own, and probes that
// report what reaches the toolkit's router and scene controller.
//
// Script verbs are registered by the files that implement them (see
// VekQoSimVerbs.h); state that a group of verbs shares lives in an extension
// of the host, made on first use.
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "VekQoSimScript.h"

class VekApplication;
class VekFrmLayout;
class VekXrSimRig;
class VekQoSimObserver;
class VekQoARHeadsetSetupPanel;

// Prints one trace line stamped with the virtual time. Its subject is its
// first word ("session", "router", "gesture"...); a per-frame line is one that
// a run of frames gives each time (what --quiet leaves out).
void VekQoSimTrace(const std::string& text, bool perFrame = false);

// "head", "right hand", "left hand", "stylus" or "tracker N", for the trace.
std::string VekQoSimTrackerName(unsigned int id);

// Which trace lines are printed: only those of the given subjects (all when
// empty), and no per-frame lines when quiet.
void VekQoSimSetTraceFilter(const std::set<std::string>& subjects, bool quiet);

class VekQoSimHost;

// Extensions that watch from the host's start, whatever verbs a script uses:
// VEKQO_SIM_WATCH(T) in the extension's file makes one T when the host is ready.
using VekQoSimWatchFn = void (*)(VekQoSimHost& host);
std::vector<VekQoSimWatchFn>& VekQoSimWatchTable();
struct VekQoSimWatchRegistration {
  explicit VekQoSimWatchRegistration(VekQoSimWatchFn make) { VekQoSimWatchTable().push_back(make); }
};
#define VEKQO_SIM_WATCH(T) \
  static const VekQoSimWatchRegistration T##Registration([](VekQoSimHost& host) { host.Get<T>(); });

class VekQoSimHost {
public:
  // State shared by a group of verbs. Told after every line, so that it can
  // trace what changed, and when the application quits, before the session
  // is stopped; destroyed before the rig and the application go.
  class Extension {
  public:
    virtual ~Extension() = default;
    virtual void AfterLine() {}
    virtual void Quit() {}
  };

  explicit VekQoSimHost(std::ostream& trace);
  ~VekQoSimHost();
  VekQoSimHost(const VekQoSimHost&) = delete;
  VekQoSimHost& operator=(const VekQoSimHost&) = delete;

  // Checks a line's words against the verbs, without running anything: false
  // with a message for a line no verb takes. The verb itself checks the rest
  // of its words as it runs, since some depend on the session's state.
  static bool Check(const VekQoSimLine& line, std::string& error);
  // Checks and runs one script line; false with a message for a line it does not understand.
  bool Run(const VekQoSimLine& line, std::string& error);
  // Stops a running session and lets the application's idle pass clean up.
  void Shutdown();

  // The extension of type T (constructed from the host), made on first use.
  template <class T>
  T& Get() {
    for (auto& [type, ext] : _extensions)
      if (type == std::type_index(typeid(T))) return static_cast<T&>(*ext);
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    _extensions.emplace_back(std::type_index(typeid(T)), std::move(made));
    return ref;
  }

  VekApplication* App() const { return _app; }
  VekFrmLayout* Layout() const { return _layout; }
  VekXrSimRig* Rig() const { return _rig; }

  bool Launch(const char* className, int activity, const std::string& delegate, bool withScenario);
  // At most MaxFrames frames a line, at 1 to MaxHertz Hz; at most MaxWait ms a
  // wait: no script line asks for hours of simulated time or of trace.
  static constexpr int MaxFrames = 10000;
  static constexpr int MaxHertz = 1000;
  static constexpr int MaxWait = 600000;
  bool Frames(int count, int hertz);
  bool Wait(int milliseconds);
  // Asks for a picture of the viewer's scene right after frame `frame`
  // (counted from 1 over the whole script), written to `path`; every path
  // asked for a frame is written.
  void RequestSnapshot(int frame, const std::string& path) { _snapshots[frame].push_back(path); }
  // The frames asked for that never came or could not be drawn (say why on
  // standard error).
  bool SnapshotsMissing() const;
  // The AR launcher's setup dialog while it is shown.
  static VekQoARHeadsetSetupPanel* OpenPanel();

private:
  void Report();
  void Snapshot(const std::vector<std::string>& paths);

  std::ostream& _trace;
  VekApplication* _app = nullptr;
  VekFrmLayout* _layout = nullptr;
  VekXrSimRig* _rig = nullptr;
  VekQoSimObserver* _observer = nullptr;
  std::vector<std::pair<std::type_index, std::unique_ptr<Extension>>> _extensions;
  double _frameRemainder = 0.0;
  int _frame = 0;
  std::map<int, std::vector<std::string>> _snapshots;
  std::vector<int> _failedSnapshots;
  bool _shutDown = false;
};
