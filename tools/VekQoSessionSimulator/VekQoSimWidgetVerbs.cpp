// The widget and animation verbs: 2-D widgets shown through a host widget
// displayer, and host reps glided by viewer animations.
#include <cstdio>
#include <functional>
#include <new>

#include "Vek3DBagRep.h"
#include "Vek4x4Matrix.h"
#include "VekIVVIDDisplayer.h"
#include "VekIVVisuAnimation.h"
#include "VekQoSimVerbs.h"

namespace {

// %g drops trailing zeros and keeps six significant digits, so the point (0, 1.6, -1) reads "(0,
// 1.6, -1)" rather than with three fixed decimals.
std::string Coords(const VekMathPoint& p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", p.GetX(), p.GetY(), p.GetZ());
  return text;
}

// The host's displayer: tells when a countdown fires and hides its widget.
class VekQoSimDisplayer : public VekIVVIDDisplayer {
public:
  VekQoSimDisplayer() : VekIVVIDDisplayer(nullptr, "VekQoSimDisplayer") {}
  // A removal counts as fired when a countdown was armed but is no longer in progress; a hide
  // during a running countdown gives false. The callback runs before the base class acts.
  HRESULT RemoveWidget(VekVidWidget* widget) override {
    if (onRemove) onRemove(widget, armed && !IsCountDownInProgress());
    return VekIVVIDDisplayer::RemoveWidget(widget);
  }
  std::function<void(VekVidWidget*, bool fired)> onRemove;
  // Set by VekQoSimWidgets::AfterLine once a show line has started a countdown; cleared when it
  // fires or is found stopped.
  bool armed = false;
};

class VekQoSimWidgets : public VekQoSimHost::Extension {
public:
  explicit VekQoSimWidgets(VekQoSimHost&) {
    _displayer = new VekQoSimDisplayer();
    // Widgets that no script line named are ignored. Setting the state to "hidden" here keeps
    // AfterLine from tracing the same hiding twice, and a widget already hidden isn't reported
    // again.
    _displayer->onRemove = [this](VekVidWidget* widget, bool fired) {
      Entry* e = Find(widget);
      if (!e) return;
      if (fired) {
        _displayer->armed = false;
        _armedName.clear();
        VekQoSimTrace("countdown: widget " + e->name + " fired");
      }
      if (e->state != "hidden") VekQoSimTrace("widget: " + e->name + " hidden");
      e->state = "hidden";
    };
  }
  ~VekQoSimWidgets() override {
    _displayer->RequestDelayedDestruction();
    for (Entry& e : _widgets) e.widget->Release();
  }

  VekQoSimDisplayer& Displayer() { return *_displayer; }

  // Makes the widget on first use, whichever action names it. The entry keeps the reference,
  // released in the destructor, so callers must not release the result.
  VekVidWidget* Widget(const std::string& name) {
    for (Entry& e : _widgets)
      if (e.name == name) return e.widget;
    auto* widget = new VekVidWidget();
    widget->SetDimension(VekMathPoint2Df(400.0f, 300.0f));
    widget->SetRequestedMinimumDimension(VekMathPoint2Df(400.0f, 300.0f));
    _widgets.push_back({name, widget, "hidden"});
    return widget;
  }
  // A show line with a delay: traced after the line, once the widget shows.
  void Armed(const std::string& name, int delay) {
    // With no countdown running there is nothing to announce. Otherwise the name and delay wait in
    // `_arming`, and AfterLine reports them after the widget's own state.
    if (!_displayer->IsCountDownInProgress()) return;
    _arming = {name, delay};
  }
  // One name is kept, matching the displayer's single top widget: a later widget put in the world
  // takes the earlier one's place here.
  void InWorld(const std::string& name) { _worldName = name; }

