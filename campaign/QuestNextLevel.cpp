/*
 * Moves the profile's stage and level numbers on after a win, runs the prepare step and tells the
 * flow which screen follows. The profile is saved before the numbers change, so that save still
 * holds the level just won.
 */
#include "campaign/QuestNextLevel.h"

#include "campaign/TLevelManager.h"
#include "campaign/TProfile.h"

std::string QUEST_PrepareNextLevel(TProfile& p, const TNextLevelSteps& steps) {
  auto prepare = [&steps] {
    if (steps.prepareLevel) steps.prepareLevel();
  };
  p.save();
  ++p.nrLevelu;
  const StageDataPtr s = levelManager ? levelManager->getStageData(p.nrStageu) : nullptr;
  const ProfileStagePtr r = p.getProfileStageData(p.nrStageu);
  const bool additional = r && r->additionalUnlocked && r->additionalStart;
  // With 10 levels in the stage, winning level 10 makes nrLevelu 11, past the limit, so the stage
  // number goes up. Missing stage data gives limit 0, with the same result.
  const int limit = s ? (additional ? s->ileAdd : s->ile) : 0;
  if (p.nrLevelu <= limit) {
    prepare();
    return "MAIN-GAME";
  }
  ++p.nrStageu;
  if (!additional) p.QUEST_UnlockStage(p.nrStageu);
  const int stageCount = levelManager ? levelManager->stageCount() : 0;
  if (p.nrStageu > stageCount) {
    p.nrStageu = stageCount;
    const bool found = (steps.thereIsNotPlayedLevel && steps.thereIsNotPlayedLevel()) ||
                       (steps.thereIsNo3StarLevel && steps.thereIsNo3StarLevel());
    if (!found) {
      p.nrStageu = 1;
      p.nrLevelu = 1;
    }
  } else {
    p.nrLevelu = 1;
    if (additional) p.QUEST_UnlockStage(p.nrStageu);
  }
  prepare();
  return "MAPA";
}
