// The layout, anchor and slide verbs: layouts for the manipulators of the
// manip verb, components that pin a manipulator to a tracker, and animated
// moves. The trace gives the children's places in their father's frame after
// each layout update, the owner's pose each time an anchor moves it (frame by
// frame), and each step and the end of an animated move.
#include <map>
#include <string>

#include "VekQoCrossManipulatorLayout.h"
#include "VekQoManipulator.h"
#include "VekQoManipulatorDirectionalLayout.h"
#include "VekQoManipulatorGridGroupLayout.h"
#include "VekQoMathServices.h"
#include "VekQoPositionAnchorToTrackerComponent.h"
#include "VekQoRadialManipulatorLayout.h"
#include "VekQoSimManipulators.h"
#include "VekQoSimVerbs.h"
#include "VekQoTransformationAnimator.h"

namespace {

// Gives the translation only, so a turn that leaves the origin in place does not show in any trace
// line built with this.
std::string At(const VekMathTransformation& t) {
  VekMathPoint p = VekQoMathServices::Point(t);
  return VekQoSimText::Triple(p.GetX(), p.GetY(), p.GetZ());
}
// Accepts null and answers "nobody", so callers can pass an owner or child without testing it
// first.
std::string NameOf(const VekQoManipulator* m) { return m ? m->Name().ConvertToChar() : "nobody"; }

// A layout that tells where it put the children after each update.
template <class L>
class Traced : public L {
public:
  // The one word serves twice: it is handed to the toolkit layout's constructor and kept for the
  // trace.
  Traced(const char* kind) : L(kind), _kind(kind) {}

protected:
  // The toolkit's own update runs first, because the trace reads the children's places after it;
  // its result goes back to the caller unchanged.
  HRESULT UpdateInternal() override {
    HRESULT hr = L::UpdateInternal();
    // Not installed yet: the setters' own updates are not the tree's.
    if (!this->GetFather()) return hr;
    // The cast relies on these layouts being handed only to manipulators, which Install does.
    std::string owner = NameOf(static_cast<VekQoManipulator*>(this->GetFather()));
    if (FAILED(hr)) {
      VekQoSimTrace("layout " + owner + ": " + _kind + " update refused");
      return hr;
    }
    std::string text = "layout " + owner + ": " + _kind + " placed";
    const VekListPtrVekQoManipulator children = this->ManipList();
    // The list counts from 1, and empty entries are passed over.
    for (int i = 1; i <= children.Size(); ++i)
      if (children[i]) text += (i > 1 ? ", " : " ") + NameOf(children[i]) + " at " + At(children[i]->PositionInFatherRef());
    VekQoSimTrace(text);
    return hr;
  }

private:
  std::string _kind;
};

// Tells its owner's pose each time it moves it.
class SimAnchor : public VekQoPositionAnchorToTrackerComponent {
public:
  SimAnchor(const std::string& tracker, unsigned int id)
      : VekQoPositionAnchorToTrackerComponent("Anchor", id), _tracker(tracker) {}

protected:
  // The line shows t, the pose handed in, rather than one read back from the owner. It is marked
  // per-frame, so --quiet leaves it out.
  HRESULT SetPositionInternal(const VekMathTransformation& t, unsigned char update) override {
    HRESULT hr = VekQoPositionAnchorToTrackerComponent::SetPositionInternal(t, update);
    VekQoSimTrace("anchor " + NameOf(Owner()) + ": on the " + _tracker + ", at " + At(t), true);
    return hr;
  }

private:
  std::string _tracker;
};

// Moves one manipulator by what its animator hands it; holds a reference on it.
class SimMover : public VekBaseUnknown {
public:
  explicit SimMover(VekQoManipulator* m) : _m(m) { _m->AddRef(); }
  ~SimMover() override { _m->Release(); }
  // The position is read back after the step is applied, so the line tells where the manipulator
  // now stands and not how far it moved.
  void OnStep(VekMathTransformation t) {
    _m->ApplyTransfo(t, 1);
    VekQoSimTrace("slide " + NameOf(_m) + ": step, now at " + At(_m->Position()), true);
  }
  // Moves nothing: it only reports the transformation it is handed, again by its translation
  // alone.
  void OnEnd(VekMathTransformation t) { VekQoSimTrace("slide " + NameOf(_m) + ": ended, the move was " + At(t)); }

private:
  VekQoManipulator* _m;
};

// One mover and animator per animated manipulator, stopped before the
// manipulators go.
class SimAnimations : public VekQoSimHost::Extension {
public:
  explicit SimAnimations(VekQoSimHost&) {}
  ~SimAnimations() override {
    for (auto& [m, a] : _byManipulator) {
      // The animator goes before the mover, since it was built on that mover and calls its
      // methods. The mover's destructor then gives back the reference on the manipulator. No null
      // test is needed, as Start fills both pointers as soon as it makes an entry.
      a.animator->Release();
      a.mover->Release();
    }
  }
  // The first slide of a manipulator makes its mover and animator; later ones reuse them, so one
  // manipulator never has two animators from here. The key is a plain pointer, which stays valid
  // because the mover in the entry holds a reference on it.
  bool Start(VekQoManipulator* m, float seconds, VekMathTransformation& t) {
    Entry& e = _byManipulator[m];
    if (!e.mover) {
      e.mover = new SimMover(m);
      e.animator = new VekQoTransformationAnimator(e.mover);
      e.animator->SetName(m->Name());
    }
    // Setter is a member pointer typed on a base class, hence the casts; they hold because the
    // animator's target is a SimMover.
    return SUCCEEDED(e.animator->ApplyTransfoAnimated(seconds, t,
                                                      static_cast<VekQoTransformationAnimator::Setter>(&SimMover::OnStep),
                                                      static_cast<VekQoTransformationAnimator::Setter>(&SimMover::OnEnd)));
  }

private:
  // Owns one reference on each object; both are null only between the map making the entry and
  // Start filling it.
  struct Entry {
    SimMover* mover = nullptr;
    VekQoTransformationAnimator* animator = nullptr;
  };
  std::map<VekQoManipulator*, Entry> _byManipulator;
};

// The numbers are cast to the UIAlignment of both the cross and the radial layout. An unknown word
// leaves a untouched.
bool Alignment(const std::string& word, int& a) {
  if (word == "origin") a = 1;
  else if (word == "edge") a = 2;
  else return false;
  return true;
}

// Uses up the caller's reference whether or not the manipulator takes the layout, so the caller
// must not touch the layout afterwards.
HRESULT Install(VekQoManipulator* m, VekQoManipulatorLayout* layout) {
  HRESULT hr = m->SetManipulatorLayout(layout);
  layout->Release();
  return hr;
}

}  // namespace

