#pragma once
// The simulator's UI-controller delegate answers what the script's `delegate`
// lines set, read again at every call, so that a line takes effect the next
// time the toolkit asks; what no line set is the default delegate's answer.
#include <map>
#include <optional>
#include <string>
#include <vector>

struct VekQoSimDelegateAnswers {
  std::optional<std::vector<std::string>> functions;  // FunctionsHeadersList
  std::optional<std::vector<std::string>> skillSets;  // SkillSetNameList
  std::optional<std::string> defaultSkillSet;         // DefaultSkillset
  std::map<std::string, unsigned char> flags;         // by the flag's script word
};

// The answers for the whole run (a session started later sees the lines before it).
VekQoSimDelegateAnswers& VekQoSimDelegateSettings();

// The flags' script words, each with the operation that answers it.
struct VekQoSimDelegateFlag {
  const char* word;
  const char* operation;
};
inline constexpr VekQoSimDelegateFlag VekQoSimDelegateFlags[] = {
    {"functions-menu", "ShouldUseFunctionsMenu"},
    {"minimal-navigation", "ShouldUseMinimalNavigation"},
    {"custom-controllers", "ShouldDisplayCustomControllerModel"},
    {"chooser-on-menu", "ShouldDisplaySkillsetChooserOnMenuButton"},
    {"stylus", "ShouldSupportStylus"},
    {"wmr", "ShouldSupportWMR"},
};

// Makes the delegate (a new reference), for creation by its class name "VekQoSimDelegate".
class VekBaseUnknown;
VekBaseUnknown* VekQoSimCreateDelegate();
