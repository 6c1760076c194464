// The environment verbs: variables put into the process environment and the toolkit's switches as it reads them.
#include <cctype>
#include <cstdlib>

#include "VekEnv.h"
#include "VekQoSimVerbs.h"
#include "VekQoVarEnv.h"

namespace {
// A variable name of letters, digits and "_", not starting with a digit: the
// line cannot smuggle a second assignment in.
bool IsVariableName(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// The session starts from a known environment: none of the toolkit's switches
// is inherited from the shell that runs the simulator.
const int s_cleanEnvironment = [] {
  for (const char* name : {"QO_ADD_EMPTY_SKILLSET", "QO_AIRGRAB_SCALING", "QO_ANIMATE_SKILLSET_CHOOSER_ICONS",
                           "QO_SUPPORT_STYLUS", "QO_SUPPORT_WMR"})
    unsetenv(name);
  return 0;
}();
}  // namespace

VEKQO_SIM_VERB(Env, "env", "env NAME VALUE") {
  if (words.size() != 3 || !IsVariableName(words[1])) return false;
  if (VekPutEnv((words[1] + "=" + words[2]).c_str()) != 0) {
    error = "an environment the process can change";
    return false;
  }
  VekQoSimTrace("host: " + words[1] + " set to " + words[2] + " in the environment");
  return true;
}

VEKQO_SIM_VERB(Switches, "switches", "switches") {
  if (words.size() != 1) return false;
  struct Switch {
    const char* name;
    const int& (*read)();
  };
  static const Switch switches[] = {
      {"QO_ADD_EMPTY_SKILLSET", &VekQoVarEnv::QO_ADD_EMPTY_SKILLSET},
      {"QO_AIRGRAB_SCALING", &VekQoVarEnv::QO_AIRGRAB_SCALING},
      {"QO_ANIMATE_SKILLSET_CHOOSER_ICONS", &VekQoVarEnv::QO_ANIMATE_SKILLSET_CHOOSER_ICONS},
      {"QO_SUPPORT_STYLUS", &VekQoVarEnv::QO_SUPPORT_STYLUS},
      {"QO_SUPPORT_WMR", &VekQoVarEnv::QO_SUPPORT_WMR},
  };
  std::string text = "switch:";
  for (const Switch& s : switches) text += std::string(" ") + s.name + "=" + std::to_string(s.read());
  VekQoSimTrace(text);
  return true;
}
