#include <gtest/gtest.h>

#include <cstdio>

#include "GestureTestSupport.h"
#include "VekIVAnalogDragGestureRecognizer.h"
#include "VekIVAnalogMoveOverGestureRecognizer.h"
#include "VekIVAnalogPadGestureRecognizer.h"
#include "VekQoLinkedRig.h"

namespace {

const unsigned int kRight = 1;
const unsigned int kPadButton = 3, kX = 0, kY = 1;  // the right hand's pad

// Logs, after each notification, the values the sender's father reads then.
class ValueFather : public TestFather {
public:
  explicit ValueFather(GestureLog* l) : TestFather(l) {
    AddAnalyseNotificationCB(nullptr, "VekNotification", static_cast<VekCommandMethod>(&ValueFather::OnValues),
                             nullptr);
  }
  void OnValues(VekCommand* sender, VekNotification*, VekCommandClientData) {
    char text[96] = "";
    if (auto* pad = dynamic_cast<VekIVAnalogPadGestureRecognizer*>(sender))
      std::snprintf(text, sizeof text, "(%g/%g %g/%g t%d)", pad->GetXAxisValue(), pad->GetXAxisPreviousValue(),
                    pad->GetYAxisValue(), pad->GetYAxisPreviousValue(), static_cast<int>(pad->AnalogGestureType()));
    else if (auto* analog = dynamic_cast<VekIVAnalogGestureRecognizer*>(sender))
      std::snprintf(text, sizeof text, "(%g %g)", analog->GetXAxisValue(), analog->GetYAxisValue());
    log->push_back(text);
  }
};

struct AnalogTest : LinkedGestureTest<ValueFather> {
  template <class R>
  R* MakeOnRight() {
    auto* r = new R(father);
    r->SetHandAtomicID(kRight);
    return Adopt(r);
  }
  void Pad(double x, double y) {
    linked.rig.SetAxis(kX, x);
    linked.rig.SetAxis(kY, y);
  }
  std::string Taken() { return TakeLog(log); }
};

}  // namespace

TEST_F(AnalogTest, ClassesAndNames) {
  VekIVGestureRecognizer* all[] = {Make<VekIVAnalogGestureRecognizer>(), Make<VekIVAnalogDragGestureRecognizer>(),
                                   Make<VekIVAnalogMoveOverGestureRecognizer>(),
                                   Make<VekIVAnalogPadGestureRecognizer>()};
  const char* names[] = {"VekIVAnalogGestureRecognizer", "VekIVAnalogDragGestureRecognizer",
                         "VekIVAnalogMoveOverGestureRecognizer", "VekIVAnalogPadGestureRecognizer"};
  const char* bases[] = {"VekIVButtonGestureRecognizer", "VekIVAnalogGestureRecognizer",
                         "VekIVAnalogGestureRecognizer", "VekIVGestureRecognizer"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_STREQ(all[i]->IsA(), names[i]);
    EXPECT_STREQ(all[i]->GetMetaObject()->GetBase()->GetName(), bases[i]);
    EXPECT_STREQ(all[i]->GetMetaObject()->GetFramework(), "VekQoToolkit");
    EXPECT_EQ(all[i]->CreateItself(), nullptr);
    EXPECT_EQ(all[i]->Name(), names[i]);
  }
  // Only the pad recognizer enters a state while it is made.
  EXPECT_EQ(TakeNotifications(log), "Possible");
  EXPECT_EQ(all[3]->State(), IVGestureRecognizerStatePossible);
  EXPECT_EQ(all[1]->State(), IVGestureRecognizerStateUnknown);
  auto* named = new VekIVAnalogDragGestureRecognizer(nullptr, VekString("Thumb"));
  EXPECT_EQ(named->Name(), "Thumb");
  EXPECT_EQ(named->HandAtomicID(), 0xFFFFFFFFu);
  named->Release();
}

