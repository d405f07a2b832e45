#pragma once
// The board world the benchmarks run on: the shipped type tables read by the in-game
// screen's own set-up, a headless 1024 by 768 window, the virtual clock, and full
// boards of the largest shipped shape (8 rows by 10 columns) written as level text.
#include <memory>
#include <string>
#include <vector>

#include "board/TM3Game.h"
#include "framework/TMouse.h"
#include "levelplay/TMainGame.h"

class BenchWorld {
 public:
  static constexpr int ROWS = 8, COLS = 10;
  static constexpr double FRAME_MS = 1000.0 / 60.0;

  // The one world of the run, built on first use (graphics stay open).
  static BenchWorld& get();
  // The world with the managers and every picture table the loading screen loads, once:
  // without them a screen's sparks, smoke and dust draw nothing and its frame looks cheap.
  static BenchWorld& withGameResources();

  TM3Game& board() { return *game.m3Game; }
  TLevel& level() { return *game.level; }

  // Binds a full board: one row of chip ids per string, creators over every column.
  void load(const std::vector<std::string>& chipRows, const std::string& matchType);
  // One frame as the in-game screen runs the board: clock, mouse, update, input.
  void frame();
  bool quiet();

  // A board of types 1 to 6 with no line of three, from a fixed seed.
  static std::vector<std::string> playedBoard(unsigned seed);
  // Types 1 to 5 with no two neighbours alike, in any direction.
  static std::vector<std::string> deadBoard();

  TMainGame game;
  TMouse mouse;

 private:
  BenchWorld();
};
