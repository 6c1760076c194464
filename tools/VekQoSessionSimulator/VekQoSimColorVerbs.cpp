// The palette verb: colour palettes placed in the world, their father a
// command of the host's that traces each colour notification it receives
// with its transaction status. After each line the trace tells what changed:
// the ring's colours in child order (most recent first) with where each
// swatch stands, the wheel's colour and hue, and the states of the palette
// (with its contact behaviour), the wheel and the swatches in use.
#include <map>
#include <string>

#include "VekImmersiveNotificationRouter.h"
#include "VekQoActivationBehavior.h"
#include "VekQoColorChangeNotification.h"
#include "VekQoColorItemManip.h"
#include "VekQoColorPaletteManip.h"
#include "VekQoColorWheelManip.h"
#include "VekQoMathServices.h"
#include "VekQoSimGestures.h"
#include "VekQoSimManipulators.h"
#include "VekQoSimVerbs.h"

namespace {

// Makes colour palettes from script lines, drives them by name and reports them in two ways. The
// verb at the end parses a line and goes through SimPalettes, the host extension that owns every
// palette under its name. Colour notifications are told the moment they reach SimPaletteFather,
// whereas the ring, wheel and states are rendered as text after a line and told only where the
// text differs from the one kept in the entry. A palette has to be placed before any other form of
// the line can reach it.
std::string Colour(int r, int g, int b) {
  return "(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ")";
}

std::string Where(const VekMathTransformation& t) {
  const VekMathPoint p = VekQoMathServices::Point(t);
  return VekQoSimText::Triple(p.GetX(), p.GetY(), p.GetZ());
}

// Null when the palette has no such child or the child is of another class; the class test is what
// makes the downcast valid. Callers must test the result.
VekQoColorWheelManip* WheelOf(VekQoManipulator* palette) {
  VekQoManipulator* m = palette->Manip("ColorWheelManip");
  return m && m->IsAKindOf("VekQoColorWheelManip") ? static_cast<VekQoColorWheelManip*>(m) : nullptr;
}

// Without a ring the list is empty, so callers can loop over it with no null test. Its elements
// are read from index 1.
VekListPtrVekQoManipulator SwatchesOf(VekQoManipulator* palette) {
  VekQoManipulator* ring = palette->Manip("RecentlyUsedRadialManipulator");
  return ring ? ring->ManipList() : VekListPtrVekQoManipulator();
}

// Under the host's command: tells the colour notifications the palettes send.
class SimPaletteFather : public VekCommand {
public:
  // The callback is tied to the notification's class and names no sender, because palettes are
  // made later than this command. OnColour therefore reads the sender from its argument.
  explicit SimPaletteFather(VekCommand* host) : VekCommand(host, "VekQoSimPaletteFather") {
    AddAnalyseNotificationCB(nullptr, "VekQoColorChangeNotification",
                             static_cast<VekCommandMethod>(&SimPaletteFather::OnColour), nullptr);
  }
  void OnColour(VekCommand* sender, VekNotification* n, VekCommandClientData) {
    if (!tracing) return;
    int r = 0, g = 0, b = 0;
    unsigned char status = 0;
    // The cast relies on the class name given at registration; a callback added for another class
    // needs its own method.
    auto* change = static_cast<VekQoColorChangeNotification*>(n);
    change->GetColor(r, g, b);
    change->GetTransactionStatus(status);
    const std::string who = sender && sender->IsAKindOf("VekQoManipulator")
                                ? static_cast<VekQoManipulator*>(sender)->Name().ConvertToChar()
                                : "?";
    // to_string widens the status byte to an integer, so a status of 1 prints as "1" and not as a
    // control character.
    VekQoSimTrace("palette " + who + ": colour change " + Colour(r, g, b) + ", status " + std::to_string(status));
  }
  // Cleared first when SimPalettes goes, because this command is destroyed later than its owner
  // and may still be called in between.
  bool tracing = true;
};

class SimPalettes : public VekQoSimHost::Extension {
public:
  explicit SimPalettes(VekQoSimHost& host) : _father(new SimPaletteFather(host.Get<VekQoSimGestures>().Father())) {}
  // The order matters: tracing goes quiet first, so nothing sent during the teardown is told. Each
  // palette then loses its father before its reference is given up, and only after that is the
  // father asked to go.
  ~SimPalettes() override {
    _father->tracing = false;
    for (auto& [name, entry] : _byName) {
      entry.palette->SetFather(nullptr);
      entry.palette->Release();
    }
    _father->RequestDelayedDestruction();
  }

  VekQoColorPaletteManip* Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.palette;
  }

  // The name is tested before anything is made, since a second palette under the same name would
  // overwrite the only pointer to the first. On refusal the error is filled and nothing has
  // changed.
  bool Make(const std::string& name, const VekMathTransformation& pose, std::string& error) {
    if (Find(name)) {
      error = "a new palette name, not '" + name + "'";
      return false;
    }
    auto* palette = new VekQoColorPaletteManip(name.c_str(), 0);
    palette->SetFather(_father);
    palette->SetPosition(pose, 1);
    // The texts are taken now, so that the next AfterLine compares against the state at creation
    // and does not tell the ring and wheel a second time. The states are stored without being
    // told; they first show when they change.
    Entry& e = _byName[name];
    e.palette = palette;
    e.ring = Ring(palette);
    e.wheel = Wheel(palette);
    e.states = States(palette);
    VekQoSimTrace("palette " + name + ": made at " + Where(palette->Position()) + ", its wheel " + e.wheel +
                  ", its ring " + e.ring);
    return true;
  }

  // Covers every palette, not only the one a line named, so side effects on others are told too.
  // The map's order makes the output alphabetical by name.
  void AfterLine() override {
    for (auto& [name, e] : _byName) {
      Tell(name, e.ring, Ring(e.palette), "ring ");
      Tell(name, e.wheel, Wheel(e.palette), "wheel ");
      Tell(name, e.states, States(e.palette), "");
    }
  }