TEST_F(AnalogTest, DragOnThePressedPad) {
  Pad(0.25, 0.5);
  VekIVAnalogDragGestureRecognizer* drag = MakeOnRight<VekIVAnalogDragGestureRecognizer>();
  struct Row {
    const char* what;
    void (*act)(AnalogTest&);
    const char* sent;
    VekIVGestureRecognizerState state;
  } rows[] = {
      {"moves before the press", [](AnalogTest& t) { t.Pad(0.5, 0.5); }, "", IVGestureRecognizerStateUnknown},
      {"press", [](AnalogTest& t) { t.linked.rig.PressButton(kPadButton); }, "Began (0.5 0.5)",
       IVGestureRecognizerStateBegan},
      {"release at once", [](AnalogTest& t) { t.linked.rig.ReleaseButton(kPadButton); }, "",
       IVGestureRecognizerStateFailed},
      {"press again", [](AnalogTest& t) { t.linked.rig.PressButton(kPadButton); }, "Began (0.5 0.5)",
       IVGestureRecognizerStateBegan},
      {"one axis moves", [](AnalogTest& t) { t.linked.rig.SetAxis(kX, 0.75); }, "Changed (0.75 0.5)",
       IVGestureRecognizerStateChanged},
      {"(0, 0) while pressed", [](AnalogTest& t) { t.Pad(0, 0); }, "Changed (0 0.5)",
       IVGestureRecognizerStateChanged},
      // The release is told before the values are cleared.
      {"release", [](AnalogTest& t) { t.linked.rig.ReleaseButton(kPadButton); }, "Ended (0 0.5)",
       IVGestureRecognizerStateEnded},
      {"another hand's pad", [](AnalogTest& t) { t.linked.rig.PressButton(11); }, "",
       IVGestureRecognizerStateEnded},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.act(*this);
    EXPECT_EQ(Taken(), row.sent);
    EXPECT_EQ(drag->State(), row.state);
  }
}

TEST_F(AnalogTest, APressWithoutPadReadingBeginsNothing) {
  VekIVAnalogDragGestureRecognizer* drag = MakeOnRight<VekIVAnalogDragGestureRecognizer>();
  linked.rig.PressButton(kPadButton);  // no pad value yet: the read fails
  linked.rig.SetAxis(kX, 0.5);         // still no Y value
  EXPECT_EQ(Taken(), "");
  linked.rig.SetAxis(kY, 0.25);  // the pad state was kept: a drag move
  EXPECT_EQ(Taken(), "Changed (0.5 0.25)");
  linked.rig.ReleaseButton(kPadButton);
  EXPECT_EQ(Taken(), "Ended (0.5 0.25)");
  EXPECT_EQ(drag->State(), IVGestureRecognizerStateEnded);
  EXPECT_DOUBLE_EQ(drag->GetXAxisValue(), 0.0);
}

TEST_F(AnalogTest, MoveOverTheTouchedPad) {
  Pad(0, 0);
  VekIVAnalogMoveOverGestureRecognizer* over = MakeOnRight<VekIVAnalogMoveOverGestureRecognizer>();
  struct Row {
    const char* what;
    void (*act)(AnalogTest&);
    const char* sent;
    VekIVGestureRecognizerState state;
  } rows[] = {
      // The touch is told before the new values are stored.
      {"first touch", [](AnalogTest& t) { t.linked.rig.SetAxis(kX, 0.25); }, "Began (0 0) Changed (0.25 0)",
       IVGestureRecognizerStateChanged},
      {"moves", [](AnalogTest& t) { t.linked.rig.SetAxis(kY, 0.5); }, "Changed (0.25 0.5)",
       IVGestureRecognizerStateChanged},
      {"leaves", [](AnalogTest& t) { t.Pad(0, 0); }, "Changed (0 0.5) Ended (0 0.5)", IVGestureRecognizerStateEnded},
      {"(0, 0) again", [](AnalogTest& t) { t.linked.rig.SetAxis(kY, 0); }, "", IVGestureRecognizerStateFailed},
      {"pressed", [](AnalogTest& t) { t.linked.rig.PressButton(kPadButton); }, "", IVGestureRecognizerStateFailed},
      {"(0, 0) while pressed", [](AnalogTest& t) { t.linked.rig.SetAxis(kX, 0); }, "",
       IVGestureRecognizerStateFailed},
      {"touch while pressed", [](AnalogTest& t) { t.linked.rig.SetAxis(kX, 0.5); }, "Began (0 0)",
       IVGestureRecognizerStateBegan},
      {"moves while pressed", [](AnalogTest& t) { t.linked.rig.SetAxis(kX, 0.75); }, "",
       IVGestureRecognizerStateBegan},
      // The release clears the values but not the touched flag: no new Began.
      {"released", [](AnalogTest& t) { t.linked.rig.ReleaseButton(kPadButton); }, "",
       IVGestureRecognizerStateBegan},
      {"moves after it", [](AnalogTest& t) { t.linked.rig.SetAxis(kY, 0.25); }, "Changed (0.75 0.25)",
       IVGestureRecognizerStateChanged},
      {"leaves after a move", [](AnalogTest& t) { t.Pad(0, 0); }, "Changed (0 0.25) Ended (0 0.25)",
       IVGestureRecognizerStateEnded},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.act(*this);
    EXPECT_EQ(Taken(), row.sent);
    EXPECT_EQ(over->State(), row.state);
  }
}

