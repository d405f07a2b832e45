// A level made in the editor through the input layer, saved, and won by the scripted
// player on the in-game screen as the campaign would start it.
#include <functional>
#include <string>

#include "EditorFixture.h"
#include "framework/TKvdFile.h"
#include "tests/playthrough/ScriptedPlayer.h"

TEST_F(EditorTest, aLevelMadeInTheEditorIsWonInTheGame) {
  // A 6 by 7 board: creators along the top, a few cells of one and two layers, five
  // chip types, random chips, two minutes.
  for (int k = 0; k < 4; ++k) button("REMOVEDOWN");
  for (int k = 0; k < 3; ++k) button("REMOVERIGHT");
  play();  // the cells have their new places only now
  key(67);
  for (int id : {1, 2, 3, 4, 5}) pickChip(chipIndex(id));
  pickSpec(0);
  for (int c = 0; c < 7; ++c) onCell(0, c, "click 1");
  play();
  ASSERT_EQ(lv().rows, 6);
  ASSERT_EQ(lv().cols, 7);
  pickTile(2);
  for (int c = 1; c < 6; ++c) onCell(4, c, "click 1");
  pickTile(3);
  onCell(3, 3, "click 1");
  onCell(5, 3, "click 1");
  key(82);
  for (int k = 0; k < 75; ++k) button("minus");
  for (int k = 0; k < 6; ++k) button("plus");
  button("SAVE");
  typed("made");
  play();
  ASSERT_EQ(lv().czas, 70);
  ASSERT_FALSE(ed().noCreators());
  const std::string path = folder.path() + "/made.lvl";
  ASSERT_TRUE(std::filesystem::exists(path));

  // Read by the game's reader in the mode the file names, and played in a timed game.
  TestPlayer().gameMode = "TIMED";
  const TKvdFilePtr file = LoadKvdFile(path);
  const std::string mode = file->getString("level::data::matchType");
  EXPECT_EQ(mode, "SWAP");
  ScriptedPlayer player(*game);
  struct Restore {
    std::function<void()> win = TestPlayer().winScreen;
    std::function<std::string()> lose = TestPlayer().loseScreen, menu = runInGameMenu;
    ~Restore() {
      // The game saves its player as it plays; only the editor must not.
      TestPlayer().profileSaves = TestPlayer().listSaves = 0;
      TestPlayer().winScreen = win;
      TestPlayer().loseScreen = lose;
      runInGameMenu = menu;
      TestHost::setFrameHook(nullptr);
    }
  } restore;
  int wins = 0, losses = 0, frames = 0;
  TestPlayer().winScreen = [&] {
    ++wins;
    game->fade = game->dFade = 1;
  };
  TestPlayer().loseScreen = [&] {
    ++losses;
    return std::string("MAIN-MENU");
  };
  runInGameMenu = [] { return std::string("MAIN-MENU"); };
  game->setLevel(LoadLevel(*file, game->m3Game.get(), mode));
  game->setStartData();
  ASSERT_TRUE(game->level);
  ASSERT_EQ(game->level->rows, 6);
  const int cap = (game->level->czas + 90) * 60;
  TestHost::setFrameHook([&](long) {
    if (++frames > cap) game->setState("MAIN-MENU");
    player.onFlip();
  });
  const std::string reply = game->mainLoop();
  TestHost::setFrameHook(nullptr);
  for (int b = 1; b <= 3; ++b) InputMouseButton(b, false);

  TLevel& played = *game->level;
  EXPECT_EQ(reply, "PARK") << player.problem;
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(losses, 0);
  EXPECT_TRUE(played.allTilesAre(1));
  EXPECT_LE(frames, cap);
  EXPECT_GT(player.moves, 0);
  EXPECT_EQ(player.problem, "");
}
