/*
 * Runs the main menu and answers with the flow state the player chose. mainLoop calls prepare,
 * then repeats _frame, where ModalFrame runs the menu and the buttons and keys are read after it.
 * An action that leaves stores its answer in wynik and sets dFade to 1; the loop ends once the
 * screen is black. beginPer drives the opening animation from 0 to 1, and several draw methods
 * depend on it. Other screens can keep the scene alive beneath them through the hooks that
 * InstallMenuScene sets.
 */
#include "shell/TMainMenu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/DrawHelpers.h"
#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/StringUtils.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TGui.h"
#include "framework/TMouse.h"
#include "framework/TTxtFile.h"
#include "levelplay/ParticleGenerators.h"
#include "levelplay/TEmitter.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "shell/FlowStates.h"
#include "shell/Globals.h"
#include "framework/UpdateCommon.h"
#include "framework/Paths.h"
#include "shell/THeroPick.h"
#include "shell/TLisc.h"
#include "shell/dialogs/DialogSupport.h"
#include "shell/dialogs/MenuScene.h"
#include "shell/dialogs/TPopUp.h"
#include "shell/dialogs/TFreePlay.h"
#include "shell/dialogs/TModeSelection.h"
#include "shell/dialogs/TQuestContinue.h"

namespace {

constexpr const char* MENU_MUSIC = "main-menu";
// The menu also asks for this spelling; the sound list has only the first, so this
// request keeps the track that plays.
constexpr const char* MENU_MUSIC_OTHER = "main menu";

constexpr int SPARKLE_MS = 100, TICK_MS = 500, BUBBLE_MS = 50, SMOKE_MS = 300;
constexpr float WATER_SPEED = 0.01f, GLOW_SPEED = 0.025f, HERO_SPEED = 0.02f, LABEL_SPEED = 0.02f;
constexpr float INTRO_SPLIT = 0.75f;  // the title flies until here, then the buttons fade in

constexpr float PANEL_X = 50, PANEL_Y = 63, PIN_X = 68, PIN_GAP = 70;

// The table is constant while the texts are loaded later by setup, so each row holds a pointer to
// the member, read when the label is drawn.
struct HoverLabel {
  const char* widgetId;
  std::string TMainMenu::*text;
  float y;
  float x;
  bool big;
};
constexpr HoverLabel LABELS[] = {
    {"MANAGER", &TMainMenu::txtPlayers, 176, 140, false},
    {"AWARDS", &TMainMenu::txtAwards, 288, 140, false},
    {"OPTIONS", &TMainMenu::txtSettings, 398, 140, false},
    {"PLAY", &TMainMenu::txtPlay, 499, 160, true},
};

float SinDeg(float degrees) { return static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0)); }

// The text at the four diagonal one-pixel offsets: a thin outline.
void DrawAtDiagonals(const std::string& text, float x, float y) {
  constexpr float OFFSETS[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (const auto& d : OFFSETS) DrawText(text, x + d[0], y + d[1]);
}

// Null while there is no manager or no current profile; the callers test it before use.
TProfile* Player() { return profileManager ? profileManager->profile.get() : nullptr; }

ImagePtr MenuImage(const std::string& file, bool centred = false) {
  ImagePtr picture = LoadImageChecked(dataRoot + "gfx/gui/mainMenu/" + file);
  if (picture && centred) MidHandleImage(*picture);
  return picture;
}

// Moves toward the target without passing it; on arrival the target flips between 0
// and 1, so the value swings for ever.
void Swing(float& value, float& target, float step) {
  value = MoveToward(value, target, step);
  if (value == target) target = target == 0 ? 1.0f : 0.0f;
}

}  // namespace

TMainMenu::TMainMenu() {
  id = "mainMenu";
  const float windows[3][2] = {{330, 439}, {723, 372}, {539, 221}};
  for (size_t i = 0; i < okna.size(); ++i) {
    oknoDim[i].x = windows[i][0];
    oknoDim[i].y = windows[i][1];
  }
}