TEST_F(AnalogTest, AnalogBaseTimesAndNoButtonAtActivation) {
  Pad(0.25, 0.25);
  linked.rig.PressButton(kPadButton);  // down before activation: the base polls no button
  VekIVAnalogDragGestureRecognizer* drag = MakeOnRight<VekIVAnalogDragGestureRecognizer>();
  linked.rig.SetAxis(kX, 0.5);
  EXPECT_EQ(Taken(), "");  // the pad state is the events': released
  linked.rig.ReleaseButton(kPadButton);
  linked.rig.PressButton(kPadButton);
  EXPECT_EQ(Taken(), "Began (0.5 0.25)");
  linked.Wait(40);
  linked.rig.SetAxis(kY, 0.5);
  EXPECT_EQ(drag->GetDt(), 40);
  EXPECT_EQ(drag->GetGestureTime() - drag->GetBeganGestureTime(), 40);
  EXPECT_DOUBLE_EQ(drag->GetFirstYAxisValue(), 0.25);
  EXPECT_DOUBLE_EQ(drag->GetPreviousYAxisValue(), 0.25);
  drag->Desactivate();  // clears the data through the analog base's reset
  EXPECT_DOUBLE_EQ(drag->GetYAxisValue(), 0.0);
  EXPECT_EQ(drag->GetGestureTime(), 0);
}

// --- the pad recognizer

namespace {
struct PadTest : AnalogTest {
  VekIVAnalogPadGestureRecognizer* pad = nullptr;
  void SetUp() override {
    pad = MakeOnRight<VekIVAnalogPadGestureRecognizer>();
    Taken();
  }
  // The thumb lands at (x, y): two ignored pad lines, then one that takes the first values.
  void Land(double x, double y) {
    for (int i = 0; i < 3; ++i) Pad(x, y);
  }
};
}  // namespace

TEST_F(PadTest, HandsItAccepts) {
  auto* fresh = new VekIVAnalogPadGestureRecognizer(nullptr);
  EXPECT_EQ(fresh->HandAtomicID(), 0xFFFFFFFFu);
  EXPECT_EQ(fresh->GetListenedAxis(), 1);
  const struct {
    unsigned int hand;
    HRESULT hr;
    unsigned int after;
  } rows[] = {{0, E_FAIL, 0xFFFFFFFFu}, {2, S_OK, 2}, {3, E_FAIL, 2}, {5, S_OK, 5}, {1, S_OK, 1}, {4, E_FAIL, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.hand);
    EXPECT_EQ(fresh->SetHandAtomicID(row.hand), row.hr);
    EXPECT_EQ(fresh->HandAtomicID(), row.after);
  }
  fresh->Release();
}

