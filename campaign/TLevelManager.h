#pragma once
// The campaign structure: the stages and their levels from "data/stages.dat", read
// once during loading and never changed.
#include <memory>
#include <string>
#include <vector>

#include "campaign/TStageData.h"

class TKvdFile;
class TTxtFile;

class TLevelManager {
 public:
  // Bounds on what "data/stages.dat" may ask for; larger counts are capped and reported.
  static constexpr int MAX_STAGES = 64;
  static constexpr int MAX_LEVELS = 200;

  std::vector<StageDataPtr> stages;

  void setup();
  void _setupQuestLevels();
  // The reading half, for documents already in memory.
  void loadFrom(const TKvdFile& file, const TTxtFile& titles);
  // The first stage of that id, or null.
  StageDataPtr getStageData(int stage) const;
  // The level of that id in the first stage of that id, or null.
  const TLevelData* getQuestLevelData(int stage, int level) const;
  int stageCount() const { return static_cast<int>(stages.size()); }
};

// The game's campaign structure, created by the start-up.
extern std::unique_ptr<TLevelManager> levelManager;
