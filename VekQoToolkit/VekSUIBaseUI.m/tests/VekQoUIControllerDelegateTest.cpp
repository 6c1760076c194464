/*
 * Pins down the answers an application gets from the delegate when it overrides nothing, or only
 * one operation. Outputs are filled before each call, so the tests can tell a written value from
 * one left alone. The environment switches have to be set before the first call that reads them,
 * and the tests of their values therefore depend on running in separate processes. The remaining
 * tests cover the virtual call between two operations and the delegate's identity as an interface.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "VekFillDictionary.h"
#include "VekQoUIControllerDelegate.h"

namespace {

// An application's delegate that only asks for air grab.
class MinimalNavigationDelegate : public VekQoUIControllerDelegate {
public:
  HRESULT ShouldUseMinimalNavigation(unsigned char& out) const override {
    out = 1;
    return S_OK;
  }
};

// Neither 0 nor 1, so it can't be mistaken for an answer the delegate wrote.
constexpr unsigned char kUntouched = 7;

// The two switches' answers, each output starting at kUntouched.
void ExpectSwitches(HRESULT hr, unsigned char out) {
  VekQoUIControllerDelegate d;
  unsigned char stylus = kUntouched, wmr = kUntouched;
  EXPECT_EQ(d.ShouldSupportStylus(stylus), hr);
  EXPECT_EQ(d.ShouldSupportWMR(wmr), hr);
  EXPECT_EQ(stylus, out);
  EXPECT_EQ(wmr, out);
}

}  // namespace

// Each operation from a filled output: what it answers and what it leaves there.
TEST(DefaultDelegate, AnswersEveryOperation) {
  // Cleared before the first switch call, since a value inherited from the environment would
  // change the last two rows.
  unsetenv("QO_SUPPORT_STYLUS");
  unsetenv("QO_SUPPORT_WMR");
  const VekQoUIControllerDelegate d;
  // Calls one flag operation through a member pointer and joins status and output into one string:
  // S_OK with an output of 0 reads "0 0", and an output left alone ends in 7.
  auto flag = [&](HRESULT (VekQoUIControllerDelegate::*op)(unsigned char&) const) {
    unsigned char out = kUntouched;
    HRESULT hr = (d.*op)(out);
    return std::to_string(hr) + " " + std::to_string(out);
  };
  struct Row {
    const char* op;
    std::function<std::string()> call;
    std::string answer;  // status and output
  };
  const std::string ok = std::to_string(S_OK), fail = std::to_string(E_FAIL), notimpl = std::to_string(E_NOTIMPL);
  // The lists count from 1, so out[1] is the "Kept" entry. A size of 1 with that entry still there
  // shows that a failing list operation neither clears nor appends, while DefaultSkillset has to
  // replace its "Kept".
  const Row rows[] = {
      {"FunctionsHeadersList",
       [&] {
         VekListValVekString out;
         out.Append("Kept");
         HRESULT hr = d.FunctionsHeadersList(out);
         return std::to_string(hr) + " " + std::to_string(out.Size()) + " " + out[1].CastToCharPtr();
       },
       fail + " 1 Kept"},
      {"SkillSetNameList",
       [&] {
         VekListValVekUnicodeString out;
         out.Append("Kept");
         HRESULT hr = d.SkillSetNameList(out);
         return std::to_string(hr) + " " + std::to_string(out.Size()) + " " + out[1].ConvertToChar();
       },
       fail + " 1 Kept"},
      {"DefaultSkillset",
       [&] {
         VekUnicodeString out("Kept");
         HRESULT hr = d.DefaultSkillset(out);
         return std::to_string(hr) + " " + out.ConvertToChar();
       },
       ok + " VekQoNavigationWheelSkillSet"},
      {"ShouldUseFunctionsMenu", [&] { return flag(&VekQoUIControllerDelegate::ShouldUseFunctionsMenu); }, ok + " 0"},
      {"ShouldUseMinimalNavigation", [&] { return flag(&VekQoUIControllerDelegate::ShouldUseMinimalNavigation); },
       ok + " 0"},
      {"ShouldDisplayCustomControllerModel",
       [&] { return flag(&VekQoUIControllerDelegate::ShouldDisplayCustomControllerModel); }, ok + " 0"},
      {"ShouldDisplaySkillsetChooserOnMenuButton",
       [&] { return flag(&VekQoUIControllerDelegate::ShouldDisplaySkillsetChooserOnMenuButton); }, ok + " 0"},
      {"QoApplicationDidFinishLaunching",
       [&] { return std::to_string(const_cast<VekQoUIControllerDelegate&>(d).QoApplicationDidFinishLaunching()); },
       notimpl},
      {"QoApplicationWillStop",
       [&] { return std::to_string(const_cast<VekQoUIControllerDelegate&>(d).QoApplicationWillStop()); }, notimpl},
      {"ShouldSupportStylus", [&] { return flag(&VekQoUIControllerDelegate::ShouldSupportStylus); },
       notimpl + " 7"},
      {"ShouldSupportWMR", [&] { return flag(&VekQoUIControllerDelegate::ShouldSupportWMR); }, notimpl + " 7"},
  };
  // The operation's name is streamed because the compared strings alone would not tell which row
  // failed.
  for (const Row& row : rows) EXPECT_EQ(row.call(), row.answer) << row.op;
}

TEST(DefaultDelegate, ChooserPlaceFollowsAnOverriddenMinimalNavigation) {
  MinimalNavigationDelegate d;
  unsigned char onMenu = 0, minimal = 0, functions = kUntouched;
  // The delegate overrides only ShouldUseMinimalNavigation, yet this answer turns from the default
  // 0 to 1: the default asks the virtual operation instead of assuming its own answer.
  EXPECT_EQ(d.ShouldDisplaySkillsetChooserOnMenuButton(onMenu), S_OK);
  EXPECT_EQ(onMenu, 1);
  EXPECT_EQ(d.ShouldUseMinimalNavigation(minimal), S_OK);
  EXPECT_EQ(minimal, 1);
  EXPECT_EQ(d.ShouldUseFunctionsMenu(functions), S_OK);  // the rest stays the default's
  EXPECT_EQ(functions, 0);
}

TEST(DefaultDelegate, HasNoClassOfItsOwnAndAnswersForTheInterface) {
  auto* d = new MinimalNavigationDelegate();
  // The derived class declares no class data of its own, so the name that comes back is the
  // interface's.
  EXPECT_STREQ(d->IsA(), "VekIQoUIControllerDelegate");
  void* asked = nullptr;
  ASSERT_EQ(d->QueryInterface(IID_VekIQoUIControllerDelegate, &asked), S_OK);
  // QueryInterface handed out a reference of its own; it is given back here, and the one from new
  // on the next line.
  static_cast<VekBaseUnknown*>(asked)->Release();
  d->Release();
  void* none = nullptr;
  // Creation by class name must fail: an application supplies its delegate as an object, not
  // through the component factory.
  EXPECT_NE(VekInstantiateComponent("VekQoUIControllerDelegate", IID_VekIQoUIControllerDelegate, &none), S_OK);
  // Spelled out rather than taken from the header, so that a changed interface identifier fails
  // here. The dictionary must also lead from this value to the interface's meta object.
  const GUID expected = {0xF6CD1EA1, 0x2C82, 0x42AF, {0x91, 0x82, 0xFB, 0xD5, 0x77, 0x9C, 0x2E, 0x92}};
  EXPECT_TRUE(IID_VekIQoUIControllerDelegate == expected);
  EXPECT_EQ(VekFillDictionary::InterfaceMetaClass(expected), VekIQoUIControllerDelegate::MetaObject());
}

// The switches are read once per process: one case each.
TEST(DefaultDelegate, SwitchesUnsetAnswerNotImplementedAndLeaveTheOutput) {
  unsetenv("QO_SUPPORT_STYLUS");
  unsetenv("QO_SUPPORT_WMR");
  ExpectSwitches(E_NOTIMPL, kUntouched);
}

TEST(DefaultDelegate, SwitchesAtOneAnswerTrue) {
  // Set ahead of the first switch call: with a value that is read once, a later setenv would
  // change nothing.
  setenv("QO_SUPPORT_STYLUS", "1", 1);
  setenv("QO_SUPPORT_WMR", "1", 1);
  ExpectSwitches(S_OK, 1);
}

TEST(DefaultDelegate, SwitchesAtZeroAnswerNotImplemented) {
  setenv("QO_SUPPORT_STYLUS", "0", 1);
  setenv("QO_SUPPORT_WMR", "0", 1);
  // "0" counts as unset: the answer is E_NOTIMPL with the output left at 7, not S_OK with 0.
  ExpectSwitches(E_NOTIMPL, kUntouched);
}