void TMainMenu::setup() {
  const TTxtFilePtr table = LoadTxtFile(dataRoot + "txt/mainMenu.txt");
  txtAreYouSure = GetTxtLine(table, 4);
  txtPlayers = GetTxtLine(table, 5);
  txtAwards = GetTxtLine(table, 6);
  txtSettings = GetTxtLine(table, 7);
  txtPlay = GetTxtLine(table, 8);
  txtProfile1 = GetTxtLine(table, 1);
  txtProfile2 = GetTxtLine(table, 2);
  back[0] = MenuImage("back.jpg");
  back[1] = MenuImage("back2.jpg");
  Gui = LoadGui(dataRoot + "gfx/gui/mainMenu/mainMenu.gui");
  greenLight = MenuImage("light.png");
  panelik = MenuImage("pasek.png");
  title = MenuImage(languageCode + "/title.png", true);
  water = MenuImage("woda.png", true);
  leaves = MenuImage("leaves.png");
  przykrywka = MenuImage("przykrywka.png");
  galaz = MenuImage("galaz.png");
  galaz2 = MenuImage("galazLeft.png");
  ribon = MenuImage(languageCode + "/ribon.png", true);
  pin = MenuImage("pin.png");
  const std::string font = dataRoot + "gfx/fonts/orvel.ttf";
  font1 = GetFont(font, 36);
  font2 = GetFont(font, 54);
  font3 = GetFont(font, 32);
  font4 = GetFont(font, 24);
  TLisc::setup();
  const float stars[STARS][2] = {{40, 40},   {139, 87},  {158, 52},  {242, 65},  {257, 45},
                                 {402, 86},  {473, 54},  {150, 111}, {210, 133}, {262, 140},
                                 {293, 121}, {325, 146}, {300, 121}, {483, 87}};
  for (size_t i = 0; i < starDim.size(); ++i) {
    starDim[i].x = stars[i][0];
    starDim[i].y = stars[i][1];
  }
  for (size_t i = 0; i < okna.size(); ++i) okna[i] = MenuImage("okno" + std::to_string(i + 1) + ".png");
  for (size_t i = 0; i < oknoA.size(); ++i) {
    dOknoA[i] = static_cast<float>(Rand(0, 1));
    oknoA[i] = static_cast<float>(Rnd(0, 1));
  }
}

// ---- opening and the loop

void TMainMenu::_prepareSelf() {
  ForgetPendingInput();
  _exit = 0;
  // Black with target 0 means a fade-in from black; prepare overrides this when the opening
  // animation is to play.
  dFade = 0;
  fade = 1;
  addA = 0;
  if (Gui) Gui->update();
  // Skipped when the menu track is already the requested one, so returning to the menu does not
  // ask for it again.
  if (globalSnd && !(globalSnd->newMusicData && globalSnd->newMusicData->id == MENU_MUSIC))
    globalSnd->playMyMusic(MENU_MUSIC);
}

void TMainMenu::prepare(int first) {
  _prepareProfileManagerButton();
  _prepareSelf();
  if (globalSnd && globalSnd->getMusicData(MENU_MUSIC_OTHER)) globalSnd->playMyMusic(MENU_MUSIC_OTHER);
  _prepareDelta();
  wynik = "";
  if (first) {
    // The animation starts on a visible screen, so the black set by _prepareSelf is undone; this
    // has to come after that call.
    fade = 0;
    showMeTheBegining = 1;
    beginPer = 0;
    dBeginPer = 1;
  } else {
    showMeTheBegining = 0;
    // Whatever opened the menu first, a later opening shows it at rest.
    beginPer = 1;
  }
}

std::string TMainMenu::mainLoop(int first) {
  prepare(first);
  // goPlay does nothing without a player, so one is created here, and the caption and hero picture
  // are then built for it.
  if (!Player() && profileManager) {
    profileManager->createNewProfile();
    _prepareProfileManagerButton();
  }
  do {
    _frame();
  } while (!(fade == 1 && dFade == 1));
  ClearParticles();
  return wynik;
}

void TMainMenu::_frame() {
  ModalFrame(*this);
  // Once an action has started the fade-out, nothing else is taken.
  if (acceptsInput()) _controlGUI();
  // Tested again because a button handled just above may have started the fade-out.
  if (acceptsInput()) _controlKEYBOARD();
}

