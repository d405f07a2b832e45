#pragma once
// The in-game screen's and the sound manager's view of the campaign: the active
// profile's mode, stage, level, hero and match type, the level's star thresholds and
// power-ups, its result on a win, and saving.
#include <string>

#include "campaign/WinPayment.h"
#include "levelplay/TLevelHost.h"

class TCampaignLevelHost : public TLevelHost {
 public:
  std::string GameMode() const override;
  int LevelNumber() const override;
  int StageNumber() const override;
  int Hero() const override;
  void SetGameType(const std::string& type) override;
  void SaveProfile() override;
  void SaveProfiles() override;
  void SetMatchType(const std::string& type) override;
  void PowerUpsUnlocked(int flags[6]) const override;
  void PowerUpUsed(int k) override;
  bool StarThresholds(TStarThresholds& out) const override;
  // Records and pays the won level; the win screen then shows that pay.
  void LevelWon(const TLevel& level) override;
  void RunWinScreen() override;
  std::string RunLoseScreen() override;

  TWinPayment payment;  // the latest win's
  int stars = 0;
};

// Installs the campaign's host and the sound manager's stage query.
void InstallCampaignSeams();
