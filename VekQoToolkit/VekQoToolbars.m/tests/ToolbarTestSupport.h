#pragma once
// The toolbar tests' doubles: toolbars whose protected operations the tests
// reach and that count the feedback they are asked for, a reader of their
// feedback text, and a scene in which the objects every toolbar and button
// share exist before the count.
#include <string>
#include <vector>

#include "VekIVRepDisplayer.h"
#include "VekIVRepServices.h"
#include "VekQoAbstractButton.h"
#include "VekQoAnalogButton.h"
#include "VekQoButton.h"
#include "VekQoControllerToolbar.h"
#include "VekQoCrossAnalogToolbar.h"
#include "VekQoRadialAnalogToolbar.h"
#include "VekQoToolbar.h"
#include "VekQoTrackerToolbar.h"
#include "VekQoWidgetScene.h"
#include "VekSUI2DTextRep.h"

// Reaches a toolbar's protected operations and counts the pre-selection feedback asked for.
template <class T>
struct OpenToolbar : T {
  using T::T;
  using T::FocusedItem;
  using T::ShouldAddItemInternal;
  using T::TextRep;
  using VekIVBaseCmd::RepDisplayer;
  int preselections = 0;
  HRESULT DisplayFeedbackForPreSelecteItem(const VekUnicodeString& name) override {
    ++preselections;
    return T::DisplayFeedbackForPreSelecteItem(name);
  }
  // The feedback text and whether it is shown ("none" before the text rep is made).
  std::string Feedback() {
    Vek3DBagRep* found = RepDisplayer()->Rep("TitleRepKey");
    auto* rep = found && found->IsAKindOf("VekSUI2DTextRep") ? static_cast<VekSUI2DTextRep*>(found) : nullptr;
    if (!rep) return "none";
    unsigned char visible = 0;
    RepDisplayer()->GetRepVisibility("TitleRepKey", visible);
    return std::string(visible ? "shown " : "hidden ") + rep->PrimaryText().ConvertToChar();
  }
  // Where the text stands in the toolbar's frame, along X.
  double FeedbackX() {
    VekMathTransformation t;
    VekIVRepServices::GetBagRepTransfo(TextRep(), t);
    return t.GetVector().GetX();
  }
};

// Reaches a button's protected state setter and its press and release.
template <class B>
struct OpenButtonOf : B {
  using B::B;
  using B::SetControlState;
  void Press() { B::PressCB(nullptr, nullptr, nullptr); }
  void Lift() { B::ReleaseCB(nullptr, nullptr, nullptr); }
};

// Buttons are made and drawn once before the count, a toolbar shows a
// feedback once, and the control events exist.
struct ToolbarScene : VekQoWidgetScene {
  ToolbarScene() {
    auto* toolbar = new OpenToolbar<VekQoTrackerToolbar>("WarmUp", 1, 3);
    toolbar->Activate(1, 1);
    auto* b = new VekQoButton("WarmUpButton", 1, 4, VekQoButton::SmallHorizontalStyle);
    b->SetTitle("WarmUp");
    toolbar->AddItem(b);
    b->Activate(1, 1);
    b->Sleep(1, 1);
    b->Release();
    auto* a = new VekQoAnalogButton("WarmUpPad", 1, 3, 3);
    a->SetGraphicalContent(2, VekQoAbstractButton::ImageContent, "pin.png", 8);
    a->Release();
    toolbar->Release();
    for (VekSYPEvent* (*event)() : {&VekQoUIControl::NormalEvent, &VekQoUIControl::SelectEvent,
                                    &VekQoUIControl::FocusEvent, &VekQoUIControl::FocusOutEvent,
                                    &VekQoUIControl::ControlNormalEvent, &VekQoUIControl::ControlNormalFocusedEvent,
                                    &VekQoUIControl::ControlNormalHighlightedEvent,
                                    &VekQoUIControl::ControlSelectedEvent, &VekQoUIControl::ControlSelectedFocusEvent,
                                    &VekQoUIControl::ControlSelectedHighlightedEvent,
                                    &VekQoUIControl::ControlDisabledEvent})
      event();
    // The thumb's gestures begin and end.
    VekIVGestureRecognizer::GestureBeganEvent();
    VekIVGestureRecognizer::GestureEndedEvent();
    linked.rig.Handle()->ClearHapticPulses();
    Idle();
    before = VekBaseUnknown::LiveObjectCount();
  }
  // Standard output written while `run` runs.
  template <class F>
  static std::string Console(F run) {
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
  }
};