// ---- per frame

void TMainMenu::update() {
  UpdateCommon(0);
  if (beginPer == 1) _updateGui();
  _updateHero();
  _updateFromOtherScreen();
  _updateBegining();
  _updateFade();
}

void TMainMenu::_updateFromOtherScreen() {
  // The part of the update that is also run for a screen lying over the menu: it only keeps the
  // effects moving and leaves out the buttons, the hero and the fade.
  UpdateEmitters();
  _updateEnviroment();
  UpdateParticles();
  UpdateParticles(&smokeParts);
}

void TMainMenu::_updateBegining() {
  if (!showMeTheBegining) return;
  // min makes the value land on exactly 1, which the equality tests here and in update rely on.
  if (beginPer < 1) beginPer = std::min(1.0f, beginPer + BEGIN_SPEED * frameFactor);
  if (beginPer == 1) showMeTheBegining = 0;
}

void TMainMenu::_updateEnviroment() {
  // Each timer is set from the present moment, not from its last due time, so after a long pause
  // an effect fires once instead of catching up in a burst.
  const int64_t now = MilliSecs();
  if (now > waterTime) {
    waterTime = now + SPARKLE_MS;
    EmitMenuSparkle(static_cast<float>(71 + Rand(1, 117)), static_cast<float>(583 + Rand(1, 57)));
  }
  if (now > titleTime) {
    titleTime = now + TICK_MS;
    if (showMeTheBegining) return;
  }
  if (now > kociolTime) {
    kociolTime = now + BUBBLE_MS;
    for (int i = 0; i < 2; ++i) {
      // Picks a point inside an ellipse that reaches 26 sideways and 12 up and down from (622,
      // 492). Sine shifted by 90 degrees is the cosine: k = 90 gives cosK 0 and sinK 1, so x stays
      // 622 and y lies between 492 and 504.
      const float k = static_cast<float>(Rand(0, 360));
      const float cosK = SinDeg(k + 90), sinK = SinDeg(k);
      const float x = std::trunc(622 + cosK * static_cast<float>(Rand(0, 26)));
      const float y = std::trunc(492 + sinK * static_cast<float>(Rand(0, 12)));
      CreateParticle(3, x, y, x, y - 100, x, y, TRGB(85, 228, 140), 1, 0, 0.5f, 0.5f, 0, 360, PARTICLE_LIGHT,
                     Rand(0, 25), 2500);
    }
  }
  if (now > dymTime) {
    dymTime = now + SMOKE_MS;
    // A coin toss drops half of the puffs, so one rises about every 600 ms on average.
    if (Rand(0, 1) == 1) {
      const int g = Rand(200, 255);
      const bool clockwise = Rand(0, 1) == 1;
      CreateParticle(Rand(12, 13), 693, 174, static_cast<float>(693 + Rand(70, 84)), -100, 700, 0, TRGB(g, g, g),
                     0.25f, 0.5f, 1, 1.5f, clockwise ? 0.0f : 360.0f, clockwise ? 360.0f : 0.0f, PARTICLE_ALPHA, 0,
                     8000, &smokeParts);
    }
  }
}

float TMainMenu::captionX() const {
  // Also selects font4, which the callers need: _updateHero measures and _drawProfile draws the
  // caption with it right afterwards.
  SetImageFont(font4);
  return static_cast<float>(static_cast<int>(HERO_X) - TextWidth(txtProfileText) / 2 + hAdX);
}

void TMainMenu::_updateHero() {
  const TMouse* m = GetMouse();
  const float x = captionX();
  overHero = 0;
  if (m) {
    if (heroImg) {
      // The picture is drawn by its handle, so its top left corner is the draw position minus the
      // handle.
      const int left = static_cast<int>(HERO_X - heroImg->handleX), top = static_cast<int>(HERO_Y - heroImg->handleY);
      if (m->inRect(left, top, heroImg->width(), heroImg->height())) overHero = 1;
    }
    if (Player() && m->inRect(static_cast<int>(x), static_cast<int>(CAPTION_Y), TextWidth(txtProfileText),
                              TextHeight(txtProfileText)))
      overHero = 1;
  }
  // Only while nothing fades: after PLAY the answer is fixed, and a second screen
  // would change the player under it.
  if (overHero && m && m->leftPressed && acceptsInput()) goProfileManager();
  if (heroImg) heroA = std::min(1.0f, heroA + HERO_SPEED * frameFactor);
}

