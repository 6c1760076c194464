// The header, button and stack verbs: the application's command headers
// (push or check, with a title and an icon), spatial push, check and header
// buttons that the right hand touches and presses with its trigger, and
// stacks of header buttons that the right hand wakes and chooses from.
// The trace tells each button's control state as it changes and the control
// events it sends, each header command started and stopped, a stack's states
// and where it lays its buttons out; the haptic pulses have their own lines.
#include <map>
#include <string>

#include "VekCommandHeader.h"
#include "VekFillDictionary.h"
#include "VekQoButton.h"
#include "VekQoCheckButton.h"
#include "VekQoHeaderButton.h"
#include "VekQoMathServices.h"
#include "VekQoSimButtons.h"
#include "VekQoSimVerbs.h"
#include "VekQoStackManipulator.h"

namespace {

std::string At(const VekMathTransformation& t) {
  const VekMathPoint p = VekQoMathServices::Point(t);
  return VekQoSimText::Triple(p.GetX(), p.GetY(), p.GetZ());
}
std::string Std(const VekUnicodeString& s) { return s.ConvertToChar(); }

// Shared by all the tracing here, and handed by pointer to the listener and the buttons.
// SimButtons sets it when built and clears it first in its destructor, so stops and releases
// during teardown print nothing.
bool g_tracing = true;

// ---- headers ---------------------------------------------------------------------

// An application header that tells when its command is stopped.
class SimHeader : public VekCommandHeader {
public:
  SimHeader(const std::string& id, int behavior)
      : VekCommandHeader(id.c_str(), "VekQoSessionSimulator", "VekQoSimHeaderCommand", nullptr, 0) {
    SetBehavior(behavior);
    // SimHeaderCommand finds its header again from an untyped pointer, so the cast passes the
    // address of the base part, not of the derived class.
    SetArgument(static_cast<VekCommandHeader*>(this));
  }
  // The flag is kept beside the base's setting because SimHeaderCommand reads it in its
  // constructor. How a command starts is therefore settled when it is made, and a later change
  // counts from the next start.
  void AnnounceAtIdle(bool atIdle) {
    _atIdle = atIdle;
    SetActivateAnnouncement(atIdle ? AnnounceAtNextIdle : AnnounceAtOnce);
  }
  bool AtIdle() const { return _atIdle; }

protected:
  // The base stops the command first, so the line appears after whatever that stop traces itself.
  void StopCommandImpl() override {
    VekCommandHeader::StopCommandImpl();
    if (g_tracing)
      VekQoSimTrace("header " + std::string(GetID().CastToCharPtr()) + ": command stopped, command state 0");
  }

private:
  bool _atIdle = false;
};

// The command of a script's header: a push header's runs until it is
// stopped; a check header's only passes the new check state on.
// A push header whose Activate is announced at the next idle pass has a
// command that asks to be active: it runs from its activation on.
class SimHeaderCommand : public VekCommand {
public:
  explicit SimHeaderCommand(void* argument) : VekCommand(nullptr, "VekQoSimHeaderCommand") {
    VekCommandHeader* header = VekCommandHeader::GetHeaderFromPointer(argument);
    if (!header) {
      // Destruction is only requested, since the object is still being constructed. The early
      // return leaves the id empty and traces nothing.
      RequestDelayedDestruction();
      return;
    }
    _id = header->GetID().CastToCharPtr();
    std::string what;
    // Behaviour 1 is a check header, 0 a push header, as the header verb passes them. The check
    // state is already on the header when its command is built: 3 reads as checked, any other
    // value as unchecked. The command has nothing left to run, so it asks for its own destruction.
    if (header->GetBehavior() == 1) {
      what = header->GetCmdState() == 3 ? "checked (command state 3)" : "unchecked (command state 0)";
      // The cast is not verified at run time: a push header that names this command class must be
      // a SimHeader.
      RequestDelayedDestruction();
    } else if (static_cast<SimHeader*>(header)->AtIdle()) {
      RequestStatusChange(1, nullptr);
      what = "waiting for its activation (command state " + std::to_string(header->GetCmdState()) + ")";
    } else {
      // This path asks for no activation, so the running state is set by hand; the idle path above
      // leaves the state alone and only reports it.
      header->SetCmdState(1);
      what = "running (command state 1)";
    }
    if (g_tracing) VekQoSimTrace("header " + _id + ": command started, " + what);
  }
  HRESULT Activate(VekCommand* from, VekNotification* notification) override {
    const HRESULT hr = VekCommand::Activate(from, notification);
    if (g_tracing) VekQoSimTrace("header " + _id + ": command activated, running");
    return hr;
  }

private:
  std::string _id;
};

extern "C" VekBaseUnknown* fctCreateVekQoSimHeaderCommand(void* argument) { return new SimHeaderCommand(argument); }
// Ties the class name to its factory. The string must match the one SimHeader gives its base as
// command class, or starting the header would not find this command.
const VekFillDictionary s_headerCommand("VekQoSimHeaderCommand", &fctCreateVekQoSimHeaderCommand);

// ---- buttons ---------------------------------------------------------------------

// A stack that tells its manipulator states.
class SimStack : public VekQoStackManipulator {
public:
  explicit SimStack(const std::string& name) : VekQoStackManipulator(name.c_str()) {}

protected:
  // Traced before the base acts, so this line comes ahead of any that the activation itself brings
  // about; SleepInternal keeps the same order.
  HRESULT ActivateInternal(int mode, unsigned char& notify) override {
    if (g_tracing) VekQoSimTrace("stack " + Std(Name()) + ": activated");
    return VekQoStackManipulator::ActivateInternal(mode, notify);
  }
  HRESULT SleepInternal(int mode, unsigned char& notify) override {
    if (g_tracing) VekQoSimTrace("stack " + Std(Name()) + ": asleep");
    return VekQoStackManipulator::SleepInternal(mode, notify);
  }
};

// The script's headers, buttons and stacks.
class SimButtons : public VekQoSimHost::Extension {
public:
  explicit SimButtons(VekQoSimHost&) : _listener(new VekQoSimControlListener(&g_tracing)) { g_tracing = true; }
  // The order matters: tracing goes quiet, commands still running are stopped, then buttons and
  // stacks are released, and the listener goes last because the buttons were reporting to it.
  // Headers are not released here, as Declare has already given up its reference.
  ~SimButtons() override {
    g_tracing = false;
    // A command still running ends with the application.
    for (auto& [id, header] : _headers)
      if (header->GetCommand()) VekCommandHeader::StopCommand(header);
    for (auto& [name, m] : _byName) m->Release();
    _listener->Release();
  }

