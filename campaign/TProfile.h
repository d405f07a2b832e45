#pragma once
// One player's saved campaign: name, hero, stage and level, score and cash, the
// results of every level won, the park, awards, pending tutorial tips and comic
// dialogs, power-up counters and the story and park flags. Saved as "profile.dat"
// (and the unfinished level "questlevel.lvl") in a folder named by the profile's id.
// Record look-ups and files live in TProfile.cpp and TProfileFile.cpp, the campaign
// rules (the QUEST_ family) in TProfileQuest.cpp.
#include <memory>
#include <string>
#include <vector>

#include "campaign/CampaignTables.h"
#include "campaign/TProfileStage.h"

class TLevel;
class TKvdFile;

class TProfile {
 public:
  // Bounds on the counts a profile file may ask for; larger ones are capped.
  static constexpr int MAX_STAGE_RECORDS = 64;
  static constexpr int MAX_LEVEL_RECORDS = 200;
  static constexpr int MAX_LIST = 1000;  // tips, park items, awards, dialogs

  virtual ~TProfile() = default;

  std::string name;
  std::string url;  // the file it was loaded from, or its id when made in the manager
  std::shared_ptr<TLevel> questLevel;
  std::shared_ptr<TLevel> freePlayLevel;
  int goToStageView = 0;
  int nrLevelu = 1;
  int nrStageu = 1;
  int puzzles = 0;
  int score = 0;
  int allCash = 0;
  int ulozone = 0;
  int hero = -1;  // 0 the girl, 1 the boy, -1 not chosen
  int byloStory2 = 0, byloStory3 = 0, byloStory4 = 0;
  int byloShowParkInfo = 0;
  int byloBoughtInPark = 0;
  std::vector<ProfileStagePtr> stagesData;
  std::vector<ParkObjPtr> parkItems;
  std::vector<DialogPtr> miniStorys;  // pending comic dialogs
  std::vector<AwardPtr> awards;
  int parkEtap = 0;  // not saved; the park derives it
  std::string gameType;
  std::string gameMode = "TIMED";
  std::string matchType = "SWAP";
  int powerUpUnlocked[6] = {};
  int powerUpsUse[6] = {};
  int isKupioneRaz = 0;
  std::vector<TipPtr> lekcjeTutoriala;  // pending tutorial tips
  int tutorialOn = 1;
  // Set when the file failed to parse and was kept aside as "profile.dat.bad".
  int loadedFromBadFile = 0;

  // The id and files.
  virtual std::string getMyID() const;
  std::string folderPath() const;
  std::string filePath() const;
  // Writes "profile.dat" (and "questlevel.lvl" while a level is kept); false when the
  // file could not be written (the old one is then untouched).
  virtual bool save();
  // The document save writes, for tests and the byte-exact format.
  std::shared_ptr<TKvdFile> toKvd(const std::string& questLevelPath);

  // Record look-ups.
  ProfileStagePtr getProfileStageData(int stage) const;
  TProfileLevel* getProfileLevelData(int stage, int level) const;
  ProfileStagePtr getProfileStageData_WithCreation(int stage);
  TProfileLevel* getProfileLevelData_WithCreation(int stage, int level);
  int HaveAwardById(int awardId) const;
  int HaveAward(const AwardPtr& award) const;
  int iAmMale() const { return hero != 0 ? 1 : 0; }

  // Campaign queries (no side effects).
  int canResumeQuest() const { return questLevel != nullptr; }
  int newStage() const { return nrLevelu == 10; }
  int GetHouseImageNumber() const { return parkEtap > 3 ? 1 : 0; }
  int QUEST_AbsolutelyLastLevel() const;
  int QUEST_ActLevelIsLastInStage() const { return QUEST_AbsolutelyLastLevel(); }
  int QUEST_ByLTutorial(const std::string& tipId) const;
  int QUEST_HowManyStars(int stage, int level) const;
  int QUEST_PassedLevels() const;
  int QUEST_PassedStage(int stage) const;
  int QUEST_PassedStage2(int stage) const;
  int QUEST_HaveParkObjectById(int objId) const;
  int QUEST_HaveParkObject(const ParkObjPtr& obj) const;
  int QUEST_ParkCleared() const;
  int QUEST_ParkRebuild() const;
  int QUEST_ParkDone() const;
  int QUEST_ParkStage1() const { return QUEST_ParkCleared(); }
  int QUEST_ParkStage2() const { return QUEST_ParkRebuild(); }
  int QUEST_ParkStage3() const { return QUEST_ParkDone(); }

  // Campaign operations.
  virtual void QUEST_startNew();
  // Loads the current level into `questLevel` and hands it to the in-game screen;
  // 0 when there is none (level 0, or no such campaign level).
  virtual int QUEST_loadActLevel();
  void checkPowerUps();
  void giveActLevelData(const TLevel& level);
  void QUEST_UnlockStage(int stage);
  int QUEST_UnlockedAdditional();
  int QUEST_CheckUnlockingAnyAdditionals();
  void QUEST_newPark();
  std::string getNextStage();
  // The first won level with fewer than three stars (records in list order) becomes
  // the current one and is loaded; 0 when every won level has three.
  int moveToLevelBelowThreeStars();

  // The groups of the file, one step each.
  void _saveLevelDatas(TKvdFile& f) const;
  void _savePark(TKvdFile& f) const;
  void _saveAwards(TKvdFile& f) const;
  void _savePowerUpsUse(TKvdFile& f) const;
  void _saveDialogs(TKvdFile& f) const;
  void _loadLevelDatas(const TKvdFile& f);
  void _loadPark(const TKvdFile& f);
  void _loadAwards(const TKvdFile& f);
  void _loadPowerUpsUse(const TKvdFile& f);
  void _loadDialogs(const TKvdFile& f);
};
using ProfilePtr = std::shared_ptr<TProfile>;

// A profile read from a "profile.dat". A file that exists but does not parse is
// reported and kept aside as "profile.dat.bad" (never saved over); the profile then
// starts empty.
ProfilePtr LoadProfile(const std::string& path);
// The filling half, for a document already read; folder is where "questlevel.lvl" is.
ProfilePtr ProfileFromKvd(const TKvdFile& f, const std::string& path);

// Folders of profiles are the user's own: nothing to grant on this system.
int GrantFolderAccess(const std::string& folder);
