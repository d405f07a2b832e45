/*
 * Answers questions about a player's campaign from the records kept in the profile, mostly as 1 or
 * 0. Stage records are found by stage number and hold the level records; the stage rules compare
 * them with the level counts in the campaign tables. The park rules look for object ids in
 * parkItems. The _WithCreation look-ups add a missing record, while the other queries leave the
 * profile unchanged.
 */
#include "campaign/TProfile.h"

#include "campaign/ProfileId.h"
#include "campaign/TLevelManager.h"
#include "framework/StringUtils.h"
#include "framework/Paths.h"

namespace {

StageDataPtr CampaignStage(int stage) { return levelManager ? levelManager->getStageData(stage) : nullptr; }

// Looks at ids only, so an item that is fading out still counts for as long as it stays in the
// list.
bool Holds(const std::vector<ParkObjPtr>& items, int objId) {
  for (const ParkObjPtr& o : items)
    if (o && o->id == objId) return true;
  return false;
}

}  // namespace

// Worked out from the name at each call, so changing the name also changes the folder and file
// paths below.
std::string TProfile::getMyID() const { return ProfileIdFromName(name); }
std::string TProfile::folderPath() const { return saveRoot + "/Profiles/" + getMyID(); }
std::string TProfile::filePath() const { return folderPath() + "/profile.dat"; }

ProfileStagePtr TProfile::getProfileStageData(int stage) const {
  for (const ProfileStagePtr& s : stagesData)
    if (s->id == stage) return s;
  return nullptr;
}

TProfileLevel* TProfile::getProfileLevelData(int stage, int level) const {
  const ProfileStagePtr s = getProfileStageData(stage);
  return s ? s->getLevel(level) : nullptr;
}

ProfileStagePtr TProfile::getProfileStageData_WithCreation(int stage) {
  if (ProfileStagePtr s = getProfileStageData(stage)) return s;
  auto s = std::make_shared<TProfileStage>();
  s->id = stage;
  // Null when the campaign has no such stage; the record is added all the same.
  s->stage = CampaignStage(stage);
  stagesData.push_back(s);
  return s;
}

TProfileLevel* TProfile::getProfileLevelData_WithCreation(int stage, int level) {
  const ProfileStagePtr s = getProfileStageData_WithCreation(stage);
  if (TProfileLevel* l = s->getLevel(level)) return l;
  TProfileLevel l;
  l.id = level;
  s->levels.push_back(l);
  // Points at the stored entry, not at the local copy, so the caller's changes reach the profile.
  // Use it before more levels are added to the stage.
  return &s->levels.back();
}

int TProfile::HaveAwardById(int awardId) const {
  for (const AwardPtr& a : awards)
    if (a && a->id == awardId) return 1;
  return 0;
}

int TProfile::HaveAward(const AwardPtr& award) const { return award ? HaveAwardById(award->id) : 0; }

int TProfile::QUEST_AbsolutelyLastLevel() const {
  const StageDataPtr s = CampaignStage(nrStageu);
  return s && nrLevelu == s->ileAdd ? 1 : 0;
}

// The list holds tips still pending, so 1 means the tip is not waiting; an unknown id also gives
// 1. Letter case is ignored.
int TProfile::QUEST_ByLTutorial(const std::string& tipId) const {
  const std::string wanted = UpperCase(tipId);
  for (const TipPtr& t : lekcjeTutoriala)
    if (t && UpperCase(t->id) == wanted) return 0;
  return 1;
}

int TProfile::QUEST_HowManyStars(int stage, int level) const {
  const TProfileLevel* l = getProfileLevelData(stage, level);
  // -1 tells a level without a record from one recorded with 0 stars.
  return l ? l->stars : -1;
}

int TProfile::QUEST_PassedLevels() const {
  int n = 0;
  for (const ProfileStagePtr& s : stagesData) n += static_cast<int>(s->levels.size());
  return n;
}

int TProfile::QUEST_PassedStage(int stage) const {
  const ProfileStagePtr r = getProfileStageData(stage);
  const StageDataPtr s = CampaignStage(stage);
  if (!r || !s) return 0;
  // Only the normal levels count: winning additional ones never passes a stage.
  return r->countLevelsUpTo(s->ile) == s->ile ? 1 : 0;
}

int TProfile::QUEST_PassedStage2(int stage) const {
  const ProfileStagePtr r = getProfileStageData(stage);
  const StageDataPtr s = CampaignStage(stage);
  if (!r || !s) return 0;
  // Additional levels are required only when both flags are set. With ile 10 and ileAdd 15, the
  // limit is 15 then and 10 otherwise.
  const int limit = r->additionalUnlocked && r->additionalStart ? s->ileAdd : s->ile;
  return r->countLevelsUpTo(limit) == limit ? 1 : 0;
}

int TProfile::QUEST_HaveParkObjectById(int objId) const {
  if (Holds(parkItems, objId)) return 1;
  const ParkObjPtr obj = GetParkObjById(objId);
  // A better object stands in for the one asked about, but only one step up: the better object's
  // own better is not followed.
  return obj && obj->better != 0 && Holds(parkItems, obj->better) ? 1 : 0;
}

int TProfile::QUEST_HaveParkObject(const ParkObjPtr& obj) const { return obj ? QUEST_HaveParkObjectById(obj->id) : 0; }

// Passes when none of these ids is in the park, so an empty park counts as cleared.
int TProfile::QUEST_ParkCleared() const {
  for (int id : {6, 7, 8, 9, 10, 12, 13, 14, 15, 16})
    if (Holds(parkItems, id)) return 0;
  return 1;
}

int TProfile::QUEST_ParkRebuild() const {
  for (int id : {19, 21, 22, 24, 25})
    if (!QUEST_HaveParkObjectById(id)) return 0;
  return 1;
}

int TProfile::QUEST_ParkDone() const {
  if (!QUEST_ParkCleared()) return 0;
  for (int id : {17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 44})
    if (!QUEST_HaveParkObjectById(id)) return 0;
  return 1;
}

int GrantFolderAccess(const std::string& /*folder*/) { return 1; }
