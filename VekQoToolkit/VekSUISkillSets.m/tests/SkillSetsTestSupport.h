#pragma once
// Shared by the smart menu's and the watch's tests: a data source of function
// ids, a listener of the menu's event, the watch's protected parts, and a
// widget scene in which a first menu was opened and used, so that what every
// menu and button shares exists before the count.
#include <initializer_list>
#include <string>
#include <vector>

#include "IVIOpenVRHandle.h"
#include "VekIQoSkillSetDataSource.h"
#include "VekIVRepDisplayer.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoSmartMenu.h"
#include "VekQoTestHeaders.h"
#include "VekQoUIControl.h"
#include "VekQoWatch.h"
#include "VekQoWidgetScene.h"
#include "VekSUIImageRep.h"

// What the UI controller offers, with the function ids a test sets.
class TestDataSource : public VekIQoSkillSetDataSource {
public:
  VekListPtrVekIQoSkillSet SkillSetListDataSource() override { return {}; }
  VekIQoSkillSet* ActivatedSkillSetDataSource() override { return nullptr; }
  VekListValVekString GetGenericFunctionsDataSource() override { return functions; }
  void Set(std::initializer_list<const char*> ids) {
    functions.RemoveAll();
    for (const char* id : ids) functions.Append(id);
  }
  VekListValVekString functions;
};

// Hears the menu's ItemActivatedEvent: the names its arguments carry, and how
// often the header of that name had been started by then.
class ItemListener : public VekBaseUnknown {
public:
  void OnItem(VekBaseUnknown*, VekSYPEventArgs* args) {
    const VekUnicodeString name = VekQoManipulatorEventArgs::Name(args);
    heard.push_back(name.ConvertToChar());
    VekCommandHeader* header = VekCommandHeader::GetHeaderFromList(name.ConvertToChar());
    startsBefore.push_back(header ? header->GetStartCount() : -1);
  }
  std::vector<std::string> heard;
  std::vector<int> startsBefore;
};

// The watch with its protected parts in reach.
class WatchPeer : public VekQoWatch {
public:
  WatchPeer() : VekQoWatch("VekQoWatch", 3) {}
  using VekQoWatch::DestroyWatchMenu;
  using VekQoWatch::DisplayOwnView;
  using VekQoWatch::DesactivateInternal;
  using VekQoWatch::WatchMenu;
  VekIVRepDisplayer* Displayer() { return RepDisplayer(); }
  VekQoManipulator* Menu() const { return Manip("stackManipulatorKey"); }
  // The picture's file name; "" without picture.
  std::string Picture() {
    Vek3DBagRep* rep = RepDisplayer()->Rep("watchPreviewKey");
    if (!rep || !rep->IsAKindOf("VekSUIImageRep")) return "";
    return static_cast<VekSUIImageRep*>(rep)->ImagePath().ConvertToChar();
  }
};

struct SkillSetScene : VekQoWidgetScene {
  static constexpr unsigned int kHead = 0, kRight = 1, kLeft = 2, kRightTrigger = 4;
  SkillSetScene() {
    // The functions the tests offer: push headers whose commands run until stopped.
    for (const char* id : {"WarmUpHdr", "F", "G", "H", "X", "FuncA", "FuncB"}) VekQoDeclareTestHeader(id, 0, id);
    auto* source = new TestDataSource();
    source->Set({"WarmUpHdr"});
    auto* menu = new VekQoSmartMenu("WarmUp", 3);
    VekIQoSkillSetDataSource_var handle(source);
    menu->SetDataSource(handle);
    menu->SetTitle("Warm up");
    menu->Sleep(1, 1);
    menu->SetPosition(VekMathTransformation(VekMathVector(-1000, 0, 0)), 1);
    VekQoSmartMenu::ItemActivatedEvent();
    for (auto event : {&VekQoUIControl::NormalEvent, &VekQoUIControl::SelectEvent, &VekQoUIControl::FocusEvent,
                       &VekQoUIControl::FocusOutEvent, &VekQoUIControl::ControlNormalEvent,
                       &VekQoUIControl::ControlNormalFocusedEvent, &VekQoUIControl::ControlNormalHighlightedEvent,
                       &VekQoUIControl::ControlSelectedEvent, &VekQoUIControl::ControlSelectedFocusEvent,
                       &VekQoUIControl::ControlSelectedHighlightedEvent, &VekQoUIControl::ControlDisabledEvent})
      event();
    menu->Desactivate(1, 1);
    menu->Release();
    handle = nullptr;
    source->Release();
    linked.rig.Handle()->ClearHapticPulses();
    Idle();
    before = VekBaseUnknown::LiveObjectCount();
  }
};
