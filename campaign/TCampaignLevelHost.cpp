/*
 * Connects the level to the campaign: it answers from the active profile, counts power-up uses and
 * runs the win and lose screens. InstallCampaignSeams puts the host in place and links the park's
 * milestones to their award checks. After a win, LevelWon must run before RunWinScreen, which
 * shows the payment and stars stored there.
 */
#include "campaign/TCampaignLevelHost.h"

#include "board/TLevel.h"
#include "campaign/AwardChecks.h"
#include "campaign/TLevelManager.h"
#include "campaign/ParkHooks.h"
#include "campaign/TLoseScreen.h"
#include "campaign/TProfileManager.h"
#include "campaign/TWinScreen.h"
#include "framework/TGlobalSnd.h"
#include "levelplay/TMainGame.h"

namespace {
TProfile* Active() { return profileManager ? profileManager->profile.get() : nullptr; }
}  // namespace

std::string TCampaignLevelHost::GameMode() const { return Active() ? Active()->gameMode : std::string(); }
int TCampaignLevelHost::LevelNumber() const { return Active() ? Active()->nrLevelu : 0; }
int TCampaignLevelHost::StageNumber() const { return Active() ? Active()->nrStageu : 0; }
int TCampaignLevelHost::Hero() const { return Active() ? Active()->hero : -1; }

void TCampaignLevelHost::SetGameType(const std::string& type) {
  if (TProfile* p = Active()) p->gameType = type;
}

void TCampaignLevelHost::SaveProfile() {
  if (TProfile* p = Active()) p->save();
}

void TCampaignLevelHost::SaveProfiles() {
  if (profileManager) profileManager->save();
}

void TCampaignLevelHost::SetMatchType(const std::string& type) {
  if (TProfile* p = Active()) p->matchType = type;
}

void TCampaignLevelHost::PowerUpsUnlocked(int flags[6]) const {
  TProfile* p = Active();
  if (!p) return TLevelHost::PowerUpsUnlocked(flags);
  // Called before the copy, so whatever it changes in powerUpUnlocked is already in the flags
  // returned.
  p->checkPowerUps();
  for (int k = 0; k < 6; ++k) flags[k] = p->powerUpUnlocked[k];
}

void TCampaignLevelHost::PowerUpUsed(int k) {
  TProfile* p = Active();
  if (!p || k < 0 || k >= 6) return;
  // Counted before the check, so the use that takes 24 to 25 gives the award itself. The new count
  // is saved here only if an award is given.
  ++p->powerUpsUse[k];
  CheckPowerUpAward(k, mainGame);
}

bool TCampaignLevelHost::StarThresholds(TStarThresholds& out) const {
  const TProfile* p = Active();
  const TLevelData* ld = p && levelManager ? levelManager->getQuestLevelData(p->nrStageu, p->nrLevelu) : nullptr;
  // On false, out is left untouched, so the caller must test the result.
  if (!ld) return false;
  out = TStarThresholds{ld->score1, ld->score2, ld->score3};
  return true;
}

void TCampaignLevelHost::LevelWon(const TLevel& level) {
  // Cleared first so that a win without a profile does not show the payment of an earlier one.
  payment = TWinPayment();
  stars = level.stars;
  if (TProfile* p = Active()) payment = PayLevelWin(*p, level);
}

void TCampaignLevelHost::RunWinScreen() {
  if (!winScreen) return;
  winScreen->payment = payment;
  winScreen->stars = stars;
  winScreen->mainLoop();
}

std::string TCampaignLevelHost::RunLoseScreen() {
  return loseScreen ? loseScreen->mainLoop() : TLevelHost::RunLoseScreen();
}

void InstallCampaignSeams() {
  // Static because SetLevelHost receives its address and the stage query goes on using it after
  // this function returns.
  static TCampaignLevelHost host;
  SetLevelHost(&host);
  TGlobalSnd::stageQuery = [] { return host.StageNumber(); };
  // The park's milestones give their awards over the park.
  ParkHooks().awardParkCleared = CheckAwardParkCleared;
  ParkHooks().awardParkRebuilt = CheckAwardParkRebuilt;
  ParkHooks().awardParkDone = CheckAwardParkDone;
}
