/*
 * Runs the preference store against real files: values saved by one store and read by another,
 * type mismatches, damaged or unreadable files, failed writes, and saves that race or are killed.
 * Most tests work on one path, prefs.json in a gravemoor folder below the fixture's temporary
 * directory, and check results through a fresh PreferenceStore so that the answer comes from disk
 * and not from memory. Warnings come from the shared log through a cursor, so a test sees just the
 * lines logged since it last looked. Some tests fork children or change limits, signals and
 * environment variables of the whole process, so the order of setting up, waiting and restoring
 * matters.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/LogSink.h"
#include "platform/Preferences.h"
#include "testkit/ScopedEnv.h"
#include "testkit/TestWorld.h"

namespace fs = std::filesystem;
using Engine::PreferenceStore;

namespace {

// Binary mode keeps the bytes exact, since callers compare whole files. A file that cannot be
// opened reads as an empty string rather than as an error.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The parent folders are made first, because a stream does not create them. The unnamed stream
// closes at the end of its statement, so the text is on file when this returns.
void WriteAll(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A sorted set makes comparisons independent of the order in which the folder is read. Subfolders
// count by name but are not entered, and a missing folder throws.
std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

using TestKit::ScopedEnv;

// The fixture does not create Folder() itself. A test either writes a file there first or relies
// on the store's Save to make the folder.
class Prefs : public ::testing::Test {
 protected:
  // Called for its effect on the cursor alone: lines logged before this test are passed over.
  void SetUp() override { Engine::LogSink::Since(cursor_); }
  fs::path Folder() const { return dir_.path() / "gravemoor"; }
  fs::path File() const { return Folder() / "prefs.json"; }
  // Reading moves the cursor, so a second call returns only warnings logged after the first. Tests
  // that look at the list more than once keep it in a local.
  std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (auto& line : Engine::LogSink::Since(cursor_))
      if (line.level == Platform::LogLevel::Warning) out.push_back(line.message);
    return out;
  }

 private:
  TestKit::TempDir dir_;
  size_t cursor_ = 0;
};

TEST_F(Prefs, SurviveAFreshLoadWithTheirTypes) {
  PreferenceStore store(File());
  EXPECT_EQ(store.GetInt("SavingIndex", -1), -1);
  store.SetInt("Difficulty", 2);
  store.SetFloat("MouseSensivity", 0.3f);
  store.SetFloat("Gamma", 2.0f);
  // The quotes inside the name must be escaped in the JSON and come back unescaped.
  store.SetString("Name", "Ana \"the\" brave");
  // A key set and deleted again before the save must not reach the file.
  store.SetInt("Music", 1);
  store.DeleteKey("Music");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(Listing(Folder()), std::set<std::string>{"prefs.json"}) << "no temporary file is left behind";

  PreferenceStore again(File());
  EXPECT_EQ(again.GetInt("Difficulty", 1), 2);
  EXPECT_EQ(again.GetFloat("MouseSensivity", 1), 0.3f);
  EXPECT_EQ(again.GetFloat("Gamma", 1), 2.0f);
  EXPECT_EQ(again.GetString("Name", ""), "Ana \"the\" brave");
  EXPECT_FALSE(again.HasKey("Music"));
  EXPECT_EQ(again.GetInt("Music", 1), 1);
  // Loading and asking for absent keys with a default do not count as changes.
  EXPECT_FALSE(again.Changed());
  // The float is written as the short 0.3, not with the digits it gains when widened to double.
  // The comma and newline pin the layout of one key to a line.
  EXPECT_NE(ReadAll(File()).find("\"MouseSensivity\": 0.3,\n"), std::string::npos) << ReadAll(File());
  EXPECT_TRUE(Warnings().empty());

  again.DeleteAll();
  ASSERT_TRUE(again.Save());
  // An emptied store still writes an object. A file with no bytes at all would be treated as
  // corrupt at the next load.
  EXPECT_EQ(ReadAll(File()), "{}\n");
}

// One read of the file under some type. The reader turns its result into text so that int, float
// and string cases fit in one table.
struct Mismatch {
  const char* name;
  std::function<std::string(PreferenceStore&)> read;
  std::string expected;
  bool warns;
};

class PrefTypes : public Prefs, public ::testing::WithParamInterface<Mismatch> {};

TEST_P(PrefTypes, ReadUnderAnotherType) {
  WriteAll(File(), R"({"i": 3, "f": 0.5, "s": "x"})");
  PreferenceStore store(File());
  EXPECT_EQ(GetParam().read(store), GetParam().expected);
  // The same read again must give the same answer without a second warning.
  EXPECT_EQ(GetParam().read(store), GetParam().expected);
  auto warnings = Warnings();
  EXPECT_EQ(warnings.size(), GetParam().warns ? 1u : 0u) << "one warning per key at most";
  if (GetParam().warns && !warnings.empty()) {
    EXPECT_NE(warnings[0].find(File().string()), std::string::npos) << warnings[0];
  }
}

// The expected floats have six decimals because std::to_string prints them so. In the last case
// the key holds the int 3 until SetString replaces it, so the string read that follows matches its
// type and gives no warning.
INSTANTIATE_TEST_SUITE_P(Table, PrefTypes, ::testing::Values(
    Mismatch{"FloatOfAnIntIsTheInt", [](PreferenceStore& s) { return std::to_string(s.GetFloat("i", 9)); }, "3.000000", false},
    Mismatch{"IntOfAFloatIsTheDefault", [](PreferenceStore& s) { return std::to_string(s.GetInt("f", 7)); }, "7", true},
    Mismatch{"StringOfANumberIsTheDefault", [](PreferenceStore& s) { return s.GetString("i", "d"); }, "d", true},
    Mismatch{"IntOfAStringIsTheDefault", [](PreferenceStore& s) { return std::to_string(s.GetInt("s", 4)); }, "4", true},
    Mismatch{"FloatOfAStringIsTheDefault", [](PreferenceStore& s) { return std::to_string(s.GetFloat("s", 1)); }, "1.000000", true},
    Mismatch{"ASetReplacesTheType", [](PreferenceStore& s) { s.SetString("i", "now"); return s.GetString("i", ""); }, "now", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Prefs, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  PreferenceStore store(File());
  store.SetInt("SavingIndex", 2);
  ASSERT_TRUE(store.Save());
  const std::string before = ReadAll(File());

  // 4096 characters cannot fit under the 512 byte limit set below, so the write is bound to stop
  // part way.
  store.SetString("Journal", std::string(4096, 'x'));
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Only the soft limit is lowered. The hard limit stays as it was, which lets an ordinary process
  // raise the soft one again.
  rlimit tiny = old;
  tiny.rlim_cur = 512;  // writing the temporary file fails half way, as on a full disk
  // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal ignored,
  // the write returns an error instead, the "File too large" expected below.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tiny);
  bool saved = store.Save();
  // Restored before the checks, because the limit holds for every file this process writes, the
  // second Save included.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadAll(File()), before);
  EXPECT_EQ(Listing(Folder()), std::set<std::string>{"prefs.json"});
  auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with("preferences not saved: cannot write " + File().string() + ".tmp-")) << warnings[0];
  EXPECT_TRUE(warnings[0].ends_with(": File too large")) << warnings[0];
  // A failed save must leave the store marked as changed, or the retry would have nothing to
  // write.
  EXPECT_TRUE(store.Changed());
  EXPECT_TRUE(store.Save()) << "the change is still there to write";
  EXPECT_EQ(PreferenceStore(File()).GetString("Journal", "").size(), 4096u);
}

TEST_F(Prefs, ATemporaryThatCannotBeCreatedKeepsTheOldFile) {
  // A name so long that no temporary beside it can be named.
  fs::path file = Folder() / (std::string(250, 'p') + ".json");
  // 250 letters and ".json" make 255 bytes, the longest name common Linux file systems take. The
  // file itself can exist, but its name with a suffix added cannot.
  WriteAll(file, R"({"Difficulty": 0})");
  PreferenceStore store(file);
  store.SetInt("Difficulty", 2);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadAll(file), R"({"Difficulty": 0})");
  EXPECT_EQ(Listing(Folder()), std::set<std::string>{file.filename().string()});
  EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(Prefs, TwoGamesSavingOneFileAtOnceBothSucceed) {
  WriteAll(File(), "{}");
  pid_t children[2];
  for (pid_t& child : children) {
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Made after the fork, so each child has its own store and they meet only in the file.
      PreferenceStore store(File());
      int failed = 0;
      for (int i = 0; i < 200; ++i) {
        store.SetInt("SavingIndex", i);
        failed += !store.Save();
      }
      // _exit skips destructors and the test framework's own ending, so a child does not clean up
      // the parent's fixture. At most 200 failures fit in the eight bits of an exit status, so the
      // count cannot wrap round to 0.
      _exit(failed);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "saves failed: " << WEXITSTATUS(status);
  }
  // Whichever child saves last, that is its final round, so the file must hold 199.
  EXPECT_EQ(PreferenceStore(File()).GetInt("SavingIndex", -1), 199);
  EXPECT_EQ(Listing(Folder()), std::set<std::string>{"prefs.json"});
}

TEST_F(Prefs, ALinkedFileIsWrittenThroughAndStaysALink) {
  fs::path real = Folder() / "synced" / "prefs.json";
  WriteAll(real, R"({"Difficulty": 0})");
  // WriteAll above has already made Folder(), as a parent of "synced", so the link has a place to
  // go.
  fs::create_symlink(real, File());
  PreferenceStore store(File());
  EXPECT_EQ(store.GetInt("Difficulty", -1), 0);
  store.SetInt("Difficulty", 2);
  ASSERT_TRUE(store.Save());
  // Renaming a temporary over the link's own path would put a plain file there and leave the real
  // file with the old value.
  EXPECT_TRUE(fs::is_symlink(File()));
  EXPECT_EQ(PreferenceStore(real).GetInt("Difficulty", -1), 2);
}

struct Corrupt {
  const char* name;
  const char* text;
  const char* why;  // as the warning words it
};

TEST_F(Prefs, AKillInTheMiddleOfSavingLeavesAWholeFile) {
  for (int round = 0; round < 5; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      PreferenceStore store(File());
      for (int i = 1;; ++i) {
        store.SetInt("SavingIndex", i);
        // Length and letter both follow from the index, so the parent can tell whether the two
        // keys come from the same save. Index 1000 gives 20003 letters 'm', as 1000 % 997 is 3 and
        // 1000 % 26 is 12.
        store.SetString("Journal", std::string(20000 + i % 997, char('a' + i % 26)));
        store.Save();
      }
    }
    for (int wait = 0; wait < 5000 && !fs::exists(File()); ++wait) usleep(1000);  // the first save is in
    // The delay grows from 3 to 9.8 ms over the rounds, so that the kills land at different points
    // of a save.
    usleep(3000 + round * 1700);
    kill(child, SIGKILL);
    // The child is waited for before the file is opened, so nothing is writing while the parent
    // reads.
    waitpid(child, nullptr, 0);

    PreferenceStore store(File());
    EXPECT_TRUE(Warnings().empty()) << "round " << round;
    int i = store.GetInt("SavingIndex", -1);
    EXPECT_GT(i, 0) << "round " << round;
    EXPECT_EQ(store.GetString("Journal", ""), std::string(20000 + i % 997, char('a' + i % 26))) << "round " << round;
  }
}

// The child ends at once and is waited for. Without the wait it would stay as a zombie, and its
// number would still count as a process.
pid_t APidNoLongerRunning() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(Prefs, TemporariesOfSavesKilledHalfWayAreRemovedAtStart) {
  const std::string dead = std::to_string(APidNoLongerRunning());
  const std::string live = std::to_string(getpid());
  struct Case { std::string name; bool kept; };
  // Just the exact form, the file's own name, ".tmp-", a process number, a dash and a counter, is
  // removed, and then only if that process is gone. The live number is this test's own process.
  const Case cases[] = {
      {"prefs.json.tmp-" + dead + "-1", false},
      {"prefs.json.tmp-" + dead + "-17", false},
      {"prefs.json.tmp-" + live + "-3", true},
      {"prefs.json.tmp-" + dead, true},
      {"prefs.json.tmp-" + dead + "-1.bak", true},
      {"prefs.json.tmp-x" + dead + "-1", true},
      {"other.json.tmp-" + dead + "-1", true},
      {"prefs.json.corrupt-20261223-065800", true},
      {"notes.txt", true},
  };
  WriteAll(File(), R"({"Difficulty": 2})");
  for (auto& c : cases) WriteAll(Folder() / c.name, "{");
  PreferenceStore store(File());
  EXPECT_EQ(store.GetInt("Difficulty", -1), 2);
  for (auto& c : cases) EXPECT_EQ(fs::exists(Folder() / c.name), c.kept) << c.name;
  EXPECT_TRUE(Warnings().empty());
}

class CorruptPrefs : public Prefs, public ::testing::WithParamInterface<Corrupt> {};

TEST_P(CorruptPrefs, AreKeptAsideWithOneWarningAndDefaultsAreUsed) {
  auto [name, text, why] = GetParam();
  WriteAll(File(), text);
  PreferenceStore store(File());
  EXPECT_EQ(store.GetInt("Difficulty", 1), 1);
  EXPECT_FALSE(fs::exists(File()));
  auto names = Listing(Folder());
  // Must stop the test here, since the next line dereferences the first name.
  ASSERT_EQ(names.size(), 1u);
  fs::path aside = Folder() / *names.begin();
  EXPECT_TRUE(aside.filename().string().starts_with("prefs.json.corrupt-")) << aside;
  EXPECT_EQ(ReadAll(aside), text) << "kept as it was";
  // The whole list is compared, so this checks the exact words and that there is one warning.
  EXPECT_EQ(Warnings(), std::vector<std::string>{"preferences file " + File().string() + ": " + why + "; kept it as " +
                                                 aside.string() + " and the game goes on with default preferences"});
  store.SetInt("Difficulty", 0);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(Listing(Folder()).size(), 2u) << "the new file is written beside the one kept aside";
}

// Text that is not JSON is reported by line and column, and JSON of the wrong shape by the path to
// the value, "/" being the root. 99999999999 is beyond 2147483647, the top of a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Table, CorruptPrefs, ::testing::Values(
    Corrupt{"CutShort", "{\"Difficulty\": 2,\n", "line 2, column 1: syntax error while parsing object key - unexpected end of input; expected string literal"},
    Corrupt{"Empty", "", "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    Corrupt{"NotAnObject", "[1, 2]", "/: expected an object of keys and values"},
    Corrupt{"AList", "{\"Difficulty\": [2]}", "/Difficulty: expected an int, a float or a string"},
    Corrupt{"ANull", "{\"Music\": 1, \"Difficulty\": null}", "/Difficulty: expected an int, a float or a string"},
    Corrupt{"IntTooLarge", "{\"Difficulty\": 99999999999}", "/Difficulty: number out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Prefs, AFileThatCannotBeReadIsKeptAsideToo) {
  // A folder stands where the file should be, which cannot be read as a file whatever the user's
  // rights are.
  fs::create_directories(File() / "odd");
  PreferenceStore store(File());
  EXPECT_FALSE(store.HasKey("Difficulty"));
  auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(File().string() + ": it cannot be read; kept it as " + File().string() + ".corrupt-"),
            std::string::npos)
      << warnings[0];
  // Saving works because the folder was moved out of the way, leaving the name free.
  EXPECT_TRUE(store.Save());
}

TEST(PrefsFile, DefaultsToTheUsersConfigurationFolder) {
  struct Case { const char* xdg; const char* home; const char* expected; };
  // An absolute XDG_CONFIG_HOME is used as it stands. Unset, empty or relative, it is passed over
  // in favour of .config below HOME.
  for (auto [xdg, home, expected] : {Case{"/cfg", "/home/ana", "/cfg/gravemoor/prefs.json"},
                                     Case{nullptr, "/home/ana", "/home/ana/.config/gravemoor/prefs.json"},
                                     Case{"", "/home/ana", "/home/ana/.config/gravemoor/prefs.json"},
                                     Case{"relative/cfg", "/home/ana", "/home/ana/.config/gravemoor/prefs.json"}}) {
    ScopedEnv x("XDG_CONFIG_HOME", xdg), h("HOME", home);
    EXPECT_EQ(Engine::DefaultPreferencesFile(), fs::path(expected)) << (xdg ? xdg : "(unset)");
  }
}

TEST_F(Prefs, TheOverrideIsTheFileThePlatformUses) {
  // Points the default place into the test's folder, so that a save going there by mistake would
  // show up as "xdg".
  ScopedEnv xdg("XDG_CONFIG_HOME", (Folder() / "xdg").c_str());
  fs::path custom = Folder() / "custom" / "mine.json";
  Engine::UsePreferencesFile(custom);
  Platform::Preferences::SetInt("SavingIndex", 3);
  Platform::Preferences::Save();
  EXPECT_FALSE(fs::exists(Folder() / "xdg"));
  Engine::UsePreferencesFile(custom);  // a fresh load of the same file
  EXPECT_EQ(Platform::Preferences::GetInt("SavingIndex", -1), 3);
  EXPECT_TRUE(Platform::Preferences::HasKey("SavingIndex"));
  // Switching to a file that does not exist must drop the values of the one before.
  Engine::UsePreferencesFile(Folder() / "other.json");
  EXPECT_EQ(Platform::Preferences::GetInt("SavingIndex", -1), -1);
}

TEST_F(Prefs, ChangesAreWrittenWhenTheGameExits) {
  // The block runs in a child process and does not call Save. Writing is left to what happens
  // during std::exit, and the parent then looks at the file.
  EXPECT_EXIT(
      {
        Engine::UsePreferencesFile(File());
        Platform::Preferences::SetFloat("MouseSensivity", 1.5f);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(PreferenceStore(File()).GetFloat("MouseSensivity", 1), 1.5f);
}

}  // namespace
