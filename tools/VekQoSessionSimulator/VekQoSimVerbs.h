#pragma once
// Script verbs: each file registers the verbs it implements at load time.
// A verb answers false for a line it cannot take; the host then reports the
// verb's usage ("expected: USAGE"), or the text the verb put in `error`.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "VekImmersiveServices.h"
#include "VekMathConstants.h"
#include "VekMathTransformation.h"
#include "VekQoSimHost.h"

using VekQoSimWords = std::vector<std::string>;
using VekQoSimVerbFn = bool (*)(VekQoSimHost& host, const VekQoSimWords& words, std::string& error);

struct VekQoSimVerb {
  const char* usage;
  VekQoSimVerbFn run;
};

// The verbs by name (sorted, so the list of commands reads the same every run).
std::map<std::string, VekQoSimVerb>& VekQoSimVerbTable();

struct VekQoSimVerbRegistration {
  VekQoSimVerbRegistration(const char* verb, const char* usage, VekQoSimVerbFn run) {
    VekQoSimVerbTable()[verb] = {usage, run};
  }
};

// VEKQO_SIM_VERB(Name, "verb", "usage") { ... host, words, error ... }
#define VEKQO_SIM_VERB(fn, verb, usage)                                              \
  static bool fn(VekQoSimHost& host, const VekQoSimWords& words, std::string& error); \
  static const VekQoSimVerbRegistration fn##Registration(verb, usage, &fn);          \
  static bool fn([[maybe_unused]] VekQoSimHost& host, [[maybe_unused]] const VekQoSimWords& words, \
                 [[maybe_unused]] std::string& error)

class VekCommand;

// From now on the trace gives the interaction context's placement and the
// navigation behaviour after each line that changed them.
void VekQoSimWatchNavigation(VekQoSimHost& host);
// An air-grab command (anything else is left alone) gets a father that traces
// when the user starts and stops grabbing.
void VekQoSimWatchAirGrab(VekQoSimHost& host, VekCommand* command);

// Word readers shared by the verbs.
namespace VekQoSimRead {
inline bool Int(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (!end || *end || s.empty() || v < -1000000 || v > 1000000) return false;
  out = static_cast<int>(v);
  return true;
}
// Lengths, coordinates and the other decimal numbers of a line are at most
// MaxMagnitude in size, angles at most MaxDegrees (a whole turn either way):
// nothing a session means overflows on its way into a pose or a matrix.
inline constexpr double MaxMagnitude = 1.0e6;
inline constexpr double MaxDegrees = 360.0;
// Why the last number read was refused for its size ("" when none was):
// what a malformed line says when its verb gives no reason of its own.
inline std::string& OutOfRange() {
  static std::string reason;
  return reason;
}
inline bool Bounded(const std::string& s, double& out, double bound, const char* what) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  if (!end || *end || s.empty() || std::isnan(out)) return false;
  if (std::fabs(out) <= bound) return true;
  char limit[32];
  std::snprintf(limit, sizeof limit, "%.0f", bound);
  OutOfRange() = std::string(what) + " from -" + limit + " to " + limit + ", not '" + s + "'";
  return false;
}
inline bool Double(const std::string& s, double& out) { return Bounded(s, out, MaxMagnitude, "a number"); }
inline bool Degrees(const std::string& s, double& out) { return Bounded(s, out, MaxDegrees, "DEGREES"); }
// "head", "right", "left", "stylus": the rig's tracker ids.
inline bool Tracker(const std::string& s, unsigned int& id) {
  static const std::map<std::string, unsigned int> ids = {
      {"head", 0}, {"right", 1}, {"left", 2}, {"stylus", VekImmersiveServices::StylusID()}};
  auto it = ids.find(s);
  if (it == ids.end()) return false;
  id = it->second;
  return true;
}
// A device ("right", "left", "stylus") and a button name: the device's button id.
inline constexpr char ButtonUsage[] =
    "press|release right|left trigger|grip|menu|pad|system | press|release stylus tip|primary|grip|menu|pad|system";
