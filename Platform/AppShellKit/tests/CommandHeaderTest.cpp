/*
 * Exercises command headers with small commands registered by class name and with a listener for
 * header events. TestHdrCmd records its creation argument and the current header arguments in
 * g_seen, TestActiveCmd logs its life in g_activity, and HeaderListener logs what it hears.
 * HeaderFixture gives each of its tests an application, whose RunIdle carries out the delayed
 * destructions and waiting announcements that the tests then check. The two logs are globals, so a
 * test must clear g_activity or make a new TestHdrCmd before it reads them.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "VekAfrCommandHeaderArgs.h"
#include "VekAfrCommandHeaderArgsIterator.h"
#include "VekApplication.h"
#include "VekCommandHeader.h"
#include "VekFillDictionary.h"
#include "VekSysWeakRef.h"

namespace {

// What the test command saw of its creation.
struct Seen {
  // Counts up with each TestHdrCmd; the constructor resets the lists below but not this.
  int made = 0;
  void* argument = nullptr;
  std::vector<std::string> ids;
  std::vector<int> ints;
  // Kept apart from ids, so that having no current list can be told from having an empty one.
  bool hadArguments = false;
};
Seen g_seen;

}  // namespace

// Reads the header arguments in its constructor, because they are current only while the header is
// creating it.
class TestHdrCmd : public VekCommand {
  VekDeclareClass;
  explicit TestHdrCmd(void* argument) : VekCommand(nullptr, "TestHdrCmd") {
    ++g_seen.made;
    g_seen.argument = argument;
    g_seen.ids.clear();
    g_seen.ints.clear();
    VekAfrCommandHeaderArgs* args = VekAfrGetArguments();
    g_seen.hadArguments = args != nullptr;
    // A push header without arguments makes null current; the lists then stay empty, as cleared
    // above.
    if (!args) return;
    VekAfrCommandHeaderArgsIterator* it = args->CreateIterator();
    VekAfrCommandHeaderArg arg;
    for (HRESULT hr = it->First(arg); SUCCEEDED(hr); hr = it->Next(arg)) {
      g_seen.ids.push_back(arg.GetID().CastToCharPtr());
      // Stays -99 for an argument without value. An entry is pushed either way, so ids and ints
      // keep the same length.
      int v = -99;
      if (VekBoxedValue_var value = arg.GetValue()) value->Unbox(v);
      g_seen.ints.push_back(v);
    }
    // CreateIterator gave one reference to its caller; without this release the iterator would
    // keep the header's argument list alive.
    it->Release();
  }
};
VekImplementClass(TestHdrCmd, VekCommand)

// Something registered by name that is not a command.
class TestNotACmd : public VekBaseUnknown {
  VekDeclareClass;
};
VekImplementClass(TestNotACmd, VekBaseUnknown)

extern "C" VekBaseUnknown* fctCreateTestHdrCmd(void* argument) { return new TestHdrCmd(argument); }
extern "C" VekBaseUnknown* fctCreateTestNotACmd(void*) { return new TestNotACmd(); }
// A static object, so the registration is in place before the first test runs. The name must be
// the class name given to the headers.
VekFillDictionary s_regCmd("TestHdrCmd", &fctCreateTestHdrCmd);

// A command that asks to be activated when made, and logs its activity.
std::vector<std::string> g_activity;
class TestActiveCmd : public VekCommand {
  VekDeclareClass;
  TestActiveCmd() : VekCommand(nullptr, "TestActiveCmd") { RequestStatusChange(1, nullptr); }
  // Only logs; the base method does the activation that IsActivated reports afterwards and that
  // StopCommand depends on.
  HRESULT Activate(VekCommand* from, VekNotification* n) override {
    g_activity.push_back("Activate");
    return VekCommand::Activate(from, n);
  }
  HRESULT Cancel(VekCommand* from, VekNotification* n) override {
    g_activity.push_back("Cancel");
    return VekCommand::Cancel(from, n);
  }
  // Logged so that tests can tell a requested destruction from one that has taken place.
  ~TestActiveCmd() override { g_activity.push_back("destroyed"); }
};
VekImplementClass(TestActiveCmd, VekCommand)
extern "C" VekBaseUnknown* fctCreateTestActiveCmd(void*) { return new TestActiveCmd(); }
VekFillDictionary s_regActiveCmd("TestActiveCmd", &fctCreateTestActiveCmd);
VekFillDictionary s_regNotCmd("TestNotACmd", &fctCreateTestNotACmd);

namespace {

struct HeaderFixture : testing::Test {
  VekApplication* app = new VekApplication("App");
  ~HeaderFixture() override {
    // Runs while the application still exists, so that destructions a test requested but did not
    // wait for are carried out.
    app->RunIdle();
    app->Release();
  }
  // Builds a list from id and int pairs, in order and with duplicates kept. The caller owns the
  // one reference returned and releases it after SetArguments has taken the header's own.
  static VekAfrCommandHeaderArgs* Args(std::initializer_list<std::pair<const char*, int>> values) {
    auto* args = new VekAfrCommandHeaderArgs();
    for (auto& [id, v] : values) {
      auto* box = new VekBoxedValue(v);
      args->AddArg(id, box);
      // The argument in the list holds its own reference to the boxed value.
      box->Release();
    }
    return args;
  }
};

}  // namespace

TEST_F(HeaderFixture, DeclaredHeadersAreListedInOrderAndFoundById) {
  int token = 0;
  // The address of a local serves as the untyped argument; it is compared, not read, by this test.
  VekCommandHeader* a = CreateCmdHdrArgs("HdrA", "LibA", "TestHdrCmd", &token, "Res", "Fw", 1);
  VekCommandHeader* b = CreateCmdHdrArgs("HdrB", "LibB", "OtherCmd", nullptr, "", "", 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(VekCommandHeader::GetHeaderFromList("HdrA", 0), a);
  EXPECT_EQ(VekCommandHeader::GetHeaderFromList("HdrB"), b);
  EXPECT_EQ(VekCommandHeader::GetHeaderFromList("HdrC"), nullptr);
  EXPECT_EQ(VekCommandHeader::GetHeaderFromList(""), nullptr);
  EXPECT_EQ(a->GetLoadName(), "LibA");
  EXPECT_EQ(a->GetCmdClassName(), "TestHdrCmd");
  EXPECT_EQ(a->GetArgument(), &token);
  EXPECT_EQ(a->GetResourceName(), "Res");
  EXPECT_EQ(a->GetFrameworkName(), "Fw");
  EXPECT_EQ(a->GetFrameState(), 1);
  EXPECT_EQ(a->GetBehavior(), 0);
  EXPECT_EQ(a->GetCmdState(), 0);
  EXPECT_EQ(a->GetRefCount(), 1u);  // the frame's

  // A declared id is not declared again; the first header stays.
  EXPECT_EQ(CreateCmdHdrArgs("HdrA", "Other", "Other", nullptr, "", "", 0), nullptr);
  EXPECT_EQ(CreateCmdHdrArgs("", "L", "C", nullptr, "", "", 0), nullptr);
  // The constructor makes an object even for a taken identifier but does not list it. Its only
  // reference is the one released below, and the list still counts two headers.
  auto* twin = new VekCommandHeader("HdrA", "Twin", "Twin", nullptr, 0);
  EXPECT_EQ(VekCommandHeader::GetHeaderFromList("HdrA")->GetLoadName(), "LibA");
  twin->Release();

  VekListPtr<VekCommandHeader> list;
  EXPECT_EQ(VekCommandHeader::ListHeaders(list), 2);
  // VekListPtr positions count from 1, so the first declared header is at 1.
  EXPECT_EQ(list[1], a);
  EXPECT_EQ(list[2], b);
}

TEST_F(HeaderFixture, CommandIsMadeByClassNameOnlyWhenStartedWithTheHeaderArguments) {
  int token = 0;
  VekCommandHeader* h = CreateCmdHdrArgs("Hdr", "Lib", "TestHdrCmd", &token, "", "", 1);
  // The identifier A comes twice with different values: both must reach the command, in this
  // order.
  VekAfrCommandHeaderArgs* args = Args({{"A", 1}, {"B", 2}, {"A", 3}});
  h->SetArguments(args);
  args->Release();
  // The count is never reset, so this zero needs a process in which no earlier test has made a
  // TestHdrCmd.
  EXPECT_EQ(g_seen.made, 0);

  VekCommand* cmd = h->StartCommand();
  ASSERT_NE(cmd, nullptr);
  EXPECT_TRUE(cmd->IsAKindOf("TestHdrCmd"));
  EXPECT_EQ(g_seen.made, 1);
  EXPECT_EQ(g_seen.argument, &token);
  EXPECT_EQ(g_seen.ids, (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(g_seen.ints, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(h->GetCmdState(), 0);  // a push header keeps its state
  EXPECT_EQ(h->GetCommand(), cmd);
  // Outside a creation there are no current arguments.
  EXPECT_EQ(VekAfrGetArguments(), nullptr);

  // The command owns itself: it ends through delayed destruction.
  cmd->RequestDelayedDestruction();
  // The request alone does not destroy the command; the idle pass does, and the header's weak
  // reference then answers null.
  app->RunIdle();
  EXPECT_EQ(h->GetCommand(), nullptr);
}

TEST_F(HeaderFixture, CheckHeaderTogglesAndPassesItsCheckStateLast) {
  VekCommandHeader* h = CreateCmdHdrArgs("Chk", "Lib", "TestHdrCmd", nullptr, "", "", 1);
  h->SetBehavior(1);
  // The header has an argument named VekAfrCheckState of its own, with the value 7. It is kept, so
  // a command finds the true check state in the last argument of that name.
  VekAfrCommandHeaderArgs* args = Args({{"VekAfrCheckState", 7}, {"Other", 5}});
  h->SetArguments(args);
  args->Release();

  struct Step {
    const char* what;
    int stateAfter;
    int checkArg;
  };
  // From state 0 the first start gives 3 and passes 1, and execute passes 1 again without
  // toggling. The second start goes back to 0 and passes 0, and so does the last execute.
  const Step steps[] = {{"start", 3, 1}, {"execute", 3, 1}, {"start", 0, 0}, {"execute", 0, 0}};
  for (const Step& s : steps) {
    VekCommand* c = std::string(s.what) == "start" ? h->StartCommand() : h->ExecuteCommand();
    ASSERT_NE(c, nullptr) << s.what;
    EXPECT_EQ(h->GetCmdState(), s.stateAfter) << s.what;
    // The header's two arguments and the appended check state.
    ASSERT_EQ(g_seen.ints.size(), 3u);
    EXPECT_EQ(g_seen.ids.back(), "VekAfrCheckState");
    EXPECT_EQ(g_seen.ints.back(), s.checkArg) << s.what;
    c->RequestDelayedDestruction();
  }
  // The header's own arguments are not changed by the check state.
  EXPECT_EQ(h->GetArguments()->GetCount(), 2);
}

TEST_F(HeaderFixture, HeaderWithoutArgumentsGivesNoCurrentArgumentsAndCheckHeaderStillGetsItsState) {
  VekCommandHeader* push = CreateCmdHdrArgs("Push", "Lib", "TestHdrCmd", nullptr, "", "", 1);
  push->StartCommand()->RequestDelayedDestruction();
  // With no arguments and no check state, RunCommand makes a null list current.
  EXPECT_FALSE(g_seen.hadArguments);

  VekCommandHeader* chk = CreateCmdHdrArgs("Chk", "Lib", "TestHdrCmd", nullptr, "", "", 1);
  chk->SetBehavior(1);
  chk->StartCommand()->RequestDelayedDestruction();
  EXPECT_TRUE(g_seen.hadArguments);
  // The check state is passed in a list built for this start, even though the header has none.
  EXPECT_EQ(g_seen.ids, (std::vector<std::string>{"VekAfrCheckState"}));
}

TEST_F(HeaderFixture, FailedCreationAnswersNullAndLeavesTheCheckState) {
  long before = VekBaseUnknown::LiveObjectCount();
  // NoSuchCmd is not registered, so nothing is made. TestNotACmd is made, then rejected because it
  // is not a VekCommand, and must be released again.
  for (const char* cls : {"NoSuchCmd", "TestNotACmd"}) {
    VekCommandHeader* h = CreateCmdHdrArgs(cls, "Lib", cls, nullptr, "", "", 1);
    h->SetBehavior(1);
    EXPECT_EQ(h->StartCommand(), nullptr) << cls;
    // The start had set the state to 3 before the creation failed, so 0 shows that it was put
    // back.
    EXPECT_EQ(h->GetCmdState(), 0) << cls;
    EXPECT_EQ(h->GetCommand(), nullptr) << cls;
  }
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), before + 2);  // only the two headers
}

TEST_F(HeaderFixture, StopCommandEndsTheLiveCommandAndClearsTheState) {
  VekCommandHeader* h = CreateCmdHdrArgs("Hdr", "Lib", "TestHdrCmd", nullptr, "", "", 1);
  h->SetBehavior(1);
  ASSERT_NE(h->StartCommand(), nullptr);
  EXPECT_EQ(h->GetCmdState(), 3);
  // Counted with the command alive. StopCommand only requests its destruction, so the count falls
  // by one after RunIdle and not before.
  long live = VekBaseUnknown::LiveObjectCount();
  VekCommandHeader::StopCommand(h);
  // A null header is ignored.
  VekCommandHeader::StopCommand(nullptr);
  EXPECT_EQ(h->GetCmdState(), 0);
  app->RunIdle();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live - 1);
  EXPECT_EQ(h->GetCommand(), nullptr);
}

// Starting a push header again ends the command it made before: the header forgets it, and
// nothing else would ever destroy it.
TEST_F(HeaderFixture, StartingAgainEndsThePreviousCommand) {
  VekCommandHeader* h = CreateCmdHdrArgs("Hdr", "Lib", "TestHdrCmd", nullptr, "", "", 1);
  VekCommand* first = h->StartCommand();
  ASSERT_NE(first, nullptr);
  // The test takes its own weak reference, because the second start releases the one the header
  // held to the first command.
  VekSysWeakRef* firstRef = first->GetComponentWeakRef();
  long live = VekBaseUnknown::LiveObjectCount();
  VekCommand* second = h->StartCommand();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(h->GetCommand(), second);
  // The second start only requested the end of the first command; it dies in this pass.
  app->RunIdle();
  EXPECT_EQ(firstRef->GetComponent(), nullptr);
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);  // the second command in place of the first
  firstRef->Release();
  VekCommandHeader::StopCommand(h);
  app->RunIdle();
  EXPECT_EQ(h->GetCommand(), nullptr);
}

TEST_F(HeaderFixture, AvailabilityIsAFlagThatStartingDoesNotRead) {
  VekCommandHeader* h = CreateCmdHdrArgs("Hdr", "Lib", "TestHdrCmd", nullptr, "", "", 1);
  EXPECT_EQ(h->IsAvailable(), 1);  // a header starts available
  h->BecomeUnavailable();
  EXPECT_EQ(h->IsAvailable(), 0);
  EXPECT_NE(h->StartCommand(), nullptr);  // greyed out in the frame, still startable by a caller
  h->BecomeAvailable();
  // Repeating the call changes nothing: availability is a flag, not a count.
  h->BecomeAvailable();
  EXPECT_EQ(h->IsAvailable(), 1);
}

TEST(HeaderArguments, IteratorWalksInOrderAndHoldsTheArguments) {
  auto* args = new VekAfrCommandHeaderArgs();
  EXPECT_EQ(args->AddArg("", nullptr), E_FAIL);
  // Made while the list is still empty. The iterator reads the list at each call, so it finds the
  // arguments added below.
  VekAfrCommandHeaderArgsIterator* it = args->CreateIterator();
  VekAfrCommandHeaderArg arg;
  EXPECT_EQ(it->First(arg), E_FAIL);  // no first argument

  auto* text = new VekBoxedValue(VekUnicodeString("x"));
  args->AddArg("S", text);
  text->Release();
  // An argument may have no value; only an empty identifier is refused.
  args->AddArg("N", nullptr);
  args->Release();  // the iterator keeps them alive

  ASSERT_EQ(it->First(arg), S_OK);
  EXPECT_EQ(arg.GetID(), "S");
  VekUnicodeString s;
  int n = 0;
  EXPECT_EQ(arg.GetValue()->Unbox(s), S_OK);
  EXPECT_EQ(s, VekUnicodeString("x"));
  EXPECT_EQ(arg.GetValue()->Unbox(n), E_FAIL);  // wrong type
  ASSERT_EQ(it->Next(arg), S_OK);
  EXPECT_EQ(arg.GetID(), "N");
  EXPECT_FALSE(arg.GetValue());
  EXPECT_EQ(it->Next(arg), E_FAIL);
  EXPECT_EQ(arg.GetID(), "N");  // untouched past the end
  EXPECT_EQ(it->First(arg), S_OK);  // First restarts
  EXPECT_EQ(arg.GetID(), "S");
  long live = VekBaseUnknown::LiveObjectCount();
  // arg still shares the boxed text and would keep it alive. Once it is emptied, releasing the
  // iterator frees the list too, and with the list the text: three objects in all.
  arg = VekAfrCommandHeaderArg();
  it->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live - 3);  // iterator, arguments, boxed text
}

TEST_F(HeaderFixture, PointerLookupAnswersOnlyHeadersAlive) {
  VekCommandHeader* declared = CreateCmdHdrArgs("HdrP", "Lib", "TestHdrCmd", nullptr, "", "", 0);
  // Not in the frame's list, but alive, which is what this lookup asks.
  auto* undeclared = new VekCommandHeader();
  int notAHeader = 0;
  // A command is an object of the kit but not a header, so its address must not be accepted as
  // one.
  VekCommand other(nullptr, "Other");
  EXPECT_EQ(VekCommandHeader::GetHeaderFromPointer(declared), declared);
  EXPECT_EQ(VekCommandHeader::GetHeaderFromPointer(static_cast<void*>(undeclared)), undeclared);
  EXPECT_EQ(VekCommandHeader::GetHeaderFromPointer(nullptr), nullptr);
  EXPECT_EQ(VekCommandHeader::GetHeaderFromPointer(&notAHeader), nullptr);
  EXPECT_EQ(VekCommandHeader::GetHeaderFromPointer(&other), nullptr);
  // Only the address is kept. The lookup compares it without reading through it, so the question
  // can be asked after the header is destroyed.
  const void* gone = undeclared;
  undeclared->Release();
  EXPECT_EQ(VekCommandHeader::GetHeaderFromPointer(gone), nullptr);
}

namespace {
// Logs the header events it hears, with whether the header was listed then.
class HeaderListener : public VekCommand {
public:
  std::vector<std::string> heard;
  // Subscribes to six events of the header, one callback each; a positive answer from AddCallback
  // is taken as success. The availability and failure events are left out, which a later test
  // relies on.
  void Listen(VekCommandHeader* h) {
    for (const char* e : {VekCommandHeader::Activate(), VekCommandHeader::Cancel(), VekCommandHeader::Deactivate(),
                          VekCommandHeader::Delete(), VekCommandHeader::CheckedEvt(),
                          VekCommandHeader::HeaderDeleted()})
      EXPECT_GT(AddCallback(h, e, static_cast<VekSubscriberMethod>(&HeaderListener::OnEvent), nullptr), 0);
  }
  void OnEvent(const char* event, void* publisher, VekNotification*, void*, int) {
    auto* h = static_cast<VekCommandHeader*>(static_cast<VekBaseUnknown*>(publisher));
    // Compares the header itself, so another header declared under the same identifier counts as
    // unlisted.
    const bool listed = VekCommandHeader::GetHeaderFromList(h->GetID()) == h;
    heard.push_back(std::string(event) + (listed ? "" : " (unlisted)"));
  }
};
}  // namespace

TEST_F(HeaderFixture, StartAnnouncesActivateWhenItLeavesTheCommandRunning) {
  VekCommandHeader* push = CreateCmdHdrArgs("Push", "Lib", "TestHdrCmd", nullptr, "", "", 0);
  VekCommandHeader* chk = CreateCmdHdrArgs("Chk", "Lib", "TestHdrCmd", nullptr, "", "", 0);
  // Its class is not registered, so starting it makes no command.
  VekCommandHeader* none = CreateCmdHdrArgs("None", "Lib", "NoSuchCmd", nullptr, "", "", 0);
  chk->SetBehavior(1);
  HeaderListener listener;
  for (VekCommandHeader* h : {push, chk, none}) listener.Listen(h);

  struct Step {
    VekCommandHeader* header;
    bool activate;
  };
  // A check header that becomes unchecked, and a start that makes no command, announce nothing.
  const Step steps[] = {{push, true}, {chk, true}, {chk, false}, {none, false}, {push, true}};
  for (const Step& s : steps) {
    listener.heard.clear();
    // Requesting the end here does not disturb the result, because Activate has already been
    // announced inside StartCommand.
    if (VekCommand* c = s.header->StartCommand()) c->RequestDelayedDestruction();
    EXPECT_EQ(listener.heard, s.activate ? std::vector<std::string>{"Activate"} : std::vector<std::string>{})
        << s.header->GetID().CastToCharPtr();
  }
  VekCommandHeader::StopCommand(push);
  // The first and last steps started push. The header none counts its one start too, although that
  // start made no command.
  EXPECT_EQ(push->GetStartCount(), 2);
  EXPECT_EQ(push->GetStopCount(), 1);
  EXPECT_EQ(chk->GetStartCount(), 2);
  EXPECT_EQ(none->GetStartCount(), 1);

  // The other events go out when the header's driver announces them.
  listener.heard.clear();
  // The answer is the number of callbacks called, here the single listener's.
  EXPECT_EQ(push->Announce(VekCommandHeader::Cancel()), 1);
  EXPECT_EQ(push->Announce(VekCommandHeader::Delete()), 1);
  EXPECT_EQ(push->Announce(VekCommandHeader::CheckedEvt()), 1);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"Cancel", "Delete", "CheckedEvt"}));
}

TEST_F(HeaderFixture, ActivateCanWaitForTheNextIdlePass) {
  VekCommandHeader* h = CreateCmdHdrArgs("Later", "Lib", "TestHdrCmd", nullptr, "", "", 0);
  h->SetActivateAnnouncement(VekCommandHeader::AnnounceAtNextIdle);
  HeaderListener listener;
  listener.Listen(h);
  h->StartCommand()->RequestDelayedDestruction();
  // The second start finds the first announcement still waiting and adds no other, so one Activate
  // is heard for two starts.
  h->StartCommand()->RequestDelayedDestruction();  // one announcement waits at a time
  EXPECT_TRUE(listener.heard.empty());
  app->RunIdle();
  EXPECT_EQ(listener.heard, std::vector<std::string>{"Activate"});
  // The callback took itself out of the idle pass when it ran, so a second pass announces nothing.
  app->RunIdle();
  EXPECT_EQ(listener.heard.size(), 1u);

  // A header that dies with an announcement waiting announces nothing.
  auto* undeclared = new VekCommandHeader("", "Lib", "TestHdrCmd", nullptr, 0);
  undeclared->SetActivateAnnouncement(VekCommandHeader::AnnounceAtNextIdle);
  undeclared->StartCommand()->RequestDelayedDestruction();
  EXPECT_EQ(app->SubscriptionCount(2), 1);
  undeclared->Release();
  // The header's destructor released its announcer command, and that removed the waiting
  // subscription; an idle pass can no longer call back into the dead header.
  EXPECT_EQ(app->SubscriptionCount(2), 0);
  app->RunIdle();
}

TEST_F(HeaderFixture, CommandThatAsksToBeActiveIsActivatedWithTheAnnouncementAndCancelledByStop) {
  struct Case {
    const char* id;
    VekCommandHeader::ActivateAnnouncement when;
  };
  // The same run in both modes: at once, the command is active when StartCommand returns; at the
  // next idle pass, it is active only after RunIdle.
  for (const Case& c : {Case{"ActiveNow", VekCommandHeader::AnnounceAtOnce},
                        Case{"ActiveLater", VekCommandHeader::AnnounceAtNextIdle}}) {
    SCOPED_TRACE(c.id);
    g_activity.clear();
    VekCommandHeader* h = CreateCmdHdrArgs(c.id, "Lib", "TestActiveCmd", nullptr, "", "", 0);
    h->SetActivateAnnouncement(c.when);
    HeaderListener listener;
    listener.Listen(h);
    VekCommand* cmd = h->StartCommand();
    ASSERT_NE(cmd, nullptr);
    if (c.when == VekCommandHeader::AnnounceAtNextIdle) {
      // The command has asked to be active, but activation comes with the announcement, so until
      // the idle pass it is inactive and the state is 0.
      EXPECT_FALSE(cmd->IsActivated());
      EXPECT_EQ(h->GetCmdState(), 0);
      app->RunIdle();
    }
    EXPECT_TRUE(cmd->IsActivated());
    EXPECT_EQ(h->GetCmdState(), 1);
    EXPECT_EQ(g_activity, std::vector<std::string>{"Activate"});
    EXPECT_EQ(listener.heard, std::vector<std::string>{"Activate"});

    // Cancels the command, sets the state to 0 and announces Cancel at once; the destruction waits
    // for the idle pass.
    VekCommandHeader::StopCommand(h);
    EXPECT_EQ(h->GetCmdState(), 0);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Activate", "Cancel"}));
    EXPECT_EQ(g_activity, (std::vector<std::string>{"Activate", "Cancel"}));  // not yet destroyed
    app->RunIdle();
    EXPECT_EQ(g_activity, (std::vector<std::string>{"Activate", "Cancel", "destroyed"}));
  }
  // A command that asked nothing, or one no longer active, is only destroyed.
  g_activity.clear();
  VekCommandHeader* plain = CreateCmdHdrArgs("Plain", "Lib", "TestHdrCmd", nullptr, "", "", 0);
  HeaderListener listener;
  listener.Listen(plain);
  VekCommand* cmd = plain->StartCommand();
  EXPECT_FALSE(cmd->IsActivated());
  EXPECT_EQ(plain->GetCmdState(), 0);
  VekCommandHeader::StopCommand(plain);
  // Stopping a command that was not active announces no Cancel, so the start's Activate stays the
  // only event.
  EXPECT_EQ(listener.heard, std::vector<std::string>{"Activate"});
}

TEST_F(HeaderFixture, DeletedHeaderAnnouncesItWhileListedAndIsFreed) {
  VekCommandHeader* h = CreateCmdHdrArgs("Gone", "Lib", "TestHdrCmd", nullptr, "Res", "", 0);
  h->SetHelpRsc("GoneCatalog");
  h->SetTitle("Gone away");
  EXPECT_EQ(h->GetHelpRsc(), "GoneCatalog");
  EXPECT_EQ(h->GetTitle(), VekUnicodeString("Gone away"));
  HeaderListener listener;
  listener.Listen(h);
  // One callback for each event that Listen subscribes to.
  EXPECT_EQ(listener.GetCallbackCount(), 6);
  const long live = VekBaseUnknown::LiveObjectCount();
  EXPECT_EQ(VekCommandHeader::DeleteHeader("Gone"), S_OK);
  // The listener adds "(unlisted)" when the header is no longer in the list, so the bare name
  // shows that the event came before the removal.
  EXPECT_EQ(listener.heard, std::vector<std::string>{"HeaderDeleted"});
  EXPECT_EQ(VekCommandHeader::GetHeaderFromList("Gone"), nullptr);
  // Only the header has gone: it was never started, and the frame's reference was the last one.
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live - 1);
  EXPECT_EQ(listener.GetCallbackCount(), 0);  // they went with the header
  EXPECT_EQ(VekCommandHeader::DeleteHeader("Gone"), E_FAIL);
  // No header can be declared under an empty identifier, so there is none to delete.
  EXPECT_EQ(VekCommandHeader::DeleteHeader(""), E_FAIL);
  // The id is free again.
  EXPECT_NE(CreateCmdHdrArgs("Gone", "Lib", "TestHdrCmd", nullptr, "", "", 0), nullptr);
}

TEST_F(HeaderFixture, AvailabilityAndFailureReachOnlyTheirOwnSubscribers) {
  VekCommandHeader* h = CreateCmdHdrArgs("Avail", "Lib", "TestHdrCmd", nullptr, "", "", 0);
  HeaderListener listener;
  listener.Listen(h);  // the six usual events
  const char* events[] = {VekCommandHeader::CommandFailed(), VekCommandHeader::BecomeAvailableEvent(),
                          VekCommandHeader::BecomeUnavailableEvent()};
  EXPECT_EQ(std::vector<std::string>(std::begin(events), std::end(events)),
            (std::vector<std::string>{"CommandFailed", "BecomeAvailableEvent", "BecomeUnavailableEvent"}));
  // Listen did not subscribe to these three, so no callback is called and the answer is 0.
  for (const char* e : events) EXPECT_EQ(h->Announce(e), 0) << e;  // nobody listens to them yet
  for (const char* e : events)
    EXPECT_GT(listener.AddCallback(h, e, static_cast<VekSubscriberMethod>(&HeaderListener::OnEvent), nullptr), 0);
  // Each event now has exactly one subscriber, and a callback for one event is not called for the
  // others.
  for (const char* e : events) EXPECT_EQ(h->Announce(e), 1) << e;
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"CommandFailed", "BecomeAvailableEvent",
                                                       "BecomeUnavailableEvent"}));
  // Starting the command announces none of them.
  listener.heard.clear();
  h->StartCommand()->RequestDelayedDestruction();
  EXPECT_EQ(listener.heard, std::vector<std::string>{"Activate"});
}
