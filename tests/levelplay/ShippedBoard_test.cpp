/*
 * Loads the game's data files and the first level found under the data folder, then runs the board
 * for a stretch of virtual time and expects it to come to rest. The test skips itself when a file
 * it needs is absent.
 */
#include <filesystem>

#include "levelplay/TMainGame.h"
#include "tests/board/BoardFixture.h"

// The game's own data files and one of its levels, once they are in the game folder.
TEST(BoardData, shippedDataAndALevelLoad) {
  namespace fs = std::filesystem;
  for (const char* path : {"data/settings.dat", "data/chips.dat", "data/bonusy.dat", "data/tiles.dat"})
    if (!fs::exists(path)) GTEST_SKIP() << path << " is not in the game folder yet";
  std::string levelPath;
  if (fs::exists("data"))
    for (const auto& entry : fs::recursive_directory_iterator("data"))
      if (entry.path().extension() == ".lvl") {
        // Directory order is unspecified, so which level gets tested may differ between machines.
        levelPath = entry.path().string();
        break;
      }
  if (levelPath.empty()) GTEST_SKIP() << "no level file in the game folder yet";

  TMainGame game;
  TMouse pointer;
  testing::internal::CaptureStdout();
  game._setupGame();
  LevelPtr lv = LoadLevel(levelPath, game.m3Game.get(), "SWAP");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("Napotkano problem"), std::string::npos) << out;
  EXPECT_TRUE(game.m3Game->chestImg[0] && game.m3Game->chestImg[1] && chainImages[0] && chainImages[1]);
  ASSERT_GE(lv->rows, 1);
  EXPECT_FALSE(lv->availableChips.empty());
  game.setLevel(lv);
  game.state = "NORMAL";
  SetVirtualClock(true);
  // 300 steps of 1000/60 ms make five seconds of virtual time for the board to settle.
  for (int k = 0; k < 300; ++k) {
    AdvanceVirtualClock(1000.0 / 60);
    game.m3Game->update();
  }
  EXPECT_TRUE(game.m3Game->_nothingIsHappening());
}
