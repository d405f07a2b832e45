#pragma once
// The fixed campaign structure read from "data/stages.dat": one record per level (its
// file and three star thresholds) and one per stage (map position, title, levels).
#include <memory>
#include <string>
#include <vector>

// One campaign level.
struct TLevelData {
  int id = 0;  // number within its stage, from 1, in file order
  std::string url;
  int score1 = 0, score2 = 0, score3 = 0;
  int additional = 0;  // opens only at the stage's star share
};

// One campaign stage: its normal levels come first (ids 1 to `ile`), the additional
// ones follow (up to `ileAdd`).
struct TStageData {
  int id = 0;
  int posX = 0, posY = 0;
  int ile = 0;
  int ileAdd = 0;
  std::vector<TLevelData> levels;
  int normalLevels = 0, additionalLevels = 0;  // never set; kept for the map's readers
  std::string title;
};
using StageDataPtr = std::shared_ptr<TStageData>;