// ---- drawing

void TMainMenu::draw() {
  _drawBack();
  _drawWater();
  _drawOkna();
  // The smoke has its own list so that it can be drawn here, behind what _drawPrzykrywka and
  // _drawLogo put on top, while the other particles come after the buttons.
  DrawParticles(&smokeParts);
  _drawTitles();
  _drawPrzykrywka();
  // Runs before _drawGui because it sets the alpha of the buttons during the opening.
  _drawLogo();
  _drawGui();
  DrawParticles();
  _drawFeathers();
  _drawHero();
  _drawProfile();
  _drawFade();
}

void TMainMenu::_drawBack() {
  ResetDialogDrawState();
  const TProfile* p = Player();
  const size_t house = p && p->GetHouseImageNumber() == 1 ? 1 : 0;
  if (back[house]) DrawImage(*back[house], 0, 0);
}

void TMainMenu::_drawWater() {
  // The swing advances on drawing, not in update, so it also moves when another screen draws the
  // menu beneath itself; the alpha below runs between 0.2 and 0.5.
  Swing(waterA, dWaterA, WATER_SPEED * frameFactor);
  if (!water) return;
  SetBlend(Blend::LIGHT);
  SetAlpha(0.2f + 0.3f * waterA);
  DrawImage(*water, 140, 608);
  ResetDialogDrawState();
}

void TMainMenu::_drawOkna() {
  // All the values are advanced here, including index 3, which _drawPrzykrywka uses for the green
  // light.
  for (size_t i = 0; i < oknoA.size(); ++i) Swing(oknoA[i], dOknoA[i], GLOW_SPEED * frameFactor);
  for (size_t i = 0; i < okna.size(); ++i) {
    if (!okna[i]) continue;
    SetBlend(Blend::ALPHA);
    SetAlpha(0.65f * beginPer);
    DrawImage(*okna[i], oknoDim[i].x, oknoDim[i].y);
    SetBlend(Blend::LIGHT);
    SetAlpha(0.25f * oknoA[i] * beginPer);
    DrawImage(*okna[i], oknoDim[i].x, oknoDim[i].y);
  }
  ResetDialogDrawState();
}

void TMainMenu::_drawPrzykrywka() {
  ResetDialogDrawState();
  if (przykrywka) DrawImage(*przykrywka, 621, 154);
  if (galaz) DrawImage(*galaz, static_cast<float>(1024 - galaz->width()), 0);
  if (greenLight) {
    SetAlpha(0.25f);
    DrawImage(*greenLight, 586, 398);
    SetBlend(Blend::LIGHT);
    SetAlpha(0.75f * oknoA[3]);
    DrawImage(*greenLight, 586, 398);
  }
  ResetDialogDrawState();
}

