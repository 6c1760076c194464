// Labels and icons with label placed at a pose: the trace tells where each
// part of an icon with label stands in the widget's frame, the background
// plate and the widget's own area (corner and size, in the widget's frame).
#include <map>
#include <string>

#include "VekQoGeometricalArea.h"
#include "VekQoIconWithLabel.h"
#include "VekQoLabel.h"
#include "VekQoMathServices.h"
#include "VekQoSimVerbs.h"

namespace {

// Builds a label or an icon with label from one script line and traces the resulting layout at
// once. Both verbs check the words and the name before making anything, hand the new widget to
// SimContentWidgets, then set its content and position, and measure last. The two verbs share that
// extension, so a label and an icon with label cannot have the same name.
std::string Where(const VekMathTransformation& t) {
  const VekMathPoint p = VekQoMathServices::Point(t);
  return VekQoSimText::Triple(p.GetX(), p.GetY(), p.GetZ());
}

// "corner (x, y, z) size (w, h, d)" of an axis-aligned box.
std::string Extent(const VekQoBox& box) {
  // The sizes are the lengths of the box's three edge vectors, which drops their directions; that
  // is why the box has to be axis-aligned for the text to describe it.
  const VekMathPoint c = box.Corner();
  return "corner " + VekQoSimText::Triple(c.GetX(), c.GetY(), c.GetZ()) + " size " +
         VekQoSimText::Triple(box.U().Norm(), box.V().Norm(), box.W().Norm());
}

// Accepts null and answers "none" for it, as for a manipulator without an area.
std::string AreaOf(VekQoManipulator* m) {
  VekQoGeometricalArea* area = m ? m->GeometricalArea(0) : nullptr;
  return area ? Extent(area->LayoutingBoundingBox()) : "none";
}

// The widgets the script placed, released when the host ends.
class SimContentWidgets : public VekQoSimHost::Extension {
public:
  explicit SimContentWidgets(VekQoSimHost&) {}
  // Gives up the reference each widget was created with.
  ~SimContentWidgets() override {
    for (auto& [name, m] : _byName) m->Release();
  }
  // True means refused, with the error filled in. Ask before creating a widget, because Keep
  // replaces whatever pointer the name already had.
  bool Taken(const std::string& name, std::string& error) const {
    if (!_byName.count(name)) return false;
    error = "a new widget name, not '" + name + "'";
    return true;
  }
  void Keep(const std::string& name, VekQoManipulator* m) { _byName[name] = m; }

private:
  std::map<std::string, VekQoManipulator*> _byName;
};

// Positions are read relative to the father, so they do not change with the pose the script gave
// the widget. A part the widget does not have is passed over silently.
void TracePart(const std::string& widget, VekQoManipulator* w, const char* key, const char* what) {
  VekQoManipulator* part = w->Manip(key);
  if (!part) return;
  std::string line = "iconlabel " + widget + ": " + what + " at " + Where(part->PositionInFatherRef());
  if (!part->IsVisible()) line += " (hidden)";
  VekQoSimTrace(line + ", area " + AreaOf(part));
}

}  // namespace

VEKQO_SIM_VERB(Label, "label", "label NAME X Y Z WORDS...") {
  VekMathTransformation pose;
  // Only the first five words go to the placement reader, so title words are never taken for a
  // turn: "label L 0 0 1 turn left" has the title "turn left". Six words at least means the title
  // cannot be missing.
  if (words.size() < 6 || !VekQoSimRead::Placement(VekQoSimWords(words.begin(), words.begin() + 5), 2, pose))
    return false;
  SimContentWidgets& all = host.Get<SimContentWidgets>();
  const std::string& name = words[1];
  if (all.Taken(name, error)) return false;
  auto* label = new VekQoLabel(name.c_str(), 0);
  all.Keep(name, label);
  label->SetTitle(VekQoSimText::Joined(words, 5).c_str(), 1);
  label->SetPosition(pose, 1);
  VekQoSimTrace("label " + name + ": '" + VekQoSimText::Joined(words, 5) + "' at " + Where(label->Position()) +
                ", area " + AreaOf(label));
  return true;
}

VEKQO_SIM_VERB(IconLabel, "iconlabel",
               "iconlabel NAME horizontal|vertical|icononly|icontop topleft|centred ICON|- X Y Z [WORDS...]") {
  static const std::map<std::string, VekQoIconWithLabel::UIStyle> styles = {
      {"horizontal", VekQoIconWithLabel::Horizontal},
      {"vertical", VekQoIconWithLabel::Vertical},
      {"icononly", VekQoIconWithLabel::IconOnly},
      {"icontop", VekQoIconWithLabel::IconOnTop}};
  static const std::map<std::string, VekQoIconWithLabel::UIAlignment> alignments = {
      {"topleft", VekQoIconWithLabel::TopLeft}, {"centred", VekQoIconWithLabel::Centered}};
  VekMathTransformation pose;
  // The count is tested first because the later tests index the words and cut the range at eight.
  // Words 5 to 7 are the position, and the title starts at 8.
  if (words.size() < 8 || !styles.count(words[2]) || !alignments.count(words[3]) ||
      !VekQoSimRead::Placement(VekQoSimWords(words.begin(), words.begin() + 8), 5, pose))
    return false;
  SimContentWidgets& all = host.Get<SimContentWidgets>();
  const std::string& name = words[1];
  if (all.Taken(name, error)) return false;
  // The lookup cannot throw, since the style was found in the map above; the same holds for the
  // alignment.
  auto* w = new VekQoIconWithLabel(styles.at(words[2]), name.c_str(), 0);
  all.Keep(name, w);
  w->SetAlignment(alignments.at(words[3]), 1);
  const std::string& icon = words[4];
  if (icon != "-") {
    // The ending is compared exactly and needs something before it: "box.kvx" has 7 characters and
    // matches from index 3, while ".kvx" alone or "box.KVX" is taken as an image.
    const bool model = icon.size() > 4 && icon.compare(icon.size() - 4, 4, ".kvx") == 0;
    w->SetGraphicalContent(model ? VekQoIconWithLabel::KvxContent : VekQoIconWithLabel::ImageContent, icon.c_str());
    // The compact style has no icon size of its own.
    if (words[2] == "icontop") w->SetGraphicalContentDim(16, 16, 16);
  }
  const std::string title = VekQoSimText::Joined(words, 8);
  if (!title.empty()) w->SetTitle(title.c_str());
  if (words[2] != "icononly") w->SetBackgroundVisibility(1);
  w->SetPosition(pose, 1);
  VekQoSimTrace("iconlabel " + name + ": " + words[2] + ", " + words[3] + " at " + Where(w->Position()));
  // Traced only after content, background and position are set, so the figures describe the
  // finished widget.
  TracePart(name, w, "GraphicalContentManipulatorKey", "icon");
  TracePart(name, w, "TitleManipulatorKey", "title");
  TracePart(name, w, "backgroundManipulatorKey", "plate");
  VekQoSimTrace("iconlabel " + name + ": area " + AreaOf(w));
  return true;
}