  // Buttons and stacks share one set of names, since both are stored in the same map. Returns
  // true, with the error filled in, when the name is in use.
  bool Taken(const std::string& name, std::string& error) const {
    if (!_byName.count(name)) return false;
    error = "a new button or stack name, not '" + name + "'";
    return true;
  }
  SimHeader* Script(const std::string& id) const {
    auto it = _headers.find(id);
    return it == _headers.end() ? nullptr : it->second;
  }
  VekQoStackManipulator* Stack(const std::string& name) const {
    auto it = _stacks.find(name);
    return it == _stacks.end() ? nullptr : it->second;
  }

  bool Declare(const std::string& id, int behavior, const std::string& icon, const std::string& title,
               std::string& error) {
    // Looks in the application's whole list, so an id that the toolkit has declared is refused as
    // well as one of the script's.
    if (VekCommandHeader::GetHeaderFromList(id.c_str())) {
      error = "a header id not declared yet, not '" + id + "'";
      return false;
    }
    auto* header = new SimHeader(id, behavior);
    if (icon != "-") header->SetIconName(icon.c_str());
    header->SetTitle(title.c_str());
    header->Release();  // the frame keeps it
    // A plain pointer without a reference of its own: it relies on the frame keeping the header.
    _headers[id] = header;
    VekQoSimTrace("header " + id + ": declared, " + (behavior == 1 ? "check" : "push") + ", title '" + title +
                  "', " + (icon == "-" ? "no icon" : "icon '" + icon + "'"));
    return true;
  }

  // Keeps the button made (its creation reference), listens to it and places it.
  void Place(const std::string& name, VekQoButton* b, const std::string& kind, const VekMathTransformation* pose,
             VekQoStackManipulator* stack) {
    // Listening starts before the button is placed, so that events sent during placement are heard
    // too. Without a stack the pose is dereferenced, so a caller must pass one or the other.
    _listener->Listen(b);
    _byName[name] = b;
    if (stack) {
      stack->Add(b, 1);
      VekQoSimTrace("button " + name + ": " + kind + ", in " + Std(stack->Name()) + ", " + VekQoSimArea(b));
      TraceStack(stack);
    } else {
      b->SetPosition(*pose, 1);
      VekQoSimTrace("button " + name + ": " + kind + ", at " + At(b->Position()) + ", " + VekQoSimArea(b));
    }
  }

