// The game executable itself, started headless in the game folder as a player's
// machine would start it, with its own user data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/telemetry/PlayLogServer.h"

namespace {

struct GameRun {
  int exitCode = -1;
  std::string out;
};

// A game folder of its own: links to everything in the built one, so marker files can
// be added without touching the folder other tests run in.
std::string LinkedGameFolder(const ScratchFolder& scratch) {
  const std::string folder = scratch.at("game");
  std::filesystem::create_directory(folder);
  for (const auto& entry : std::filesystem::directory_iterator(LUMBRISE_GAME_DIR))
    std::filesystem::create_symlink(entry.path(), folder + "/" + entry.path().filename().string());
  return folder;
}

// Runs the game in a game folder with exactly these environment entries.
GameRun RunGame(const std::vector<std::string>& env, const ScratchFolder& scratch,
                const std::string& gameFolder = LUMBRISE_GAME_DIR) {
  const std::string outPath = scratch.at("stdout.txt");
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::chdir(gameFolder.c_str()) != 0) ::_exit(126);
    ::dup2(fd, 1);
    char* argv[] = {const_cast<char*>(LUMBRISE_EXE), nullptr};
    ::execve(LUMBRISE_EXE, argv, envp.data());
    ::_exit(127);
  }
  GameRun run;
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  run.out = ReadWhole(outPath);
  return run;
}

std::vector<std::string> HeadlessEnv(const ScratchFolder& scratch, long maxFrames) {
  return {"LUMBRISE_HEADLESS=1", "LUMBRISE_VIRTUAL_CLOCK=1",
          "LUMBRISE_MAX_FRAMES=" + std::to_string(maxFrames), "SDL_VIDEODRIVER=offscreen",
          "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + scratch.at("home"),
          "HOME=" + scratch.path()};
}

// Runs the game under an input script, with a screenshot folder.
GameRun RunScript(const ScratchFolder& scratch, const std::string& game, const std::string& script) {
  scratch.write("script.txt", script);
  std::filesystem::create_directory(scratch.at("shots"));
  std::vector<std::string> env = HeadlessEnv(scratch, 5000);
  env.push_back("LUMBRISE_SCRIPT=" + scratch.at("script.txt"));
  env.push_back("LUMBRISE_SHOTS=" + scratch.at("shots"));
  return RunGame(env, scratch, game);
}

TEST(Executable, startsOnAFreshSaveFolderRunsItsScreensAndEndsCleanly) {
  ScratchFolder scratch;
  const GameRun run = RunGame(HeadlessEnv(scratch, 300), scratch);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  for (const char* folder : {"home/Lumbrise/Data", "home/Lumbrise/Profiles"})
    EXPECT_TRUE(std::filesystem::is_directory(scratch.at(folder))) << folder;
  // The end-time save wrote the profile list the menu made for the first player.
  EXPECT_NE(ReadWhole(scratch.at("home/Lumbrise/Profiles/profiles.dat")).find("Profiles"),
            std::string::npos);
}

// The share of a screenshot's pixels that are not black: the stand-in menu is black
// with a few lines of text, a level fills the screen.
double LitShare(const std::string& png) {
  const std::shared_ptr<TPixmap> shot = LoadPixmap(png);
  if (!shot || shot->width() == 0 || shot->height() == 0) return -1;
  long lit = 0;
  for (int y = 0; y < shot->height(); ++y)
    for (int x = 0; x < shot->width(); ++x)
      if ((shot->pixel(x, y) & 0xFFFFFF) != 0) ++lit;
  return static_cast<double>(lit) / (static_cast<double>(shot->width()) * shot->height());
}

