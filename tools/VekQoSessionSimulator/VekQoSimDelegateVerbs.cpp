// The delegate verb: what the simulator's UI-controller delegate answers, and
// the delegate itself, which tells every question the toolkit asks it.
#include <new>

#include "VekQoSimDelegate.h"
#include "VekQoSimVerbs.h"
#include "VekQoUIControllerDelegate.h"

// Stores the answers given by script lines and serves them to the toolkit through a delegate
// object. The verb writes to this one settings object, created on first use, and the delegate
// reads it without keeping a copy, so lines and delegate may come in either order. A question is
// answered from the settings if a line set it, and otherwise by the base class. An Asked guard
// around each answer counts nesting, so that only the outermost question is traced.
VekQoSimDelegateAnswers& VekQoSimDelegateSettings() {
  static VekQoSimDelegateAnswers answers;
  return answers;
}

namespace {

// An empty list reads "nothing", which keeps a list set to no names visible in the trace.
std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : ", ") + w;
  return text.empty() ? "nothing" : text;
}

// Codes without a name here print as eight hex digits, such as 0x80070005. That takes 11
// characters with the terminator, within the buffer of 16.
std::string Status(HRESULT hr) {
  switch (hr) {
    case S_OK: return "S_OK";
    case E_FAIL: return "E_FAIL";
    case E_NOTIMPL: return "E_NOTIMPL";
    default: {
      char text[16];
      std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned int>(hr));
      return text;
    }
  }
}

class VekQoSimDelegate : public VekQoUIControllerDelegate {
public:
// The default delegate's own answer: a call through a pointer to the member
// would come back to the override.
#define VEKQO_SIM_DEFAULT(operation) [this](auto& o) { return VekQoUIControllerDelegate::operation(o); }
  VekQoSimDelegate() { VekQoSimTrace("delegate: VekQoSimDelegate created"); }

  HRESULT FunctionsHeadersList(VekListValVekString& out) const override {
    return Names("FunctionsHeadersList", VekQoSimDelegateSettings().functions, out,
                 VEKQO_SIM_DEFAULT(FunctionsHeadersList));
  }
  HRESULT SkillSetNameList(VekListValVekUnicodeString& out) const override {
    return Names("SkillSetNameList", VekQoSimDelegateSettings().skillSets, out,
                 VEKQO_SIM_DEFAULT(SkillSetNameList));
  }
  HRESULT DefaultSkillset(VekUnicodeString& out) const override {
    // Must exist before the default is called, so that questions the default asks in turn are
    // counted as nested.
    Asked asked(this);
    const auto& set = VekQoSimDelegateSettings().defaultSkillSet;
    HRESULT hr = S_OK;
    if (set)
      out = set->c_str();
    else
      hr = VekQoUIControllerDelegate::DefaultSkillset(out);
    // The text is read from the caller's string only on success; on failure Tell prints the status
    // in its place.
    asked.Tell("DefaultSkillset", hr, SUCCEEDED(hr) ? out.ConvertToChar() : "");
    return hr;
  }
  HRESULT ShouldUseFunctionsMenu(unsigned char& out) const override {
    return Flag("functions-menu", out, VEKQO_SIM_DEFAULT(ShouldUseFunctionsMenu));
  }
  HRESULT ShouldUseMinimalNavigation(unsigned char& out) const override {
    return Flag("minimal-navigation", out, VEKQO_SIM_DEFAULT(ShouldUseMinimalNavigation));
  }
  HRESULT ShouldDisplayCustomControllerModel(unsigned char& out) const override {
    return Flag("custom-controllers", out, VEKQO_SIM_DEFAULT(ShouldDisplayCustomControllerModel));
  }
  HRESULT ShouldDisplaySkillsetChooserOnMenuButton(unsigned char& out) const override {
    return Flag("chooser-on-menu", out, VEKQO_SIM_DEFAULT(ShouldDisplaySkillsetChooserOnMenuButton));
  }
  // A notice rather than a question: it is traced without the guard, then passed on to the default
  // delegate.
  HRESULT QoApplicationDidFinishLaunching() override {
    VekQoSimTrace("delegate: QoApplicationDidFinishLaunching");
    return VekQoUIControllerDelegate::QoApplicationDidFinishLaunching();
  }
  HRESULT QoApplicationWillStop() override {
    VekQoSimTrace("delegate: QoApplicationWillStop");
    return VekQoUIControllerDelegate::QoApplicationWillStop();
  }
  HRESULT ShouldSupportStylus(unsigned char& out) const override {
    return Flag("stylus", out, VEKQO_SIM_DEFAULT(ShouldSupportStylus));
  }
  HRESULT ShouldSupportWMR(unsigned char& out) const override {
    return Flag("wmr", out, VEKQO_SIM_DEFAULT(ShouldSupportWMR));
  }

private:
  // Tells a question of the toolkit and its answer; a question the delegate
  // asks itself while answering (the default chooser's place reads the
  // minimal navigation) is not the toolkit's and is not told.
  class Asked {
  public:
    // Counts up here and down in the destructor, so the depth is right again on every way out of
    // an answer.
    explicit Asked(const VekQoSimDelegate* d) : _d(d) { ++_d->_depth; }
    ~Asked() { --_d->_depth; }
    void Tell(const char* operation, HRESULT hr, const std::string& answer) const {
      // Depth 1 is the outermost question. If its default asks another, that one runs at depth 2
      // and stays silent; its guard then brings the depth back to 1, and the first question is
      // told.
      if (_d->_depth != 1) return;
      VekQoSimTrace(std::string("delegate: ") + operation + " answers " +
                    (SUCCEEDED(hr) ? answer : Status(hr)));
    }

