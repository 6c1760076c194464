/*
 * Checks how the integer switches of VekQoVarEnv take their values from the environment. A switch
 * stays unsettled while its variable is missing; the first value found, or a differing one given
 * to the setter, is then kept whatever the environment says later. The last case makes the setter
 * meet an introspection object it cannot use and checks that the value is stored all the same.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "VekCheck.h"
#include "VekQoVarEnv.h"

// Each case runs in its own process: the switches start unsettled.

TEST(VarEnv, MissingVariableIsLookedUpAgainUntilFoundThenKept) {
  unsetenv("QO_SUPPORT_WMR");
  EXPECT_EQ(VekQoVarEnv::QO_SUPPORT_WMR(), 0);
  EXPECT_EQ(VekQoVarEnv::QO_SUPPORT_WMR(), 0);
  ASSERT_EQ(VekPutEnv("QO_SUPPORT_WMR=1"), 0);
  EXPECT_EQ(VekQoVarEnv::QO_SUPPORT_WMR(), 1);
  // The read above settled the switch at 1, so neither this new text nor the removal below changes
  // the answer.
  ASSERT_EQ(VekPutEnv("QO_SUPPORT_WMR=0"), 0);
  EXPECT_EQ(VekQoVarEnv::QO_SUPPORT_WMR(), 1);
  unsetenv("QO_SUPPORT_WMR");
  EXPECT_EQ(VekQoVarEnv().GetQO_SUPPORT_WMR(), 1);
  // Both accessors return a reference to the same storage, so a value set through one instance is
  // seen by all of them.
  EXPECT_EQ(&VekQoVarEnv::QO_SUPPORT_WMR(), &VekQoVarEnv().GetQO_SUPPORT_WMR());
}

TEST(VarEnv, TextThatIsNotANumberSettlesAtZero) {
  ASSERT_EQ(VekPutEnv("QO_AIRGRAB_SCALING=abc"), 0);
  // This 0 differs from the 0 of a missing variable: the text was found, so the switch is settled
  // and the later "1" is not read.
  EXPECT_EQ(VekQoVarEnv::QO_AIRGRAB_SCALING(), 0);
  ASSERT_EQ(VekPutEnv("QO_AIRGRAB_SCALING=1"), 0);
  EXPECT_EQ(VekQoVarEnv::QO_AIRGRAB_SCALING(), 0);
  ASSERT_EQ(VekPutEnv("QO_ANIMATE_SKILLSET_CHOOSER_ICONS=  7"), 0);
  EXPECT_EQ(VekQoVarEnv::QO_ANIMATE_SKILLSET_CHOOSER_ICONS(), 7);  // the platform's "%d" skips blanks
  unsetenv("QO_AIRGRAB_SCALING");
  unsetenv("QO_ANIMATE_SKILLSET_CHOOSER_ICONS");
}

TEST(VarEnv, SetterSettlesTheSwitchUnlessTheValueIsUnchanged) {
  ASSERT_EQ(VekPutEnv("QO_SUPPORT_STYLUS=0"), 0);
  VekQoVarEnv* env = new VekQoVarEnv();
  VekCheckRecorder checks;
  // The setter comes before any read, so the 1 read next can only come from it and not from the
  // variable, which says 0.
  env->SetQO_SUPPORT_STYLUS(1);
  EXPECT_EQ(VekQoVarEnv::QO_SUPPORT_STYLUS(), 1);  // the environment is no longer read
  env->SetQO_SUPPORT_STYLUS(1);
  EXPECT_EQ(env->GetQO_SUPPORT_STYLUS(), 1);
  EXPECT_TRUE(checks.Failures().empty());  // no introspection: nothing to tell, nothing reported

  // The current value (0) on a switch never read changes nothing: it stays unsettled.
  env->SetQO_ADD_EMPTY_SKILLSET(0);
  ASSERT_EQ(VekPutEnv("QO_ADD_EMPTY_SKILLSET=3"), 0);
  EXPECT_EQ(VekQoVarEnv::QO_ADD_EMPTY_SKILLSET(), 3);
  env->Release();
  unsetenv("QO_SUPPORT_STYLUS");
  unsetenv("QO_ADD_EMPTY_SKILLSET");
}

TEST(VarEnv, ClassIsRegistered) {
  VekQoVarEnv env;
  EXPECT_STREQ(env.IsA(), "VekQoVarEnv");
  EXPECT_TRUE(env.IsAKindOf("VekBaseUnknown"));
  EXPECT_STREQ(VekQoVarEnv::MetaObject()->GetFramework(), "VekQoToolkit");
}

namespace {
// An introspection interface whose implementation is not the platform's adapter.
class BareIntrospectable : public VekISYPIntrospectable {
public:
  HRESULT GetPropertyValue(const VekString&, VekBoxedValue_var&) override { return E_FAIL; }
  HRESULT SetPropertyValue(const VekString&, VekBoxedValue*) override { return E_FAIL; }
};
// Answers each introspection query with a new object whose one reference belongs to the caller.
// The live count at the end of the test therefore also shows that the setter released it.
class EnvWithBareIntrospection : public VekQoVarEnv {
public:
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!(iid == IID_VekISYPIntrospectable)) return VekQoVarEnv::QueryInterface(iid, out);
    *out = static_cast<VekBaseUnknown*>(new BareIntrospectable());
    return S_OK;
  }
};
}  // namespace

TEST(VarEnv, BadIntrospectionIsReportedAndTheValueStands) {
  const long long live = VekBaseUnknown::LiveObjectCount();
  auto* env = new EnvWithBareIntrospection();
  VekCheckRecorder checks;
  env->SetQO_SUPPORT_WMR(4);
  EXPECT_EQ(checks.Count("Bad Introspectable implementation!"), 1);
  EXPECT_EQ(VekQoVarEnv::QO_SUPPORT_WMR(), 4);
  env->Release();
  EXPECT_EQ(VekBaseUnknown::LiveObjectCount(), live);
}
