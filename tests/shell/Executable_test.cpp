// The game executable itself, started headless in the game folder as a player's
// machine would start it, with its own user data folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/shell/GameRunSupport.h"
#include "tests/telemetry/PlayLogServer.h"

namespace {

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

// The menu takes clicks once its intro has ended (after frame 330 or so). PLAY, the
// timed mode and the girl start a new game; twelve clicks take the first cut-scene past
// its eleven pictures to its end, and the map's "play" starts stage 1 level 1. Once the
// board is in play the in-game menu button opens the options over the level, whose
// main-menu button leaves the level; Escape in the menu asks to leave and Enter says
// yes. A fade takes under 40 frames.
std::string LevelAndBackScript() {
  std::string clicks;
  for (int k = 0; k < 12; ++k) clicks += "@" + std::to_string(640 + 15 * k) + " click 1\n";
  return "@400 shot menu-before\n"
         "@410 move 100 527\n@415 click 1\n"
         "@475 move 382 390\n@480 click 1\n"
         "@555 move 370 400\n@560 click 1\n"
         "@620 move 512 384\n" +
         clicks +
         "@880 move 895 722\n@890 click 1\n"
         "@1160 shot level\n"
         "@1180 move 980 740\n@1190 click 1\n"
         "@1280 move 512 598\n@1290 click 1\n"
         "@1400 shot menu-after\n"
         "@1420 key 27\n@1490 key 13\n"
         // A frame the game never draws when the flow has ended by then.
         "@1700 shot still-running\n";
}

TEST(Executable, scriptedPlayGoesThroughALevelAndBackToTheMenuToTheEnd) {
  ScratchFolder scratch;
  const std::string game = LinkedGameFolder(scratch);
  scratch.write("game/noLogo.txt", "");
  const std::string script = LevelAndBackScript();
  const GameRun run = RunScript(scratch, game, script);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_FALSE(std::filesystem::exists(scratch.at("shots/still-running.png")));
  const std::string before = scratch.at("shots/menu-before.png"), after = scratch.at("shots/menu-after.png");
  const std::string level = scratch.at("shots/level.png");
  EXPECT_GT(LitShare(level), 0.5);
  EXPECT_GT(LitShare(before), 0.9);
  // The menu's scene again (feathers and sparkles aside), not the level.
  EXPECT_LT(MeanDifference(before, after, 250, 150, 600, 430), 12);
  EXPECT_GT(MeanDifference(before, level, 250, 150, 600, 430), 30);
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
  // Space opens the mode choice over the menu, which has no way out; Escape there ends
  // the program, not only the screen.
  const GameRun run =
      RunScript(scratch, game, "@400 key 32\n@460 key 27\n@560 shot still-running\n");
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
  // PLAY in the menu, once its intro has ended, asks whether to go on with the saved
  // game: Continue, and the park opens. Each offer is picked, then bought from the panel
  // that opens beside it; a round's offers have risen by 120 frames after it starts.
  std::string script =
      "@410 move 100 527\n@415 click 1\n@460 move 512 376\n@465 click 1\n@630 shot park-open\n";
  auto round = [&script](int start) {
    for (int i = 0; i < 4; ++i) {
      const int x = 320 + 105 * i, t = start + 40 * i;
      script += "@" + std::to_string(t) + " move " + std::to_string(x + 45) + " 720\n";
      script += "@" + std::to_string(t + 1) + " click 1\n";
      script += "@" + std::to_string(t + 25) + " move " + std::to_string(x + 150) + " 705\n";
      script += "@" + std::to_string(t + 26) + " click 1\n";
    }
  };
  round(670);
  script += "@840 shot rubbish-fading\n";
  round(1060);
  script += "@1300 shot round-done\n@1320 move 95 664\n@1321 click 1\n@1600 shot next-level\n@1620 quit\n";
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

// The start option opens the editor after the normal start-up; Escape there ends the
// program.
TEST(Executable, editorOptionOpensTheEditorUntilEscape) {
  ScratchFolder scratch;
  const std::string game = LinkedGameFolder(scratch);
  scratch.write("game/noLogo.txt", "");
  const GameRun run = RunScript(scratch, game, "@200 shot editor\n@210 key 27\n@400 shot still-running\n", "", 5000, "--editor");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_GT(LitShare(scratch.at("shots/editor.png")), 0.5);
  EXPECT_FALSE(std::filesystem::exists(scratch.at("shots/still-running.png")));
  EXPECT_EQ(run.out.find("Napotkano problem"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("NO "), std::string::npos) << run.out;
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

// Started from a folder without game files (the build folder, a launcher's folder), the
// game finds its folder from where the program lies, and level 1 plays as usual.
TEST(Executable, startedFromAnotherFolderFindsItsGameFolderAndPlays) {
  ScratchFolder scratch;
  // The program in a folder of its own with the game folder beside it, as the build
  // lays them out, and started from a third folder.
  std::filesystem::create_directories(scratch.at("bin"));
  std::filesystem::create_directory(scratch.at("elsewhere"));
  const std::string exe = scratch.at("bin/lumbrise");
  std::filesystem::copy_file(LUMBRISE_EXE, exe);
  std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
  std::filesystem::rename(LinkedGameFolder(scratch), scratch.at("bin/game"));
  scratch.write("bin/game/noLogo.txt", "");
  const GameRun run = RunScript(scratch, scratch.at("elsewhere"), LevelAndBackScript(), "", 5000, nullptr, exe);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find("NO "), std::string::npos) << run.err;
  EXPECT_GT(LitShare(scratch.at("shots/level.png")), 0.5);
}

// A program with no game folder anywhere near: one message that says where it looked,
// and a failing exit status, not a cascade of missing files and a black screen.
TEST(Executable, withoutGameFilesAnywhereItSaysWhereItLookedAndFails) {
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch.at("bin"));
  std::filesystem::create_directories(scratch.at("work"));
  const std::string exe = scratch.at("bin/lumbrise");
  std::filesystem::copy_file(LUMBRISE_EXE, exe);
  std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
  const GameRun run = RunGame(HeadlessEnv(scratch, 300), scratch, scratch.at("work"), nullptr, exe);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("cannot find its game files"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(scratch.at("work")), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(scratch.at("bin") + "/game"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("NO "), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("Napotkano"), std::string::npos) << run.out;
}
