#include "VekQoSimHost.h"
#include "VekQoSimDelegate.h"
#include "VekQoSimVerbs.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>

#include <unistd.h>

#include "IVDeviceAnalogEvtArgs.h"
#include "IVDeviceButtonEvtArgs.h"
#include "IVIDeviceHandle.h"
#include "IVISUIScenarioMultipipe.h"
#include "IVScenarioEvents.h"
#include "IVScenarioEvtArgs.h"
#include "Vek3DViewer.h"
#include "Vek3DViewpoint.h"
#include "VekAfrCommandHeaderArgs.h"
#include "VekApplication.h"
#include "VekBoxedValue.h"
#include "VekCommandHeader.h"
#include "VekFillDictionary.h"
#include "VekFrmEditor.h"
#include "VekFrmLayout.h"
#include "VekFrmWindow.h"
#include "VekGraphicWindow.h"
#include "VekIVGestureRecognizer.h"
#include "VekIVUIController.h"
#include "VekImmersiveNotificationRouter.h"
#include "VekImmersiveServices.h"
#include "VekImmersiveSessionController.h"
#include "VekPixelImage.h"
#include "VekPngFile.h"
#include "VekQoARHeadsetSetupPanel.h"
#include "VekQoManipulatorComponent.h"
#include "VekQoSceneController.h"
#include "VekQoSimSnapshot.h"
#include "VekSYPWRefMethEventHandler.h"
#include "VekViewer.h"
#include "VekVizViewer.h"
#include "VekXrSimRig.h"
#include "VisStylusDevice.h"

namespace {
std::ostream* g_trace = nullptr;
std::set<std::string> g_subjects;
bool g_quiet = false;
bool g_kept = true;  // whether the last line with a subject was printed

// What the library writes on the standard output while the host runs a line
// (the toolbars write there): captured, so that no raw line lands in the
// trace, and traced in its place as a line of its own.
class VekQoSimStdoutCapture {
public:
  VekQoSimStdoutCapture() {
    std::fflush(stdout);
    _file = Open();
    _saved = _file ? dup(STDOUT_FILENO) : -1;
    if (_saved < 0 || dup2(fileno(_file), STDOUT_FILENO) < 0) {
      if (_saved >= 0) close(_saved);
      Close(_file);
      _file = nullptr;
      _saved = -1;
      return;
    }
    _outer = s_current;
    s_current = this;
  }
  ~VekQoSimStdoutCapture() {
    if (!_file) return;
    s_current = _outer;
    Drain();
    std::fflush(stdout);
    dup2(_saved, STDOUT_FILENO);
    close(_saved);
    Close(_file);
    Tell();
  }
  VekQoSimStdoutCapture(const VekQoSimStdoutCapture&) = delete;
  VekQoSimStdoutCapture& operator=(const VekQoSimStdoutCapture&) = delete;

  // The standard output as it was before any capture (-1 while none runs): a
  // trace kept on the standard output goes there, never into a capture.
  static int Original() {
    const VekQoSimStdoutCapture* c = s_current;
    while (c && c->_outer) c = c->_outer;
    return c ? c->_saved : -1;
  }

  // Traces what was written since the last look, before the trace line to come.
  static void Flush() {
    if (s_current) {
      s_current->Drain();
      s_current->Tell();
    }
  }

private:
  // Every line is captured: the outermost capture reuses one file, emptied,
  // rather than making a file at each line; a nested one gets its own.
  static FILE* Open() {
    if (s_current) return std::tmpfile();
    if (!s_file) s_file = std::tmpfile();
    // Emptied only when the last capture found something in it.
    if (s_file && s_filled && (ftruncate(fileno(s_file), 0) != 0 || lseek(fileno(s_file), 0, SEEK_SET) != 0))
      return std::tmpfile();
    s_filled = false;
    return s_file;
  }
  void Close(FILE* file) {
    if (file && file == s_file) s_filled = _read > 0;
    if (file && file != s_file) std::fclose(file);
  }

  void Drain() {
    std::fflush(stdout);
    // Read at its own offset: the file's position is where the writes go.
    char chunk[4096];
    for (ssize_t n; (n = pread(fileno(_file), chunk, sizeof chunk, _read)) > 0;) {
      _read += n;
      for (ssize_t i = 0; i < n; ++i) {
        if (chunk[i] == '\n') {
          _lines.push_back(_partial);
          _partial.clear();
        } else {
          _partial += chunk[i];
        }
      }
    }
    if (s_current != this && !_partial.empty()) {  // the capture ends: an unfinished line is a line too
      _lines.push_back(_partial);
      _partial.clear();
    }
  }
  void Tell();

