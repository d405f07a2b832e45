// The campaign rules the profile applies: a new campaign, the current level, the
// power-ups a level offers, storing a won level, and the unlocks.
#include <algorithm>

#include "board/TLevel.h"
#include "campaign/TLevelManager.h"
#include "campaign/TProfile.h"
#include "levelplay/TMainGame.h"

namespace {

// The share of a stage's possible stars that opens its additional levels. With 10 normal levels
// the maximum is 30, so 23 stars (0.77) are enough and 22 (0.73) are not.
constexpr float UNLOCK_SHARE = 0.75f;
// The last stage below the epilogue in the next-stage step.
constexpr int LAST_GALLERY_STAGE = 18;

// `ileAdd` counts the normal levels too, so only a larger value means that there are additional
// ones.
bool HasAdditionalLevels(const TStageData& s) { return s.ileAdd > s.ile; }

void ShowLevels(int on) {
  if (const auto& f = CampaignTables().setStageViewShowLevels) f(on);
}

}  // namespace

// Resets the progress and builds stage 1 anew. The old stage records must go before the new one is
// created, or stage 1 would keep its won levels.
void TProfile::QUEST_startNew() {
  nrLevelu = 0;
  nrStageu = 1;
  puzzles = 0;
  score = 0;
  allCash = 20;
  for (int& u : powerUpsUse) u = 0;
  byloStory2 = byloStory3 = byloStory4 = byloShowParkInfo = byloBoughtInPark = 0;
  if (const auto& f = CampaignTables().restartStory) f();
  isKupioneRaz = 0;
  stagesData.clear();
  getProfileStageData_WithCreation(1);
  lekcjeTutoriala.clear();
  if (const auto& f = CampaignTables().reloadTips) lekcjeTutoriala = f();
  awards.clear();
  matchType = "SWAP";
  QUEST_UnlockStage(nrStageu);
  // nrLevelu is 0 at this point, so this call returns at once and no level is loaded.
  QUEST_loadActLevel();
  QUEST_newPark();
  miniStorys.clear();
  if (const auto& f = CampaignTables().reloadDialogs) miniStorys = f();
}

// Returns 1 when a level was loaded. With level number 0 or no data for the level, questLevel and
// the running game stay as they were.
int TProfile::QUEST_loadActLevel() {
  if (nrLevelu == 0) return 0;
  const TLevelData* ld = levelManager ? levelManager->getQuestLevelData(nrStageu, nrLevelu) : nullptr;
  if (!ld) return 0;
  questLevel = LoadLevel(ld->url, mainGame ? mainGame->m3Game.get() : nullptr, matchType);
  if (mainGame) {
    mainGame->setLevel(questLevel);
    mainGame->levelTime = 0;
  }
  return questLevel != nullptr;
}

void TProfile::checkPowerUps() {
  struct Row {
    int always;     // flags 1 to this one are on in the stage
    int flag;       // and this one from the level below
    int fromLevel;
  };
  // One row per stage from 1 to 5. In stage 2, {1, 2, 3} turns flag 1 on throughout and flag 2
  // from level 3. Flag 0 is on in any stage, and outside these five it is the only one.
  static constexpr Row rows[] = {{0, 1, 7}, {1, 2, 3}, {2, 3, 6}, {3, 4, 11}, {4, 5, 5}};
  for (int& f : powerUpUnlocked) f = 0;
  powerUpUnlocked[0] = 1;
  if (nrStageu < 1 || nrStageu > 5) return;
  const Row& r = rows[nrStageu - 1];
  for (int k = 1; k <= r.always; ++k) powerUpUnlocked[k] = 1;
  if (nrLevelu >= r.fromLevel) powerUpUnlocked[r.flag] = 1;
}

// Score and time are those of the latest win, while stars can only rise. The recount comes last,
// so that starPer already includes this win when the unlock rule reads it.
void TProfile::giveActLevelData(const TLevel& level) {
  TProfileLevel* l = getProfileLevelData_WithCreation(nrStageu, nrLevelu);
  l->score = level.score;
  if (l->stars < level.CountStars()) l->stars = std::min(3, level.CountStars());
  l->id = nrLevelu;
  l->time = level.czas;
  getProfileStageData(nrStageu)->CountData();
}

void TProfile::QUEST_UnlockStage(int stage) {
  if (!levelManager || stage > levelManager->stageCount()) return;
  const ProfileStagePtr s = getProfileStageData_WithCreation(stage);
  // A stage with no won level starts its unlock animation from 0; one already played keeps its
  // progress.
  if (s->levels.empty()) s->showPer = 0;
}

int TProfile::QUEST_UnlockedAdditional() {
  ShowLevels(0);
  goToStageView = 0;
  const StageDataPtr s = levelManager ? levelManager->getStageData(nrStageu) : nullptr;
  const ProfileStagePtr r = getProfileStageData(nrStageu);
  // The offer comes just after the last normal level. It reads starPer as last counted, so
  // giveActLevelData has to run before it.
  if (s && r && HasAdditionalLevels(*s) && nrLevelu == s->ile && !r->additionalUnlocked &&
      r->starPer >= UNLOCK_SHARE) {
    r->additionalUnlocked = 1;
    ShowLevels(1);
    goToStageView = 1;
    return 1;
  }
  return 0;
}

// Recounts each candidate and stops at the first one that qualifies, in list order. The find is
// passed on through goToStageView and nrStageu.
int TProfile::QUEST_CheckUnlockingAnyAdditionals() {
  for (const ProfileStagePtr& r : stagesData) {
    // A stage without additional levels has none to offer.
    if (r->additionalUnlocked || !r->stage || !HasAdditionalLevels(*r->stage)) continue;
    r->CountData();
    if (r->starPer >= UNLOCK_SHARE) {
      r->additionalUnlocked = 1;
      ShowLevels(1);
      goToStageView = 1;
      nrStageu = r->id;
      break;
    }
  }
  return 0;
}

void TProfile::QUEST_newPark() {
  parkItems.clear();
  for (int id = 1; id <= 18; ++id) {
    if (ParkObjPtr o = NewParkItem(id)) parkItems.push_back(o);
  }
  parkEtap = 0;
}

std::string TProfile::getNextStage() {
  ulozone = 0;
  ++nrStageu;
  // From stage 18 the step leads to 19, which has no level to load and goes on to the story.
  if (nrStageu > LAST_GALLERY_STAGE) {
    questLevel = nullptr;
    return "STORY";
  }
  QUEST_loadActLevel();
  return "GALERIA";
}

// Searches the records in list order, so a level without a record is not found. When nothing is
// found, the current stage and level stay unchanged.
int TProfile::moveToLevelBelowThreeStars() {
  for (const ProfileStagePtr& s : stagesData)
    for (const TProfileLevel& l : s->levels)
      if (l.stars < 3) {
        nrStageu = s->id;
        nrLevelu = l.id;
        QUEST_loadActLevel();
        return 1;
      }
  return 0;
}
