#pragma once
// The in-game screen's and the sound manager's view of the campaign, answered from the
// stand-in profile manager until the campaign's own code fills these seams.
#include <string>

#include "levelplay/TLevelHost.h"

class TStandInLevelHost : public TLevelHost {
 public:
  std::string GameMode() const override;
  int LevelNumber() const override;
  int StageNumber() const override;
  int Hero() const override;
  void SetGameType(const std::string& type) override;
  void SaveProfile() override;
  void SaveProfiles() override;
};

// Installs the stand-in host and the sound manager's stage query.
void InstallStandInCampaignSeams();
