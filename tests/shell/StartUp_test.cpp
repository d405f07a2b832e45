/*
 * Runs the game's start-up in a scratch folder and checks what it leaves in the program's globals
 * and on disk: switches, window title, language, save folders and the play log uploader. The
 * fixture points XDG_DATA_HOME into the scratch folder before a test body runs, so the user's own
 * saves stay out of it. Start-up reads its files at the moment it is called, so a test writes them
 * first. The globals outlive a test, which is why the switches, the language and the play log's
 * state are put back by hand.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "framework/Paths.h"
#include "framework/UpdateCommon.h"
#include "shell/Globals.h"
#include "shell/Main.h"
#include "board/TLevel.h"
#include "levelplay/TLevelHost.h"
#include "telemetry/TPlayLog.h"
#include "telemetry/TPlaylogSender.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

// Start-up in a scratch game folder with its own user data folder; the switches and
// paths are put back afterwards for the other tests.
class StartUpTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_DATA_HOME");
    // A null from getenv cannot go into a std::string, so an unset variable is kept as an empty
    // one. The copy is needed because setenv may invalidate the pointer.
    oldDataHome = old ? old : "";
    setenv("XDG_DATA_HOME", game.at("home").c_str(), 1);
    // The padding, the CRLF and the second line are there to be dropped: the title expected from
    // this table is just "Lumbrise Test".
    game.write("txt/en/names.txt", "  Lumbrise Test \r\nsecond\r\n");
  }
  void TearDown() override {
    setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
    languageCode = "en";
    developerMode = noTutorial = playLogEnabled = 0;
  }
  void StartUp() {
    // Entered only for this call; the destructor goes back, so relative paths used after StartUp()
    // no longer resolve in the game folder.
    WorkingFolder here(game.path());
    InitGlobals();
  }
  ScratchFolder game;
  std::string oldDataHome;
};

TEST_F(StartUpTest, markerFilesSetTheSwitchesByTheirPathType) {
  struct Row {
    const char* marker;
    bool folder;
    int developer, tutorialOff, playLog;
  };
  // A folder counts 2 where a file counts 1, except for cheats.txt, which gives 1 either way. The
  // row without a marker expects all three switches to stay 0.
  const Row rows[] = {
      {"", false, 0, 0, 0},
      {"cheats.txt", false, 1, 0, 0},
      {"cheats.txt", true, 1, 0, 0},
      {"noTutorial.txt", false, 0, 1, 0},
      {"noTutorial.txt", true, 0, 2, 0},
      {"playLog.txt", false, 0, 0, 1},
      {"playLog.txt", true, 0, 0, 2},
      {"CHEATS.TXT", false, 1, 0, 0},  // game paths resolve without regard to case
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.marker << (r.folder ? " (folder)" : ""));
    ScratchFolder other;
    const std::string marker = other.at(r.marker);
    if (*r.marker && r.folder) std::filesystem::create_directory(marker);
    if (*r.marker && !r.folder) other.write(r.marker, "");
    // Declared after the scratch folder, so it is destroyed first and the process has left that
    // folder before its destructor runs.
    WorkingFolder here(other.path());
    // Zeroed for each row, so a value set by the row before cannot pass for this one's result.
    developerMode = noTutorial = playLogEnabled = 0;
    ReadDeveloperSwitch();
    ReadNoTutorialSwitch();
    ReadPlayLogSwitch();
    EXPECT_EQ(developerMode, r.developer);
    EXPECT_EQ(noTutorial, r.tutorialOff);
    EXPECT_EQ(playLogEnabled, r.playLog);
  }
}

TEST_F(StartUpTest, titleComesFromTheEnglishTableBeforeTheLanguageIsRead) {
  game.write("data/lang.txt", "de\r\n");
  // A decoy: if the title were looked up in the language just read, this text would show up in
  // windowTitle.
  game.write("txt/de/names.txt", "Falscher Titel\n");
  game.write("cheats.txt", "");
  StartUp();
  EXPECT_EQ(languageCode, "de");
  EXPECT_EQ(windowTitle, "Lumbrise Test");
  EXPECT_EQ(developerMode, 1);
}

TEST_F(StartUpTest, missingNamesTableGivesTheProductName) {
  std::filesystem::remove(game.at("txt/en/names.txt"));
  testing::internal::CaptureStdout();
  StartUp();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(windowTitle, "Lumbrise");
}

TEST_F(StartUpTest, languageFileThatNamesNoPlainFolderKeepsEnglish) {
  for (const char* text : {"", "  \n", "../secret", "a/b", ".."}) {
    game.write("data/lang.txt", text);
    languageCode = "en";
    testing::internal::CaptureStdout();
    ReadLanguageCode();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(languageCode, "en") << '"' << text << '"';
  }
}

TEST_F(StartUpTest, saveFoldersAreMadeInTheUsersDataFolderForTheUserAlone) {
  std::filesystem::create_directories(game.at("home"));
  StartUp();
  const std::string root = game.at("home") + "/Lumbrise";
  EXPECT_EQ(saveRoot, root);
  EXPECT_EQ(profilesFolder, root + "/Profiles/");
  EXPECT_EQ(profilesListPath, root + "/Profiles/profiles.dat");
  for (const std::string& folder : {root, root + "/Data", root + "/Profiles"}) {
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << folder;
    // The mask keeps the group and other bits: mode 0700 gives 0 and passes, 0755 leaves 055 and
    // fails.
    EXPECT_EQ(st.st_mode & 0077, 0u) << folder;
  }
}

TEST_F(StartUpTest, earlyEndLeavesTheLastRunsFilesByteForByte) {
  const std::string list = "Profiles {\n\ti = 2\n\tActProfile = \"7\"\n}\n\n";
  const std::string settings = "settings {\n\tfullScreen = 0\n}\n\n";
  game.write("home/Lumbrise/Profiles/profiles.dat", list);
  game.write("home/Lumbrise/Data/settings.dat", settings);
  StartUp();
  // The end-time save of a run that ended before the profiles and settings loaded.
  AutoSave();
  // Compared as raw text, so a save that merely reformatted the same values would fail too.
  EXPECT_EQ(ReadWhole(game.at("home/Lumbrise/Profiles/profiles.dat")), list);
  EXPECT_EQ(ReadWhole(game.at("home/Lumbrise/Data/settings.dat")), settings);
}

TEST_F(StartUpTest, thePlayLogUploaderIsPointedAtTheServerTheSettingNames) {
  StartUp();
  ASSERT_TRUE(playLogSender);
  // Without the setting, nothing leaves the machine.
  EXPECT_EQ(playLogSender->target_host, "127.0.0.1");
  EXPECT_EQ(playLogSender->target_port, 80);
  EXPECT_EQ(playLogSender->target_script, "/playlogs/tessaro/playlog.php");
  game.write("data/playlog.dat", "playLog {\n\thost = \"10.9.8.7\"\n\tport = 8081\n}\n");
  // A second start-up in the same process has to pick up the new setting. It names only host and
  // port, so the script path must stay as it was.
  StartUp();
  EXPECT_EQ(playLogSender->target_host, "10.9.8.7");
  EXPECT_EQ(playLogSender->target_port, 8081);
  // The referer carries the host alone, without port 8081.
  EXPECT_EQ(playLogSender->referer, "http://10.9.8.7");
  EXPECT_EQ(playLogSender->target_script, "/playlogs/tessaro/playlog.php");
}

TEST_F(StartUpTest, theEndOfALevelIsRecordedForTheActivePlayer) {
  game.write("playLog.txt", "");
  StartUp();
  auto ann = std::make_shared<TProfile>();
  ann->name = "Ann";
  ann->nrStageu = 2;
  ann->nrLevelu = 7;
  profileManager->profile = ann;
  playLogList.clear();
  TLevel level;
  RecordLevelEnd(-1, level);
  ASSERT_EQ(playLogList.size(), 1u);
  EXPECT_EQ(playLogList[0].playerName, "Ann");
  EXPECT_EQ(playLogList[0].nrStageu, 2);
  EXPECT_EQ(playLogList[0].nrLevelu, 7);
  EXPECT_EQ(playLogList[0].zaliczony, -1);
  playLogList.clear();
  // The profile manager is a global, so Ann would otherwise still be the active player in the
  // tests that follow.
  profileManager->profile = nullptr;
}

}  // namespace
