/*
 * Checks the skill set classes alone and against a command header and an editor: the results and
 * outputs each gives, how they are made by class name, and what Resume and Pause do to the
 * editor's default command. Most tests walk a table of rows in order over the same objects, so a
 * row can depend on what the one before it left. NavigationFixture holds the application, editor
 * and skill set for the navigation tests, and g_started counts the commands the header makes. The
 * test without the header needs a process in which no other test has declared it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VekApplication.h"
#include "VekCommandHeader.h"
#include "VekFillDictionary.h"
#include "VekFrmEditor.h"
#include "VekIQoSkillSetDataSource.h"
#include "VekQoEmptySkillSet.h"
#include "VekQoNavigationSkillSet.h"
#include "VekQoSkillSetCmd.h"

namespace {

// What the navigation header starts: counted, so that a test sees each start.
int g_started = 0;
// Counts in its constructor, so a start is seen as soon as the header makes the command, even if
// the command then does nothing.
class TestNavigationCmd : public VekCommand {
public:
  TestNavigationCmd() : VekCommand(nullptr, "TestNavigationCmd") { ++g_started; }
};
VekBaseUnknown* CreateTestNavigationCmd(void*) { return new TestNavigationCmd(); }
// Registers the creator under the class name during static initialisation, so a header declared
// with "TestNavigationCmd" can make the command from that string alone.
VekFillDictionary s_navigationCmd("TestNavigationCmd", &CreateTestNavigationCmd);

// A skill set made by class name, as the UI controller makes them.
VekIQoSkillSet* ByName(const char* className) {
  // The caller owns the object returned and must release it. A failed creation of whatever kind
  // comes back as null, which the tests assert on before use.
  void* out = nullptr;
  if (VekInstantiateComponent(className, IID_VekIQoSkillSet, &out) != S_OK) return nullptr;
  // A void pointer carries no type, so it is first read as a VekBaseUnknown and only then cast
  // down to the interface.
  return static_cast<VekIQoSkillSet*>(static_cast<VekBaseUnknown*>(out));
}

// The navigation skill set with its field visible.
class NavigationPeer : public VekQoNavigationSkillSet {
public:
  // The qualified call goes round the navigation class's own State, which answers E_FAIL and
  // leaves its output alone. Starting from Paused means that a base call which wrote nothing could
  // not pass for Initial.
  SkillSetState Field() const {
    SkillSetState s = SkillSetStatePaused;
    VekQoSkillSet::State(s);
    return s;
  }
};

// An application, and an editor that a row may make current.
struct NavigationFixture : testing::Test {
  // Members are made in this order, so the application exists before the editor and the skill set.
  VekApplication* app = new VekApplication("App");
  VekFrmEditor* editor = new VekFrmEditor();
  NavigationPeer* navigation = new NavigationPeer();
  // The current editor is cleared before the editor is released, so that no current pointer
  // outlives it. The idle run comes while the application still exists, giving delayed
  // destructions their turn.
  ~NavigationFixture() override {
    navigation->Release();
    VekFrmEditor::SetCurrentEditor(nullptr);
    editor->Release();
    app->RunIdle();
    app->Release();
  }
  // The default command is reset on the fixture's editor even when that editor is not made
  // current. A row without an editor can then show that it was left untouched, still at
  // "PreviousHdr".
  void UseEditor(bool with) {
    VekFrmEditor::SetCurrentEditor(with ? editor : nullptr);
    editor->SetDefaultCommand("PreviousHdr");
  }
  // The header name is fixed and the command class is the caller's choice: a registered class
  // gives a header that can start, an unknown one a header that cannot.
  static VekCommandHeader* DeclareNavigationHeader(const char* commandClass) {
    return CreateCmdHdrArgs("VekIVNavigation_v3_Hdr", "Lib", commandClass, nullptr, "", "", 0);
  }
};

}  // namespace

TEST(SkillSet, StateWalksThroughPauseResumeAndDeactivateButNotActivate) {
  auto* base = new VekQoSkillSet();
  VekIQoSkillSet* empty = ByName("VekQoEmptySkillSet");
  ASSERT_NE(empty, nullptr);
  struct Step {
    const char* op;
    HRESULT hr;
    SkillSetState after;
  };
  // The steps run in order on one object, so each expected state is also where the next step
  // begins. Activate after Pause, for example, must fail and leave Paused.
  const Step steps[] = {
      {"Activate", E_FAIL, SkillSetStateInitial}, {"Pause", S_OK, SkillSetStatePaused},
      {"Activate", E_FAIL, SkillSetStatePaused},  {"Resume", S_OK, SkillSetStateResumed},
      {"Deactivate", S_OK, SkillSetStateDeactivated}, {"Activate", E_FAIL, SkillSetStateDeactivated},
  };
  // The cast gives both list elements one type, which the braced list needs. Running the same
  // steps on both shows that the empty skill set walks through the states just as the base does.
  for (VekIQoSkillSet* s : {static_cast<VekIQoSkillSet*>(base), empty}) {
    SkillSetState state = SkillSetStatePaused;
    EXPECT_EQ(s->State(state), S_OK);
    EXPECT_EQ(state, SkillSetStateInitial) << s->IsA();
    for (const Step& step : steps) {
      const std::string op = step.op;
      HRESULT hr = op == "Activate" ? s->Activate() : op == "Pause" ? s->Pause() : op == "Resume" ? s->Resume()
                                                                                   : s->Deactivate();
      EXPECT_EQ(hr, step.hr) << s->IsA() << " " << op;
      ASSERT_EQ(s->State(state), S_OK);
      EXPECT_EQ(state, step.after) << s->IsA() << " " << op;
    }
  }
  base->Release();
  empty->Release();
}

// Every output starts filled: an answer assigns it (never appends), a failure leaves it.
TEST(SkillSet, EachClassAnswersItsOwnValuesIntoFilledOutputs) {
  VekIQoSkillSet* empty = ByName("VekQoEmptySkillSet");
  ASSERT_NE(empty, nullptr);
  auto* base = new VekQoSkillSet();
  auto* navigation = new VekQoNavigationSkillSet();
  struct Row {
    VekIQoSkillSet* skillSet;
    HRESULT name;
    const char* nameText;
    const char* icon;
    int tint[4];
    HRESULT state;
    HRESULT functions;
  };
  // The base has no name, so its row expects E_FAIL and the text "kept". The navigation row fails
  // on State and FunctionsHeaders, whose outputs must then stay as they were filled.
  const Row rows[] = {
      {base, E_FAIL, "kept", "DefaultSkillSetIcon_Pqx_emblem", {255, 255, 255, 255}, S_OK, E_NOTIMPL},
      {empty, S_OK, "EmptySkillset", "DefaultSkillSetIcon_Pqx_emblem", {255, 255, 255, 255}, S_OK, E_NOTIMPL},
      {navigation, S_OK, "Navigate (new)", "Navigate_icon", {32, 212, 211, 255}, E_FAIL, E_FAIL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.skillSet->IsA());
    VekUnicodeString name("kept"), icon("kept");
    EXPECT_EQ(row.skillSet->Name(name), row.name);
    EXPECT_EQ(name, VekUnicodeString(row.nameText));
    EXPECT_EQ(row.skillSet->IconName(icon), S_OK);
    EXPECT_EQ(icon, VekUnicodeString(row.icon));
    // No expected tint holds -1, so a component left unwritten shows up in the comparison.
    int c[4] = {-1, -1, -1, -1};
    EXPECT_EQ(row.skillSet->TintColor(c[0], c[1], c[2], c[3]), S_OK);
    EXPECT_EQ(std::vector<int>(c, c + 4), std::vector<int>(row.tint, row.tint + 4));
    SkillSetState state = SkillSetStatePaused;
    EXPECT_EQ(row.skillSet->State(state), row.state);
    // The fill value Paused differs from Initial, which tells an answered state from an untouched
    // one.
    EXPECT_EQ(state, row.state == S_OK ? SkillSetStateInitial : SkillSetStatePaused);
    VekListValVekString functions;
    functions.Append("Kept");
    EXPECT_EQ(row.skillSet->FunctionsHeaders(functions), row.functions);
    // A size of one rules out both a cleared list and an appended one. The list counts from 1, so
    // the kept entry is at index 1.
    ASSERT_EQ(functions.Size(), 1);
    EXPECT_EQ(functions[1], VekString("Kept"));
  }
  base->Release();
  navigation->Release();
  empty->Release();
}

TEST(SkillSet, ClassesAreMadeByNameAndAnswerTheirKinds) {
  // Taken before anything is made and compared after the last release, so a reference leaked by
  // creation, by a handle or by the failed request would show.
  long before = VekBaseUnknown::LiveObjectCount();
  VekIQoSkillSet* empty = ByName("VekQoEmptySkillSet");
  VekIQoSkillSet* navigation = ByName("VekQoNavigationSkillSet");
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(navigation, nullptr);
  VekUnicodeString name;
  EXPECT_EQ(empty->Name(name), S_OK);
  EXPECT_EQ(name, VekUnicodeString("EmptySkillset"));
  EXPECT_STREQ(empty->IsA(), "VekQoEmptySkillSet");
  EXPECT_STREQ(navigation->IsA(), "VekQoNavigationSkillSet");
  for (VekIQoSkillSet* s : {empty, navigation}) {
    EXPECT_TRUE(s->IsAKindOf("VekQoSkillSet")) << s->IsA();
    EXPECT_TRUE(s->IsAKindOf("VekIQoSkillSet")) << s->IsA();
    EXPECT_EQ(s->GetMetaObject()->GetFramework(), std::string("VekQoToolkit"));
    // The handle asks the object for the interface and gives up its reference at the end of each
    // pass, before the live count is compared.
    VekIQoSkillSet_var handle(VekBaseUnknown_var(static_cast<VekBaseUnknown*>(s)));
    EXPECT_EQ(static_cast<VekIQoSkillSet*>(handle), s);  // the object answers for the interface itself
  }
  void* none = nullptr;
  EXPECT_NE(VekInstantiateComponent("VekQoSkillSet", IID_VekIQoSkillSet, &none), S_OK);  // the base is not
  EXPECT_EQ(none, nullptr);
  empty->Release();
  navigation->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before);
}

TEST(SkillSet, InterfaceIdentifiersAreExactAndRegistered) {
  // The identifiers are spelled out here instead of being taken from the headers, so an accidental
  // change to either one fails the test.
  const GUID skillSet = {0xB1F313F5, 0x32F2, 0x4951, {0x99, 0x8D, 0xC9, 0x0E, 0x79, 0xB2, 0xC2, 0xAF}};
  const GUID dataSource = {0x22B98D63, 0xC019, 0x447A, {0xBB, 0x36, 0x79, 0xDC, 0x2E, 0x40, 0xE3, 0x09}};
  EXPECT_TRUE(IID_VekIQoSkillSet == skillSet);
  EXPECT_TRUE(IID_VekIQoSkillSetDataSource == dataSource);
  EXPECT_TRUE(VekIQoSkillSet::ClassId() == skillSet);
  EXPECT_TRUE(VekIQoSkillSetDataSource::ClassId() == dataSource);
  // The dictionary must find the very same meta class object from the identifier, since addresses
  // are compared.
  EXPECT_EQ(VekFillDictionary::InterfaceMetaClass(skillSet), VekIQoSkillSet::MetaObject());
  EXPECT_EQ(VekFillDictionary::InterfaceMetaClass(dataSource), VekIQoSkillSetDataSource::MetaObject());
}

// The header "VekIVNavigation_v3_Hdr" is never declared in this test's process.
TEST_F(NavigationFixture, WithoutTheHeaderOnlyTheEditorsDefaultIsCleared) {
  struct Row {
    const char* op;
    bool editor;
    HRESULT hr;
    const char* defaultAfter;
  };
  // Without the header, Resume and Activate fail and leave the default command alone. Pause needs
  // no header: it clears the current editor's default and succeeds, and fails only when there is
  // no current editor.
  const Row rows[] = {
      {"Resume", false, E_FAIL, "PreviousHdr"}, {"Resume", true, E_FAIL, "PreviousHdr"},
      {"Activate", true, E_FAIL, "PreviousHdr"}, {"Pause", false, E_FAIL, "PreviousHdr"},
      {"Pause", true, S_OK, ""},                {"Deactivate", true, S_OK, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.op) + (row.editor ? " with an editor" : " without an editor"));
    UseEditor(row.editor);
    const std::string op = row.op;
    HRESULT hr = op == "Resume" ? navigation->Resume() : op == "Activate" ? navigation->Activate()
                 : op == "Pause" ? navigation->Pause() : navigation->Deactivate();
    EXPECT_EQ(hr, row.hr);
    EXPECT_EQ(editor->GetDefaultCommand(), VekString(row.defaultAfter));
    EXPECT_EQ(navigation->Field(), SkillSetStateInitial);
  }
  EXPECT_EQ(g_started, 0);
}

TEST_F(NavigationFixture, ResumeAndPauseFollowTheEditorAndTheHeadersCommandState) {
  VekCommandHeader* header = DeclareNavigationHeader("TestNavigationCmd");
  ASSERT_NE(header, nullptr);
  struct Row {
    const char* op;
    bool editor;
    int cmdState;  // 0: not running
    HRESULT hr;
    const char* defaultAfter;
    int started;
    unsigned char availableAfter;  // the header starts each row unavailable
    int cmdStateAfter;
  };
  // Success means that at least one thing was done. Resume in state 3 succeeds with an editor
  // because the default changed, and fails without one because nothing was set or started. Pause
  // without an editor likewise fails in state 0 but succeeds in state 3, which it brings back to
  // 0.
  const Row rows[] = {
      // With the header but no editor: the command starts all the same.
      {"Resume", false, 0, S_OK, "PreviousHdr", 1, 1, 0},
      {"Resume", true, 0, S_OK, "VekIVNavigation_v3_Hdr", 1, 1, 0},
      {"Activate", true, 0, S_OK, "VekIVNavigation_v3_Hdr", 1, 1, 0},
      // A running command is not started again, nor offered.
      {"Resume", true, 3, S_OK, "VekIVNavigation_v3_Hdr", 0, 0, 3},
      {"Resume", false, 3, E_FAIL, "PreviousHdr", 0, 0, 3},
      {"Pause", false, 0, E_FAIL, "PreviousHdr", 0, 0, 0},
      {"Pause", true, 0, S_OK, "", 0, 0, 0},
      {"Pause", false, 3, S_OK, "PreviousHdr", 0, 0, 0},
      {"Deactivate", true, 1, S_OK, "", 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.op) + (row.editor ? " with an editor" : " without an editor") + ", command state " +
                 std::to_string(row.cmdState));
    UseEditor(row.editor);
    // Every row shares the one header, so its state and availability are set again before each
    // call. The count is zeroed last, leaving only starts made by the call itself.
    header->SetCmdState(row.cmdState);
    header->BecomeUnavailable();
    g_started = 0;
    const std::string op = row.op;
    HRESULT hr = op == "Resume" ? navigation->Resume() : op == "Activate" ? navigation->Activate()
                 : op == "Pause" ? navigation->Pause() : navigation->Deactivate();
    EXPECT_EQ(hr, row.hr);
    EXPECT_EQ(editor->GetDefaultCommand(), VekString(row.defaultAfter));
    EXPECT_EQ(g_started, row.started);
    EXPECT_EQ(header->IsAvailable(), row.availableAfter);
    EXPECT_EQ(header->GetCmdState(), row.cmdStateAfter);
    EXPECT_EQ(navigation->Field(), SkillSetStateInitial);  // the state field is left
    // The destruction is only requested here and carried out by the idle run, so the next row does
    // not meet this row's command.
    if (VekCommand* started = header->GetCommand()) started->RequestDelayedDestruction();
    app->RunIdle();
  }
}

TEST_F(NavigationFixture, ResumeFailsWithoutEditorWhenTheHeaderStartsNothing) {
  // The header can be found, but no class of this name is registered here, so its start makes no
  // command.
  VekCommandHeader* header = DeclareNavigationHeader("NoSuchCmd");
  ASSERT_NE(header, nullptr);
  header->BecomeUnavailable();
  UseEditor(false);
  EXPECT_EQ(navigation->Resume(), E_FAIL);
  EXPECT_EQ(header->IsAvailable(), 1);  // offered before the start was tried
  UseEditor(true);
  EXPECT_EQ(navigation->Resume(), S_OK);  // the default command changed
  EXPECT_EQ(editor->GetDefaultCommand(), VekString("VekIVNavigation_v3_Hdr"));
}

TEST(SkillSetCmd, IsAnAbstractCommandWithoutFatherOrName) {
  // Fills in the four skill methods so that an object can be made. It declares no class data of
  // its own, which is why IsA still answers with the base's name.
  struct Cmd : VekQoSkillSetCmd {
    HRESULT StartSkill() override { return S_OK; }
    HRESULT StopSkill() override { return S_OK; }
    HRESULT PauseSkill() override { return S_OK; }
    HRESULT ResumeSkill() override { return S_OK; }
  };
  VekApplication* app = new VekApplication("App");
  auto* cmd = new Cmd();
  EXPECT_EQ(cmd->GetFather(), nullptr);
  EXPECT_TRUE(cmd->GetName().IsNull());
  EXPECT_STREQ(cmd->IsA(), "VekQoSkillSetCmd");
  EXPECT_TRUE(cmd->IsAKindOf("VekCommand"));
  cmd->Release();
  // Lets any delayed destruction finish before the application goes.
  app->RunIdle();
  app->Release();
}
