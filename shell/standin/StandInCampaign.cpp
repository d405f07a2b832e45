/*
 * Keeps a player's campaign progress in memory and writes the list of player names to disk. The
 * stage counter and questLevel move together: starting anew clears the level, and advancing a
 * stage loads one. The manager owns the profiles and marks one as active, and its save does
 * nothing until profilesLoaded is set.
 */
#include "shell/standin/StandInCampaign.h"

#include "board/TLevel.h"
#include "framework/Paths.h"
#include "framework/TKvdFile.h"
#include "levelplay/TMainGame.h"
#include "platform/Files.h"
#include "shell/FlowStates.h"

namespace {
constexpr int LAST_STAGE = 18;
}

void TLevelManager::setup() {}

TStageData* TLevelManager::getStageData(int stage) {
  for (TStageData& s : stages)
    if (s.id == stage) return &s;
  return nullptr;
}

void TProfile::save() {}
int TProfile::canResumeQuest() const { return questLevel != nullptr; }
int TProfile::QUEST_ParkStage1() const { return parkMilestone >= 1; }
int TProfile::QUEST_ParkStage2() const { return parkMilestone >= 2; }
int TProfile::QUEST_ParkStage3() const { return parkMilestone >= 3; }

int TProfile::QUEST_UnlockedAdditional() {
  // Cleared on every call, so the answer works once: the first call after additionalDue is set
  // returns 1, the next returns 0 and resets this flag too.
  goToStageView = 0;
  if (!additionalDue) return 0;
  additionalDue = 0;
  goToStageView = 1;
  return 1;
}

void TProfile::QUEST_UnlockStage(int stage) {
  // Unlocking a stage twice keeps its existing record. Adding one may move the vector's storage,
  // so pointers from getProfileStageData must not be held across this call.
  if (!getProfileStageData(stage)) stagesData.push_back(TProfileStage{stage, 0, 0});
}

void TProfile::QUEST_startNew() {
  nrStageu = 1;
  nrLevelu = 0;
  byloStory2 = byloStory3 = byloStory4 = 0;
  questLevel = nullptr;
  stagesData.clear();
  QUEST_UnlockStage(1);
}

int TProfile::QUEST_loadActLevel() {
  // These early exits leave questLevel as it was, while a LoadLevel that gives null replaces it.
  if (questLevelPath.empty() || !mainGame || !mainGame->m3Game) return 0;
  // Without the campaign's match type the level file's own is played.
  const TKvdFilePtr file = LoadKvdFile(questLevelPath);
  if (!file) return 0;
  questLevel = LoadLevel(*file, mainGame->m3Game.get(), file->getString("level::data::matchType"));
  return questLevel != nullptr;
}

std::string TProfile::getNextStage() {
  ++nrStageu;
  // From stage 17 the counter becomes 18 and a level is loaded; from 18 it becomes 19, the level
  // is dropped and the story follows.
  if (nrStageu > LAST_STAGE) {
    questLevel = nullptr;
    return std::string(FlowState::STORY);
  }
  QUEST_loadActLevel();
  return "GALERIA";
}

TProfileStage* TProfile::getProfileStageData(int stage) {
  for (TProfileStage& s : stagesData)
    if (s.id == stage) return &s;
  return nullptr;
}

void TProfileManager::setup() {}

void TProfileManager::loadProfiles() {
  // This stand-in cannot read a list; one that exists is left alone and never written.
  if (FileType(profilesListPath) != PathType::None) return;
  // Must be set before save, which otherwise returns at once.
  profilesLoaded = 1;
  save();
}

void TProfileManager::createNewProfile() {
  auto p = std::make_shared<TProfile>();
  p->name = "Player";
  profiles.push_back(p);
  profile = p;
  save();
}

void TProfileManager::save() {
  if (!profilesLoaded) return;
  std::string text = "Profiles {\n\ti = " + std::to_string(profiles.size()) + "\n";
  text += "\tActProfile = \"" + (profile ? profile->name : std::string("NULL")) + "\"\n";
  for (size_t k = 0; k < profiles.size(); ++k)
    text += "\tprofile" + std::to_string(k + 1) + " = \"" + profiles[k]->name + "\"\n";
  text += "}\n\n";
  SaveFileBytes(profilesListPath, text);
  if (profile) profile->save();
}
