#pragma once
// What the in-game screen needs around it, made as start-up and the loading screen make
// it: a silent sound manager, a player (the test campaign host), the options screen
// (the in-game menu), and the pictures and tables the loading steps read for play. Shared by the in-game
// tests, the play-through and the frame benchmark.
#include <memory>

#include "board/TBackGround.h"
#include "board/TLevel.h"
#include "framework/TGlobalSnd.h"
#include "levelplay/ParticleImages.h"
#include "levelplay/TFireWork.h"
#include "levelplay/TFlyingCash.h"
#include "levelplay/TFlyingNapis.h"
#include "shell/dialogs/TOptions.h"
#include "tests/support/TestLevelHost.h"

inline void CreateInGameManagers() {
  globalSnd = std::make_unique<TGlobalSnd>();
  InstallTestPlayer();
  options = std::make_unique<TOptions>();
  options->setup();
}

inline void LoadInGameResources() {
  LoadParticleImages();
  InitPowerUpThresholds();
  LoadCashImage();
  LoadFlyingNapisFonts();
  LoadFireworkImages();
  LoadBackgrounds();
}

inline void ResetInGameManagers() {
  options.reset();
  UninstallTestPlayer();
  globalSnd.reset();
}