// Well after the loading Enter in the menu starts the campaign: twelve clicks take the
// first cut-scene past its eleven pictures to its end, and Enter on the map starts
// stage 1 level 1. Once the board is in play the in-game menu button opens the options
// over the level, whose main-menu button leaves the level; Escape in the menu ends the
// flow. A fade takes under 40 frames.
std::string LevelAndBackScript() {
  std::string clicks;
  for (int k = 0; k < 12; ++k) clicks += "@" + std::to_string(400 + 15 * k) + " click 1\n";
  return "@290 shot menu-before\n"
         "@300 key 13\n"
         "@380 move 512 384\n" +
         clicks +
         "@640 key 13\n"
         "@920 shot level\n"
         "@940 move 980 740\n@950 click 1\n"
         "@1040 move 512 605\n@1050 click 1\n"
         "@1160 shot menu-after\n"
         "@1180 key 27\n"
         // A frame the game never draws when the flow has ended by then.
         "@1340 shot still-running\n";
}

TEST(Executable, scriptedPlayGoesThroughALevelAndBackToTheMenuToTheEnd) {
  ScratchFolder scratch;
  const std::string game = LinkedGameFolder(scratch);
  scratch.write("game/noLogo.txt", "");
  const std::string script = LevelAndBackScript();
  const GameRun run = RunScript(scratch, game, script);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_FALSE(std::filesystem::exists(scratch.at("shots/still-running.png")));
  const double before = LitShare(scratch.at("shots/menu-before.png"));
  const double level = LitShare(scratch.at("shots/level.png"));
  const double after = LitShare(scratch.at("shots/menu-after.png"));
  EXPECT_GE(before, 0);
  EXPECT_LT(before, 0.1);
  EXPECT_GT(level, 0.5);
  EXPECT_GE(after, 0);
  EXPECT_LT(after, 0.1);
}

// With both play-log switches, the level left through the in-game menu is posted to
// the server the setting names when the game ends.
TEST(Executable, withBothPlayLogSwitchesTheLevelLeftIsPostedAtTheEnd) {
  if (std::string(LUMBRISE_PYTHON).empty()) GTEST_SKIP() << "no Python 3 to run the test server";
  PlayLogServer server("answer");
  ASSERT_TRUE(server.ok());
  ScratchFolder scratch;
  const std::string game = LinkedGameFolder(scratch);
  // A data folder of its own, so the setting can point at the test server.
  std::filesystem::remove(game + "/data");
  std::filesystem::create_directory(game + "/data");
  for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMBRISE_GAME_DIR) + "/data"))
    if (entry.path().filename() != "playlog.dat")
      std::filesystem::create_symlink(entry.path(), game + "/data/" + entry.path().filename().string());
  scratch.write("game/data/playlog.dat", "playLog {\n\thost = \"127.0.0.1\"\n\tport = " +
                                             std::to_string(server.port) + "\n}\n");
  for (const char* marker : {"noLogo.txt", "playLog.txt", "playlog-net.txt"}) scratch.write(std::string("game/") + marker, "");

  const GameRun run = RunScript(scratch, game, LevelAndBackScript());
  EXPECT_EQ(run.exitCode, 0) << run.out;

  const std::vector<ReceivedPost> posts = server.posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].length, "ok");
  EXPECT_EQ(posts[0].defects, 0);
  EXPECT_EQ(posts[0].field("id"), "1");
  EXPECT_EQ(posts[0].field("zaliczony"), "-1");
  EXPECT_EQ(posts[0].field("nrLevelu"), "1");
  EXPECT_GT(std::stoi(posts[0].field("levelTime")), 0);
  EXPECT_EQ(posts[0].field("avgChain").find(','), std::string::npos);
}

TEST(Executable, escapeEndsTheGameFromAnyScreenForADeveloper) {
  ScratchFolder scratch;
  const std::string game = LinkedGameFolder(scratch);
  scratch.write("game/noLogo.txt", "");
  scratch.write("game/cheats.txt", "");
  // Enter opens the story; Escape there ends the program, not only the story.
  const GameRun run =
      RunScript(scratch, game, "@300 key 13\n@360 key 27\n@460 shot still-running\n");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_FALSE(std::filesystem::exists(scratch.at("shots/still-running.png")));
  EXPECT_TRUE(std::filesystem::exists(scratch.at("home/Lumbrise/Profiles/profiles.dat")));
}

