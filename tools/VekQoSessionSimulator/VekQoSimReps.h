#pragma once
// The host's reps, shared by the verbs that show things: reps made by script
// name and kept by the host's rep displayer, in its local bag, in the world or
// anchored to a hand, destroyed by name or when the host goes.
//
// Rep kinds are registered like verbs, each by a static
// VekQoSimRepKindRegistration in the file that knows the kind, so that a
// `rep NAME KIND ...` line can make a rep of any of them.
#include <map>
#include <string>

#include "VekQoSimVerbs.h"

class VekIVRepDisplayer;
class VekRep;

// Makes a rep of one kind from the words after the kind; null (with `error`
// left empty for the kind's usage, or set) when they do not fit.
using VekQoSimRepMaker = VekRep* (*)(const VekQoSimWords& words, std::string& error);
// The same for kinds that read the host's state (a recognizer's samples).
using VekQoSimRepHostMaker = VekRep* (*)(VekQoSimHost& host, const VekQoSimWords& words, std::string& error);

struct VekQoSimRepKind {
  const char* usage;  // the words after the kind
  VekQoSimRepMaker make;
  VekQoSimRepHostMaker makeWithHost;
};

// The kinds by name (sorted, so the list reads the same every run).
std::map<std::string, VekQoSimRepKind>& VekQoSimRepKinds();

struct VekQoSimRepKindRegistration {
  VekQoSimRepKindRegistration(const char* kind, const char* usage, VekQoSimRepMaker make) {
    VekQoSimRepKinds()[kind] = {usage, make, nullptr};
  }
  VekQoSimRepKindRegistration(const char* kind, const char* usage, VekQoSimRepHostMaker make) {
    VekQoSimRepKinds()[kind] = {usage, nullptr, make};
  }
};

namespace VekQoSimRead {
// "X Y Z SIZE", exactly, from words[first] on; SIZE above 0.
bool PointAndSize(const VekQoSimWords& words, size_t first, VekMathPoint& point, double& size);
}  // namespace VekQoSimRead

class VekQoSimReps : public VekQoSimHost::Extension {
public:
  // Where a rep is put: the displayer's local bag, the world bag, or the bag
  // of a hand, which follows that hand.
  enum class Place { Local, World, RightHand, LeftHand };

  explicit VekQoSimReps(VekQoSimHost& host);
  ~VekQoSimReps() override;

  // The rep the script named so (no reference added); null when none.
  VekRep* Find(const std::string& name) const;
  // Makes the named rep of `kind` from the words after the kind and puts it
  // in its place; false with `error` for a name in use (or one of the
  // displayer's own keys), an unknown kind or words that do not fit.
  bool Make(const std::string& name, const std::string& kind, const VekQoSimWords& words, Place place,
            std::string& error);
  // Destroys the named rep; false with `error` for an unknown name.
  bool Off(const std::string& name, std::string& error);
  // Shows or hides the named rep; false with `error` for an unknown name.
  bool Show(const std::string& name, bool shown, std::string& error);
  // Traces the viewer's scene, as the scene graph's dump shows it.
  void TraceScene() const;
  // Traces the hands' bags that moved.
  void AfterLine() override;

private:
  VekQoSimHost& _host;
  VekIVRepDisplayer* _displayer = nullptr;
  // Where each hand's bag stood at the last line (its matrix rows, flat).
  std::map<unsigned int, std::string> _handBags;
};