  void MakeStack(const std::string& name, const VekMathTransformation& pose) {
    auto* stack = new SimStack(name);
    _byName[name] = stack;
    // A second, typed entry for lookup by Stack. It owns nothing: the single release goes through
    // the map of all names.
    _stacks[name] = stack;
    stack->SetPosition(pose, 1);
    VekQoSimTrace("stack " + name + ": made at " + At(stack->Position()) + ", for the right hand");
    stack->Sleep(1, 1);  // its contact behaviour listens from here on
  }

private:
  // Lists every child, not just the one added last, so the trace shows the whole layout after each
  // addition. Positions are relative to the stack and the list counts from 1; two children read as
  // "laid out a at ..., b at ...".
  static void TraceStack(VekQoStackManipulator* stack) {
    std::string text = "stack " + Std(stack->Name()) + ": laid out";
    const VekListPtrVekQoManipulator children = stack->ManipList();
    for (int i = 1; i <= children.Size(); ++i)
      text += (i > 1 ? ", " : " ") + Std(children[i]->Name()) + " at " + At(children[i]->PositionInFatherRef());
    VekQoSimTrace(text);
  }

  VekQoSimControlListener* _listener;
  std::map<std::string, VekQoManipulator*> _byName;
  std::map<std::string, VekQoStackManipulator*> _stacks;
  std::map<std::string, SimHeader*> _headers;
};

// Accepts whole numbers from 0 to 5. For "6" or a word that is no number it returns false and
// leaves the caller's style as it was.
bool Style(const std::string& word, VekQoButton::QoButtonStyle& style) {
  int value = 0;
  if (!VekQoSimRead::Int(word, value) || value < 0 || value > 5) return false;
  style = VekQoButton::QoButtonStyle(value);
  return true;
}

// Starts or stops a declared header, the script's own or the toolkit's (those
// of a VR session are declared when it starts).
bool StartOrStop(VekQoSimHost& host, const std::string& form, const std::string& id, std::string& error) {
  VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(id.c_str());
  if (!header) {
    error = "a declared header id, not '" + id + "'";
    return false;
  }
  VekQoSimWatchNavigation(host);
  if (form == "start") {
    VekCommand* command = header->StartCommand();
    VekQoSimWatchAirGrab(host, command);
    VekQoSimTrace("header " + id + ": started, " +
                  (command ? std::string("command ") + command->IsA() + (command->IsActivated() ? " active" : "")
                           : std::string("no command made")) +
                  ", command state " + std::to_string(header->GetCmdState()));
  } else {
    VekCommandHeader::StopCommand(header);
    VekQoSimTrace("header " + id + ": stopped, command state " + std::to_string(header->GetCmdState()));
  }
  return true;
}

}  // namespace

VEKQO_SIM_VERB(Header, "header",
               "header ID push|check ICON|- TITLE... | header start|stop|cancel|delete ID | "
               "header ID activate now|idle") {
  // Here the action stands where other forms have the id, and the word count tells them apart:
  // "header start push" starts the header named push, while "header start push - T" has five words
  // and declares a header named start.
  if (words.size() == 3 && (words[1] == "start" || words[1] == "stop"))
    return StartOrStop(host, words[1], words[2], error);
  // Works on any listed header, the toolkit's included, and goes through an announcement instead
  // of StopCommand, so the trace can tell how many followers were called.
  if (words.size() == 3 && (words[1] == "cancel" || words[1] == "delete")) {
    VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(words[2].c_str());
    if (!header) {
      error = "a declared header id, not '" + words[2] + "'";
      return false;
    }
    // The host ends the command its own way and tells the header's followers.
    const int heard =
        header->Announce(words[1] == "cancel" ? VekCommandHeader::Cancel() : VekCommandHeader::Delete());
    VekQoSimTrace("header " + words[2] + ": " + (words[1] == "cancel" ? "Cancel" : "Delete") + " announced, " +
                  std::to_string(heard) + (heard == 1 ? " follower" : " followers") + " called");
    return true;
  }
  if (words.size() == 4 && words[2] == "activate") {
    if (words[3] != "now" && words[3] != "idle") return false;
    // Only the script's own headers qualify, because the announcement choice lives in SimHeader.
    SimHeader* header = host.Get<SimButtons>().Script(words[1]);
    if (!header) {
      error = "a header declared by the script, not '" + words[1] + "'";
      return false;
    }
    header->AnnounceAtIdle(words[3] == "idle");
    VekQoSimTrace("header " + words[1] + ": Activate announced " + (words[3] == "idle" ? "at the next idle pass" : "at once"));
    return true;
  }
  if (words.size() < 5 || (words[2] != "push" && words[2] != "check")) return false;
  // The title is everything from the fifth word on: "header h1 check - Show grid" declares h1 with
  // behaviour 1, no icon and the title "Show grid".
  return host.Get<SimButtons>().Declare(words[1], words[2] == "check" ? 1 : 0, words[3],
                                        VekQoSimText::Joined(words, 4), error);
}

