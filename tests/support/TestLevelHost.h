#pragma once
// The campaign as the in-game tests need it: a new player's profile reduced to the
// fields the in-game screen reads, counting its saves.
#include <functional>
#include <string>

#include "framework/TGlobalSnd.h"
#include "levelplay/TLevelHost.h"

struct TestLevelHost : TLevelHost {
  std::string gameMode = "TIMED";
  std::string gameType;
  int nrLevelu = 1, nrStageu = 1, hero = -1;
  int profileSaves = 0, listSaves = 0;

  std::string GameMode() const override { return gameMode; }
  int LevelNumber() const override { return nrLevelu; }
  int StageNumber() const override { return nrStageu; }
  int Hero() const override { return hero; }
  void SetGameType(const std::string& type) override { gameType = type; }
  void SaveProfile() override { ++profileSaves; }
  void SaveProfiles() override { ++listSaves; }

  // The campaign's side of a level: the power-ups offered, their uses, the match type
  // chosen, the wins.
  int unlocked[6] = {1, 1, 1, 1, 1, 1};
  int uses[6] = {};
  std::string matchType;
  int wins = 0;
  void PowerUpsUnlocked(int flags[6]) const override {
    for (int k = 0; k < 6; ++k) flags[k] = unlocked[k];
  }
  void PowerUpUsed(int k) override { ++uses[k]; }
  void SetMatchType(const std::string& type) override { matchType = type; }
  void LevelWon(const TLevel& /*level*/) override { ++wins; }
  // The screens that end a level, as each test answers them; unset, the default's.
  std::function<void()> winScreen;
  std::function<std::string()> loseScreen;
  void RunWinScreen() override {
    if (winScreen) winScreen();
  }
  std::string RunLoseScreen() override { return loseScreen ? loseScreen() : TLevelHost::RunLoseScreen(); }
};

// The one test player, fresh for each world: installed into the in-game screen and the
// sound manager, taken out again by UninstallTestPlayer.
inline TestLevelHost& TestPlayer() {
  static TestLevelHost host;
  return host;
}

inline TestLevelHost& InstallTestPlayer() {
  TestPlayer() = TestLevelHost();
  SetLevelHost(&TestPlayer());
  TGlobalSnd::stageQuery = [] { return TestPlayer().nrStageu; };
  return TestPlayer();
}

inline void UninstallTestPlayer() {
  SetLevelHost(nullptr);
  TGlobalSnd::stageQuery = nullptr;
}
