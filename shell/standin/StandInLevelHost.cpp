/*
 * Answers the level code's questions from the active profile, with neutral values such as 0 or -1
 * when there is none. Active looks the profile up on each call, so a switch of player shows at
 * once.
 */
#include "shell/standin/StandInLevelHost.h"

#include "framework/TGlobalSnd.h"
#include "shell/Globals.h"

namespace {
TProfile* Active() { return profileManager ? profileManager->profile.get() : nullptr; }
}  // namespace

std::string TStandInLevelHost::GameMode() const { return Active() ? Active()->gameMode : std::string(); }
int TStandInLevelHost::LevelNumber() const { return Active() ? Active()->nrLevelu : 0; }
int TStandInLevelHost::StageNumber() const { return Active() ? Active()->nrStageu : 0; }
int TStandInLevelHost::Hero() const { return Active() ? Active()->hero : -1; }

void TStandInLevelHost::SetGameType(const std::string& type) {
  if (TProfile* p = Active()) p->gameType = type;
}

void TStandInLevelHost::SaveProfile() {
  if (TProfile* p = Active()) p->save();
}

void TStandInLevelHost::SaveProfiles() {
  if (profileManager) profileManager->save();
}

void InstallStandInCampaignSeams() {
  // Static because the installed pointer and the stage query both use the host after this function
  // has returned.
  static TStandInLevelHost host;
  SetLevelHost(&host);
  TGlobalSnd::stageQuery = [] { return host.StageNumber(); };
}
