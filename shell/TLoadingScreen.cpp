/*
 * Runs the set-up of the other screens while drawing its own progress. The constructor loads the
 * few files it needs and works out maxProgress; the five PART methods then call one setup after
 * another, with progress between them adding a tick and drawing a frame. No event loop runs during
 * these steps, so the picture changes only when progress is called. The global screen objects must
 * exist before PART1, which uses them untested. ShowEnd has a loop of its own that fades the menu
 * background in.
 */
#include "shell/TLoadingScreen.h"

#include <algorithm>

#include "board/TBackGround.h"
#include "board/TLevel.h"
#include "framework/DrawHelpers.h"
#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/TKvdFile.h"
#include "framework/TTxtFile.h"
#include "levelplay/ParticleImages.h"
#include "levelplay/TFireWork.h"
#include "levelplay/TFlyingCash.h"
#include "levelplay/TFlyingNapis.h"
#include "levelplay/TParticle.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "shell/Globals.h"
#include "framework/UpdateCommon.h"
#include "framework/Paths.h"
#include "shell/TCredits.h"
#include "shell/THeroPick.h"
#include "shell/TMainMenu.h"
#include "shell/dialogs/DialogSupport.h"
#include "shell/dialogs/TFreePlay.h"
#include "shell/dialogs/TModeSelection.h"
#include "shell/dialogs/TQuestContinue.h"
#include "shell/dialogs/Teksty.h"

ImagePtr pointImage;

namespace {

constexpr float LOGO_Y = 384, RIB_Y = 458;
constexpr float CAPTION_Y = 700;
constexpr float BACK_PROGRESS_ALPHA = 0.3f;

int SoundListCount(const TKvdFile& file, const char* key) {
  // A negative number in the file counts as 0, so it cannot shorten the bar.
  return std::max(0, static_cast<int>(file.getFloat(key)));
}

}  // namespace

TLoadingScreen::TLoadingScreen() {
  id = "loadingScreen";
  _loadOwnFiles();
}

void TLoadingScreen::_loadOwnFiles() {
  // Pictures are kept as pixels until the window exists, so loading now is safe.
  back = LoadImageChecked(dataRoot + "gfx/gui/loading/back.jpg");
  img = LoadImageChecked(dataRoot + "gfx/gui/loading/dog.png");
  txt = GetTxtLine(LoadTxtFile(dataRoot + "txt/loading.txt"), 1);
  // With no sound file both counts stay 0 and maxProgress is just the fixed steps.
  int effects = 0, tracks = 0;
  if (const TKvdFilePtr sounds = LoadKvdFile(dataRoot + "data/globalSnd.dat")) {
    effects = SoundListCount(*sounds, "globalSnd::sounds");
    tracks = SoundListCount(*sounds, "globalSnd::musics");
  }
  const std::string titles = dataRoot + "gfx/gui/mainMenu/" + languageCode + "/";
  logo = LoadImageChecked(titles + "title.png");
  rib = LoadImageChecked(titles + "ribon.png");
  if (logo) MidHandleImage(*logo);
  if (rib) MidHandleImage(*rib);
  font = GetFont(dataRoot + "gfx/fonts/Orvel.ttf", 48);
  p = 0;
  maxProgress = effects + FIXED_STEPS + tracks;
}

// Tracks are loaded by their place in the sound list; a list shorter than n has
// nothing there to load.
void TLoadingScreen::_track(int n) {
  // n counts from 1: with 6 tracks, 6 is still loaded and 7 is skipped, yet the caller's progress
  // tick is drawn all the same.
  if (globalSnd && n <= static_cast<int>(globalSnd->musics.size())) globalSnd->_setupExactMusicByNR(n);
}

void TLoadingScreen::PART1() {
  progress();
  globalSnd->setup();  // one tick for every effect it loads
  progress();
  mainGame->setup();
  progress();
  story->setup();
  stageView->setup();
  progress();
  options->setupMouse();  // after the stage view's set-up
  progress();
  // Across the five parts, tracks 1 to 9 are each asked for once, out of numerical order.
  _track(1);
  progress();
  _track(6);
  progress();
  Teksty::setup();
  progress();
  park->setup();
  progress();
}

void TLoadingScreen::PART2() {
  mainMenu->setup();
  progress();
  progress();  // the lose screen
  _track(7);
  progress();  // the win screen
  popUp->setup();
  progress();
  _track(2);
  progress();
  freePlay->setup();
  progress();
  freePlayContinue->setup();
  progress();
  questContinue->setup();
  progress();
  heroPick->setup();
  progress();
  enterText->setup();
  progress();
  LoadBackgrounds();
  progress();
  progress();
  LoadParticleImages();
  progress();
  _track(8);
}