VEKQO_SIM_VERB(Button, "button",
               "button NAME push|check STYLE X Y Z [WORDS...] | button NAME header ID STYLE X Y Z | "
               "button NAME header ID STYLE in STACK") {
  if (words.size() < 4) return false;
  SimButtons& all = host.Get<SimButtons>();
  const std::string& name = words[1];
  const std::string& kind = words[2];
  VekQoButton::QoButtonStyle style = VekQoButton::NoStyle;
  VekMathTransformation pose;
  const unsigned int hand = VekImmersiveServices::RightHandID();
  const unsigned int trigger = VekImmersiveServices::TriggerButton(hand);
  if (kind == "push" || kind == "check") {
    // Only the first seven words go to Placement, so that title words are not taken for part of
    // the pose. In "button b1 push 2 0 1.2 -0.5 Press me" the style is 2, the position is the next
    // three words and the title is "Press me".
    if (words.size() < 7 || !Style(words[3], style) ||
        !VekQoSimRead::Placement(VekQoSimWords(words.begin(), words.begin() + 7), 4, pose))
      return false;
    // Both checks come before anything is created, so a refused line leaves no button behind.
    if (all.Taken(name, error) || !VekQoSimLinked("button", error)) return false;
    VekQoButton* b = nullptr;
    if (kind == "push")
      b = new VekQoSimButton<VekQoButton>(&g_tracing, VekUnicodeString(name.c_str()), hand, trigger, style);
    else
      b = new VekQoSimButton<VekQoCheckButton>(&g_tracing, VekUnicodeString(name.c_str()), hand, trigger, style);
    b->SetTitle(VekQoSimText::Joined(words, 7).c_str());
    all.Place(name, b, kind + ", style " + words[3], &pose, nullptr);
    return true;
  }
  if (kind != "header" || words.size() < 7 || !Style(words[4], style)) return false;
  const std::string& id = words[3];
  VekQoStackManipulator* stack = nullptr;
  // The word "in" takes the place of the coordinates: "button b header h 0 in s" has seven words,
  // whereas a position makes it eight. Any other length is refused.
  if (words[5] == "in") {
    if (words.size() != 7) return false;
    stack = all.Stack(words[6]);
    if (!stack) {
      error = "a stack made before, not '" + words[6] + "'";
      return false;
    }
  } else if (words.size() != 8 || !VekQoSimRead::Placement(words, 5, pose)) {
    return false;
  }
  // The button is given only the header's id, so the header has to be declared on an earlier line.
  if (!VekCommandHeader::GetHeaderFromList(id.c_str())) {
    error = "a header declared before, not '" + id + "'";
    return false;
  }
  if (all.Taken(name, error) || !VekQoSimLinked("button", error)) return false;
  auto* b = new VekQoSimButton<VekQoHeaderButton>(&g_tracing, VekUnicodeString(name.c_str()),
                                                  VekUnicodeString(id.c_str()), hand, trigger, style);
  // Passes exactly one of pose and stack, as Place requires; in a stack, the stack decides where
  // the button goes.
  all.Place(name, b, "header " + id + ", style " + words[4], stack ? nullptr : &pose, stack);
  return true;
}

VEKQO_SIM_VERB(Stack, "stack", "stack NAME X Y Z") {
  VekMathTransformation pose;
  if (words.size() != 5 || !VekQoSimRead::Placement(words, 2, pose)) return false;
  SimButtons& all = host.Get<SimButtons>();
  // A button's name blocks a stack too: after a button b1, "stack b1 0 1 0" is refused.
  if (all.Taken(words[1], error) || !VekQoSimLinked("stack", error)) return false;
  all.MakeStack(words[1], pose);
  return true;
}
