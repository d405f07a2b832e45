#pragma once
// Stand-ins for the campaign records the screen flow works on: the active profile,
// the profile manager and the campaign structure, holding just the fields and answers
// the flow reads. The campaign's own classes replace them.
#include <memory>
#include <string>
#include <vector>

class TLevel;

// One stage of the campaign: `ile` normal levels, `ileAdd` with the additional ones.
struct TStageData {
  int id = 0;
  int ile = 0;
  int ileAdd = 0;
};

class TLevelManager {
 public:
  std::vector<TStageData> stages;
  void setup();
  TStageData* getStageData(int stage);  // null when the campaign has no such stage
};

// A profile's record of one stage.
struct TProfileStage {
  int id = 0;
  int additionalUnlocked = 0;
  int additionalStart = 0;
};

class TProfile {
 public:
  std::string name;
  int nrStageu = 1;
  int nrLevelu = 1;
  int goToStageView = 0;
  int byloStory2 = 0, byloStory3 = 0, byloStory4 = 0;
  int hero = -1;
  int parkEtap = 0;
  std::string gameType;
  std::string gameMode = "TIMED";
  std::shared_ptr<TLevel> questLevel;
  // The level file the stand-in menu chose; loaded afresh for every start and restart.
  std::string questLevelPath;
  std::vector<TProfileStage> stagesData;

  // The park milestones and the additional-level unlock, as the campaign would answer.
  int parkMilestone = 0;
  int additionalDue = 0;

  void save();
  int canResumeQuest() const;
  int QUEST_ParkStage1() const;
  int QUEST_ParkStage2() const;
  int QUEST_ParkStage3() const;
  int QUEST_UnlockedAdditional();
  void QUEST_UnlockStage(int stage);
  void QUEST_startNew();
  int QUEST_loadActLevel();
  std::string getNextStage();
  TProfileStage* getProfileStageData(int stage);
};

class TProfileManager {
 public:
  std::vector<std::shared_ptr<TProfile>> profiles;
  std::shared_ptr<TProfile> profile;
  // Set once the profile list has been read: before that there is nothing to save.
  int profilesLoaded = 0;
  void setup();
  void loadProfiles();
  void createNewProfile();
  void save();
};
