#pragma once
// What the in-game screen needs around it, made as start-up and the loading screen make
// it: a silent sound manager, a player (the test campaign host), the options screen
// (the in-game menu), and the pictures and tables the loading steps read for play. Shared by the in-game
// tests, the play-through and the frame benchmark.
#include <memory>

#include "board/TBackGround.h"
#include "board/TLevel.h"
#include "framework/TDeltaTime.h"
#include "framework/TMouse.h"
#include "framework/VirtualScreen.h"
#include "levelplay/TMainGame.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/TestHost.h"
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

// A suite's whole world: the headless 1024 by 768 window on the virtual clock, the
// mouse (its cursor hidden), the managers and resources above, and the in-game screen
// set up as the loading screen sets it up.
inline std::unique_ptr<TMainGame> OpenInGameWorld() {
  TestHost::enable(true, true);
  SetVirtualClock(true);
  if (!deltaTime) deltaTime = TDeltaTime::Create(60);
  if (!GraphicsOpen()) OpenGraphics(1024, 768, false);
  SetVirtualGraphics(1024, 768, 3);
  mouse = std::make_unique<TMouse>();
  mouse->_v = 0;
  CreateInGameManagers();
  LoadInGameResources();
  auto game = std::make_unique<TMainGame>();
  game->setup();
  return game;
}

inline void CloseInGameWorld(std::unique_ptr<TMainGame>& game) {
  game.reset();
  ResetInGameManagers();
  mouse.reset();
}
