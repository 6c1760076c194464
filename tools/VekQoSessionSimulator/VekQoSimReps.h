#pragma once
// The host's reps, shared by the verbs that show things: reps made by script
// name, held by the host, destroyed by name or when the host goes.
//
// Rep kinds are registered like verbs, each by a static
// VekQoSimRepKindRegistration in the file that knows the kind, so that a
// `rep NAME KIND ...` line can make a rep of any of them.
#include <map>
#include <string>

#include "VekQoSimVerbs.h"

class VekRep;

// Makes a rep of one kind from the words after the kind; null (with `error`
// left empty for the kind's usage, or set) when they do not fit.
using VekQoSimRepMaker = VekRep* (*)(const VekQoSimWords& words, std::string& error);

struct VekQoSimRepKind {
  const char* usage;  // the words after the kind
  VekQoSimRepMaker make;
};

// The kinds by name (sorted, so the list reads the same every run).
std::map<std::string, VekQoSimRepKind>& VekQoSimRepKinds();

struct VekQoSimRepKindRegistration {
  VekQoSimRepKindRegistration(const char* kind, const char* usage, VekQoSimRepMaker make) {
    VekQoSimRepKinds()[kind] = {usage, make};
  }
};

namespace VekQoSimRead {
// "X Y Z SIZE", exactly, from words[first] on; SIZE above 0.
bool PointAndSize(const VekQoSimWords& words, size_t first, VekMathPoint& point, double& size);
}  // namespace VekQoSimRead

class VekQoSimReps : public VekQoSimHost::Extension {
public:
  explicit VekQoSimReps(VekQoSimHost& host);
  ~VekQoSimReps() override;

  // The rep the script named so (no reference added); null when none.
  VekRep* Find(const std::string& name) const;
  // Makes the named rep of `kind` from the words after the kind; false with
  // `error` for a name in use, an unknown kind or words that do not fit.
  bool Make(const std::string& name, const std::string& kind, const VekQoSimWords& words, std::string& error);
  // Destroys the named rep; false with `error` for an unknown name.
  bool Off(const std::string& name, std::string& error);
  // Traces each rep's tree, in name order.
  void TraceScene() const;

private:
  std::map<std::string, VekRep*> _byName;
};
