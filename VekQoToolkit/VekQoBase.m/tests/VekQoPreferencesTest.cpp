/*
 * Checks how recently used colours and a device address pass between VekQoPreferences and named
 * preference repositories. Colours travel as three parallel lists, red, green and blue, where one
 * index across the three makes one colour, and they are kept under three keys of one repository.
 * The fixture gives each of its tests a new settings directory, and the helpers write and read raw
 * slots directly, so the stored layout can be checked apart from the code that produces it.
 * Failures are injected per key or per save to show what is left behind when a step does not
 * succeed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "VekQoPreferences.h"

namespace fs = std::filesystem;

namespace {

const char kColorRepo[] = "VekQoColorChooserPreferences";
const char kAddressRepo[] = "VekQoDeviceIPPreferences";

VekRawCollint List(std::initializer_list<int> values) {
  VekRawCollint l;
  for (int v : values) l.Append(v);
  return l;
}
// Platform lists are indexed from 1, so the loop runs from 1 through Size() inclusive.
std::vector<int> Vec(const VekRawCollint& l) {
  std::vector<int> v;
  for (int i = 1; i <= l.Size(); ++i) v.push_back(l[i]);
  return v;
}

// The directory has to be in the environment before a test first asks for a repository, so SetUp
// sets it and TearDown clears it before deleting the files.
struct PrefsFixture : testing::Test {
  std::string dir;
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/vekqoprefsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    setenv("VEK_SETTINGS_DIR", dir.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VEK_SETTINGS_DIR");
    fs::remove_all(dir);
  }
  static VekSysPreferenceRepository* Colors() {
    return VekSysPreferenceRepository::GetPreferenceRepository(kColorRepo);
  }
  // Writes slots without saving, so a test can prepare contents that SetMRUColors would not
  // produce, such as a -1 in a single component.
  static void Store(const char* key, std::initializer_list<int> values) {
    std::vector<int> v(values);
    ASSERT_EQ(Colors()->WriteSetting(key, v.data(), static_cast<int>(v.size())), 1);
  }
  // Here n is an upper limit: the result shrinks to the number of values read, so asking for 8 and
  // getting 4 shows that four slots were written.
  static std::vector<int> Stored(const char* key, int n) {
    std::vector<int> v(n, 99);
    int read = Colors()->ReadSetting(key, v.data(), n);
    v.resize(read);
    return v;
  }
};

}  // namespace

TEST_F(PrefsFixture, FirstUseReadsNoColoursAndEmptiesTheLists) {
  // The lists start filled so that the zero total below proves they were emptied, not merely left
  // alone.
  VekRawCollint r = List({1}), g = List({2}), b = List({3});
  EXPECT_EQ(VekQoPreferences::GetMRUColors(8, r, g, b), S_FALSE);
  EXPECT_EQ(r.Size() + g.Size() + b.Size(), 0);
}

// A slot counts when none of its components is -1. Here slot 1 lacks red and slot 3 lacks blue,
// which leaves (10,20,30) and (300,0,0); zero is an ordinary component.
TEST_F(PrefsFixture, OnlySlotsWithThreeValidComponentsAreRead) {
  Store("QoColorChooserMRURed", {10, -1, 30, 300});
  Store("QoColorChooserMRUGreen", {20, 5, 40, 0});
  Store("QoColorChooserMRUBlue", {30, 6, -1, 0});
  struct Case {
    int n;
    std::vector<int> red, green, blue;
  };
  // The count limits the slots examined, not the colours returned: with 2 the second slot is
  // looked at and dropped, so one colour comes back.
  const Case cases[] = {
      {3, {10}, {20}, {30}},
      {1, {10}, {20}, {30}},
      {2, {10}, {20}, {30}},
      {4, {10, 300}, {20, 0}, {30, 0}},  // components are not range-checked
      {9, {10, 300}, {20, 0}, {30, 0}},  // slots past what is stored are empty
  };
  for (const Case& c : cases) {
    VekRawCollint r, g, b;
    EXPECT_EQ(VekQoPreferences::GetMRUColors(c.n, r, g, b), S_OK) << c.n;
    EXPECT_EQ(Vec(r), c.red) << c.n;
    EXPECT_EQ(Vec(g), c.green) << c.n;
    EXPECT_EQ(Vec(b), c.blue) << c.n;
  }
}

TEST_F(PrefsFixture, AnUnreadableKeyGivesNoColoursAndABadCountFails) {
  Store("QoColorChooserMRURed", {1});
  Store("QoColorChooserMRUGreen", {2});
  Store("QoColorChooserMRUBlue", {3});
  // Red and blue stay readable, yet one failing key leaves no complete colour, and the result is
  // S_FALSE rather than E_FAIL.
  Colors()->InjectFailure("QoColorChooserMRUGreen", VekSysPreferenceRepository::FailRead);
  VekRawCollint r, g, b;
  EXPECT_EQ(VekQoPreferences::GetMRUColors(1, r, g, b), S_FALSE);
  EXPECT_EQ(r.Size(), 0);
  Colors()->InjectFailure("QoColorChooserMRUGreen", 0);
  VekRawCollint kept = List({7});
  EXPECT_EQ(VekQoPreferences::GetMRUColors(0, kept, g, b), E_FAIL);
  EXPECT_EQ(Vec(kept), std::vector<int>{7});  // untouched
}

// Two colours in four slots fill the rest with -1, and the three writes share a single save.
TEST_F(PrefsFixture, WritingPadsTheSlotsAndSaves) {
  EXPECT_EQ(VekQoPreferences::SetMRUColors(List({1, 4}), List({2, 5}), List({3, 6}), 4), S_OK);
  EXPECT_EQ(Stored("QoColorChooserMRURed", 8), (std::vector<int>{1, 4, -1, -1}));
  EXPECT_EQ(Stored("QoColorChooserMRUGreen", 8), (std::vector<int>{2, 5, -1, -1}));
  EXPECT_EQ(Stored("QoColorChooserMRUBlue", 8), (std::vector<int>{3, 6, -1, -1}));
  EXPECT_EQ(Colors()->GetSaveCount(), 1);
  EXPECT_TRUE(fs::exists(dir + "/VekQoColorChooserPreferences.vekprefs"));
  // Reading back drops the padding, so two colours return from four slots.
  VekRawCollint r, g, b;
  EXPECT_EQ(VekQoPreferences::GetMRUColors(4, r, g, b), S_OK);
  EXPECT_EQ(Vec(b), (std::vector<int>{3, 6}));
}

TEST_F(PrefsFixture, BadSizesWriteNothing) {
  struct Case {
    VekRawCollint r, g, b;
    int n;
  };
  // In order: blue longer than the others, green shorter, nine colours for eight slots, no
  // colours, and a slot count of zero.
  const Case cases[] = {
      {List({1, 2}), List({1, 2}), List({1, 2, 3}), 8},
      {List({1, 2}), List({1}), List({1, 2}), 8},
      {List({1, 2, 3, 4, 5, 6, 7, 8, 9}), List({1, 2, 3, 4, 5, 6, 7, 8, 9}), List({1, 2, 3, 4, 5, 6, 7, 8, 9}), 8},
      {List({}), List({}), List({}), 8},
      {List({1}), List({1}), List({1}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VekQoPreferences::SetMRUColors(c.r, c.g, c.b, c.n), E_FAIL);
  EXPECT_TRUE(Stored("QoColorChooserMRURed", 8).empty());
  EXPECT_EQ(Colors()->GetSaveCount(), 0);
}

TEST_F(PrefsFixture, NothingIsSavedUnlessAllThreeWritesSucceed) {
  // Blue is the key that fails, and red has already been written by then, so its new values remain
  // although the call reports failure.
  Colors()->InjectFailure("QoColorChooserMRUBlue", VekSysPreferenceRepository::FailWrite);
  EXPECT_EQ(VekQoPreferences::SetMRUColors(List({1}), List({2}), List({3}), 2), E_FAIL);
  EXPECT_EQ(Stored("QoColorChooserMRURed", 2), (std::vector<int>{1, -1}));  // kept in memory only
  EXPECT_EQ(Colors()->GetSaveCount(), 0);
  EXPECT_FALSE(fs::exists(dir + "/VekQoColorChooserPreferences.vekprefs"));

  // With the writes through, a failing save is the result.
  Colors()->InjectFailure("QoColorChooserMRUBlue", 0);
  Colors()->InjectSaveFailure(1);
  EXPECT_EQ(VekQoPreferences::SetMRUColors(List({1}), List({2}), List({3}), 2), E_FAIL);
}

TEST_F(PrefsFixture, AddressIsStoredSavedAndReadBack) {
  VekUnicodeString address("unchanged");
  EXPECT_EQ(VekQoPreferences::GetRemoteDeviceIP(address), E_FAIL);  // never written
  EXPECT_EQ(address, VekUnicodeString("unchanged"));
  EXPECT_EQ(VekQoPreferences::SetRemoteDeviceIP("192.168.1.20"), S_OK);
  VekSysPreferenceRepository* repo = VekSysPreferenceRepository::GetPreferenceRepository(kAddressRepo);
  EXPECT_EQ(repo->GetSaveCount(), 1);
  EXPECT_EQ(VekQoPreferences::GetRemoteDeviceIP(address), S_OK);
  EXPECT_EQ(address, VekUnicodeString("192.168.1.20"));
  EXPECT_EQ(VekQoPreferences::SetRemoteDeviceIP(""), S_OK);  // an empty address is an address
  EXPECT_EQ(VekQoPreferences::GetRemoteDeviceIP(address), S_OK);
  EXPECT_TRUE(address.IsNull());

  repo->InjectFailure("QoDeviceIP", VekSysPreferenceRepository::FailWrite | VekSysPreferenceRepository::FailRead);
  EXPECT_EQ(VekQoPreferences::SetRemoteDeviceIP("10.0.0.1"), E_FAIL);
  // Still two, from the two successful calls above: a failed write does not go on to the save.
  EXPECT_EQ(repo->GetSaveCount(), 2);
  EXPECT_EQ(VekQoPreferences::GetRemoteDeviceIP(address), E_FAIL);
  repo->InjectFailure("QoDeviceIP", 0);
  repo->InjectSaveFailure(1);
  EXPECT_EQ(VekQoPreferences::SetRemoteDeviceIP("10.0.0.1"), E_FAIL);  // the save's result
}

TEST(QoPreferences, WithoutRepositoriesEverythingFails) {
  // This test does not use the fixture, so it clears the variable itself in case the process was
  // started with one. Without a settings directory each call fails, and the list passed in keeps
  // its element.
  unsetenv("VEK_SETTINGS_DIR");
  VekRawCollint r = List({1}), g = List({2}), b = List({3});
  EXPECT_EQ(VekQoPreferences::GetMRUColors(8, r, g, b), E_FAIL);
  EXPECT_EQ(r.Size(), 1);
  EXPECT_EQ(VekQoPreferences::SetMRUColors(r, g, b, 8), E_FAIL);
  VekUnicodeString address;
  EXPECT_EQ(VekQoPreferences::GetRemoteDeviceIP(address), E_FAIL);
  EXPECT_EQ(VekQoPreferences::SetRemoteDeviceIP("1.2.3.4"), E_FAIL);
}
