// What the session's UI controller shows and follows, as the user drives it:
// the smart-menu button and the chooser button on the hands, the smart menu
// once the UI controller has made it (open or closed, its buttons, its stack,
// each button's control and manipulator state, where it stands, the
// "ItemActivatedEvent" with the id it carries), the function it records as
// running, and the skill-set chooser (shown or not, its items, the
// preselection). Only what changed after a line is traced, and the event as it
// comes.
#include <map>
#include <string>

#include "VekIVSkillSetUIController.h"
#include "VekImmersiveSessionController.h"
#include "VekQoControllerButton.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoSimVerbs.h"
#include "VekQoSimUIController.h"
#include "VekQoSmartMenu.h"
#include "VekQoSpatialRadialGestureMenu.h"
#include "VekQoUIControl.h"
#include "VekSYPWRefMethEventHandler.h"

namespace {

using VekQoSimText::ControlState;
using VekQoSimText::ManipulatorState;
using VekQoSimText::Origin;

// ConvertToChar may give null, and a std::string can't be built from a null pointer, so null reads
// as the empty string.
std::string Text(const VekUnicodeString& s) { return s.ConvertToChar() ? s.ConvertToChar() : ""; }

// `seen` holds the text last traced for one subject and is updated before tracing, so an unchanged
// text stays silent on later lines. A `seen` that starts empty also keeps a first empty text
// silent.
void Changed(std::string& seen, const std::string& now, const std::string& prefix) {
  if (seen == now) return;
  seen = now;
  VekQoSimTrace(prefix + now);
}

// Tells the menu's ItemActivatedEvent with the id it carries.
class ItemListener : public VekBaseUnknown {
public:
  void OnItem(VekBaseUnknown*, VekSYPEventArgs* args) {
    ++VekQoSimUIControllerCounts().itemsActivated;
    VekQoSimTrace("ui: ItemActivatedEvent carrying '" + Text(VekQoManipulatorEventArgs::Name(args)) + "'");
  }
};

// After a script line, the current state is rendered as text and compared with the text last
// traced. Texts that belong to one smart menu are dropped with it in Forget; those of the two hand
// buttons, the function and the chooser outlive it.
class UIWatch : public VekQoSimHost::Extension {
public:
  explicit UIWatch(VekQoSimHost&) : _listener(new ItemListener()) {}
  // Forget comes first because the handler it removes calls into the listener, which must still
  // exist until then.
  ~UIWatch() override {
    Forget();
    _listener->Release();
  }

  void AfterLine() override {
    VekIVSkillSetUIController* ui = VekQoSimHeldUIController();
    VekQoSmartMenu* menu = ui ? VekQoSimSmartMenuOf(ui) : nullptr;
    // Comparing addresses is enough to spot a new menu: the watch holds a reference to the old
    // one, so its address can't be reused before Forget releases it.
    if (menu != _menu) {
      Forget();
      if (menu) Listen(menu);
    }
    if (!ui) {
      Changed(_function, "", "ui: current function ");
      return;
    }
    Button("smart-menu button", VekQoSimSmartMenuButtonOf(ui), _menuButton);
    Button("chooser button", VekQoSimChooserButtonOf(ui), _chooserButton);
    if (_menu) Menu();
    const std::string function = Text(ui->CurrentFunction());
    // Not done through Changed, because the remembered text and the traced one differ: an empty
    // function is stored as empty but traced as "none". As `_function` starts empty, having no
    // function at first is silent.
    if (function != _function) {
      _function = function;
      VekQoSimTrace("ui: current function " + (function.empty() ? std::string("none") : function));
    }
    Chooser(VekQoSimChooserMenuOf(ui));
  }

private:
  // Expects no menu to be followed yet, so AfterLine calls Forget first; otherwise the earlier
  // menu's reference and handler would be lost. The handler is kept because RemoveHandler needs
  // the same one.
  void Listen(VekQoSmartMenu* menu) {
    _menu = menu;
    _menu->AddRef();
    _handler = new VekSYPWRefMethEventHandler<ItemListener>(_listener, &ItemListener::OnItem);
    _menu->AddHandler(VekQoSmartMenu::ItemActivatedEvent(), _handler, 0);
    VekQoSimTrace("ui: smart menu made, titled '" + Text(_menu->Title()) + "'");
  }
  // The handler is removed while the menu is still referenced, and only then are both released.
  // Clearing the texts makes the next menu trace its whole state, even where it equals the old
  // one's. Without a menu it does nothing, so the destructor can call it freely.
  void Forget() {
    if (!_menu) return;
    _menu->RemoveHandler(VekQoSmartMenu::ItemActivatedEvent(), _handler);
    _handler->Release();
    _handler = nullptr;
    _menu->Release();
    _menu = nullptr;
    _state.clear();
    _stack.clear();
    _places.clear();
    _pose.clear();
    _buttons.clear();
  }