private:
  struct Entry {
    VekQoColorPaletteManip* palette = nullptr;
    std::string ring, wheel, states;
  };
  // The parameter was refers to the entry's own text and is replaced on a difference, so each
  // change is told once. A ring going from "empty" to one colour gives one line, and the next call
  // with the same text gives none.
  static void Tell(const std::string& name, std::string& was, const std::string& now, const char* what) {
    if (was == now) return;
    was = now;
    VekQoSimTrace("palette " + name + ": " + what + now);
  }
  // "(r, g, b) at (x, y, z); ..." in child order, or "empty".
  static std::string Ring(VekQoColorPaletteManip* palette) {
    const VekListPtrVekQoManipulator swatches = SwatchesOf(palette);
    std::string text;
    for (int i = 1; i <= swatches.Size(); ++i) {
      if (!swatches[i]->IsAKindOf("VekQoColorItemManip")) continue;
      int r = 0, g = 0, b = 0;
      static_cast<VekQoColorItemManip*>(swatches[i])->GetColor(r, g, b);
      // The separator goes in only once there is text, so two colours read "(255, 0, 0) at ...;
      // (0, 0, 255) at ..." with nothing at either end.
      text += (text.empty() ? "" : "; ") + Colour(r, g, b) + " at " + Where(swatches[i]->Position());
    }
    return text.empty() ? "empty" : text;
  }
  static std::string Wheel(VekQoColorPaletteManip* palette) {
    VekQoColorWheelManip* wheel = WheelOf(palette);
    if (!wheel) return "none";
    int r = 0, g = 0, b = 0;
    wheel->GetColor(r, g, b);
    return Colour(r, g, b) + " at hue " + VekQoSimText::Number(wheel->Hue());
  }
  static std::string States(VekQoColorPaletteManip* palette) {
    // A palette without an activation behaviour reads as contact "off", the same as one whose
    // behaviour is inactive.
    VekQoActivationBehavior* contact = palette->ActivationBehavior();
    std::string text = std::string(VekQoSimStateName(palette->State())) + " (contact " +
                       (contact && contact->Activity() ? "on" : "off") + ")";
    if (VekQoColorWheelManip* wheel = WheelOf(palette))
      text += ", wheel " + std::string(VekQoSimStateName(wheel->State()));
    const VekListPtrVekQoManipulator swatches = SwatchesOf(palette);
    if (swatches.Size()) {
      text += ", swatches";
      for (int i = 1; i <= swatches.Size(); ++i)
        text += (i > 1 ? ", " : " ") + std::string(VekQoSimStateName(swatches[i]->State()));
    }
    return text;
  }

  SimPaletteFather* _father;
  std::map<std::string, Entry> _byName;
};

}  // namespace

VEKQO_SIM_VERB(Palette, "palette",
               "palette NAME X Y Z [turn x|y|z DEGREES] | palette NAME sleep|activate|deactivate|add | "
               "palette NAME color R G B") {
  if (words.size() < 3) return false;
  SimPalettes& all = host.Get<SimPalettes>();
  const std::string& name = words[1];
  // May be null here, which is what placing a palette needs. The other forms use it only after the
  // null test further down.
  VekQoColorPaletteManip* palette = all.Find(name);
  VekMathTransformation pose;
  if (VekQoSimRead::Placement(words, 2, pose)) {
    // Its recognizers join the router as they are made: without one they would never hear the hand.
    VekImmersiveNotificationRouter* router = nullptr;
    if (FAILED(VekImmersiveNotificationRouter::GetRouterInstance(router, 0))) {
      error = "palette lines after the session has linked (no router yet)";
      return false;
    }
    return all.Make(name, pose, error);
  }
  const std::string& what = words[2];
  // Only a known action gets the reason about the missing palette; with any other word the error
  // is left as it was.
  if (!palette) {
    if (what == "sleep" || what == "activate" || what == "deactivate" || what == "add" || what == "color")
      error = "a palette made before, not '" + name + "'";
    return false;
  }
  if (words.size() == 3) {
    if (what == "sleep") return palette->Sleep(1, 1) == S_OK;
    if (what == "activate") return palette->Activate(1, 1) == S_OK;
    if (what == "deactivate") return palette->Desactivate(1, 1) == S_OK;
    if (what == "add") {
      // A failed add is traced and the line still counts as done, unlike the three actions above,
      // which refuse the line on anything but S_OK, even another success code.
      if (FAILED(palette->AddRecentlyUsedColor())) VekQoSimTrace("palette " + name + ": the colour was not added");
      return true;
    }
    return false;
  }
  int rgb[3] = {0, 0, 0};
  // Six words are the verb, the name, "color" and three components.
  if (what != "color" || words.size() != 6) return false;
  // All three numbers are read before the palette is touched, so a bad third one leaves the colour
  // unchanged.
  for (int i = 0; i < 3; ++i)
    if (!VekQoSimRead::Int(words[3 + i], rgb[i])) return false;
  palette->SetColor(rgb[0], rgb[1], rgb[2]);
  return true;
}
