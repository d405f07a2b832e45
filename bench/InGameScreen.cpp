/*
 * Prepares the in-game screen once, runs single passes of its loop and starts a fixed full level
 * on it. StartBenchLevel() needs the game from BenchInGameScreen() and itself uses
 * InGameLoopPass() to play through the opening.
 */
#include "bench/InGameScreen.h"

#include <string>

#include "bench/BenchWorld.h"
#include "board/TLevel.h"
#include "framework/FrameEnd.h"
#include "framework/TKvdFile.h"
#include "levelplay/TLCCaption.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Random.h"
#include "tests/support/InGameWorld.h"

TMainGame& BenchInGameScreen() {
  static TMainGame& game = [] () -> TMainGame& {
    BenchWorld& w = BenchWorld::withGameResources();
    // Set ahead of setup(), so the mode is in place for whatever the set-up reads.
    TestPlayer().gameMode = "RELAXED";
    // The set-up makes a new board engine: no level of the old one may stay bound.
    w.game.setLevel(nullptr);
    w.game.setup();
    return w.game;
  }();
  return game;
}

// The caption and then the fade are drawn after the game and so lie over it. Input comes after the
// frame is presented, and the state is tested after _controlGUI(), which may have changed it.
void InGameLoopPass(TMainGame& game) {
  Cls();
  game.update();
  game.draw();
  if (game.lcCaption) game.lcCaption->draw();
  game._drawFade();
  EndFrame(false, true);
  game._controlGUI();
  if (game.state == "NORMAL") game._controlGame();
  game._controlKEYBOARD();
}

void StartBenchLevel(TMainGame& game) {
  // Restarting the random sequence makes each start of the level play alike.
  RandomReset();
  std::string threes;
  for (int c = 0; c < BenchWorld::COLS; ++c) threes += c ? " 3" : "3";
  std::string text = "level {\n\tdata {\n\t\tdims = 8, 10\n\t\tbackGround = 1\n\t\ttime = 600, 600\n"
                     "\t\tmatchType = \"SWAP\"\n\t\tavailableChips = \"1 2 3 4 5 6\"\n"
                     "\t\tavailableBonus = \"101 104 107 110\"\n\t}\n\ttiles {\n";
  for (int r = 0; r < BenchWorld::ROWS; ++r) text += "\t\trow" + std::to_string(r) + " = \"" + threes + "\"\n";
  text += "\t}\n\tchips {\n";
  const auto rows = BenchWorld::playedBoard(5);
  for (int r = 0; r < BenchWorld::ROWS; ++r) text += "\t\trow" + std::to_string(r) + " = \"" + rows[r] + "\"\n";
  text += "\t}\n\tchipCreators {\n\t\ti = 10\n";
  for (int c = 0; c < BenchWorld::COLS; ++c) text += "\t\tcc" + std::to_string(c + 1) + " = 0, " + std::to_string(c) + "\n";
  text += "\t}\n}\n";
  TKvdFile file;
  file.loadFromText(text, "bench level");
  game.setLevel(LoadLevel(file, game.m3Game.get(), "SWAP"));
  game.setStartData();
  // Follows setStartData(), so these thresholds stand whatever that call stored.
  game.actLd = TStarThresholds{200, 600, 1200};
  game.m3Game->nextCoin = MilliSecs() + 1000000000;
  game.toExit = 0;
  game.prepare();
  // The cap of 2000 passes stops a level that never reaches NORMAL from hanging the run; callers
  // check the state themselves.
  for (int k = 0; k < 2000 && game.state != "NORMAL"; ++k) InGameLoopPass(game);
}