void TMainMenu::_drawLogo() {
  ResetDialogDrawState();
  if (galaz2) DrawImage(*galaz2, 0, 0);
  const int w = title ? title->width() : 0, h = title ? title->height() : 0;
  // The title is drawn by its centre, so half its size plus 10 leaves a margin of 10: a picture
  // 300 by 100 goes to (160, 60).
  const float rx = static_cast<float>(w / 2 + 10), ry = static_cast<float>(h / 2 + 10);
  auto drawPanel = [this](float a) {
    SetAlpha(a);
    if (panelik) DrawImage(*panelik, PANEL_X, PANEL_Y);
    if (pin && panelik) DrawImage(*pin, PIN_X, PANEL_Y + static_cast<float>(panelik->height()) + PIN_GAP);
    SetAlpha(1);
  };
  if (!showMeTheBegining) {
    drawPanel(1);
    if (title) DrawImage(*title, rx, ry);
    if (ribon) DrawImage(*ribon, rx, ry + 76);
    return;
  }
  if (beginPer < INTRO_SPLIT) {
    // The title flies from the middle through a point above the right corner to its
    // place, spinning twice and shrinking on the way.
    const float t = SinDeg(90 * beginPer / INTRO_SPLIT);
    // A quadratic curve from (512, 384) with its control point at (1024, 0). At t = 1 the terms
    // cancel to rx and ry, the resting place, so the title does not jump when this phase ends.
    const float px = 512 + 2 * t * (1024 - 512) + t * t * (512 + rx - 2 * 1024);
    const float py = 384 + 2 * t * (0 - 384) + t * t * (384 + ry - 0);
    // Half size at t = 0.5 and full size at both ends.
    const float s = 1 - 0.5f * SinDeg(180 * t);
    if (Gui) Gui->setGuiAlpha(0);
    if (title) {
      // The turn ends at 720 degrees, so the title arrives upright.
      SetRotation(720 * SinDeg(90 * t));
      SetScale(s, s);
      DrawImage(*title, px, py);
      ResetDialogDrawState();
    }
    if (ribon) DrawImage(*ribon, 512, 460 + 1400 * t);
    return;
  }
  const float u = SinDeg(90 * (beginPer - INTRO_SPLIT) / (1 - INTRO_SPLIT));
  if (Gui) Gui->setGuiAlpha(u);
  drawPanel(u);
  if (title) DrawImage(*title, rx, ry);
  // Slides down from ry - 100 to ry + 76, where the resting branch draws it.
  if (ribon) DrawImage(*ribon, rx, ry - 100 + 176 * u);
}

float TMainMenu::introShare() const {
  if (!showMeTheBegining) return 1;
  if (beginPer < INTRO_SPLIT) return 0;
  // The same curve as u in _drawLogo, so the labels keep pace with the buttons.
  return SinDeg(90 * (beginPer - INTRO_SPLIT) / (1 - INTRO_SPLIT));
}

void TMainMenu::_drawTitles() {
  const float a = introShare();
  // The colour and outline start only after the opening, and then take 50 frames at frameFactor 1.
  if (a == 1) addA = std::min(1.0f, addA + LABEL_SPEED * frameFactor);
  if (!Gui) return;
  for (const HoverLabel& label : LABELS) {
    if (!Gui->overObject(label.widgetId)) continue;
    SetImageFont(label.big ? font2 : font1);
    // Labels slide in from 70 pixels to the left: at a = 0.5 the sine is 0.71, so 140 becomes 119.
    const float x = std::trunc(label.x - (1 - SinDeg(90 * a)) * 70);
    _drawTitleText(this->*label.text, x, label.y, a, addA);
  }
  ResetDialogDrawState();
}

void TMainMenu::_drawTitleText(const std::string& text, float x, float y, float alpha1, float alpha2) {
  SetBlend(Blend::ALPHA);
  SetColor(0, 0, 0);
  // alpha2 governs the outline and the coloured copy, alpha1 the black text beneath, so during the
  // opening the label comes up black first and turns cyan later.
  SetAlpha(alpha2);
  DrawAtDiagonals(text, x, y);
  SetAlpha(alpha1);
  DrawText(text, x, y);
  SetColor(0, 255, 255);
  SetAlpha(alpha2);
  DrawText(text, x, y);
  SetColor(255, 255, 255);
}

void TMainMenu::_drawFeathers() {
  // Moves the feathers once per draw of the menu, so drawing it twice in a frame would double
  // their speed.
  TLisc::updateAll();
  TLisc::drawAll();
}

void TMainMenu::_drawHero() {
  if (!heroImg) return;
  ResetDialogDrawState();
  SetAlpha(heroA);
  DrawImage(*heroImg, HERO_X, HERO_Y);
  ResetDialogDrawState();
}

void TMainMenu::_drawProfile() {
  if (!Player()) return;
  ResetDialogDrawState();
  const float x = captionX(), y = CAPTION_Y;
  SetColor(0, 0, 0);
  SetAlpha(0.5f * alpha);
  DrawText(txtProfileText, x + 2, y + 2);
  SetAlpha(alpha);
  DrawAtDiagonals(txtProfileText, x, y);
  if (overHero)
    SetColor(0, 255, 255);
  else
    SetColor(255, 255, 255);
  DrawText(txtProfileText, x, y);
  ResetDialogDrawState();
}

