#pragma once
// The effects tests' world: a headless window, the in-game screen with the board's
// type tables from the game's data files and a level bound to it, the effects layer
// installed into the board, the virtual clock and a reset random generator. Every
// effect list is emptied before and after each test.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "board/BoardSound.h"
#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "framework/TDeltaTime.h"
#include "levelplay/LevelBeginEnd.h"
#include "levelplay/TChipFantom.h"
#include "levelplay/TEmitter.h"
#include "levelplay/TFireWork.h"
#include "levelplay/TFlyingCash.h"
#include "levelplay/TFlyingChip.h"
#include "levelplay/TFlyingNapis.h"
#include "levelplay/TFlyingRes.h"
#include "levelplay/TFlyingTile.h"
#include "levelplay/TLevelEffects.h"
#include "levelplay/TMainGame.h"
#include "levelplay/TOdpad.h"
#include "levelplay/TParticle.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Random.h"
#include "platform/TestHost.h"

inline void ClearAllEffectLists() {
  fantomList.clear();
  emitterList.clear();
  ClearFlyingTiles();
  ClearOdpady();
  TFireWork::fireworkList.clear();
  flyingNapisList.clear();
  flyingResList.clear();
  ClearFlyingChips();
  flyingCashList.clear();
  ClearParticles();
  ClearParticles(&tileParticleList);
}

class EffectsTest : public testing::Test {
 protected:
  std::unique_ptr<TMainGame> screen;
  LevelPtr level;

  void SetUp() override {
    TestHost::enable(true, true);
    ASSERT_TRUE(OpenGraphics(1024, 768, false));
    RandomReset();
    frameFactor = 1;
    ClearAllEffectLists();
    InitPowerUpThresholds();
    screen = std::make_unique<TMainGame>();
    screen->_setupGame();
    screen->state = "NORMAL";
    useLevel("data/levels/level-1.lvl");
    InstallLevelEffects();
    BoardSound::clearPlayed();
  }

  void TearDown() override {
    ClearAllEffectLists();
    SetBoardEffects(nullptr);
    fantomHero = nullptr;
    onMatchTypeApplied = nullptr;
    showPowerUp = nullptr;
    screen.reset();
    CloseGraphics();
  }

  void useLevel(const std::string& path) {
    level = LoadLevel(path, screen->m3Game.get(), "SWAP");
    ASSERT_TRUE(level && level->rows > 0);
    screen->setLevel(level);
  }

  TM3Game& board() { return *screen->m3Game; }
  TTile& cell(int r, int c) { return *level->getTile(r, c); }

  // One frame of time: the clock moves on by 1000/60 ms at frame factor 1.
  static void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) AdvanceVirtualClock(1000.0 / 60.0);
  }

  // Where pictures for people to look at go, inside the build tree.
  static std::string shotDir() {
    const std::string dir = std::string(LUMBRISE_GAME_DIR) + "/../test-output/effects";
    std::filesystem::create_directories(dir);
    return dir;
  }
};
