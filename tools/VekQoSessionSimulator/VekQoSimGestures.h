#pragma once
// The host's gesture machinery, shared by the verbs that work with gestures:
// a host command (an immersive base command) that fathers the recognizers a
// script names and traces every notification they send it, and whose gesture
// families `family` lines wire and destroy; and the recognizers by their
// script names.
//
// Gesture kinds are registered like verbs, each by a static
// VekQoSimGestureKindRegistration in the file that knows the kind, so that a
// `gesture NAME KIND ...` line can make a recognizer of any of them.
#include <map>
#include <string>
#include <vector>

#include "VekQoSimVerbs.h"

class VekCommand;
class VekIVGestureRecognizer;
class VekNotification;
class VekQoSimGestureFather;

// Makes a recognizer of one kind with `father` from the words after the kind;
// null (with `error` left empty for the kind's usage, or set) when they do not fit.
using VekQoSimGestureMaker = VekIVGestureRecognizer* (*)(VekCommand* father, const VekQoSimWords& words,
                                                         std::string& error);

struct VekQoSimGestureKind {
  const char* usage;  // the words after the kind, "" for none
  VekQoSimGestureMaker make;
};

// The kinds by name (sorted, so the list reads the same every run).
std::map<std::string, VekQoSimGestureKind>& VekQoSimGestureKinds();

struct VekQoSimGestureKindRegistration {
  VekQoSimGestureKindRegistration(const char* kind, const char* usage, VekQoSimGestureMaker make) {
    VekQoSimGestureKinds()[kind] = {usage, make};
  }
};

class VekQoSimGestures : public VekQoSimHost::Extension {
public:
  explicit VekQoSimGestures(VekQoSimHost& host);
  ~VekQoSimGestures() override;

  // The recognizer the script named so (no reference added); null when none.
  VekIVGestureRecognizer* Find(const std::string& name) const;
  // The script's name of a recognizer; "" for one it did not name.
  std::string NameOf(const VekCommand* recognizer) const;
  // The host command that fathers the named recognizers.
  VekCommand* Father() const;

  // Makes the named recognizer of `kind` with the host's father, registers and
  // activates it with the router; false with `error` for a name in use, an
  // unknown kind, words that do not fit or no router yet.
  bool Make(const std::string& name, const std::string& kind, const VekQoSimWords& words, std::string& error);
  // Deactivates the named recognizer; false with `error` for an unknown name.
  bool Off(const std::string& name, std::string& error);
  // Wires one of the host command's gesture families, or runs its destroyer;
  // false with `error` for an unknown family.
  bool Family(const std::string& family, bool off, std::string& error);

  // Traces one notification received by the father from a named recognizer.
  void Received(VekCommand* sender, VekNotification* notification);
  // What the trace adds for a recognizer's notification: what its father
  // reads in the callback of that state (a pinch's scales, pad values, ...).
  static std::string Detail(VekCommand* recognizer, VekNotification* notification);
  // The family recognizers that the router's idle pass destroyed.
  void AfterLine() override;

private:
  VekQoSimGestureFather* _father = nullptr;
  std::map<std::string, VekIVGestureRecognizer*> _byName;
  // The name of a recognizer under construction, which may already notify,
  // and what it sent then.
  std::string _naming;
  std::vector<std::string> _early;
};