// ---- caption and hero

void TMainMenu::_prepareProfileManagerButton() {
  // Cleared first, so with no player or an unknown hero value no picture is drawn.
  heroImg = nullptr;
  const TProfile* p = Player();
  if (!p) return;
  txtProfileText = txtProfile1 + " " + p->name + txtProfile2;
  if (p->hero != 0 && p->hero != 1) return;
  // Stage 0 (no stage yet) shows the first stage's picture; past the last, the last.
  const int stage = std::clamp(p->nrStageu - 1, 0, 4);
  // nrStageu 3 picks index 2, and 9 is held at index 4; the same pair indexes the picture and its
  // sideways shift, so they match.
  heroImg = profileManager->heroImg[p->hero][stage];
  hAdX = TProfileManager::HERO_SHIFT[p->hero][stage];
}

// ---- input and actions

void TMainMenu::_controlGUI() {
  if (!Gui) return;
  if (Gui->clickedItem("PLAY"))
    goPlay();
  else if (Gui->clickedItem("OPTIONS"))
    goSettings();
  else if (Gui->clickedItem("AWARDS"))
    goAwards();
  else if (Gui->clickedItem("EXIT"))
    goExit();
  else if (Gui->clickedItem("manager"))
    goProfileManager();
  else if (Gui->clickedItem("more"))
    goMore();
}

void TMainMenu::_controlKEYBOARD() {
  if (KeyHit(Key::ESCAPE))
    goExit();
  else if (KeyHit(Key::SPACE))
    modeSelection->mainloop();
}

void TMainMenu::goPlay() {
  // Cleared so that an answer other than the two below leaves it empty; the menu then stays open.
  wynik = "";
  TProfile* p = Player();
  if (!p) return;
  if (p->canResumeQuest()) {
    const std::string answer = UpperCase(questContinue->mainLoop(this));
    if (answer == "RESUME") {
      wynik = std::string(FlowState::RESUME_QUEST);
      goOut();
    } else if (answer == "NEW") {
      wynik = std::string(FlowState::NEW_QUEST);
      goOut();
    }
  } else {
    wynik = std::string(FlowState::NEW_QUEST);
    goOut();
  }
  // Only a new quest asks for mode and hero; resuming keeps what the profile holds.
  if (wynik != FlowState::NEW_QUEST) return;
  // The fade-out waits until both choices are made.
  p->gameMode = modeSelection->mainloop();
  p->hero = heroPick->mainLoop();
  _prepareProfileManagerButton();
}

void TMainMenu::goAwards() {
  dFade = 1;
  wynik = std::string(FlowState::AWARDS);
}

void TMainMenu::goMore() {
  dFade = 1;
  wynik = std::string(FlowState::MORE_GAMES);
}

void TMainMenu::goOut() { dFade = 1; }

void TMainMenu::goSettings() { options->mainLoop(this); }

void TMainMenu::goProfileManager() {
  if (profileManager) profileManager->mainLoop();
  _prepareProfileManagerButton();
}

void TMainMenu::goFreePlay() { freePlay->mainLoop(this); }

void TMainMenu::goCredits() {}

void TMainMenu::goExit() {
  // Only the answer 1 leaves; any other returns before the fade, the save and the result are
  // touched.
  if (ConfirmPopUp(txtAreYouSure, this) != 1) return;
  goOut();
  if (profileManager) profileManager->save();
  wynik = std::string(FlowState::END);
}

void InstallMenuScene() {
  // The hooks that need mainMenu test it at each call, not now, so they can be installed before
  // the menu exists and do nothing without it.
  MenuScene::draw = [] {
    if (mainMenu) mainMenu->draw();
  };
  MenuScene::update = [] {
    if (mainMenu) mainMenu->_updateFromOtherScreen();
  };
  MenuScene::updateFade = [] {
    if (mainMenu) mainMenu->_updateFade();
  };
  MenuScene::drawEffects = [] { DrawParticles(); };
  MenuScene::refreshProfile = [] {
    if (mainMenu) mainMenu->_prepareProfileManagerButton();
  };
}
