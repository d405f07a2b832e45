#pragma once
// Campaign levels played by the scripted player for the star-threshold tool: headless,
// on the virtual clock, with nothing drawn, a timed game in the match mode the level
// file names, with the power-ups the campaign offers at that level. Each run starts the
// game's generator from its own seed, so a list of runs plays the same every time.
#include <cstdint>
#include <string>

#include "ThresholdRule.h"

// The weaker player: this share of its moves drawn at random among the legal ones, and
// a second of thought before each move.
struct WeakPlay {
  static constexpr double RANDOM_SHARE = 0.5;
  static constexpr int THINK_FRAMES = 60;
};

// Opens the window, the in-game screen and the campaign ("data/stages.dat") once.
void OpenTrialWorld();
void CloseTrialWorld();

// Plays level `level` of stage `stage` once; false in `found` when the campaign has no
// such level. Stars are never earned during a run (the thresholds are out of reach),
// so what is measured does not hang on the thresholds written before.
TrialResult PlayTrial(int stage, int level, bool weak, uint32_t seed, bool& found, std::string& mode);