  void AfterLine() override {
    for (Entry& e : _widgets) {
      std::string state = "hidden";
      // Being visible isn't enough: the displayer's layout must also hold constraints for the
      // widget, and there may be no layout yet.
      if (e.widget->GetVisibility() && _displayer->Layout() && _displayer->Layout()->GetConstraints(e.widget)) {
        VekV3DTopWidget* top = _displayer->TopWidget();
        // The position is part of the compared text, so a world widget that moves is traced again.
        state = top && e.name == _worldName
                    ? "shown in the world at " + Coords(top->GetLay3DConstraints().GetAxis().GetOrigin())
                    : "shown in the dialog";
      }
      if (state != e.state) VekQoSimTrace("widget: " + e.name + " " + state);
      e.state = state;
    }
    if (_displayer->armed && !_displayer->IsCountDownInProgress()) {  // stopped without firing
      _displayer->armed = false;
      _armedName.clear();
    }
    if (_arming.first.empty()) return;
    // A copy, not a reference, because `_arming` is emptied on the next line before the name and
    // delay are used.
    const auto [name, delay] = _arming;
    _arming = {};
    // If B is shown while A's countdown is armed, B's countdown is in progress, so the check above
    // has left A's name in place. The trace then says A is replaced and B is armed. Arming A again
    // gives only the "armed" line.
    if (!_armedName.empty() && _armedName != name) VekQoSimTrace("countdown: widget " + _armedName + " replaced");
    _displayer->armed = true;
    _armedName = name;
    VekQoSimTrace("countdown: widget " + name + " armed, " + std::to_string(delay) + " ms");
  }

private:
  struct Entry {
    std::string name;
    VekVidWidget* widget;
    std::string state;
  };
  // The pointer goes into `_widgets` and is valid only until Widget adds an entry, which may move
  // the vector's storage.
  Entry* Find(VekVidWidget* widget) {
    for (Entry& e : _widgets)
      if (e.widget == widget) return &e;
    return nullptr;
  }

  VekQoSimDisplayer* _displayer;
  std::vector<Entry> _widgets;
  std::string _armedName, _worldName;
  std::pair<std::string, int> _arming;
};

// A host rep that glides one metre along X per animation, from where it stands:
// each step gives the bag rep its matrix, and the trace reads the rep's place back.
class VekQoSimGlider : public VekBaseUnknown {
public:
  explicit VekQoSimGlider(const std::string& name) : name(name), rep(new Vek3DBagRep()) {}
  ~VekQoSimGlider() override { rep->Release(); }
  // `progress` is a percentage measured from the fixed `from`, so steps don't add up: from x = 2,
  // a progress of 25 puts the rep at x = 2.25. The rotation part stays the identity.
  void Step(float progress) {
    rep->SetMatrix(Vek4x4Matrix(VekMathVectorf(1, 0, 0), VekMathVectorf(0, 1, 0), VekMathVectorf(0, 0, 1),
                                VekMathVectorf(from.GetX() + progress / 100.0f, from.GetY(), from.GetZ())));
    char text[32];
    std::snprintf(text, sizeof text, "%g%%", static_cast<double>(progress));
    VekQoSimTrace("animation: " + name + " at " + text + ", rep at " + Coords(Place()), true);
  }
  // Where the rep stands: the image of the origin under its matrix.
  VekMathPoint Place() const {
    // A rep without a matrix stands at the origin, which is where a new glider's first animation
    // begins.
    const Vek4x4Matrix* m = rep->GetMatrix();
    const VekMathPointf p = m ? m->Apply(VekMathPointf()) : VekMathPointf();
    return VekMathPoint(p.GetX(), p.GetY(), p.GetZ());
  }
  std::string name;
  Vek3DBagRep* rep;
  VekMathPointf from;
  // A reference owned by the glider, null when no animation was started or after Stop. It can
  // outlast the animation, so its GetAnimation must be checked for null.
  VekVisuAnimationWeakRef* running = nullptr;
};

class VekQoSimAnimations : public VekQoSimHost::Extension {
public:
  explicit VekQoSimAnimations(VekQoSimHost&) {}
  ~VekQoSimAnimations() override {
    for (VekQoSimGlider* g : _gliders) {
      // Stopped before the release, because the animation calls Step on this glider.
      Stop(*g);
      g->Release();
    }
  }
  // The glider's running animation is cut short (the viewer deletes it).
  static void Stop(VekQoSimGlider& g) {
    // An animation that is already gone gives a null GetAnimation; then only the weak reference is
    // released.
    if (!g.running) return;
    if (auto* animation = static_cast<VekIVVisuAnimation*>(g.running->GetAnimation())) animation->StopAnimation();
    g.running->Release();
    g.running = nullptr;
  }
  // Gliders live on the heap, so the returned reference stays valid when the vector grows. The
  // same name gives the same glider, which keeps its place between animations.
  VekQoSimGlider& Glider(const std::string& name) {
    for (VekQoSimGlider* g : _gliders)
      if (g->name == name) return *g;
    _gliders.push_back(new VekQoSimGlider(name));
    return *_gliders.back();
  }

private:
  std::vector<VekQoSimGlider*> _gliders;
};

}  // namespace