// Each kind is matched together with its word count, the verb itself included, and anything else
// falls through to the final false. Numbers are read before a layout is made, so a bad word leaves
// the manipulator's present layout alone. New layouts are set up first and installed last, which
// keeps the setters' updates out of the trace.
VEKQO_SIM_VERB(Layout, "layout",
               "layout NAME directional DX DY DZ SPACING | layout NAME grid PER_ROW SPACING [CORNER 0-3 [rows|columns]] | "
               "layout NAME cross RADIUS origin|edge | layout NAME slot CHILD 1-5 | "
               "layout NAME radial RADIUS BEGIN END origin|edge (degrees) | layout NAME update") {
  if (words.size() < 3) return false;
  VekQoManipulator* m = VekQoSimFindManipulator(host, words[1]);
  if (!m) {
    error = "a manipulator made before, not '" + words[1] + "'";
    return false;
  }
  const std::string& kind = words[2];
  double d[4];
  int n = 0, corner = 0, align = 0;
  if (kind == "update" && words.size() == 3) {
    VekQoManipulatorLayout* layout = m->ManipulatorLayout();
    if (!layout) error = "a manipulator with a layout, not '" + words[1] + "'";
    // With a layout the comma makes the line succeed whatever Update gives; without one, the &&
    // stops before the null pointer is used.
    return layout && (layout->Update(), true);
  }
  if (kind == "directional" && words.size() == 7) {
    for (int i = 0; i < 4; ++i)
      if (!VekQoSimRead::Double(words[3 + i], d[i])) return false;
    auto* layout = new Traced<VekQoManipulatorDirectionalLayout>("directional");
    if (FAILED(layout->SetDir(VekMathVector(d[0], d[1], d[2]), 0)) || FAILED(layout->SetSpacing(d[3], 0))) {
      // The layout was not installed yet, so this gives back the reference made above.
      layout->Release();
      error = "a direction with a length and a spacing above 0";
      return false;
    }
    return SUCCEEDED(Install(m, layout));
  }
  if (kind == "grid" && words.size() >= 5 && words.size() <= 7) {
    if (!VekQoSimRead::Int(words[3], n) || !VekQoSimRead::Double(words[4], d[0]) || d[0] < 0) return false;
    // The optional words default to corner 0 and rows. "layout A grid 3 0.1 2 columns" has 7 words
    // and gives n = 3, spacing 0.1, corner 2 and FillColumns.
    if (words.size() >= 6 && (!VekQoSimRead::Int(words[5], corner) || corner < 0 || corner > 3)) return false;
    if (words.size() == 7 && words[6] != "rows" && words[6] != "columns") return false;
    using G = VekQoManipulatorGridGroupLayout;
    auto* layout = new Traced<G>("grid");
    layout->SetNbMaxOfElementsInDirection(n);
    layout->SetSpacing(d[0]);
    layout->SetStartCorner(static_cast<G::StartCorner>(corner));
    layout->SetDirection(words.size() == 7 && words[6] == "columns" ? G::FillColumns : G::FillRows);
    return SUCCEEDED(Install(m, layout));
  }
  if (kind == "cross" && words.size() == 5) {
    if (!VekQoSimRead::Double(words[3], d[0]) || !Alignment(words[4], align)) return false;
    using X = VekQoCrossManipulatorLayout;
    auto* layout = new Traced<X>("cross");
    layout->SetRadius(d[0], 0);
    if (align != layout->Alignment()) layout->SetAlignment(static_cast<X::UIAlignment>(align), 0);
    return SUCCEEDED(Install(m, layout));
  }
  if (kind == "slot" && words.size() == 5) {
    // The kind is tested by class name before the cast. Traced declares no toolkit class of its
    // own, so a traced cross layout still answers to this name.
    auto* cross = m->ManipulatorLayout() && m->ManipulatorLayout()->IsAKindOf("VekQoCrossManipulatorLayout")
                      ? static_cast<VekQoCrossManipulatorLayout*>(m->ManipulatorLayout())
                      : nullptr;
    if (!cross) {
      error = "a manipulator with a cross layout, not '" + words[1] + "'";
      return false;
    }
    if (!VekQoSimRead::Int(words[4], n) || n < 1 || n > 5) return false;
    cross->SetPosition(VekUnicodeString(words[3].c_str()), static_cast<QoPosition>(n), 1);
    return true;
  }
  if (kind == "radial" && words.size() == 7) {
    if (!VekQoSimRead::Double(words[3], d[0]) || !VekQoSimRead::Degrees(words[4], d[1]) ||
        !VekQoSimRead::Degrees(words[5], d[2]) || !Alignment(words[6], align))
      return false;
    using R = VekQoRadialManipulatorLayout;
    auto* layout = new Traced<R>("radial");
    layout->SetRadius(d[0], 0);
    layout->SetBeginningAngle(d[1] * VekPI / 180.0, 0);
    // A full circle is given as exactly 2 pi, so that rounding in the conversion cannot leave it
    // slightly off; other angles are converted plainly, 90 becoming pi / 2.
    layout->SetEndAngle(d[2] == 360.0 ? 2.0 * VekPI : d[2] * VekPI / 180.0, 0);
    if (align != layout->Alignment()) layout->SetAlignment(static_cast<R::UIAlignment>(align), 0);
    return SUCCEEDED(Install(m, layout));
  }
  return false;
}

