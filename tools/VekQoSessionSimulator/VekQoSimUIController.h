#pragma once
// The session's UI controller as the host sees it, for its trace and for the
// tests that play scripts: what it holds without making it.
class VekIVSkillSetUIController;
class VekQoControllerButton;
class VekQoSmartMenu;
class VekQoSpatialRadialGestureMenu;

// The session's UI controller; null when no session holds one.
VekIVSkillSetUIController* VekQoSimHeldUIController();
// Its smart menu, smart-menu button and chooser button, null when not made.
VekQoSmartMenu* VekQoSimSmartMenuOf(VekIVSkillSetUIController* ui);
VekQoControllerButton* VekQoSimSmartMenuButtonOf(VekIVSkillSetUIController* ui);
VekQoControllerButton* VekQoSimChooserButtonOf(VekIVSkillSetUIController* ui);
// The skill-set chooser's radial menu, null until the chooser has made it.
VekQoSpatialRadialGestureMenu* VekQoSimChooserMenuOf(VekIVSkillSetUIController* ui);

// What the trace counted over the whole run.
struct VekQoSimUIControllerCounters {
  int itemsActivated = 0;  // "ItemActivatedEvent" of the UI controller's smart menu
};
VekQoSimUIControllerCounters& VekQoSimUIControllerCounts();
