/*
 * Tests the dialog's clicks, the handler registration, and the window's and control's own state.
 * The fixture subscribes one listener to both events, and its methods append names to a shared
 * list, so a test can compare which events came and in what order. Live-object counts taken before
 * and after show whether references were balanced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VekCheck.h"
#include "VekSYPWRefMethEventHandler.h"
#include "VekVidCtl.h"
#include "VekVidFraDialog.h"

namespace {
// Shared by all the tests here, so SetUp clears it.
std::vector<std::string> g_events;
}

class DialogListener : public VekBaseUnknown {
public:
  void OnClosed(VekBaseUnknown*, VekSYPEventArgs*) { g_events.push_back("Closed"); }
  void OnAccept(VekBaseUnknown* sender, VekSYPEventArgs*) {
    g_events.push_back("Accept");
    // Dropping the last outside reference during the click must not end the dialog under its feet.
    if (releaseSender) static_cast<VekVidFraDialog*>(sender)->Release();
  }
  bool releaseSender = false;
};

namespace {
// Each test starts with a visible dialog that has OK and Cancel and does not close by itself.
struct DialogFixture : testing::Test {
  VekVidFraDialog* dialog = new VekVidFraDialog(nullptr, "Dialog");
  DialogListener* listener = new DialogListener();
  void SetUp() override {
    g_events.clear();
    Subscribe(VekVidFraWindow::Closed(), &DialogListener::OnClosed);
    Subscribe(VekVidFraDialog::AcceptButtonClicked(), &DialogListener::OnAccept);
    dialog->SetStandardButtons(VekVidFraDialog::StandardButtonOKCancel);
    dialog->SetVisibleFlag(1);
  }
  void TearDown() override {
    // Null when the test has already given the fixture's reference away.
    if (dialog) dialog->Release();
    listener->Release();
  }
  void Subscribe(VekSYPEvent* e, void (DialogListener::*m)(VekBaseUnknown*, VekSYPEventArgs*)) {
    auto* h = new VekSYPWRefMethEventHandler<DialogListener>(listener, m);
    EXPECT_EQ(VekVidFraWindow::AddHandler(dialog, e, h, 0), 1);
    h->Release();  // the window holds it
  }
};
}  // namespace

TEST_F(DialogFixture, AcceptThenCloseWhenAutoClosing) {
  struct Case {
    int autoClose;
    std::vector<std::string> events;
    int visibleAfter;
  };
  // With auto-close, Closed follows Accept and the dialog is hidden; without it, only Accept comes
  // and the dialog stays visible.
  const Case cases[] = {{1, {"Accept", "Closed"}, 0}, {0, {"Accept"}, 1}};
  for (const Case& c : cases) {
    g_events.clear();
    // The first case leaves the dialog hidden, and a hidden dialog refuses clicks.
    dialog->SetVisibleFlag(1);
    dialog->SetAutoCloseFlag(c.autoClose);
    EXPECT_EQ(dialog->ClickAcceptButton(), S_OK);
    EXPECT_EQ(g_events, c.events) << c.autoClose;
    EXPECT_EQ(dialog->GetVisibleFlag(), c.visibleAfter);
  }
}

TEST_F(DialogFixture, ButtonsNeedAVisibleDialogWithThem) {
  dialog->SetAutoCloseFlag(1);
  // The Close bit is 1 and the clicks test bit 2, so both are refused although the dialog is
  // visible.
  dialog->SetStandardButtons(VekVidFraDialog::StandardButtonClose);
  EXPECT_EQ(dialog->ClickAcceptButton(), E_FAIL);
  EXPECT_EQ(dialog->ClickCancelButton(), E_FAIL);
  dialog->SetStandardButtons(VekVidFraDialog::StandardButtonOKCancel);
  EXPECT_EQ(dialog->ClickCancelButton(), S_OK);
  // The refused clicks left no trace, and Cancel closed without an Accept.
  EXPECT_EQ(g_events, std::vector<std::string>{"Closed"});
  EXPECT_EQ(dialog->ClickAcceptButton(), E_FAIL);  // closed now
  EXPECT_EQ(dialog->Close(), S_FALSE);
  EXPECT_EQ(g_events.size(), 1u);
}

TEST_F(DialogFixture, ClickSurvivesAHandlerThatReleasesTheDialog) {
  // SetUp has already made the events, which live on for the process, so they do not disturb the
  // difference.
  long before = VekBaseUnknown::LiveObjectCount();
  dialog->SetAutoCloseFlag(1);
  listener->releaseSender = true;
  EXPECT_EQ(dialog->ClickAcceptButton(), S_OK);
  // The listener released the fixture's reference, so the pointer is dead and TearDown must not
  // release it again.
  dialog = nullptr;
  EXPECT_EQ(g_events, (std::vector<std::string>{"Accept", "Closed"}));
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before - 3);  // gone once the click ended, its two handlers with it
}

TEST_F(DialogFixture, MissingWindowOrEventIsReportedAndSkipped) {
  VekCheckRecorder checks;
  auto* h = new VekSYPWRefMethEventHandler<DialogListener>(listener, &DialogListener::OnClosed);
  // Stops at the missing window and never reaches the event check, which is why each text is
  // counted once.
  EXPECT_EQ(VekVidFraWindow::AddHandler(nullptr, VekVidFraWindow::Closed(), h, 0), 0);
  EXPECT_EQ(VekVidFraWindow::AddHandler(dialog, nullptr, h, 0), 0);
  EXPECT_EQ(checks.Count("i_pSupport"), 1);
  EXPECT_EQ(checks.Count("i_pEvent"), 1);
  // The one handler is from SetUp; neither failed call added another.
  EXPECT_EQ(dialog->HandlerCount(VekVidFraWindow::Closed()), 1);
  h->Release();
}

TEST(Window, HoldsItsApplicativeWidget) {
  long before = VekBaseUnknown::LiveObjectCount();
  auto* window = new VekVidFraWindow(nullptr, "W");
  auto* ctl = new VekVidCtl(window, "C");
  EXPECT_EQ(ctl->GetFather(), window);
  window->SetApplicativeWidget(ctl);
  // One reference is the creator's and one the window's; being the father adds none.
  EXPECT_EQ(ctl->GetRefCount(), 2u);
  // From here the window's reference alone keeps the control alive.
  ctl->Release();
  window->SetTitle("Title");
  EXPECT_EQ(window->GetTitle(), VekUnicodeString("Title"));
  EXPECT_EQ(window->GetApplicativeWidget(), ctl);
  window->Release();
  // Releasing the window released its control too.
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(Control, RecordsItsStyleAndNamesItsResourceFile) {
  VekVidCtl ctl;
  ctl.SetCustomStyle("file.sypstyle", "Style", "");
  EXPECT_EQ(ctl.GetStyleSheet(), "file.sypstyle");
  EXPECT_EQ(ctl.GetStyleName(), "Style");
  EXPECT_EQ(ctl.GetStyleContext(), "");
  EXPECT_EQ(ctl.GetResourceFilename(0), "VekVidCtl");
  // Any index below 0 counts as 0; 1 is already past the control's only file.
  EXPECT_EQ(ctl.GetResourceFilename(-3), "VekVidCtl");
  EXPECT_EQ(ctl.GetResourceFilename(1), "");
}