  static inline VekQoSimStdoutCapture* s_current = nullptr;
  static inline FILE* s_file = nullptr;  // the outermost captures' file, kept open
  static inline bool s_filled = false;
  VekQoSimStdoutCapture* _outer = nullptr;
  FILE* _file = nullptr;
  int _saved = -1;
  long _read = 0;
  std::string _partial;
  std::vector<std::string> _lines;
};

void Print(const std::string& text) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%8.3f s] ", VekApplication::CurrentTime() / 1000.0);
  const int original = g_trace == &std::cout ? VekQoSimStdoutCapture::Original() : -1;
  if (original < 0) {
    *g_trace << stamp << text << "\n";
    return;
  }
  std::cout.flush();
  const std::string line = stamp + text + "\n";
  for (size_t done = 0; done < line.size();) {
    const ssize_t n = ::write(original, line.data() + done, line.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

bool Kept(const std::string& text) {
  // A line that starts with a blank goes on the line before it, with its subject.
  if (text.empty() || text[0] != ' ')
    g_kept = g_subjects.empty() || g_subjects.count(text.substr(0, text.find_first_of(" :")));
  return g_kept;
}

void VekQoSimStdoutCapture::Tell() {
  std::vector<std::string> lines;
  lines.swap(_lines);
  for (const std::string& line : lines) {
    const std::string text = "host: the library wrote '" + line + "'";
    if (g_trace && Kept(text)) Print(text);
  }
}
}  // namespace

void VekQoSimSetTraceFilter(const std::set<std::string>& subjects, bool quiet) {
  g_subjects = subjects;
  g_quiet = quiet;
}

void VekQoSimTrace(const std::string& text, bool perFrame) {
  VekQoSimStdoutCapture::Flush();
  if (perFrame && g_quiet) return;
  if (Kept(text)) Print(text);
}

std::string VekQoSimTrackerName(unsigned int id) {
  switch (id) {
    case 0: return "head";
    case 1: return "right hand";
    case 2: return "left hand";
    case 5: return "stylus";
    default: return "tracker " + std::to_string(id);
  }
}

namespace {

// Reports every device event the router hands to its recognizers.
class VekQoSimProbeRecognizer : public VekIVGestureRecognizer {
public:
  VekQoSimProbeRecognizer() : VekIVGestureRecognizer(nullptr, VekString("VekQoSimProbe")) {}
  VekIVGestureRecognizerState OnButtonEvent(VekBaseUnknown*, VekSYPEventArgs* args) override {
    if (auto* b = SYPEventDynamicCast<IVDeviceButtonEvtArgs>(args))
      VekQoSimTrace("router: button " + std::to_string(b->GetButtonId()) + (b->GetState() ? " pressed" : " released"));
    return IVGestureRecognizerStateUnknown;
  }
  VekIVGestureRecognizerState OnAnalogEvent(VekBaseUnknown*, VekSYPEventArgs* args) override {
    if (auto* a = SYPEventDynamicCast<IVDeviceAnalogEvtArgs>(args)) {
      char value[32];
      std::snprintf(value, sizeof value, "%g", a->GetValue());
      VekQoSimTrace("router: axis " + std::to_string(a->GetAxisId()) + " at " + value);
    }
    return IVGestureRecognizerStateUnknown;
  }
  VekIVGestureRecognizerState OnTrackerEvent(unsigned int id, void*) override {
    VekQoSimTrace("router: " + VekQoSimTrackerName(id) + " moved");
    return IVGestureRecognizerStateUnknown;
  }
};

// Counts the frames that reach the scene controller's tick group.
class VekQoSimProbeComponent : public VekQoManipulatorComponent {
public:
  VekQoSimProbeComponent() : VekQoManipulatorComponent("VekQoSimProbeComponent") {}
  void Tick(float, const VekQoSceneController::QoExecutionStep&) override { ++ticks; }
  int ticks = 0;
};

}  // namespace

// Watches the toolkit's session state and the rig scenario's change event.
class VekQoSimObserver : public VekBaseUnknown {
public:
  explicit VekQoSimObserver(IVISUIScenario* scenario) : _scenario(scenario) {
    _handler = new VekSYPWRefMethEventHandler<VekQoSimObserver>(this, &VekQoSimObserver::OnScenarioChanged);
    _scenario->AddHandler(IVScenarioEvents::IVScenarioChanged(), _handler, 0);
  }
  ~VekQoSimObserver() override {
    _scenario->RemoveHandler(IVScenarioEvents::IVScenarioChanged(), _handler);
    _handler->Release();
    if (_component) _component->Release();
    if (_recognizer) _recognizer->Release();
  }

  void OnScenarioChanged(VekBaseUnknown*, VekSYPEventArgs* args) {
    if (auto* change = SYPEventDynamicCast<IVScenarioEvtArgs>(args))
      VekQoSimTrace(change->GetChangeKind() == IVScenarioEvtArgs::Started ? "scenario: started" : "scenario: stopped");
  }

  // Prints what changed in the toolkit's session since the last look.
  void Compare() {
    VekImmersiveSessionController* c = VekImmersiveSessionController::GetInstance(0);
    VekImmersiveNotificationRouter* router = nullptr;
    VekImmersiveNotificationRouter::GetRouterInstance(router, 0);
    if (router && !_recognizer) {
      // Listens from the moment the router exists, for the whole run.
      _recognizer = new VekQoSimProbeRecognizer();
      router->AddGestureRecognizer(_recognizer, 1);
    }
    Flag("session controller", c != nullptr, "created", "gone");
    Flag("session", c && c->IsActive(), "active", "inactive");
    Flag("session link", c && c->DeviceHandle(), "linked to the scenario's device handle", "unlinked");
    Flag("router", router && router->getDeviceHandle(), "registered on the device handle", "unregistered");
    Flag("session UI controller", c && c->UIController(0), "made", "stopped and released");
    Flag("session AR setup panel", OpenPanel() != nullptr, "open", "closed");
  }

  static VekQoARHeadsetSetupPanel* OpenPanel() {
    VekCommandHeader* header = VekCommandHeader::GetHeaderFromList("VekQoARHeadsetCmd");
    VekCommand* command = header ? header->GetCommand() : nullptr;
    for (int i = 1; command && i <= command->GetChildCount(); ++i) {
      VekCommand* child = command->GetChild(i);
      if (child && child->IsAKindOf("VekQoARHeadsetSetupPanel") && child->GetName() == "SetupPanel") {
        auto* panel = static_cast<VekQoARHeadsetSetupPanel*>(child);
        if (panel->GetVisibleFlag()) return panel;
      }
    }
    return nullptr;
  }

  // The scene controller's frames, counted by a component subscribed to it.
  int Ticks() {
    VekImmersiveSessionController* c = VekImmersiveSessionController::GetInstance(0);
    if (!c) return 0;
    if (!_component) {
      _component = new VekQoSimProbeComponent();
      if (VekQoSceneController* scene = c->SceneController())
        scene->Subscribe(_component, VekQoSceneController::QoExecutionStep3);
    }
    return _component->ticks;
  }

private:
  void Flag(const char* what, bool now, const char* on, const char* off) {
    bool& was = _state[what];
    if (was == now) return;
    was = now;
    VekQoSimTrace(std::string(what) + ": " + (now ? on : off));
  }

  IVISUIScenario* _scenario;
  VekSYPWRefMethEventHandler<VekQoSimObserver>* _handler = nullptr;
  VekQoSimProbeRecognizer* _recognizer = nullptr;
  VekQoSimProbeComponent* _component = nullptr;
  std::map<std::string, bool> _state;
};

VekQoSimHost::VekQoSimHost(std::ostream& trace) : _trace(trace) {
  g_trace = &_trace;
  std::string graphic = std::string(VEK_SOURCE_DIR) + "/resources";
  setenv("VekGraphicPath", graphic.c_str(), 0);
  // The host's own texts (skill-set names, hints) before the project's.
  const std::string catalogs = std::string(VEK_SOURCE_DIR) + "/tools/VekQoSessionSimulator/msgcatalog;" +
                               std::string(VEK_SOURCE_DIR) + "/resources/msgcatalog";
  setenv("VekMsgCatalogPath", catalogs.c_str(), 0);
  // The application's UI-controller delegate, created by class name by the launchers.
  VekFillDictionary::RegisterFunctionCreation("VekQoSimDelegate", &VekQoSimCreateDelegate);

  _app = new VekApplication("VekQoSessionSimulator");
  // A 3-D viewer, so that screen-facing reps (beams) have a viewpoint to face:
  // it looks down -Z from (0, 0, 1000), Y up, in the parallel projection.
  auto* viewer = new Vek3DViewer();
  _layout = VekFrmLayout::CreateCurrentWithViewer(viewer);
  // The document's editor, without a default command.
  auto* editor = new VekFrmEditor();
  VekFrmEditor::SetCurrentEditor(editor);
  editor->Release();
  auto* support = new VekGraphicWindow();
  auto* window = new VekGraphicWindow();
  auto* viewpoint = new Vek3DViewpoint();
  const float sight[3] = {0, 0, -1}, up[3] = {0, 1, 0};
  viewpoint->SetOriginSightUp(VekMathPoint(0, 0, 1000), sight, up);
  viewpoint->SetProjectionType(Vek3DViewpoint::Parallel);
  window->AddViewpoint(viewpoint);
  support->AddWindow(window);
  viewer->SetSupport(support);
  viewpoint->Release();
  window->Release();
  support->Release();
  // Its stylus device picks along -Z of the tracked device, as pointers expect.
  auto* stylus = new VisStylusDevice();
  viewer->GetVizViewer()->SetStylusDevice(stylus);
  stylus->Release();
  viewer->Release();

  _rig = new VekXrSimRig();
  _rig->ConnectHeadsetAndControllers();
  // Scenarios the toolkit makes itself see the same headset.
  _rig->Manager()->AddNewScenarioDeviceHandle(_rig->Handle());
  _rig->Manager()->SetNewScenarioInteractionContext(_rig->Context());
  // As the scenario file asks: the toolkit's render loop runs in every frame.
  _rig->Scenario()->AddApplicativeCommand("VekQoSUIApplicativeCommandManager", "QoSceneRenderLoopBehavior");
  _observer = new VekQoSimObserver(_rig->Scenario());
  VekQoSimTrace("host: application, viewer, spatial-UI manager, headset and two controllers ready");
  for (VekQoSimWatchFn make : VekQoSimWatchTable()) make(*this);
}

VekQoSimHost::~VekQoSimHost() {
  Shutdown();
  g_trace = nullptr;
}

void VekQoSimHost::Shutdown() {
  if (_shutDown) return;
  _shutDown = true;
  {
    VekQoSimStdoutCapture capture;
    // What changes from here on is the application's own ending, not the script's.
    VekQoSimTrace("host: the application quits");
    // It closes its windows on the way out: an unanswered setup dialog is cancelled.
    if (VekQoARHeadsetSetupPanel* panel = VekQoSimObserver::OpenPanel()) {
      panel->ClickCancelButton();
      _app->RunIdle();
    }
    for (size_t i = 0; i < _extensions.size(); ++i) _extensions[i].second->Quit();
    if (auto* c = VekImmersiveSessionController::GetInstance(0)) c->Stop();
    Report();
    while (!_extensions.empty()) _extensions.pop_back();
    _app->RunIdle();
    _observer->Release();
    _app->RunIdle();
    delete _rig;
    VekFrmLayout::SetCurrentLayout(nullptr);
    VekFrmEditor::SetCurrentEditor(nullptr);
    _layout->Release();
    _app->RunIdle();
  }
  _app->Release();
}

void VekQoSimHost::Report() {
  _observer->Compare();
  // An extension may make another one as it looks (the list grows): by index.
  for (size_t i = 0; i < _extensions.size(); ++i) _extensions[i].second->AfterLine();
}

VekQoARHeadsetSetupPanel* VekQoSimHost::OpenPanel() { return VekQoSimObserver::OpenPanel(); }

bool VekQoSimHost::Launch(const char* className, int activity, const std::string& delegate, bool withScenario) {
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(className);
  if (!header) {
    header = CreateCmdHdrArgs(className, "VekQoLauncher", className, nullptr, "", "VekQoToolkit", 0);
    if (!header) return false;
  }
  auto* args = new VekAfrCommandHeaderArgs();
  if (!delegate.empty()) {
    auto* name = new VekBoxedValue(VekUnicodeString(delegate));
    args->AddArg("QoDelegate", name);
    name->Release();
  }
  if (withScenario) {
    VekListValVekBaseUnknown_var list;
    list.Append(VekBaseUnknown_var(_rig->Scenario()));
    auto* scenario = new VekBoxedValue(list);
    args->AddArg("SUI_Scenario", scenario);
    scenario->Release();
  }
  auto* act = new VekBoxedValue(activity);
  args->AddArg("Required_Manual_SUI_Activity", act);
  act->Release();
  header->SetArguments(args);
  args->Release();
  header->StartCommand();
  return true;
}

bool VekQoSimHost::Frames(int count, int hertz) {
  if (count < 0 || count > MaxFrames || hertz <= 0 || hertz > MaxHertz) return false;
  int before = _observer->Ticks();
  double dt = 1.0 / hertz;
  for (int i = 0; i < count; ++i) {
    _frameRemainder += 1000.0 / hertz;
    int ms = static_cast<int>(_frameRemainder);
    _frameRemainder -= ms;
    _app->AdvanceTime(ms);
    _rig->Step(dt);
    if (VekVizViewer* viewer = VekVizViewer::GetCurrentViewer()) viewer->Render();
    _app->RunIdle();
    if (auto it = _snapshots.find(++_frame); it != _snapshots.end()) Snapshot(it->second);
  }
  char text[128];
  std::snprintf(text, sizeof text, "frames: %d at %d Hz, %d reached the scene controller", count, hertz,
                _observer->Ticks() - before);
  VekQoSimTrace(text, true);
  return true;
}

void VekQoSimHost::Snapshot(const std::vector<std::string>& paths) {
  VekMathTransformation head;
  if (VekImmersiveServices::TrackerLocationTransfInWord(VekImmersiveServices::HeadID(), head) != S_OK) {
    VekQoSimTrace("snapshot: frame " + std::to_string(_frame) + " not drawn, the head has no pose in the world");
    _failedSnapshots.push_back(_frame);
    return;
  }
  // What the viewer shows: the reps attached to it.
  std::vector<const VekRep*> reps;
  if (VekVizViewer* viewer = VekImmersiveServices::GetCurrentVizViewer())
    for (int i = 1; i <= viewer->GetScene().Size(); ++i) reps.push_back(viewer->GetScene()[i]);
  VekQoSimSnapshotCounts counts;
  VekPixelImage* image = VekQoSimDrawScene(reps, head, counts);
  for (const std::string& path : paths) {
    errno = 0;
    if (!image || FAILED(VekPngFile::Write(image, path))) {
      const int why = image ? errno : ENOMEM;
      std::fprintf(stderr, "VekQoSessionSimulator: cannot write the snapshot %s: %s\n", path.c_str(),
                   why == EEXIST ? "it is not a regular file" : std::strerror(why));
      _failedSnapshots.push_back(_frame);
    } else {
      VekQoSimTrace("snapshot: frame " + std::to_string(_frame) + ", " + std::to_string(counts.reps) + " reps and " +
                    std::to_string(counts.triangles) + " triangles drawn");
    }
  }
  if (image) image->Release();
}

bool VekQoSimHost::SnapshotsMissing() const {
  bool missing = !_failedSnapshots.empty();
  for (const auto& [frame, paths] : _snapshots) {
    if (frame <= _frame) continue;
    for (const std::string& path : paths)
      std::fprintf(stderr, "VekQoSessionSimulator: no snapshot %s, the script renders %d frames, not %d\n",
                   path.c_str(), _frame, frame);
    missing = true;
  }
  return missing;
}

bool VekQoSimHost::Wait(int milliseconds) {
  if (milliseconds < 0 || milliseconds > MaxWait) return false;
  _app->AdvanceTime(milliseconds);
  _app->RunIdle();
  return true;
}

std::vector<VekQoSimWatchFn>& VekQoSimWatchTable() {
  static std::vector<VekQoSimWatchFn> table;
  return table;
}

std::map<std::string, VekQoSimVerb>& VekQoSimVerbTable() {
  static std::map<std::string, VekQoSimVerb> table;
  return table;
}

bool VekQoSimHost::Check(const VekQoSimLine& line, std::string& error) {
  if (line.overlong) {
    error = "expected: a line of at most " + std::to_string(VekQoSimMaxLineBytes) + " bytes, not " +
            std::to_string(line.overlong);
    return false;
  }
  const auto& verbs = VekQoSimVerbTable();
  if (!line.words.empty() && verbs.count(line.words[0])) return true;
  std::string known;
  for (const auto& [name, verb] : verbs) known += (known.empty() ? "" : ", ") + name;
  error = "expected: a command (" + known + "), not '" + (line.words.empty() ? "" : line.words[0]) + "'";
  return false;
}

bool VekQoSimHost::Run(const VekQoSimLine& line, std::string& error) {
  if (!Check(line, error)) return false;
  const VekQoSimVerb& verb = VekQoSimVerbTable().at(line.words[0]);
  VekQoSimStdoutCapture capture;
  error.clear();
  VekQoSimRead::OutOfRange().clear();
  if (!verb.run(*this, line.words, error)) {
    // The verb's own reason first, then a number beyond its bound, else its usage.
    if (error.empty()) error = VekQoSimRead::OutOfRange();
    error = "expected: " + (error.empty() ? std::string(verb.usage) : error);
    return false;
  }
  Report();
  return true;
}
