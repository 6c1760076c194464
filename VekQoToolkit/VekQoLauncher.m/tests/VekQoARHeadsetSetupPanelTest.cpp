/*
 * Checks the AR headset dialog and its content widget without going through a launcher. The panel
 * passes its address to the widget, which keeps it and announces changes as the property DeviceIP;
 * the introspection interface reads and writes that same value. Panels on the heap are ended by a
 * delayed request that an idle pass carries out, so the application must outlive them. The last
 * test reads the registration log and fixes the order in which the classes were registered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "VekApplication.h"
#include "VekCheck.h"
#include "VekFillDictionary.h"
#include "VekISYPIntrospectable.h"
#include "VekQoARHeadsetCmd.h"
#include "VekQoARHeadsetSetupPanel.h"
#include "VekQoARHeadsetSetupWidget.h"
#include "VekQoHMDCmd.h"
#include "VekQoScenarioCmdHeader.h"
#include "VekSYPMetaClass.h"
#include "VekSYPMetaClassBuilder.h"
#include "VekSYPPropertyModifiedEventArgs.h"
#include "VekSYPWRefMethEventHandler.h"

// Collects the names of changed properties in order of arrival. Event arguments of another type
// fail the cast and are skipped.
class PropertyListener : public VekBaseUnknown {
public:
  std::vector<std::string> names;
  void OnModified(VekBaseUnknown*, VekSYPEventArgs* args) {
    if (auto* a = SYPEventDynamicCast<VekSYPPropertyModifiedEventArgs>(args)) names.push_back(a->GetPropertyName().Std());
  }
};

// A widget whose introspection answers an object that is no adapter.
class TestOddWidget : public VekQoARHeadsetSetupWidget {
public:
  // Only the introspection query is answered differently. The object handed out carries the
  // reference from new, which the asker has to release.
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (iid == IID_VekISYPIntrospectable) {
      *out = new VekBaseUnknown();
      return S_OK;
    }
    return VekQoARHeadsetSetupWidget::QueryInterface(iid, out);
  }
};

namespace {

// Gives each test an application for idle passes and a command to act as the dialog's father.
struct PanelFixture : testing::Test {
  VekApplication* app = new VekApplication("App");
  VekCommand* owner = new VekCommand(nullptr, "Owner");
  void SetUp() override { unsetenv("VekMsgCatalogPath"); }  // the project's catalogs
  void TearDown() override {
    // The order matters: the owner is let go first, then the idle pass finishes the queued
    // destructions, and that pass needs the application still there.
    owner->Release();
    app->RunIdle();
    app->Release();
  }
  // The cast is unchecked and holds only for a window whose content is this widget; ExpectBuilt
  // confirms the class with IsA.
  static VekQoARHeadsetSetupWidget* WidgetOf(VekVidFraWindow* w) {
    return static_cast<VekQoARHeadsetSetupWidget*>(w->GetApplicativeWidget());
  }
  // Shared by panels made directly and by name, so both ways must give the same content. It
  // returns void because ASSERT needs that, and a failed ASSERT leaves only this helper.
  static void ExpectBuilt(VekQoARHeadsetSetupPanel* p) {
    EXPECT_EQ(p->GetTitle(), VekUnicodeString("AR headset setup"));
    VekQoARHeadsetSetupWidget* w = WidgetOf(p);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->IsA(), "VekQoARHeadsetSetupWidget");
    EXPECT_EQ(w->GetName(), "SetupWidget");
    EXPECT_EQ(w->GetFather(), p);
    EXPECT_EQ(w->GetStyleSheet(), "VekQoARHeadsetSetupWidget.sypstyle");
    EXPECT_EQ(w->GetStyleName(), "HeadsetSetupWidget");
    EXPECT_EQ(w->GetStyleContext(), "");
    EXPECT_EQ(w->GetResourcesLoadCount(), 1);
    EXPECT_EQ(p->GetStandardButtons(), 2);
    EXPECT_EQ(p->GetAutoCloseFlag(), 1);
    EXPECT_EQ(p->GetVisibleFlag(), 1);
    EXPECT_TRUE(p->GetDeviceIP().IsNull());
  }
};

}  // namespace

TEST_F(PanelFixture, BuildsTitleWidgetButtonsAndFlags) {
  auto* panel = new VekQoARHeadsetSetupPanel(owner, "SetupPanel");
  EXPECT_EQ(panel->GetFather(), owner);
  EXPECT_EQ(panel->GetName(), "SetupPanel");
  ExpectBuilt(panel);
  // Only queues the panel; the idle pass in TearDown destroys it.
  panel->RequestDelayedDestruction();
}

TEST_F(PanelFixture, PanelMadeByNameHasNoParentAndTheSameContent) {
  VekBaseUnknown* made = VekCreateObjectByName("VekQoARHeadsetSetupPanel", nullptr);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->IsAKindOf("VekQoARHeadsetSetupPanel"));
  auto* panel = static_cast<VekQoARHeadsetSetupPanel*>(made);
  EXPECT_EQ(panel->GetFather(), nullptr);
  EXPECT_EQ(panel->GetName(), "");
  ExpectBuilt(panel);
  // Without a father no owner can end this panel, so the test has to ask for it.
  panel->RequestDelayedDestruction();
}

TEST_F(PanelFixture, TitleFallsBackToEmptyWithoutCatalog) {
  // Stays set after this test; SetUp clears it for the next one on this fixture. A missing title
  // must not stop the rest of the dialog from being built.
  setenv("VekMsgCatalogPath", "/nonexistent", 1);
  auto* panel = new VekQoARHeadsetSetupPanel(owner, "SetupPanel");
  EXPECT_TRUE(panel->GetTitle().IsNull());
  EXPECT_NE(panel->GetApplicativeWidget(), nullptr);
  panel->RequestDelayedDestruction();
}

TEST_F(PanelFixture, DestroyingThePanelEndsItsWidget) {
  VekVidFraWindow::Closed();  // process-wide events, made once
  VekVidFraDialog::AcceptButtonClicked();
  VekSYPIntrospectableAdapter::PropertyModified();
  // Read after the events exist, so that their creation is not counted against the panel.
  long before = VekBaseUnknown::LiveObjectCount();
  auto* panel = new VekQoARHeadsetSetupPanel(owner, "SetupPanel");
  panel->SetDeviceIP("10.1.2.3");
  // The two are the panel and its widget. Setting the address must leave no further object alive.
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before + 2);
  panel->RequestDelayedDestruction();
  // One pass is enough for both, since the widget goes together with its panel.
  app->RunIdle();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST_F(PanelFixture, AddressIsAnnouncedOnlyWhenItChanges) {
  auto* panel = new VekQoARHeadsetSetupPanel(owner, "SetupPanel");
  auto* listener = new PropertyListener();
  auto* h = new VekSYPWRefMethEventHandler<PropertyListener>(listener, &PropertyListener::OnModified);
  // Attached to the widget, because the property belongs to it and not to the panel that forwards
  // the address.
  WidgetOf(panel)->AddHandler(VekSYPIntrospectableAdapter::PropertyModified(), h, 0);
  h->Release();

  panel->SetDeviceIP("192.168.0.10");
  panel->SetDeviceIP("192.168.0.10");
  EXPECT_EQ(panel->GetDeviceIP(), VekUnicodeString("192.168.0.10"));
  EXPECT_EQ(listener->names, std::vector<std::string>{"DeviceIP"});
  panel->SetDeviceIP("192.168.0.11");
  EXPECT_EQ(listener->names.size(), 2u);
  panel->SetDeviceIP("");
  EXPECT_TRUE(panel->GetDeviceIP().IsNull());
  EXPECT_EQ(listener->names.size(), 3u);
  listener->Release();
  panel->RequestDelayedDestruction();
}

TEST_F(PanelFixture, StyleEngineReadsAndWritesTheAddressProperty) {
  auto* panel = new VekQoARHeadsetSetupPanel(owner, "SetupPanel");
  VekISYPIntrospectable_var itf(static_cast<VekBaseUnknown*>(WidgetOf(panel)));
  ASSERT_TRUE(itf);
  // The user types an address in the styled field: the dialog answers it.
  auto* typed = new VekBoxedValue(VekUnicodeString("10.0.0.7"));
  EXPECT_EQ(itf->SetPropertyValue("DeviceIP", typed), S_OK);
  // The box is given back before the address is read, so the widget must have kept the text for
  // itself.
  typed->Release();
  EXPECT_EQ(panel->GetDeviceIP(), VekUnicodeString("10.0.0.7"));
  // The other direction: an address set through the panel must be what introspection reports.
  panel->SetDeviceIP("10.0.0.8");
  VekBoxedValue_var shown;
  ASSERT_EQ(itf->GetPropertyValue("DeviceIP", shown), S_OK);
  VekUnicodeString text;
  EXPECT_EQ(shown->Unbox(text), S_OK);
  EXPECT_EQ(text, VekUnicodeString("10.0.0.8"));
  // Both are dropped before the panel's end is requested, so the test no longer holds on to the
  // widget through its interface.
  itf = nullptr;
  shown = nullptr;
  panel->RequestDelayedDestruction();
}

TEST(QoARHeadsetSetupWidget, StyleBuilderDeclaresTheAddressProperty) {
  VekBaseUnknown* made = VekCreateObjectByName("VekQoARHeadsetSetupWidgetSYPMetaClassBuilder", nullptr);
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->IsAKindOf("VekSYPMetaClassBuilder"));
  const VekSYPMetaClass* m = static_cast<VekSYPMetaClassBuilder*>(made)->GetMetaClass();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetClassName(), "VekQoARHeadsetSetupWidget");
  EXPECT_EQ(m->GetCategory(), "");
  EXPECT_EQ(m->GetDescription(), "");
  EXPECT_EQ(m->GetBaseClassName(), "VekVidCtl");
  ASSERT_EQ(m->GetPropertyCount(), 1);
  // Properties are numbered from 1, so with a count of 1 this is the first and the last.
  const VekSYPPropertyRecord_VekUnicodeString* p = m->GetProperty(1);
  EXPECT_EQ(p->name, "DeviceIP");
  EXPECT_EQ(p->category, "");
  EXPECT_EQ(p->typeName, "VekUnicodeString");
  EXPECT_EQ(p->isStatic, 0);
  EXPECT_EQ(p->description, "");
  EXPECT_EQ(p->isVisible, 1);
  EXPECT_EQ(p->isDeprecated, 0);

  // The creator default-constructs a bare control: no style, no address.
  VekBaseUnknown* obj = m->CreateInstance();
  ASSERT_NE(obj, nullptr);
  auto* w = static_cast<VekQoARHeadsetSetupWidget*>(obj);
  EXPECT_STREQ(w->IsA(), "VekQoARHeadsetSetupWidget");
  EXPECT_EQ(w->GetStyleSheet(), "");
  // The record's accessors take the object as an argument and work on a control that is in no
  // dialog.
  p->setter(w, "1.2.3.4");
  EXPECT_EQ(p->getter(w), VekUnicodeString("1.2.3.4"));
  obj->Release();
  // Released last, because the metaclass and the property record were obtained through the
  // builder.
  made->Release();

  // The single refused allocation is the builder itself: the function must answer null instead of
  // throwing.
  VekBaseUnknown::FailNextAllocations(1);
  EXPECT_EQ(fctCreateVekQoARHeadsetSetupWidgetSYPMetaClassBuilder(), nullptr);
}

TEST(QoARHeadsetSetupWidget, ResourceFilesGoFromTheControlToItsBase) {
  VekQoARHeadsetSetupWidget w;
  struct Case {
    int index;
    const char* file;
  };
  // Index -1 answers like 0 with the control's own name, 1 steps to the base class, and 2 lies
  // past the end of that chain.
  const Case cases[] = {{-1, "VekQoARHeadsetSetupWidget"}, {0, "VekQoARHeadsetSetupWidget"}, {1, "VekVidCtl"}, {2, ""}};
  for (const Case& c : cases) EXPECT_EQ(w.GetResourceFilename(c.index), c.file) << c.index;
}

TEST(QoARHeadsetSetupWidget, BadIntrospectionIsReportedAndTheAddressStillStored) {
  // Has to exist before the address is set, as it collects the failed checks the test reads
  // afterwards.
  VekCheckRecorder checks;
  auto* w = new TestOddWidget();
  long live = VekBaseUnknown::LiveObjectCount();
  w->SetDeviceIP("10.9.8.7");
  EXPECT_EQ(w->GetDeviceIP(), VekUnicodeString("10.9.8.7"));
  EXPECT_EQ(checks.Count("Bad Introspectable implementation!"), 1);
  ASSERT_EQ(checks.Failures().size(), 1u);
  // The recorded file shows that the check was raised in the widget's own code and not in a base
  // class.
  EXPECT_NE(checks.Failures()[0].file.find("VekQoARHeadsetSetupWidget"), std::string::npos);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);  // the odd answer was released
  w->Release();
}

TEST(QoARHeadsetSetupPanel, WithoutWidgetTheDialogHasNoContent) {
  VekApplication app("App");
  VekBaseUnknown::FailNextAllocations(1);  // the widget, the first object the build makes
  {
    VekQoARHeadsetSetupPanel panel(nullptr, "SetupPanel");
    EXPECT_EQ(panel.GetApplicativeWidget(), nullptr);
    // The address lives in the widget, so without one it is dropped and reading it gives null.
    panel.SetDeviceIP("10.0.0.1");
    EXPECT_TRUE(panel.GetDeviceIP().IsNull());
    EXPECT_EQ(panel.GetVisibleFlag(), 1);
    EXPECT_EQ(panel.GetStandardButtons(), 2);
  }
  EXPECT_EQ(app.PendingDestructionCount(), 0);
}

TEST(QoLauncherClasses, MetaclassesAndRegistrationOrder) {
  EXPECT_EQ(VekQoARHeadsetSetupPanel::MetaObject()->GetBase(), VekVidFraDialog::MetaObject());
  EXPECT_EQ(VekQoARHeadsetSetupWidget::MetaObject()->GetBase(), VekVidCtl::MetaObject());
  EXPECT_EQ(VekQoHMDCmd::MetaObject()->GetBase(), VekCommand::MetaObject());
  EXPECT_EQ(VekQoARHeadsetCmd::MetaObject()->GetBase(), VekCommand::MetaObject());
  EXPECT_EQ(VekQoScenarioCmdHeader::MetaObject()->GetBase(), VekCommandHeader::MetaObject());
  for (VekMetaClass* m : {VekQoARHeadsetSetupPanel::MetaObject(), VekQoARHeadsetSetupWidget::MetaObject(),
                          VekQoHMDCmd::MetaObject(), VekQoARHeadsetCmd::MetaObject(),
                          VekQoScenarioCmdHeader::MetaObject()}) {
    EXPECT_EQ(m->GetKind(), 1);
    EXPECT_STREQ(m->GetExtendedType(), "VekNull");
    EXPECT_STREQ(m->GetFramework(), "VekQoToolkit");
  }
  EXPECT_EQ(VekQoARHeadsetSetupPanel::MetaObject()->GetSize(), sizeof(VekQoARHeadsetSetupPanel));
  // The metaclass creates no instances, not even of classes that can be made by name; those go
  // through the registered creation functions.
  EXPECT_EQ(VekQoARHeadsetSetupPanel::CreateItself(), nullptr);
  EXPECT_EQ(VekQoARHeadsetSetupWidget::CreateItself(), nullptr);
  EXPECT_EQ(VekQoHMDCmd::CreateItself(), nullptr);
  EXPECT_EQ(VekQoARHeadsetCmd::CreateItself(), nullptr);
  EXPECT_EQ(VekQoScenarioCmdHeader::CreateItself(), nullptr);

  // Load order: the header factory's adhesion, the render loop's classes, then the launchers: the AR
  // command, the panel, the widget's style builder, the VR command and the scenario header.
  const auto& log = VekFillDictionary::Log();
  // Answers the position of the first record that matches both form and name, or -1. The form is
  // compared too because one name may be registered in several forms.
  auto at = [&](VekRegistrationRecord::Form form, const char* name) {
    auto it = std::find_if(log.begin(), log.end(),
                           [&](const VekRegistrationRecord& r) { return r.form == form && r.name == name; });
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
  };
  int factory = at(VekRegistrationRecord::Adhesion, "VekQoCmdHdrFactory");
  int renderLoop = at(VekRegistrationRecord::ComponentCreation, "VekQoSceneRenderLoopBehavior");
  int arCmd = at(VekRegistrationRecord::CreationByName, "VekQoARHeadsetCmd");
  int panel = at(VekRegistrationRecord::CreationByName, "VekQoARHeadsetSetupPanel");
  int builder = at(VekRegistrationRecord::CreationByName, "VekQoARHeadsetSetupWidgetSYPMetaClassBuilder");
  // Ruling out -1 here also covers the rest: a missing render loop or AR command would give -1 and
  // fail its greater-than check.
  EXPECT_GE(factory, 0);
  EXPECT_GT(renderLoop, factory);
  EXPECT_GT(arCmd, renderLoop);
  // From here on the records must be direct neighbours, not just in order. With the AR command at
  // position n, the panel is at n+1, the builder at n+2, the VR command at n+3 and the scenario
  // header at n+4.
  EXPECT_EQ(panel, arCmd + 1);
  EXPECT_EQ(builder, panel + 1);
  EXPECT_EQ(at(VekRegistrationRecord::CreationByName, "VekQoHMDCmd"), builder + 1);
  EXPECT_EQ(at(VekRegistrationRecord::CreationByName, "VekQoScenarioCmdHeader"), builder + 2);
}
