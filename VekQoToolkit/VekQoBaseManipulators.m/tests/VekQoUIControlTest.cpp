/*
 * Exercises VekQoUIControl through a subclass that logs its hooks and opens the protected style
 * store, and through a listener that logs the events it receives. Both write to the fixture's one
 * log, so a test can check hooks and events in their common order; set-up lines are cleared first
 * where they would get in the way. States are sums of bits: 1 disabled, 2 normal, 4 selected, 8
 * focused, 16 highlighted, so 26 is normal, focused and highlighted. The last tests store colours,
 * sizes and visibilities per state and check which stored state a lookup ends on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "VekQoDictionary.h"
#include "VekQoManipulatorEventArgs.h"
#include "VekQoManipulatorTestSupport.h"
#include "VekQoUIControl.h"

namespace {
typedef std::vector<std::string> Lines;

// Logs its hooks as "hook <name>"; the style store is open to the tests.
class TestControl : public VekQoUIControl {
public:
  TestControl(const char* name, ManipLog* log) : VekQoUIControl(name, 0), _log(log) {}

  using VekQoUIControl::EmptyUIDictionary;
  using VekQoUIControl::FallbackForState;
  using VekQoUIControl::GetColorForKey;
  using VekQoUIControl::GetSizeForKey;
  using VekQoUIControl::GetVisibilityForKey;
  using VekQoUIControl::KeyForState;
  using VekQoUIControl::SetColorForKey;
  using VekQoUIControl::SetControlState;
  using VekQoUIControl::SetSizeForKey;
  using VekQoUIControl::SetVisibilityForKey;
  using VekQoUIControl::UIDictionary;

  // Stays 0 through construction: while the base constructor runs, virtual calls reach the base
  // version, not the override below.
  int sleepHooks = 0;
  HRESULT SleepInternal(int mode, unsigned char& notify) override {
    ++sleepHooks;
    return VekQoUIControl::SleepInternal(mode, notify);
  }
  // Not what the state change runs: it performs its entries itself.
  HRESULT DidEnterInNormalState(const unsigned char& notify) override {
    _log->Add("override DidEnterInNormalState");
    return VekQoUIControl::DidEnterInNormalState(notify);
  }

protected:
  // Replaces the base hook without calling it and logs the old state first, as in "hook state 10
  // to 2".
  HRESULT DidSetControlStateInternal(const unsigned int& was, const unsigned int& now) override {
    _log->Add("hook state " + std::to_string(was) + " to " + std::to_string(now));
    return S_OK;
  }
  // Only these three entries have a logging hook. Entering a selected or highlighted state leaves
  // no "hook" line, which the expected logs below rely on.
  HRESULT DidEnterInNormalStateInternal() override { return Hook("Normal"); }
  HRESULT DidEnterInNormalFocusedStateInternal() override { return Hook("NormalFocused"); }
  HRESULT DidEnterInDisabledStateInternal() override { return Hook("Disabled"); }

private:
  HRESULT Hook(const char* what) {
    _log->Add(std::string("hook ") + what);
    return S_OK;
  }
  ManipLog* _log;
};

// Logs "<event> <sender name>" for every control event.
class ControlListener : public VekBaseUnknown {
public:
  explicit ControlListener(ManipLog* log) : _log(log) {}
  void OnEvent(VekBaseUnknown*, VekSYPEventArgs* args) {
    // The event name comes first and is followed by a space, because Events() cuts each line at
    // its first space.
    _log->Add(args->GetEvent()->GetName().Std() + " " + VekQoManipulatorEventArgs::Name(args).ConvertToChar());
  }
  void ListenToAll(VekQoUIControl* control) {
    for (VekSYPEvent* e :
         {VekQoUIControl::NormalEvent(), VekQoUIControl::SelectEvent(), VekQoUIControl::FocusEvent(),
          VekQoUIControl::FocusOutEvent(), VekQoUIControl::ControlNormalEvent(),
          VekQoUIControl::ControlNormalFocusedEvent(), VekQoUIControl::ControlNormalHighlightedEvent(),
          VekQoUIControl::ControlSelectedEvent(), VekQoUIControl::ControlSelectedFocusEvent(),
          VekQoUIControl::ControlSelectedHighlightedEvent(), VekQoUIControl::ControlDisabledEvent()}) {
      // One handler per event. Release gives up the reference held here, so later events depend on
      // the control keeping the handler.
      VekSYPEventHandler* handler = new VekSYPWRefMethEventHandler<ControlListener>(this, &ControlListener::OnEvent);
      control->AddHandler(e, handler, 0);
      handler->Release();
    }
  }

private:
  ManipLog* _log;
};

struct ControlTest : ManipulatorFixture {
  // The log belongs to the base fixture, so it already exists when this initialiser takes its
  // address. One listener serves all controls of a test.
  ControlListener* listener = Keep(new ControlListener(&log));
  TestControl* NewControl(const char* name = "B") {
    TestControl* c = Keep(new TestControl(name, &log));
    // Subscribing comes after construction, so nothing the constructor does can show up as an
    // event.
    listener->ListenToAll(c);
    return c;
  }
  // The events received, without the sender's name.
  Lines Events() const {
    Lines out;
    for (const std::string& l : log.lines)
      if (l.rfind("hook", 0) != 0) out.push_back(l.substr(0, l.find(' ')));
    return out;
  }
};

// Runs each row on a fresh control, once with notify 1 and once with 0. Events whose name starts
// with "Control" announce the entry into a state and need notify 1; the others report a bit change
// and are expected both times.
TEST_F(ControlTest, StateChangesSendBitEventsAlwaysAndEntryEventsOnlyWithNotify) {
  struct Row {
    const char* name;
    unsigned int start;
    std::function<void(TestControl*)> before;  // reaches `start`
    std::function<void(TestControl*, unsigned char)> call;
    unsigned int to;
    Lines events;  // with notify 1
  };
  auto none = [](TestControl*) {};
  auto activated = [](TestControl* c) { c->Activate(1, 1); };
  // Goes through 10 to reach 11: the disabled bit is added and the focus bit stays.
  auto disabled = [](TestControl* c) {
    c->Activate(1, 1);
    c->Desactivate(1, 1);
  };
  // Each row gives the start state, how to reach it, the call, the resulting state and the events
  // in sending order, bit events before entry events. Selecting swaps 2 for 4 and keeps the focus:
  // 10 becomes 12. Highlighting adds 16: 12 becomes 28.
  const std::vector<Row> rows = {
      {"focus", 2, none, [](TestControl* c, unsigned char n) { c->Focus(1, n); }, 10,
       {"FocusEvent", "ControlNormalFocusedEvent"}},
      {"sleep", 10, activated, [](TestControl* c, unsigned char n) { c->Sleep(1, n); }, 2,
       {"FocusOutEvent", "ControlNormalEvent"}},
      {"highlight focused", 10, activated, [](TestControl* c, unsigned char n) { c->Highlight(1, n); }, 26,
       {"FocusOutEvent", "ControlNormalHighlightedEvent", "ControlNormalFocusedEvent"}},
      {"unhighlight", 18, [](TestControl* c) { c->Highlight(1, 1); },
       [](TestControl* c, unsigned char n) { c->Highlight(0, n); }, 2, {"FocusOutEvent"}},
      {"select", 2, none, [](TestControl* c, unsigned char n) { c->Select(1, n); }, 4,
       {"SelectEvent", "ControlSelectedEvent"}},
      {"deselect", 4, [](TestControl* c) { c->Select(1, 1); },
       [](TestControl* c, unsigned char n) { c->SetSelectionState(0, n); }, 2, {"NormalEvent", "ControlNormalEvent"}},
      {"desactivate", 10, activated, [](TestControl* c, unsigned char n) { c->Desactivate(1, n); }, 11,
       {"FocusOutEvent", "ControlDisabledEvent", "ControlNormalFocusedEvent"}},
      {"enable", 11, disabled, [](TestControl* c, unsigned char n) { c->Enable(1, n); }, 10,
       {"FocusOutEvent", "ControlNormalFocusedEvent"}},
      {"preactivate", 2, none, [](TestControl* c, unsigned char n) { c->Preactivate(0.5, n); }, 10,
       {"FocusEvent", "ControlNormalFocusedEvent"}},
      {"select focused", 10, activated, [](TestControl* c, unsigned char n) { c->Select(1, n); }, 12,
       {"SelectEvent", "ControlSelectedEvent", "ControlSelectedFocusEvent"}},
      {"highlight selected", 12,
       [](TestControl* c) {
         // Focus first, then selection: 2 to 10, then 10 to 12.
         c->Activate(1, 1);
         c->Select(1, 1);
       },
       [](TestControl* c, unsigned char n) { c->Highlight(1, n); }, 28,
       {"ControlSelectedHighlightedEvent", "ControlSelectedFocusEvent"}},
      {"disable", 2, none, [](TestControl* c, unsigned char n) { c->Enable(0, n); }, 3, {"ControlDisabledEvent"}},
      // Neither normal nor selected: no bit event, no entry.
      {"select 2", 2, none, [](TestControl* c, unsigned char n) { c->Select(2, n); }, 0, {}},
  };
  for (const Row& row : rows)
    for (unsigned char notify : {1, 0}) {
      SCOPED_TRACE(std::string(row.name) + " notify " + std::to_string(notify));
      TestControl* c = NewControl();
      row.before(c);
      // A wrong start state would make the rest of the row meaningless, so this ends the whole
      // test, not just the row.
      ASSERT_EQ(c->GetControlState(), row.start);
      // Drops what the set-up logged, so that only the call under test is compared.
      log.Clear();
      row.call(c, notify);
      EXPECT_EQ(c->GetControlState(), row.to);
      Lines expected;
      // With notify 0 the "focus" row, for example, keeps FocusEvent and loses
      // ControlNormalFocusedEvent.
      for (const std::string& e : row.events)
        if (notify == 1 || e.rfind("Control", 0) != 0) expected.push_back(e);
      EXPECT_EQ(Events(), expected);
    }
}

// A request that would leave the state as it is returns E_FAIL and logs nothing, whereas Activate
// on a focused control returns S_OK, also without logging.
TEST_F(ControlTest, ANewControlIsNormalAndSleepingAndAnUnchangedRequestFails) {
  TestControl* c = NewControl();
  EXPECT_EQ(c->GetControlState(), 2u);
  EXPECT_EQ(c->State(), VekQoManipulatorSleeping);
  EXPECT_EQ(c->sleepHooks, 0);  // the constructor's Sleep ran the control's own hook
  EXPECT_EQ(c->IsEnabled(), 1);
  // The sum is 0 only when none of the three flags is set.
  EXPECT_EQ(c->IsSelected() + c->IsFocused() + c->IsHighlighted(), 0);

  EXPECT_EQ(c->Focus(1, 1), S_OK);
  // The successful Focus above has logged its change from 2 to 10; without clearing, the emptiness
  // check would fail.
  log.Clear();
  EXPECT_EQ(c->Focus(1, 1), E_FAIL);
  EXPECT_EQ(c->Enable(1, 1), E_FAIL);
  // 10 is the state the control already has after Focus.
  EXPECT_EQ(c->SetControlState(10, 1), E_FAIL);
  EXPECT_TRUE(log.lines.empty());  // no hook, no event
  EXPECT_EQ(c->Activate(1, 1), S_OK);  // already focused: nothing more
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(c->IsFocused(), 1);
}

// Checks the full log, hooks included, since the order of state hook, bit event and entry hook
// matters here.
TEST_F(ControlTest, EntriesRunTheirHookWhateverNotifyAndSendTheirEventOnlyForOne) {
  TestControl* c = NewControl();
  c->Activate(1, 1);
  log.Clear();
  c->Sleep(1, 0);
  // The state change performs the entry itself, not the overridden method.
  EXPECT_EQ(log.lines, (Lines{"hook state 10 to 2", "FocusOutEvent B", "hook Normal"}));

  log.Clear();
  // Called directly, the override does run. The value 2 shows that notify is compared with 1
  // rather than tested for non-zero: its hook runs but no event follows.
  for (unsigned char notify : {0, 1, 2}) c->DidEnterInNormalState(notify);
  EXPECT_EQ(log.lines, (Lines{"override DidEnterInNormalState", "hook Normal", "override DidEnterInNormalState",
                              "hook Normal", "ControlNormalEvent B", "override DidEnterInNormalState",
                              "hook Normal"}));
}

// Sleep and Activate both leave the disabled bit alone. The control ends at 10 and not at 2, so
// the focus from Activate outlasts the disabled period.
TEST_F(ControlTest, OnlyEnableClearsTheDisabledBit) {
  TestControl* c = NewControl();
  c->Desactivate(1, 1);  // from sleeping
  EXPECT_EQ(c->GetControlState(), 3u);
  c->Sleep(1, 1);
  c->Activate(1, 1);
  EXPECT_EQ(c->IsEnabled(), 0);
  EXPECT_EQ(c->Enable(1, 1), S_OK);
  EXPECT_EQ(c->IsEnabled(), 1);
  EXPECT_EQ(c->GetControlState(), 10u);
}

TEST_F(ControlTest, EventsCarryTheCurrentNameAndAreSharedByEveryControl) {
  TestControl* c = NewControl("Before");
  // Renamed after the listener subscribed: the sender's name has to be read when the event is
  // sent, not when the handler is added.
  c->SetName("After");
  c->Select(1, 1);
  EXPECT_EQ(log.lines, (Lines{"hook state 2 to 4", "SelectEvent After", "ControlSelectedEvent After"}));

  VekSYPEvent* e = VekQoUIControl::ControlSelectedFocusEvent();
  ASSERT_NE(e, nullptr);
  // A second call must return the same object, because handlers are registered against the event's
  // pointer.
  EXPECT_EQ(e, VekQoUIControl::ControlSelectedFocusEvent());
  EXPECT_EQ(e->GetName().Std(), "ControlSelectedFocusEvent");
  EXPECT_EQ(e->GetPropagation(), 2);
  EXPECT_EQ(e->GetSenderMetaClass(), VekQoUIControl::MetaObject());
  EXPECT_EQ(e->GetArgsMetaClass(), VekQoManipulatorEventArgs::MetaObject());
  // TestControl declares no meta class of its own, so it reports its base's name.
  EXPECT_STREQ(c->IsA(), "VekQoUIControl");
  EXPECT_TRUE(c->IsAKindOf("VekQoManipulator"));
}

// A lookup tries the asked state and then ever more general ones, and the first usable entry wins.
// The chain ends at 0, which is not looked up itself. Each row stores something, asks for one
// state and gives the red value expected.
TEST_F(ControlTest, StyleLookupsFallBackToMoreGeneralStates) {
  struct Row {
    const char* name;
    std::function<void(TestControl*)> store;
    unsigned int asked;
    HRESULT result;
    int red;  // -1 when the outputs stay untouched
  };
  // Red is 20 and alpha 3. Red tells which stored entry was found, since each colour stored in a
  // row has its own.
  auto colour2 = [](TestControl* c) { c->SetColorForKey("K", 2, 20, 1, 2, 3); };
  std::vector<Row> rows;
  // These states all lead down to 2, for example 20 to 12 to 4 to 2.
  for (unsigned int s : {2u, 10u, 18u, 4u, 12u, 20u}) rows.push_back({"colour for 2", colour2, s, S_OK, 20});
  // These never reach 2: state 3, for instance, falls straight to 0.
  for (unsigned int s : {1u, 3u, 0u}) rows.push_back({"colour for 2", colour2, s, E_FAIL, -1});
  // Both 12 and 2 are on the way down from 28; 12 comes first, so red is 120 and not 20.
  rows.push_back({"colour for 2 and 12",
                  [&](TestControl* c) {
                    colour2(c);
                    c->SetColorForKey("K", 12, 120, 1, 2, 3);
                  },
                  28, S_OK, 120});
  // Another count under the colour's name is no colour: the lookup goes on.
  rows.push_back({"five ints for 10",
                  [&](TestControl* c) {
                    colour2(c);
                    const int five[5] = {100, 101, 102, 103, 104};
                    c->UIDictionary()->SetParam(c->KeyForState(10, "K_COLOR"), 5, five);
                  },
                  10, S_OK, 20});
  // Here nothing is stored for 2, so skipping the unusable entry leaves nothing to find and the
  // lookup fails.
  rows.push_back({"two ints for 10",
                  [&](TestControl* c) {
                    const int two[2] = {100, 101};
                    c->UIDictionary()->SetParam(c->KeyForState(10, "K_COLOR"), 2, two);
                  },
                  10, E_FAIL, -1});
  // Even an entry stored under 0 is not found when 0 is asked for.
  rows.push_back({"colour stored for 0", [](TestControl* c) { c->SetColorForKey("K", 0, 7, 7, 7, 7); }, 0, E_FAIL,
                  -1});
  rows.push_back({"emptied",
                  [&](TestControl* c) {
                    colour2(c);
                    c->EmptyUIDictionary();
                  },
                  2, E_FAIL, -1});
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " asked " + std::to_string(row.asked));
    TestControl* c = NewControl();
    row.store(c);
    // The guard sits right after the four outputs, so copying the five stored ints over them
    // unchecked would change it from -7.
    struct {
      int r = -1, g = -1, b = -1, a = -1, guard = -7;
    } out;
    EXPECT_EQ(c->GetColorForKey("K", row.asked, out.r, out.g, out.b, out.a), row.result);
    EXPECT_EQ(out.r, row.red);
    // Every colour that a row expects to find was stored with alpha 3.
    if (row.red != -1) {
      EXPECT_EQ(out.a, 3);
    }
    EXPECT_EQ(out.guard, -7);
  }
}

// Asking for 12 finds the size stored for 2, by way of 4. The key joins the name, the kind and the
// state: "K", "_SIZE" and 2 give "K_SIZE2".
TEST_F(ControlTest, SizesAndVisibilitiesFollowTheSameChain) {
  TestControl* c = NewControl();
  EXPECT_EQ(c->SetSizeForKey("K", 2, 4, 5, 6), S_OK);
  int x = 0, y = 0, z = 0;
  EXPECT_EQ(c->GetSizeForKey("K", 12, x, y, z), S_OK);
  EXPECT_EQ((std::vector<int>{x, y, z}), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(c->UIDictionary()->Contains("K_SIZE2"), 1);

  EXPECT_EQ(c->SetVisibilityForKey("K", 4, 0), S_OK);
  EXPECT_EQ(c->SetVisibilityForKey("K", 0, 1), S_OK);
  // 9 is neither of the stored values, so an output left untouched can be told from one that was
  // written.
  unsigned char visible = 9;
  // Goes 20, 12, 4 and finds the 0 stored there. A stored 0 is a result, not a miss, so the search
  // stops.
  EXPECT_EQ(c->GetVisibilityForKey("K", 20, visible), S_OK);
  EXPECT_EQ(visible, 0);
  visible = 9;
  EXPECT_EQ(c->GetVisibilityForKey("K", 0, visible), E_FAIL);
  // Fallback only goes towards more general states: the entry for 4 does not help 2, and the one
  // for 0 is not used.
  EXPECT_EQ(c->GetVisibilityForKey("K", 2, visible), E_FAIL);
  EXPECT_EQ(visible, 9);

  // The largest 32-bit value shows that the state is written as unsigned; as a signed number it
  // would read -1.
  EXPECT_EQ(TestControl::KeyForState(4294967295u, "K").ConvertToChar(), std::string("K4294967295"));
  EXPECT_EQ(TestControl::FallbackForState(20), 12u);
  EXPECT_EQ(TestControl::FallbackForState(12), 4u);
  EXPECT_EQ(TestControl::FallbackForState(4), 2u);
  EXPECT_EQ(TestControl::FallbackForState(3), 0u);
}
}  // namespace
