/*
 * Checks named preference repositories: typed values held under keys, their text file in the
 * directory named by VEK_SETTINGS_DIR, and the refusal of names, lines and files that do not fit.
 * The fixture points that variable at a fresh temporary directory, and it has to be set before a
 * repository is asked for. Files prepared by a test must also exist by then, because loading
 * happens in that request. Values then pass through writes and reads, and reach the disk when a
 * save is called for.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "VekCheck.h"
#include "VekSysPreferenceRepository.h"

namespace fs = std::filesystem;

namespace {
struct RepoFixture : testing::Test {
  std::string dir;
  void SetUp() override {
    char tmpl[] = "/tmp/vekprefsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = std::string(tmpl) + "/settings";  // made by the first save
    setenv("VEK_SETTINGS_DIR", dir.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VEK_SETTINGS_DIR");
    // The settings directory sits one level below the mkdtemp directory, so its parent is removed
    // to take the whole tree away.
    fs::remove_all(fs::path(dir).parent_path());
  }
  // Gives an empty string when the file cannot be opened, so a comparison with expected text then
  // fails.
  std::string FileText(const std::string& name) {
    std::ifstream in(dir + "/" + name + ".vekprefs");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};
}  // namespace

TEST(PreferenceRepository, NoneWithoutSettingsDirectoryOrWithABadName) {
  unsetenv("VEK_SETTINGS_DIR");
  EXPECT_EQ(VekSysPreferenceRepository::GetPreferenceRepository("VekPrefs"), nullptr);
  setenv("VEK_SETTINGS_DIR", "", 1);
  EXPECT_EQ(VekSysPreferenceRepository::GetPreferenceRepository("VekPrefs"), nullptr);
  // The directory is set and exists here, so a null below can only be due to the name.
  setenv("VEK_SETTINGS_DIR", "/tmp", 1);
  for (const char* bad : {"", "../up", "a/b", ".hidden", "sp ace"})
    EXPECT_EQ(VekSysPreferenceRepository::GetPreferenceRepository(bad), nullptr) << bad;
  unsetenv("VEK_SETTINGS_DIR");
}

TEST_F(RepoFixture, ReadsGiveWhatWasWrittenWithinTheRoomGiven) {
  VekSysPreferenceRepository* r = VekSysPreferenceRepository::GetPreferenceRepository("VekPrefs");
  ASSERT_NE(r, nullptr);
  // Asking again for a name gives the same object, so values written through one pointer are seen
  // through the other.
  EXPECT_EQ(VekSysPreferenceRepository::GetPreferenceRepository("VekPrefs"), r);
  const int stored[] = {1, -2, 3};
  EXPECT_EQ(r->WriteSetting("Ints", stored, 3), 1);
  EXPECT_EQ(r->WriteSetting("Text", VekUnicodeString("abc")), 1);

  // Room for two of the three stored values: the result is the number copied, 2, and the buffer
  // holds 1 and -2.
  int two[2] = {9, 9};
  EXPECT_EQ(r->ReadSetting("Ints", two, 2), 2);
  EXPECT_EQ(two[1], -2);
  int five[5] = {9, 9, 9, 9, 9};
  EXPECT_EQ(r->ReadSetting("Ints", five, 5), 3);
  EXPECT_EQ(five[2], 3);
  EXPECT_EQ(five[3], 9);  // past what is stored: untouched
  EXPECT_EQ(r->ReadSetting("Missing", five, 5), 0);
  EXPECT_EQ(r->ReadSetting("Text", five, 5), 0);  // a string is not ints
  EXPECT_EQ(r->ReadSetting("Ints", nullptr, 5), 0);
  EXPECT_EQ(r->ReadSetting("Ints", five, 0), 0);
  // A read that finds no string must leave the caller's value alone, so a default set beforehand
  // survives.
  VekUnicodeString s("keep");
  EXPECT_EQ(r->ReadSetting("Ints", s), 0);
  EXPECT_EQ(s, VekUnicodeString("keep"));
  EXPECT_EQ(r->ReadSetting("Text", s), 1);
  EXPECT_EQ(s, VekUnicodeString("abc"));

  // Keys must be plain names; values must be there.
  EXPECT_EQ(r->WriteSetting("bad key", stored, 3), 0);
  EXPECT_EQ(r->WriteSetting("", VekUnicodeString("x")), 0);
  // A count of zero is refused and does not erase the key: the read below still finds the three
  // earlier values.
  EXPECT_EQ(r->WriteSetting("Ints", stored, 0), 0);
  EXPECT_EQ(r->ReadSetting("Ints", five, 5), 3);
}

TEST_F(RepoFixture, SaveWritesTheFileThatTheNextLoadReads) {
  VekSysPreferenceRepository* r = VekSysPreferenceRepository::GetPreferenceRepository("VekSaved");
  // The last value is the largest 32-bit int, so the trip through decimal text is checked at the
  // edge of the range.
  const int ints[] = {10, -1, 2147483647};
  r->WriteSetting("Ints", ints, 3);
  // Line breaks, backslashes and control bytes cannot break the file into extra keys.
  std::string tricky = "a\\b\nint Injected 1\r\tc\x01";
  r->WriteSetting("Text", VekUnicodeString(tricky));
  // Writing a setting changes memory only; the count moves when SaveRepository succeeds.
  EXPECT_EQ(r->GetSaveCount(), 0);
  EXPECT_EQ(r->SaveRepository(), S_OK);
  EXPECT_EQ(r->GetSaveCount(), 1);
  // Pins the exact file format. Backslash, line feed and carriage return have short escapes, while
  // other control bytes become two hex digits: the tab is \x09 and byte 1 is \x01. The whole text
  // therefore stays on one line, and "int Injected 1" never starts a line of its own.
  EXPECT_EQ(FileText("VekSaved"),
            "# VekSysPreferenceRepository 1\nint Ints 10 -1 2147483647\nstring Text a\\\\b\\nint Injected "
            "1\\r\\x09c\\x01\n");

  // The same file under another name is loaded by that repository.
  fs::copy_file(dir + "/VekSaved.vekprefs", dir + "/VekCopy.vekprefs");
  VekSysPreferenceRepository* copy = VekSysPreferenceRepository::GetPreferenceRepository("VekCopy");
  int back[3] = {};
  EXPECT_EQ(copy->ReadSetting("Ints", back, 3), 3);
  EXPECT_EQ(back[2], 2147483647);
  VekUnicodeString text;
  EXPECT_EQ(copy->ReadSetting("Text", text), 1);
  EXPECT_EQ(text.Std(), tricky);
  EXPECT_EQ(copy->ReadSetting("Injected", back, 3), 0);

  // A named save goes to that file of the settings directory, and only a plain name is taken.
  EXPECT_EQ(r->SaveRepository("Other.vekprefs"), S_OK);
  EXPECT_TRUE(fs::exists(dir + "/Other.vekprefs"));
  EXPECT_EQ(r->SaveRepository("../Escape.vekprefs"), E_FAIL);
  // The parent directory is where "../" would have put the file.
  EXPECT_FALSE(fs::exists(fs::path(dir).parent_path() / "Escape.vekprefs"));
}

TEST_F(RepoFixture, DamagedLinesAreSkippedAndTheRestLoads) {
  fs::create_directories(dir);
  // The lines cover separate faults between two kinds of good ones. The first line ends in CR LF,
  // and the CR must not spoil its last number. 99999999999 does not fit an int, \q is not a known
  // escape, \x4 has one hex digit instead of two, and float is neither of the kinds that a save
  // writes.
  std::ofstream(dir + "/VekDamaged.vekprefs") << "# comment\n"
                                                 "int Good 1 2\r\n"
                                                 "int BadNumber 1 x\n"
                                                 "int TooBig 99999999999\n"
                                                 "int Empty\n"
                                                 "float Kind 1\n"
                                                 "string BadEscape a\\q\n"
                                                 "string BadHex \\x4\n"
                                                 "string ../Key v\n"
                                                 "string Name hello world\n"
                                                 "garbage\n";
  VekSysPreferenceRepository* r = VekSysPreferenceRepository::GetPreferenceRepository("VekDamaged");
  int v[4] = {};
  EXPECT_EQ(r->ReadSetting("Good", v, 4), 2);
  // A bad line is dropped whole: BadNumber gives 0 values, although its first number, 1, could be
  // read.
  for (const char* key : {"BadNumber", "TooBig", "Empty", "Kind"}) EXPECT_EQ(r->ReadSetting(key, v, 4), 0) << key;
  VekUnicodeString s;
  EXPECT_EQ(r->ReadSetting("BadEscape", s), 0);
  EXPECT_EQ(r->ReadSetting("BadHex", s), 0);
  EXPECT_EQ(r->ReadSetting("Name", s), 1);
  EXPECT_EQ(s, VekUnicodeString("hello world"));
}

TEST_F(RepoFixture, ALineCutAfterItsKeyDoesNotReplaceAnEarlierValue) {
  fs::create_directories(dir);
  // The space after the key tells the two short lines apart. "string Name" has none and counts as
  // cut off, so "full" stays; "string Empty " has one and stores an empty value.
  std::ofstream(dir + "/VekCut.vekprefs") << "string Name full\n"
                                             "string Name\n"
                                             "string Empty \n";
  VekSysPreferenceRepository* r = VekSysPreferenceRepository::GetPreferenceRepository("VekCut");
  VekUnicodeString s;
  EXPECT_EQ(r->ReadSetting("Name", s), 1);
  EXPECT_EQ(s, VekUnicodeString("full"));
  EXPECT_EQ(r->ReadSetting("Empty", s), 1);  // a value that is empty is still a value
  EXPECT_EQ(s, VekUnicodeString(""));
}

// Files that are not settings files are refused as a whole, with the reason,
// and never block or read without end.
TEST_F(RepoFixture, OnlyBoundedRegularFilesAreLoaded) {
  fs::create_directories(dir);
  const std::string good = "string Kept yes\n";
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {
      {"VekFifo", "preference file is a regular file"},
      {"VekDevice", "preference file is a regular file"},
      {"VekHuge", "preference file is at most 1 MiB"},
      {"VekLongLine", "preference line is at most 64 KiB"},
  };
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
  // open would hang the test.
  ASSERT_EQ(mkfifo((dir + "/VekFifo.vekprefs").c_str(), 0600), 0);
  // The link leads to a device that delivers zero bytes without end, so reading up to the end of
  // the file would not finish.
  fs::create_symlink("/dev/zero", dir + "/VekDevice.vekprefs");
  // 2 << 20 is 2 MiB, twice the file limit. The long line below has 100 << 10 characters, 100 KiB,
  // which is over the line limit but well under the file limit, so each file meets its own
  // refusal.
  std::ofstream(dir + "/VekHuge.vekprefs") << good << std::string(2 << 20, '#') << "\n";
  std::ofstream(dir + "/VekLongLine.vekprefs") << good << "string Long " << std::string(100 << 10, 'x') << "\n";
  for (const Case& c : cases) {
    // Must exist before the repository is requested, since the check fails during that call. Each
    // case has its own recorder, as the first two share a reason and each expects a count of 1.
    VekCheckRecorder recorder;
    testing::internal::CaptureStderr();
    VekSysPreferenceRepository* r = VekSysPreferenceRepository::GetPreferenceRepository(c.name);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(recorder.Count(c.reason), 1) << c.name;
    VekUnicodeString s;
    // In the last two files the good line comes before the fault, so 0 shows that lines ahead of
    // it are not kept either.
    EXPECT_EQ(r->ReadSetting("Kept", s), 0) << c.name;
  }
}

TEST_F(RepoFixture, InjectedFailuresHitOnlyTheirKeyAndOperation) {
  VekSysPreferenceRepository* r = VekSysPreferenceRepository::GetPreferenceRepository("VekFail");
  const int one[] = {1};
  r->WriteSetting("A", one, 1);
  r->WriteSetting("B", one, 1);
  // A fails on reading only and B on writing only, so the opposite operation on each key must
  // still work.
  r->InjectFailure("A", VekSysPreferenceRepository::FailRead);
  r->InjectFailure("B", VekSysPreferenceRepository::FailWrite);
  int v[1] = {};
  EXPECT_EQ(r->ReadSetting("A", v, 1), 0);
  EXPECT_EQ(r->WriteSetting("A", one, 1), 1);
  EXPECT_EQ(r->ReadSetting("B", v, 1), 1);
  const int two[] = {2};
  EXPECT_EQ(r->WriteSetting("B", two, 1), 0);
  EXPECT_EQ(r->ReadSetting("B", v, 1), 1);
  EXPECT_EQ(v[0], 1);  // the failed write changed nothing
  r->InjectFailure("A", 0);
  EXPECT_EQ(r->ReadSetting("A", v, 1), 1);

  // An injected save failure must neither count as a save nor leave a file behind; after it is
  // cleared, the same call succeeds.
  r->InjectSaveFailure(1);
  EXPECT_EQ(r->SaveRepository(), E_FAIL);
  EXPECT_EQ(r->GetSaveCount(), 0);
  EXPECT_FALSE(fs::exists(r->GetFilePath()));
  r->InjectSaveFailure(0);
  EXPECT_EQ(r->SaveRepository(), S_OK);
  EXPECT_TRUE(fs::exists(r->GetFilePath()));
}
