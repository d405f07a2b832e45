#pragma once
// A scripted player for whole-level tests. It reads the board the way the in-game hints
// do, through the moves-left search and the best move it records, and plays with the
// mouse through the input layer a person uses: one input step per page flip, in the
// virtual-screen positions the board draws its cells at. In "SWAP" it drags a chip onto
// its neighbour, in "CHAIN" it draws the chain cell by cell, in "GROUP" it clicks. A
// charged power-up is fired first, by its button on the panel and, where the power-up
// asks for one, a click on the cell it helps most.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>

class TMainGame;
class TTile;
class TMatchInfo;

class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(TMainGame& game);

  // Called once per page flip, before the flip's input is read.
  void onFlip();

  // A weaker player: `share` of its moves (0 to 1) is a legal move drawn at random
  // instead of the best one, and it waits `thinkFrames` quiet frames before each move.
  // Its draws come from its own generator, seeded here, so a run can be played again.
  void playWeaker(double share, int thinkFrames, uint32_t seed);

  int moves = 0;
  int powerUpsFired = 0;
  // Moves played on a quiet board that the board did not take (nothing moved after).
  int ignoredMoves = 0;
  int ignoredInARow = 0;
  std::string lastMove;
  // What went wrong with the screen's answers to the player's input, for reports.
  std::string problem;

  // The board and every effect that waits for it are at rest.
  bool quiet() const;

  // Told each input step as a test-script command ("move x y" in virtual-screen
  // positions, "down 1", "up 1"), so a run can be played again from a script.
  std::function<void(const std::string&)> onInput;

 private:
  void _queueMove(const TMatchInfo& hint);
  // A legal move drawn at random, or null when the board has none.
  std::shared_ptr<TMatchInfo> _randomMove();
  bool _queuePowerUp();
  void _queueAimedClick(TTile* target);
  TTile* _target(int slot) const;
  void _pointAt(float x, float y);
  void _pointAt(const TTile* cell);
  void _press();
  void _release();
  void _wait(int frames);
  std::string _describe(const TTile* cell) const;

  TMainGame& game;
  std::deque<std::function<void()>> steps;
  int idle = 0;
  // Frames since the last move's input ended, while the board has not stirred; -1 when
  // no move is being watched.
  int watching = -1;
  double randomShare = 0;
  int thinkFrames;
  std::mt19937 draws;
};