inline bool Button(const std::string& hand, const std::string& name, unsigned int& id) {
  static const std::map<std::string, unsigned int> offsets = {
      {"system", 0}, {"menu", 1}, {"grip", 2}, {"pad", 3}, {"trigger", 4}};
  static const std::map<std::string, unsigned int> stylus = {
      {"system", VekImmersiveServices::StylusSystemButtonID()}, {"menu", VekImmersiveServices::StylusMenuButtonID()},
      {"grip", VekImmersiveServices::StylusGripButtonID()},     {"pad", VekImmersiveServices::StylusTouchpadButton()},
      {"primary", VekImmersiveServices::StylusPrimaryButtonID()}, {"tip", VekImmersiveServices::StylusTipButtonID()}};
  if (hand == "stylus") {
    auto it = stylus.find(name);
    if (it == stylus.end()) return false;
    id = it->second;
    return true;
  }
  auto it = offsets.find(name);
  if (it == offsets.end() || (hand != "right" && hand != "left")) return false;
  id = (hand == "right" ? VekImmersiveServices::RightSystemButton() : VekImmersiveServices::LeftSystemButton()) +
       it->second;
  return true;
}
// "X Y Z [turn x|y|z DEGREES]" from words[first] to the end: the pose at
// (X, Y, Z), turned about that world axis through its origin.
inline bool Placement(const VekQoSimWords& words, size_t first, VekMathTransformation& out) {
  double coord[3], degrees = 0.0;
  const size_t n = words.size() < first ? 0 : words.size() - first;
  if (n != 3 && n != 6) return false;
  for (int i = 0; i < 3; ++i)
    if (!Double(words[first + i], coord[i])) return false;
  VekMathVector axis(0.0, 0.0, 1.0);
  if (n == 6) {
    static const std::map<std::string, VekMathVector> axes = {
        {"x", {1.0, 0.0, 0.0}}, {"y", {0.0, 1.0, 0.0}}, {"z", {0.0, 0.0, 1.0}}};
    auto it = axes.find(words[first + 4]);
    if (words[first + 3] != "turn" || it == axes.end() || !Degrees(words[first + 5], degrees)) return false;
    axis = it->second;
  }
  // About a line through the origin the turn has no translation; the pose's own comes after.
  out = VekMathTransformation(degrees * VekPI / 180.0, VekMathLine(VekMathPoint(), axis));
  out.SetVector(VekMathVector(coord));
  return true;
}
}  // namespace VekQoSimRead

// Texts shared by the verbs' traces.
namespace VekQoSimText {
// "(x, y, z)" to three decimals, with no "-0.000".
inline std::string Triple(double x, double y, double z) {
  char text[96];
  auto r = [](double v) { return std::round(v * 1000.0) / 1000.0 + 0.0; };
  std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", r(x), r(y), r(z));
  return text;
}
// One value to three decimals, with no "-0.000".
inline std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", std::round(v * 1000.0) / 1000.0 + 0.0);
  return text;
}
// A control state with its bits: "10 (normal, focused)".
inline std::string ControlState(unsigned int state) {
  static const char* const bits[] = {"disabled", "normal", "selected", "focused", "highlighted"};
  std::string names;
  for (unsigned int i = 0; i < 5; ++i)
    if (state & (1u << i)) names += (names.empty() ? "" : ", ") + std::string(bits[i]);
  return std::to_string(state) + " (" + (names.empty() ? "no bit" : names) + ")";
}
// A pose's origin, as Triple.
inline std::string Origin(const VekMathTransformation& t) {
  double c[3];
  t.GetVector().GetCoord(c);
  return Triple(c[0], c[1], c[2]);
}
// A manipulator state by its number: 1 activated, 2 preactivated, 3 deactivated, 4 sleeping.
inline const char* ManipulatorState(int state) {
  static const char* const names[] = {"activated", "preactivated", "deactivated", "sleeping"};
  return state >= 1 && state <= 4 ? names[state - 1] : "?";
}
// The words from words[first] on, joined by single spaces.
inline std::string Joined(const std::vector<std::string>& words, size_t first) {
  std::string text;
  for (size_t i = first; i < words.size(); ++i) text += (i > first ? " " : "") + words[i];
  return text;
}
}  // namespace VekQoSimText
