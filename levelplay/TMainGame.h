#pragma once
// The in-game screen: the one screen on which a level is played. One instance lives
// for the whole run and is reused for every level; the board reaches it through the
// global `mainGame` for the level state (`state`: "BEGIN", "NORMAL", "WIN", ...), the
// score, coins and the counters it keeps.
#include <memory>
#include <string>
#include <vector>

#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "shell/TEkran.h"

class TTile;

class TMainGame : public TEkran {
 public:
  TMainGame();
  ~TMainGame() override;
  TMainGame(const TMainGame&) = delete;
  TMainGame& operator=(const TMainGame&) = delete;

  LevelPtr level;
  std::shared_ptr<TM3Game> m3Game;
  float oznP = 0;
  std::vector<std::string> listaCzasow;
  int chainBroken = 0;
  int tileMatched = 0;
  int levelTime = 0;
  int changingMatchType = 0;  // requested match type + 1 while the board is flushed
  ChipDataPtr chipTab[6];     // the chip type that charges each power-up slot

  // Creates the board engine and reads its type tables from the game's data files.
  void _setupGame();
  // Binds a loaded level to the screen and the board.
  void setLevel(const LevelPtr& lv);
  void setState(const std::string& s) { state = s; }
  // Adds points to the level score.
  void addScore(int x, int y, int points);
  // Cashes the coin chip of the cell.
  void useCoin(TTile* cell);
  int isChainBroken() const { return chainBroken; }
};

// The game's in-game screen; set by the constructor, cleared by the destructor.
extern TMainGame* mainGame;