VEKQO_SIM_VERB(Anchor, "anchor", "anchor NAME head|right|left|stylus [X Y Z [turn x|y|z DEGREES]]") {
  unsigned int id = 0;
  VekMathTransformation offset;
  if (words.size() < 3 || !VekQoSimRead::Tracker(words[2], id)) return false;
  // With only three words the offset keeps its default value.
  if (words.size() > 3 && !VekQoSimRead::Placement(words, 3, offset)) return false;
  VekQoManipulator* m = VekQoSimFindManipulator(host, words[1]);
  if (!m) {
    error = "a manipulator made before, not '" + words[1] + "'";
    return false;
  }
  auto* anchor = new SimAnchor(words[2] == "right" || words[2] == "left" ? words[2] + " hand" : words[2], id);
  // Set before the component is added, so that the anchor already has its offset when it first
  // places its owner.
  anchor->SetOffsetTransfoInLocalRef(offset);
  HRESULT hr = m->AddComponent(anchor);
  anchor->Release();
  if (FAILED(hr)) error = "a manipulator without an anchor, not '" + words[1] + "'";
  return SUCCEEDED(hr);
}

// "slide A 2 1 0 0" reads 2 as the seconds and the placement from the fourth word on. Success
// means the animator accepted the move; SimMover traces the steps and the end.
VEKQO_SIM_VERB(Slide, "slide", "slide NAME SECONDS X Y Z [turn x|y|z DEGREES] (a move in the world)") {
  double seconds = 0.0;
  VekMathTransformation t;
  if (words.size() < 3 || !VekQoSimRead::Double(words[2], seconds) || seconds <= 0 ||
      !VekQoSimRead::Placement(words, 3, t))
    return false;
  VekQoManipulator* m = VekQoSimFindManipulator(host, words[1]);
  if (!m) {
    error = "a manipulator made before, not '" + words[1] + "'";
    return false;
  }
  return host.Get<SimAnimations>().Start(m, static_cast<float>(seconds), t);
}