  // An empty text stands for a null button, so one not yet made is silent, and one that disappears
  // after being seen gives "gone". A button in control state 2 and manipulator state 4 that is
  // visible gives "ui: chooser button 2 (normal), sleeping, shown".
  static void Button(const char* what, VekQoControllerButton* button, std::string& seen) {
    const std::string now = button ? ControlState(button->GetControlState()) + ", " +
                                         ManipulatorState(button->State()) + (button->IsVisible() ? ", shown" : ", hidden")
                                   : std::string();
    if (now == seen) return;
    seen = now;
    VekQoSimTrace(std::string("ui: ") + what + (now.empty() ? " gone" : " " + now));
  }

  void Menu() {
    const VekQoManipulatorState s = _menu->State();
    // A sleeping menu counts as open and a deactivated one as closed. Other states keep their own
    // name, for instance "activated", and then the positions below are not traced either.
    const std::string open = s == VekQoManipulatorSleeping      ? "open"
                             : s == VekQoManipulatorDeactivated ? "closed"
                                                                : ManipulatorState(s);
    VekQoManipulator* body = _menu->Manip("BodyManipulatorKey");
    // Without a body manipulator the list is empty: the loops don't run and the menu reads
    // "buttons none". The list counts from 1.
    const VekListPtrVekQoManipulator buttons = body ? body->ManipList() : VekListPtrVekQoManipulator();
    std::string names, places;
    for (int i = 1; i <= buttons.Size(); ++i) {
      const std::string id = Text(buttons[i]->Name());
      names += (i > 1 ? ", " : "") + id;
      places += (i > 1 ? ", " : "") + id + " " + Origin(buttons[i]->Position());
    }
    Changed(_state, open + (_menu->IsVisible() ? ", shown" : ", hidden") + ", buttons " + (names.empty() ? "none" : names),
            "ui: smart menu ");
    if (body) Changed(_stack, ManipulatorState(body->State()), "ui: smart menu stack ");
    for (int i = 1; i <= buttons.Size(); ++i) {
      // The kind test guards the static_cast below. A manipulator of another kind is still listed
      // by name and place, but has no control state to trace.
      if (!buttons[i]->IsAKindOf("VekQoUIControl")) continue;
      const std::string id = Text(buttons[i]->Name());
      // A name seen for the first time gets an empty entry, so its first state is traced. Entries
      // are keyed by name, so two buttons of one name would share an entry.
      Changed(_buttons[id],
              ControlState(static_cast<VekQoUIControl*>(buttons[i])->GetControlState()) + ", " +
                  ManipulatorState(buttons[i]->State()),
              "ui: smart menu button " + id + " state ");
    }
    // Moves of a menu that isn't open stay untraced. The comparison is with the last place traced
    // while open, so reopening in the same place is silent.
    if (open == "open") {
      Changed(_pose, Origin(_menu->Position()), "ui: smart menu at ");
      if (!places.empty()) Changed(_places, places, "ui: smart menu buttons at ");
    }
  }

