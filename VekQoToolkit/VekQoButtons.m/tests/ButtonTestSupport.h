#pragma once
// The button tests' doubles: buttons whose protected operations the tests
// reach, a reader of what the icon with label was handed, and a listener that
// logs a control's events with the state they leave.
#include <functional>
#include <string>
#include <vector>

#include "VekQoButton.h"
#include "VekQoCheckButton.h"
#include "VekQoDictionary.h"
#include "VekQoHeaderButton.h"
#include "VekQoIconWithLabel.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekSYPWRefMethEventHandler.h"
#include "VekQoWidgetScene.h"

// Every event a control sends.
inline constexpr VekSYPEvent* (*kControlEvents[])() = {
    &VekQoUIControl::NormalEvent,          &VekQoUIControl::SelectEvent,
    &VekQoUIControl::FocusEvent,           &VekQoUIControl::FocusOutEvent,
    &VekQoUIControl::ControlNormalEvent,   &VekQoUIControl::ControlNormalFocusedEvent,
    &VekQoUIControl::ControlNormalHighlightedEvent, &VekQoUIControl::ControlSelectedEvent,
    &VekQoUIControl::ControlSelectedFocusEvent, &VekQoUIControl::ControlSelectedHighlightedEvent,
    &VekQoUIControl::ControlDisabledEvent};

// Reaches a button's protected operations.
template <class B>
struct Open : B {
  using B::B;
  using B::CreateIconWithLabel;
  using B::GetGraphicalContentPath;
  using B::GetGraphicalContentType;
  using B::GetGraphicalContentViewMode;
  using B::IconWithLabel;
  using B::PressCB;
  using B::ReleaseCB;
  using B::SetBackgroundColor;
  using B::SetBackgroundVisibility;
  using B::SetControlState;
  using B::SetGraphicalContentColor;
  using B::SetGraphicalContentPath;
  using B::SetGraphicalContentType;
  using B::SetGraphicalContentViewMode;
  using B::SetGraphicalContentVisibility;
  using B::SetTitleColor;
  using B::SetTitleVisibility;
  using B::UIDictionary;
  VekQoIconWithLabel* Child() { return B::IconWithLabel(0, 0); }
  void Press() { B::PressCB(nullptr, nullptr, nullptr); }
  void Lift() { B::ReleaseCB(nullptr, nullptr, nullptr); }
  void Click() { B::ClickCB(nullptr, nullptr, nullptr); }
};
using OpenButton = Open<VekQoButton>;
using OpenCheck = Open<VekQoCheckButton>;

struct OpenHeaderButton : Open<VekQoHeaderButton> {
  using Open<VekQoHeaderButton>::Open;
  using VekQoHeaderButton::GetHeader;
  using VekQoHeaderButton::ReleaseHeader;
  using VekQoHeaderButton::StartCmdFromHeaderId;
  using VekQoHeaderButton::StopCmdFromHeaderId;
};

// What an icon with label holds, through its protected getters.
struct IconPeek : VekQoIconWithLabel {
  static void TitleColor(VekQoIconWithLabel* icon, int c[4]) {
    auto get = &IconPeek::GetTitleColor;
    (icon->*get)(c[0], c[1], c[2], c[3]);
  }
  static void BackgroundColor(VekQoIconWithLabel* icon, int c[4]) {
    auto get = &IconPeek::GetBackgroundColor;
    (icon->*get)(c[0], c[1], c[2], c[3]);
  }
  static VekUnicodeString ContentPath(VekQoIconWithLabel* icon) {
    auto get = &IconPeek::GetGraphicalContentPath;
    return (icon->*get)();
  }
};

// Logs "<event> <control state>" for every event of the controls it listens to.
class ControlListener : public VekBaseUnknown {
public:
  std::vector<std::string> heard;
  void Listen(VekQoUIControl* control) {
    auto* handler = new VekSYPWRefMethEventHandler<ControlListener>(this, &ControlListener::OnEvent);
    for (auto event : kControlEvents) control->AddHandler(event(), handler, 0);
    handler->Release();
  }
  void OnEvent(VekBaseUnknown* sender, VekSYPEventArgs* args) {
    std::string line = args->GetEvent()->GetName().Std();
    if (sender && sender->IsAKindOf("VekQoUIControl"))
      line += " " + std::to_string(static_cast<VekQoUIControl*>(sender)->GetControlState());
    if (onEvent) onEvent(line);
    heard.push_back(line);
  }
  // Only the control events ("Control..."), in order.
  std::vector<std::string> ControlEvents() const {
    std::vector<std::string> out;
    for (const std::string& l : heard)
      if (l.rfind("Control", 0) == 0) out.push_back(l);
    return out;
  }
  // Run before each line is logged.
  std::function<void(const std::string&)> onEvent;
};

// A widget scene in which a first button was drawn, so that what every button
// shares (the control events among them) exists before the count.
struct ButtonScene : VekQoWidgetScene {
  ButtonScene() {
    // Touched and held once with the right hand and its trigger, far from where the tests' buttons stand.
    auto* b = new Open<VekQoButton>("WarmUp", 1, 4, VekQoButton::HorizontalStyle);
    b->SetTitle("WarmUp");
    b->SetPosition(VekMathTransformation(VekMathVector(-1000, 0, 0)), 1);
    linked.Pose(1, -990, -9, 10);
    linked.rig.PressButton(4);
    linked.Wait(700);
    linked.rig.ReleaseButton(4);
    linked.Pose(1, 1000, 1000, 1000);
    for (unsigned int s : {10u, 18u, 4u, 12u, 20u, 2u, 1u}) b->SetControlState(s, 1);
    b->Release();
    for (auto event : kControlEvents) event();
    linked.rig.Handle()->ClearHapticPulses();
    Idle();
    before = VekBaseUnknown::LiveObjectCount();
  }
};