// False is kept for lines that don't fit the usage. A well-formed line that the displayer refuses
// is traced as refused and still answers true.
VEKQO_SIM_VERB(WidgetVerb, "widget", "widget NAME show DELAY | widget NAME world | widget NAME anchor right|left | widget NAME hide") {
  if (words.size() < 3) return false;
  auto& widgets = host.Get<VekQoSimWidgets>();
  const std::string& name = words[1];
  const std::string& action = words[2];
  VekQoSimDisplayer& displayer = widgets.Displayer();
  HRESULT hr = S_OK;
  if (action == "show") {
    int delay = 0;
    if (words.size() != 4 || !VekQoSimRead::Int(words[3], delay)) return false;
    hr = displayer.DisplayWidgetAtPoint(widgets.Widget(name), VekMathPoint2Df(960.0f, 540.0f), delay);
    widgets.Armed(name, delay);
  } else if (action == "world" && words.size() == 3) {
    // One metre in front of the user at eye height, facing them.
    const VekMathAxis axis(VekMathPoint(0, 1.6, -1), VekMathVector(1, 0, 0), VekMathVector(0, 1, 0),
                           VekMathVector(0, 0, 1));
    hr = displayer.DisplayWidgetInVRWorld(widgets.Widget(name), axis);
    // The name is recorded only on success, so a refusal leaves the previous world widget
    // described correctly. An anchored widget is recorded the same way below.
    if (SUCCEEDED(hr)) widgets.InWorld(name);
  } else if (action == "anchor" && words.size() == 4 && (words[3] == "right" || words[3] == "left")) {
    // Ten centimetres above the controller.
    hr = displayer.AnchorToTracker(words[3] == "right" ? 1 : 2, widgets.Widget(name),
                                   VekMathTransformation(VekMathVector(0, 0.1, 0)));
    if (SUCCEEDED(hr)) widgets.InWorld(name);
  } else if (action == "hide" && words.size() == 3) {
    // This goes through the host's override, so the hiding is traced during the line itself rather
    // than in AfterLine.
    hr = displayer.RemoveWidget(widgets.Widget(name));
  } else {
    return false;
  }
  if (FAILED(hr)) VekQoSimTrace("widget: the displayer refused to " + action + " " + name);
  return true;
}

VEKQO_SIM_VERB(Animate, "animate", "animate NAME MILLISECONDS") {
  int ms = 0;
  // Zero and negative durations are refused, and Int caps the value at 1000000.
  if (words.size() != 3 || !VekQoSimRead::Int(words[2], ms) || ms < 1) return false;
  VekQoSimGlider& glider = host.Get<VekQoSimAnimations>().Glider(words[1]);
  // The old animation is stopped before the place is read, so the new one starts where the rep
  // really stands. Cut short at 40% from x = 0, the next glide runs from 0.4 to 1.4.
  VekQoSimAnimations::Stop(glider);
  const VekMathPoint place = glider.Place();
  glider.from = VekMathPointf(static_cast<float>(place.GetX()), static_cast<float>(place.GetY()),
                              static_cast<float>(place.GetZ()));
  VekVizViewer* viewer = VekVizViewer::GetCurrentViewer();
  auto* animation = new (std::nothrow)
      VekIVVisuAnimation(VekUnicodeString(words[1]), &glider,
                         static_cast<VekIVVisuAnimation::StepFunction>(&VekQoSimGlider::Step), viewer,
                         static_cast<float>(ms) / 1000.0f, 1, 0);
  if (!animation) return false;
  // Only a weak reference is kept, taken before the start, because the viewer deletes the
  // animations it runs.
  glider.running = animation->GetWeakRef();
  animation->StartAnimation();
  // Clearing `running` leaves the next Stop nothing to do. The line itself was valid, so the verb
  // answers true.
  if (!viewer) {
    delete animation;  // never handed to a viewer: still the creator's
    glider.running->Release();
    glider.running = nullptr;
    VekQoSimTrace("animation: no viewer to run " + words[1]);
    return true;
  }
  VekQoSimTrace("animation: " + words[1] + " starts, " + std::to_string(ms) + " ms");
  return true;
}