  // A null menu reads "not made", which is also the initial value of `_chooser`, so nothing is
  // traced until the radial menu exists. With two items and one preselected the text is like
  // "shown, sleeping, items A, B, preselected B".
  void Chooser(VekQoSpatialRadialGestureMenu* menu) {
    std::string now = "not made";
    if (menu) {
      std::string items;
      for (int i = 1; i <= menu->Items().Size(); ++i) items += (i > 1 ? ", " : "") + Text(menu->Items()[i]);
      now = std::string(menu->IsVisible() ? "shown" : "hidden") + ", " + ManipulatorState(menu->State()) +
            ", items " + (items.empty() ? "none" : items);
      if (!menu->PreselectedItem().IsNull()) now += ", preselected " + Text(menu->PreselectedItem());
    }
    Changed(_chooser, now, "ui: chooser ");
  }

  ItemListener* _listener;
  VekSYPEventHandler* _handler = nullptr;
  VekQoSmartMenu* _menu = nullptr;
  std::string _menuButton, _chooserButton, _function, _state, _stack, _places, _pose, _chooser = "not made";
  std::map<std::string, std::string> _buttons;
};
VEKQO_SIM_WATCH(UIWatch)

// Protected members of the UI controller, read through pointers to members
// (no object of this type is ever made).
struct UIPeek : VekIVSkillSetUIController {
  // Protected access needs the member named through the derived type, hence `&UIPeek::`. The
  // resulting pointer to member still belongs to the base class, so it applies to `ui` without a
  // cast.
  static VekQoSmartMenu* Menu(VekIVSkillSetUIController* ui) { return ui->*&UIPeek::_pSmartMenu; }
  static VekQoControllerButton* MenuButton(VekIVSkillSetUIController* ui) { return ui->*&UIPeek::_pSmartMenuButton; }
  static VekQoControllerButton* ChooserButton(VekIVSkillSetUIController* ui) {
    return ui->*&UIPeek::_pSkillSetChooserButton;
  }
};

}  // namespace

// The function-local static is built on the first call, so load order between files doesn't
// matter. The caller gets the one shared object and may change it.
VekQoSimUIControllerCounters& VekQoSimUIControllerCounts() {
  static VekQoSimUIControllerCounters counts;
  return counts;
}

VekIVSkillSetUIController* VekQoSimHeldUIController() {
  VekImmersiveSessionController* session = VekImmersiveSessionController::GetInstance(0);
  // The dynamic_cast gives null both when the session has no UI controller and when it has one of
  // another type.
  return session ? dynamic_cast<VekIVSkillSetUIController*>(session->UIController(0)) : nullptr;
}

VekQoSmartMenu* VekQoSimSmartMenuOf(VekIVSkillSetUIController* ui) { return ui ? UIPeek::Menu(ui) : nullptr; }
VekQoControllerButton* VekQoSimSmartMenuButtonOf(VekIVSkillSetUIController* ui) {
  return ui ? UIPeek::MenuButton(ui) : nullptr;
}
VekQoControllerButton* VekQoSimChooserButtonOf(VekIVSkillSetUIController* ui) {
  return ui ? UIPeek::ChooserButton(ui) : nullptr;
}

// A null `ui` ends the outer loop at once and gives null. Children count from 1. A chooser without
// a radial menu doesn't end the search; the first radial menu found is returned.
VekQoSpatialRadialGestureMenu* VekQoSimChooserMenuOf(VekIVSkillSetUIController* ui) {
  // The chooser is the controller's child command; its radial menu is the chooser's.
  for (int i = 1; ui && i <= ui->GetChildCount(); ++i) {
    VekCommand* chooser = ui->GetChild(i);
    if (!chooser || !chooser->IsAKindOf("VekQoSkillsetChooser")) continue;
    for (int j = 1; j <= chooser->GetChildCount(); ++j)
      if (VekCommand* child = chooser->GetChild(j); child && child->IsAKindOf("VekQoSpatialRadialGestureMenu"))
        return static_cast<VekQoSpatialRadialGestureMenu*>(child);
  }
  return nullptr;
}