TEST_F(PadTest, ListenedAxisDecidesWhatStartsTheGesture) {
  const struct Row {
    int axis;
    double x, y;  // where the thumb goes after landing at (0.25, 0.25)
    const char* sent;
  } rows[] = {
      {0, 0.5, 0.25, "Began (0.25/0 0.25/0 t0) Changed (0.5/0.25 0.25/0.25 t0)"},
      {0, 0.25, 0.5, "Began (0.25/0 0.25/0 t0) Changed (0.25/0.25 0.5/0.25 t0)"},
      {0, 0.3125, 0.3125, ""},  // 0.0625 each way: not above 0.1
      {1, 0.5, 0.25, "Began (0.25/0 0/0 t0) Changed (0.5/0.25 0/0 t0)"},
      {1, 0.25, 0.75, ""},  // Y is not listened to
      {2, 0.75, 0.25, ""},
      {2, 0.25, 0.5, "Began (0/0 0.25/0 t0) Changed (0/0 0.5/0.25 t0)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "axis " << row.axis << " to " << row.x << ", " << row.y);
    pad->SetListenedAxis(row.axis);
    Land(0.25, 0.25);
    EXPECT_EQ(Taken(), "");
    Pad(row.x, row.y);
    EXPECT_EQ(Taken(), row.sent);
    Pad(0.0, 0.0);  // the thumb leaves
    Taken();
    EXPECT_EQ(pad->State(), IVGestureRecognizerStatePossible);
  }
}

TEST_F(PadTest, LockToTheAxisThatMovedFirst) {
  pad->SetListenedAxis(0);
  pad->SetLockAxis(1);
  const struct Row {
    double x, y;
    int locked;
    const char* next;  // the Changed of the next move of both axes by 0.125
  } rows[] = {
      {0.5, 0.375, 1, "Changed (0.625/0.5 0/0.375 t2)"},
      {0.375, 0.5, 2, "Changed (0/0.375 0.625/0.5 t3)"},
      {0.5, 0.5, 1, "Changed (0.625/0.5 0/0.5 t3)"},  // a tie locks X; its type is Y
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
    Land(0.25, 0.25);
    Pad(row.x, row.y);
    EXPECT_EQ(pad->GetCurrentLockedAxis(), row.locked);
    // The first Changed after Began still carries both values.
    char first[64];
    std::snprintf(first, sizeof first, "Changed (%g/0.25 %g/0.25 t0)", row.x, row.y);
    EXPECT_EQ(Taken(), std::string("Began (0.25/0 0.25/0 t0) ") + first);
    Pad(row.x + 0.125, row.y + 0.125);
    EXPECT_EQ(Taken(), row.next);
    Pad(0.0, 0.0);
    Taken();
    EXPECT_EQ(pad->GetCurrentLockedAxis(), 0);
  }
}

TEST_F(PadTest, DominantDirectionBeyondTwoTenths) {
  pad->SetListenedAxis(0);
  Land(0.25, 0.25);
  Pad(0.5, 0.25);  // starts; the type is only named while Changed
  EXPECT_EQ(Taken(), "Began (0.25/0 0.25/0 t0) Changed (0.5/0.25 0.25/0.25 t0)");
  const struct Row {
    double x, y;
    const char* sent;
  } rows[] = {
      {0.4375, 0.25, "Changed (0.4375/0.5 0.25/0.25 t0)"},      // 0.1875: not above 0.2
      {0.5, 0.3125, "Changed (0.5/0.4375 0.3125/0.25 t2)"},     // X is the larger
      {0.5, 0.5, "Changed (0.5/0.5 0.5/0.3125 t3)"},            // a tie gives Y
      {0.3125, 0.375, "Changed (0.3125/0.5 0.375/0.5 t3)"},     // back within 0.2: the last type stays
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
    Pad(row.x, row.y);
    EXPECT_EQ(Taken(), row.sent);
  }
}

TEST_F(PadTest, EndsOnAZeroYValueOnly) {
  pad->SetListenedAxis(0);
  Land(0.25, 0.25);
  Pad(0.5, 0.5);
  Pad(0.75, 0.5);
  Taken();
  EXPECT_EQ(pad->AnalogGestureType(), IVAnalogGestureTypeXAxis);
  linked.rig.SetAxis(kX, 0.0);  // X keeps its last value
  EXPECT_EQ(Taken(), "");
  EXPECT_DOUBLE_EQ(pad->GetXAxisValue(), 0.75);
  linked.rig.SetAxis(kY, 0.625);
  EXPECT_EQ(Taken(), "Changed (0.75/0.75 0.625/0.5 t2)");
  // During Ended the last event's values; during the Possible after it the
  // values are cleared and the type is still the last one.
  linked.rig.SetAxis(kY, 0.0);
  EXPECT_EQ(Taken(), "Ended (0.75/0.75 0.625/0.625 t2) Possible (0/0 0/0 t2)");
  EXPECT_EQ(pad->AnalogGestureType(), IVAnalogGestureTypeNone);
  linked.rig.SetAxis(kY, 0.0);  // already Possible: nothing sent
  EXPECT_EQ(Taken(), "");
}

TEST_F(PadTest, ResetEntersPossibleFromAnyState) {
  pad->SetListenedAxis(0);
  pad->SetLockAxis(1);
  Land(0.25, 0.25);
  Pad(0.5, 0.25);
  Pad(0.75, 0.25);
  Taken();
  pad->Reset();
  EXPECT_EQ(Taken(), "Possible (0/0 0/0 t0)");
  EXPECT_EQ(pad->GetCurrentLockedAxis(), 0);
  pad->Reset();  // sent again
  EXPECT_EQ(Taken(), "Possible (0/0 0/0 t0)");
  // The ignored count was cleared too: the next two Y events are ignored again.
  Pad(0.5, 0.5);
  Pad(0.5, 0.5);
  EXPECT_EQ(Taken(), "");
  VekCommand* asCommand = pad;
  asCommand->Reset();  // through the platform command
  EXPECT_EQ(Taken(), "Possible (0/0 0/0 t0)");
}
