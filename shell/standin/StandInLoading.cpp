/*
 * Runs the one-time set-up in five steps and shows how far it has come. After each piece of work
 * progress adds a tick to p and redraws the bar, so p and maxProgress have to be kept in balance.
 * ShowEnd then runs its own loop for the closing fade.
 */
#include "shell/standin/StandInLoading.h"

#include <algorithm>

#include "board/TBackGround.h"
#include "board/TLevel.h"
#include "framework/FrameEnd.h"
#include "framework/Paths.h"
#include "framework/TKvdFile.h"
#include "framework/UpdateCommon.h"
#include "levelplay/ParticleImages.h"
#include "levelplay/TFireWork.h"
#include "levelplay/TFlyingCash.h"
#include "levelplay/TFlyingNapis.h"
#include "levelplay/TParticle.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "shell/Globals.h"
#include "shell/Main.h"

namespace {
constexpr float BAR_X = 312, BAR_Y = 660, BAR_W = 400, BAR_H = 30;
}  // namespace

void TLoadingScreen::PART1() {
  // The sound manager ticks once for every effect it loads.
  const TKvdFilePtr sounds = LoadKvdFile(dataRoot + "data/globalSnd.dat");
  // Raised before the first tick so the bar never jumps back: with 45 sounds the maximum goes from
  // 15 to 60. A negative count is taken as 0.
  if (sounds) maxProgress += std::max(0, static_cast<int>(sounds->getFloat("globalSnd::sounds")));
  progress();
  globalSnd->setup();
  progress();
  mainGame->setup();
  progress();
  story->setup();
  options->setupMouse();
  progress();
  park->setup();
  progress();
}

void TLoadingScreen::PART2() {
  LoadParticleImages();
  mainMenu->setup();
  progress();
}

void TLoadingScreen::PART3() {
  mapa->setup();
  progress();
  levelManager->setup();
  LoadBackgrounds();
  InitPowerUpThresholds();
  progress();
  profileManager->setup();
  progress();
  miniStory->setup();
  progress();
}

void TLoadingScreen::PART4() {
  endOfGame->setup();
  LoadCashImage();
  options->setup();
  popUp->setup();
  enterText->setup();
  progress();
  setup();
  progress();
}

void TLoadingScreen::PART5() {
  LoadFlyingNapisFonts();
  LoadFireworkImages();
  TParticle::setup();
  awardsScreen->setup();
  progress();
  tutorial->setup();
  progress();
  // The profiles come last: they refer to everything loaded before them.
  profileManager->loadProfiles();
  progress();
}

void TLoadingScreen::progress() {
  // The five parts make 15 calls of their own, the starting value of maxProgress; adding or
  // removing a call means changing that number too.
  ++p;
  draw();
}

void TLoadingScreen::draw() {
  Cls();
  SetBlend(Blend::ALPHA);
  SetAlpha(0.3f);
  SetColor(255, 255, 255);
  DrawRect(BAR_X, BAR_Y, BAR_W, BAR_H);
  // With p at 5 of 15 the bar is a third full, about 133 of 400 wide. The divisor is kept above 0,
  // and the cap below stops extra ticks from drawing past the frame.
  float f = static_cast<float>(p) / static_cast<float>(maxProgress > 0 ? maxProgress : 1);
  if (f > 1) f = 1;
  SetAlpha(1);
  DrawRect(BAR_X, BAR_Y, BAR_W * f, BAR_H);
  EndFrameNoCursor();
}

void TLoadingScreen::update() {
  UpdateCommon(0);
  _updateAlpha();
}

void TLoadingScreen::ShowEnd() {
  _prepareDelta();
  alpha = 0;
  dAlpha = 1;
  // An exact comparison of floats: the loop ends only once _updateAlpha lands on the target
  // itself, not merely near it.
  while (alpha != dAlpha) {
    Cls();
    update();
    SetBlend(Blend::ALPHA);
    SetAlpha(alpha);
    SetColor(40, 90, 60);
    DrawRect(0, 0, 1024, 768);
    EndFrameNoCursor();
  }
}

int TBranding::mainLoop() { return 0; }