  private:
    const VekQoSimDelegate* _d;
  };

  // A list the script set, appended to the caller's; else the default delegate's answer.
  template <class List, class Fallback>
  HRESULT Names(const char* operation, const std::optional<std::vector<std::string>>& set, List& out,
                Fallback fallback) const {
    Asked asked(this);
    // A list set to no names still counts as set: the answer is S_OK with nothing appended, and
    // the default is not asked.
    HRESULT hr = set ? S_OK : fallback(out);
    if (set)
      for (const std::string& name : *set) out.Append(name.c_str());
    // The names are spelled out only when a line set them; a successful default answer is traced
    // with empty text.
    asked.Tell(operation, hr, set ? Joined(*set) : "");
    return hr;
  }

  template <class Fallback>
  HRESULT Flag(const char* word, unsigned char& out, Fallback fallback) const {
    Asked asked(this);
    const auto& flags = VekQoSimDelegateSettings().flags;
    // The word is both the key in the settings and the key in the flag table, so it must match the
    // one the verb stored.
    auto it = flags.find(word);
    HRESULT hr = S_OK;
    if (it != flags.end())
      out = it->second;
    else
      hr = fallback(out);
    const char* operation = "";
    // The operation's name comes from the table. A new flag needs a row there, both for this trace
    // and for the verb to accept its word.
    for (const VekQoSimDelegateFlag& f : VekQoSimDelegateFlags)
      if (std::string(f.word) == word) operation = f.operation;
    asked.Tell(operation, hr, std::to_string(out));
    return hr;
  }

  // Mutable because the questions are const methods, yet the guard has to count in them.
  mutable int _depth = 0;
};

constexpr char kUsage[] =
    "delegate functions|skillsets [NAME...] | delegate default CLASS | "
    "delegate functions-menu|minimal-navigation|custom-controllers|chooser-on-menu|stylus|wmr on|off";

}  // namespace

// Answers null when memory runs out; otherwise the caller owns the new reference.
VekBaseUnknown* VekQoSimCreateDelegate() { return new (std::nothrow) VekQoSimDelegate(); }

VEKQO_SIM_VERB(Delegate, "delegate", kUsage) {
  if (words.size() < 2) return false;
  VekQoSimDelegateAnswers& answers = VekQoSimDelegateSettings();
  const std::string& what = words[1];
  if (what == "functions" || what == "skillsets") {
    // With no names after the word the list is empty, and that is stored as an answer in its own
    // right. No form of this verb goes back to the default answer.
    std::vector<std::string> names(words.begin() + 2, words.end());
    // Traced before the assignment below, which moves the names away.
    VekQoSimTrace("delegate: " + what + " set to " + Joined(names));
    (what == "functions" ? answers.functions : answers.skillSets) = std::move(names);
    return true;
  }
  if (what == "default") {
    if (words.size() != 3) return false;
    answers.defaultSkillSet = words[2];
    VekQoSimTrace("delegate: default skill set set to " + words[2]);
    return true;
  }
  // The table decides which words are flags, and a flag takes exactly "on" or "off"; any other
  // value refuses the line and leaves the setting alone.
  for (const VekQoSimDelegateFlag& f : VekQoSimDelegateFlags) {
    if (what != f.word) continue;
    if (words.size() != 3 || (words[2] != "on" && words[2] != "off")) return false;
    answers.flags[what] = words[2] == "on" ? 1 : 0;
    VekQoSimTrace("delegate: " + what + " set to " + words[2]);
    return true;
  }
  return false;
}