// A player with cash whose saved game stands in the park: the park opens, two rounds
// of offers are bought (rubbish fades out, the new things in), the second round brings
// a walker, PLAY goes on to the next level, and the profile on disk holds the park.
TEST(Executable, aSavedGameInTheParkBuysTwoRoundsAndPlaysOn) {
  ScratchFolder scratch;
  const std::string game = LinkedGameFolder(scratch);
  scratch.write("game/noLogo.txt", "");
  const std::string folder = "home/Lumbrise/Profiles/65-78-78-/";
  scratch.write("home/Lumbrise/Profiles/profiles.dat",
                "Profiles {\n\ti = 1\n\tActProfile = \"65-78-78-\"\n\tProfile1 = \"Ann\", \"65-78-78-\"\n}\n");
  std::string items;
  for (int id = 1; id <= 18; ++id) items += "\t\titem" + std::to_string(id) + " = " + std::to_string(id) + "\n";
  scratch.write(folder + "profile.dat", "profile {\n\tname = \"Ann\"\n\tnrLevelu = 1\n\tnrStage = 1\n"
                "\tgameType = \"PARK\"\n\thero = 0\n\tallCash = 320\n\tquestLevel = 1\n"
                "\tpark {\n\t\ti = 18\n" + items + "\t}\n}\n");
  scratch.write(folder + "questlevel.lvl", ReadWhole(std::string(LUMBRISE_GAME_DIR) + "/data/levels/level-1.lvl"));
  // Enter in the menu goes on with the saved game, in the park. Each offer is picked,
  // then bought from the panel that opens beside it; a round's offers have risen by
  // 120 frames after it starts.
  std::string script = "@300 key 13\n@430 shot park-open\n";
  auto round = [&script](int start) {
    for (int i = 0; i < 4; ++i) {
      const int x = 320 + 105 * i, t = start + 40 * i;
      script += "@" + std::to_string(t) + " move " + std::to_string(x + 45) + " 720\n";
      script += "@" + std::to_string(t + 1) + " click 1\n";
      script += "@" + std::to_string(t + 25) + " move " + std::to_string(x + 150) + " 705\n";
      script += "@" + std::to_string(t + 26) + " click 1\n";
    }
  };
  round(470);
  script += "@640 shot rubbish-fading\n";
  round(860);
  script += "@1100 shot round-done\n@1120 move 95 664\n@1121 click 1\n@1400 shot next-level\n@1420 quit\n";
  const GameRun run = RunScript(scratch, game, script);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_GT(LitShare(scratch.at("shots/park-open.png")), 0.9);
  EXPECT_GT(LitShare(scratch.at("shots/next-level.png")), 0.5);
  const std::string saved = ReadWhole(scratch.at(folder + "profile.dat"));
  // Two rounds of rubbish cost 15 + 20 + 25 + 30 + 45 + 50 + 60 + 55.
  EXPECT_NE(saved.find("allCash = 20\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("isKupioneRaz = 1\n"), std::string::npos) << saved;
  // Eighteen objects less the eight pieces of rubbish cleaned.
  const size_t park = saved.find("park {\n\t\ti = 10\n");
  ASSERT_NE(park, std::string::npos) << saved;
  const std::string held = saved.substr(park + 15, saved.find('}', park) - park - 15);
  for (int id : {6, 7, 8, 9, 10, 12, 13, 14})
    EXPECT_EQ(held.find(" = " + std::to_string(id) + "\n"), std::string::npos) << id << held;
}

TEST(Executable, failedGraphicsModeEndsWithoutTouchingTheSaves) {
  ScratchFolder scratch;
  const std::string list = "Profiles {\n\ti = 1\n\tActProfile = \"Ann\"\n}\n\n";
  scratch.write("home/Lumbrise/Profiles/profiles.dat", list);
  const GameRun run = RunGame({"SDL_VIDEODRIVER=no-such-driver", "SDL_AUDIODRIVER=dummy",
                           "XDG_DATA_HOME=" + scratch.at("home"), "HOME=" + scratch.path()},
                          scratch);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(ReadWhole(scratch.at("home/Lumbrise/Profiles/profiles.dat")), list);
  EXPECT_FALSE(std::filesystem::exists(scratch.at("home/Lumbrise/Data/settings.dat")));
}

}  // namespace