void TLoadingScreen::PART3() {
  mapa->setup();
  progress();
  levelManager->setup();
  progress();
  profileManager->setup();
  progress();
  _track(3);
  progress();
  modeSelection->setup();
  progress();
  miniStory->setup();
  progress();
  InitPowerUpThresholds();
  progress();
}

void TLoadingScreen::PART4() {
  endOfGame->setup();
  progress();
  options->setup();
  progress();
  // This screen's own setup, inherited from TEkran; the pictures it draws were already loaded by
  // the constructor.
  setup();
  progress();
  _track(4);
  progress();
  LoadCashImage();
  progress();
  pointImage = LoadImageChecked(dataRoot + "gfx/point.png");
  progress();
}

void TLoadingScreen::PART5() {
  TParticle::setup();
  progress();
  winScreen->setup();
  loseScreen->setup();
  awardsScreen->setup();
  credits->setup();
  progress();
  tutorial->setup();
  progress();
  // The profiles come last: they refer to everything loaded before them.
  profileManager->loadProfiles();
  progress();
  _track(5);
  progress();
  progress();
  LoadFlyingNapisFonts();
  progress();
  LoadFireworkImages();
  progress();
  _track(9);
  progress();
}

void TLoadingScreen::progress() {
  // Counted before drawing, so the first frame already shows one step.
  ++p;
  draw();
}

float TLoadingScreen::progressShare() const {
  // No steps at all counts as finished, which also avoids dividing by zero.
  if (maxProgress <= 0) return 1;
  // With 20 effects and 9 tracks maxProgress is 20 + 34 + 9 = 63, while the steps tick 64 times,
  // so the last share is cut to 1.
  return std::clamp(static_cast<float>(p) / static_cast<float>(maxProgress), 0.0f, 1.0f);
}

void TLoadingScreen::draw() {
  _drawBack();
  _drawProgress();
  if (logo) DrawImage(*logo, 512, LOGO_Y);
  if (rib) DrawImage(*rib, 512, RIB_Y);
  EndFrameNoCursor();
}

void TLoadingScreen::_drawBack() {
  Cls();
  ResetDialogDrawState();
  if (back) DrawImage(*back, 0, 0);
  SetImageFont(font);
  const float x = static_cast<float>(TextWidth(txt) / 2);
  SetColor(60, 60, 60);
  // The dark copy two pixels right and down is drawn first and makes a shadow.
  DrawText(txt, 514 - x, CAPTION_Y + 2);
  SetColor(247, 222, 113);
  DrawText(txt, 512 - x, CAPTION_Y);
  SetColor(255, 255, 255);
}

void TLoadingScreen::_drawProgress() {
  if (!img) return;
  const float x = PROGRESS_X - static_cast<float>(img->width() / 2);
  const float y = PROGRESS_Y - static_cast<float>(img->height() / 2);
  // The whole picture is laid down faintly, then its left part is drawn solid over it: 400 pixels
  // wide at share 0.25 shows 100 of them.
  SetAlpha(BACK_PROGRESS_ALPHA);
  DrawImage(*img, x, y);
  SetAlpha(1);
  // Never wider than the picture, whatever the number of tracks.
  const float w = static_cast<float>(img->width()) * progressShare();
  const float h = static_cast<float>(img->height());
  if (w > 0) DrawSubImageRect(*img, x, y, w, h, 0, 0, w, h);
}

void TLoadingScreen::update() {
  UpdateCommon(0);
  _updateAlpha();
}

void TLoadingScreen::drawMe() {
  // Draws the finished loading picture, the menu background over it at alpha, and the titles last
  // at full strength, so they stay put while everything behind them changes.
  ResetDialogDrawState();
  if (back) DrawImage(*back, 0, 0);
  _drawProgress();
  SetAlpha(alpha);
  // With no player loaded the first background is used.
  const TProfile* player = profileManager ? profileManager->profile.get() : nullptr;
  if (mainMenu) {
    if (const ImagePtr& house = mainMenu->back[static_cast<size_t>(player ? player->GetHouseImageNumber() : 0)])
      DrawImage(*house, 0, 0);
    if (mainMenu->galaz2) DrawImage(*mainMenu->galaz2, 0, 0);
  }
  SetAlpha(1);
  if (logo) DrawImage(*logo, 512, LOGO_Y);
  if (rib) DrawImage(*rib, 512, RIB_Y);
}

void TLoadingScreen::ShowEnd() {
  _prepareDelta();
  alpha = 0;
  dAlpha = 1;
  // Ends only when alpha has landed exactly on 1.
  while (alpha != dAlpha) {
    Cls();
    update();
    drawMe();
    EndFrameNoCursor();
  }
}
