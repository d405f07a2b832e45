/*
 * Shows the result of a won level in a loop of its own, drawn over the game, until the player
 * leaves it. Each frame updates, draws, ends the frame and then looks for a click on OK. The state
 * goes from SHOW, in which three fades complete one after another, to WAIT and, after the click,
 * to HIDE, which ends in a fade to black. The caller has to run setup() and fill in stars and
 * payment before mainLoop(), since the preparation reads them.
 */
#include "campaign/TWinScreen.h"

#include <algorithm>
#include <cmath>

#include "campaign/AwardChecks.h"
#include "campaign/TWinText.h"
#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TGui.h"
#include "framework/TMouse.h"
#include "framework/TTxtFile.h"
#include "framework/UpdateCommon.h"
#include "levelplay/EffectMath.h"
#include "levelplay/TEmitter.h"
#include "levelplay/TFireWork.h"
#include "levelplay/TFlyingChip.h"
#include "levelplay/TFlyingTile.h"
#include "levelplay/TLCCaption.h"
#include "levelplay/TMainGame.h"
#include "levelplay/TParticle.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"

std::unique_ptr<TWinScreen> winScreen;

namespace {

ImagePtr Img(const std::string& path, bool centred) {
  ImagePtr img = LoadImage(dataRoot + path);
  if (img && centred) MidHandleImage(*img);
  return img;
}

}  // namespace

TWinScreen::TWinScreen() {
  id = "WIN-SCREEN";
  const float pos[3][2] = {{408, 250}, {616, 250}, {512, 235}};
  for (int i = 0; i < 3; ++i) {
    starDim[i].x = pos[i][0];
    starDim[i].y = pos[i][1];
  }
}

void TWinScreen::setup() {
  const TTxtFilePtr txt = LoadTxtFile(dataRoot + "txt/winScreen.txt");
  std::string* labels[7] = {&txtGold, &txtScoreBonus, &txtTimeBonus, &txtGoldTotal, &txtScore, &txtTime,
                            &txtCoinsCollected};
  for (int k = 0; k < 7; ++k) *labels[k] = GetTxtLine(txt, k + 3);
  const std::string W = "gfx/gui/winScreen/";
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) starImg[i][j] = Img(W + "star" + std::to_string(i) + "_" + std::to_string(j) + ".png", true);
  podkladka = Img("gfx/gui/winscreen/podkladka.png", false);
  goldPanel = Img(W + "gold.png", true);
  magicPanel = Img(W + "magic.png", true);
  coinImg = Img(W + "coin.png", true);
  coinsImg = Img(W + "coins.png", true);
  img = Img(W + "panel.png", true);
  Gui = LoadGui(dataRoot + W + "winScreen.gui");
  const std::string font = dataRoot + "gfx/fonts/Orvel.ttf";
  titlefont = GetFont(font, 30);
  dataFont = GetFont(font, 20);
  totalFont = GetFont(font, 26);
  smallFont = GetFont(font, 14);
  goldFont = GetFont(font, 36);
  moveX = 40.0f;
}

std::string TWinScreen::mainLoop() {
  prepare();
  while (!toExit) frame();
  if (mainGame) mainGame->fade = mainGame->dFade = 1;
  ClearParticles();
  return "";
}

void TWinScreen::frame() {
  Cls();
  update();
  draw();
  EndFrame(false, true);
  // A click counts only in WAIT, and goContinue leaves that state, so one showing checks the
  // awards once.
  if (Gui && state == "WAIT" && Gui->clickedItem("OK")) goContinue();
  if (fade2 == 1 && dFade2 == 1) toExit = 1;
}

void TWinScreen::prepare() {
  ClearParticles();
  TFireWork::fireworkList.clear();
  _prepareSelf();
  _prepareSummary();
  _prepareEfekty();
  if (globalSnd) globalSnd->playMySound("zip", 1.0f);
}

void TWinScreen::_prepareSelf() {
  const int64_t now = MilliSecs();
  const int earned = std::clamp(stars, 0, 3);
  for (int i = 0; i < 3; ++i) {
    // Stars start 300 ms apart, at 2000, 2300 and 2600 ms. Unearned stars appear as well, with
    // their other picture.
    starTime[i] = now + 2000 + 300 * i;
    starPer[i] = 0;
    dStarPer[i] = 1;
    starBylo[i] = 0;
    starType[i] = i < earned ? 1 : 0;
  }
  if (mainGame) mainGame->StopBlysk();
  toExit = 0;
  fSpeed = 0.025f;
  aSpeed = 0.1f;
  STANDARD_DATA();
  state = "SHOW";
  fade2 = dFade2 = 0;
  guiAlpha = dGuiAlpha = 0;
  showCount = 0;
  if (TMouse* m = GetMouse()) m->clear();
  // Drops input left over from the level, so that an old click does not press OK.
  FlushMouse();
  FlushKeys();
  fireTime = now;
  endStarsTime = now + 3000;
}

void TWinScreen::_prepareSummary() {
  // The list outlives a showing, so the last rows have to go first. A mode other than the two
  // below leaves it empty.
  winTextList.clear();
  winTextStyle.fonts[0] = titlefont;
  winTextStyle.fonts[1] = dataFont;
  winTextStyle.fonts[2] = totalFont;
  winTextStyle.fonts[3] = smallFont;
  winTextStyle.fonts[4] = goldFont;
  winTextStyle.coinsImg = coinsImg;
  winTextStyle.addY = addY;
  if (payment.mode == "RELAXED") _prepareRelaxedMode();
  else if (payment.mode == "TIMED") _prepareTimedMode();
}

void TWinScreen::_prepareRelaxedMode() {
  const TWinPayment& p = payment;
  // Each row gives y, delay in ms, label, value and font kind. The rows come in 500 ms apart, the
  // total 1000 ms after the last of them.
  _prepareRows({{330, 1500, &txtGold, p.cash, 0},
                {390, 2000, &txtCoinsCollected, p.coins, 0},
                {450, 2500, &txtScoreBonus, p.scoreGold, 0},
                {510, 3500, &txtGoldTotal, p.total, 4}});
}

void TWinScreen::_prepareTimedMode() {
  const TWinPayment& p = payment;
  _prepareRows({{320, 1500, &txtGold, p.cash, 0},
                {365, 2000, &txtCoinsCollected, p.coins, 0},
                {415, 2500, &txtTimeBonus, p.timeGold, 0},
                {460, 3000, &txtScoreBonus, p.scoreGold, 0},
                {510, 4000, &txtGoldTotal, p.total, 4}});
}

void TWinScreen::_prepareRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    const bool total = row.label == &txtGoldTotal;
    // The font has to be set before TextWidth, which measures with it. Labels end at addX + 580
    // and values are placed at addX + 600: a label 120 wide begins at addX + 460.
    SetImageFont(row.fontKind == 4 ? goldFont : titlefont);
    const int x = addX + 580 - TextWidth(*row.label);
    winTextList.push_back(NewWinLabelLine(*row.label, row.fontKind, x, row.y, row.delayMs, total ? coinsImg : coinImg));
  }
  for (const Row& row : rows)
    winTextList.push_back(NewWinValueLine(std::to_string(row.value), row.fontKind, addX + 600, row.y, row.delayMs));
}

void TWinScreen::_prepareEfekty() {
  const float a = img ? static_cast<float>(img->width()) / 2 : 200, b = img ? static_cast<float>(img->height()) / 2 : 150;
  // Half the panel's diagonal, the distance from centre to corner. Without a picture the half
  // sides of 200 and 150 give 250.
  ImgOdl = std::sqrt(a * a + b * b);
  // The corners go round the panel in order, so the neighbours of i are i + 1 and i + 3 modulo 4.
  // _updateEfekt relies on this.
  const float corners[4][2] = {{a, -b}, {-a, -b}, {-a, b}, {a, b}};
  for (int i = 0; i < 4; ++i) pRot[i] = Effects::Atan2D(corners[i][1], corners[i][0]);
  const int cx = 512, cy = 400 + addY;
  const int life = static_cast<int>(1.5f * panelShowTime);
  for (int i = 0; i < 4; ++i) {
    midDim[0][i].x = static_cast<float>(cx);
    midDim[0][i].y = static_cast<float>(cy);
    midLight[i] = CreateLightningBolt(cx, cy, cx, cy, 0.1f, 0, 255, 255, life, nullptr);
    for (int s = 0; s < 2; ++s) sideLight[s][i] = CreateLightningBolt(cx, cy, cx, cy, 0.1f, 0, 255, 255, life, nullptr);
  }
  lightPer = 0;
  showTime = static_cast<double>(MilliSecs()) + panelShowTime;
}

void TWinScreen::update() {
  // Read from the clock, so the opening takes panelShowTime at any frame rate: with a quarter of
  // it left, fade is 0.75. Past showTime it stays at 1.
  fade = std::clamp(1.0f - static_cast<float>((showTime - static_cast<double>(MilliSecs())) / panelShowTime), 0.0f, 1.0f);
  lightPer = fade;
  UpdateCommon(0);
  _updateState();
  _updateBack();
  _updateEfekt();
  _updateAlpha();
  _updateFade2();
  UpdateFireworks();
  UpdateFlyingTiles();
  _updateGUI();
  TWinText::updateAll();
  UpdateFlyingChips();
}

void TWinScreen::_updateState() {
  if (state == "SHOW") _update_STATE_Show();
  else if (state == "HIDE") _update_STATE_Hide();
}

void TWinScreen::_update_STATE_Show() {
  dFade = 1;
  // Each stage waits for the one before it: fade, then alpha, then guiAlpha, and only then are
  // clicks accepted.
  if (fade == 1 && dFade == 1) dAlpha = 1;
  if (alpha == 1) dGuiAlpha = 1;
  if (guiAlpha == 1) {
    time = MilliSecs() + 500;
    state = "WAIT";
    showCount = 0;
  }
}

void TWinScreen::_update_STATE_Hide() {
  // The buttons go first, then alpha, and only then does the screen turn black.
  dGuiAlpha = 0;
  if (guiAlpha == 0) dAlpha = 0;
  if (alpha == 0 && dAlpha == 0) dFade2 = 1;
}

void TWinScreen::_updateGUI() {
  guiAlpha = MoveToward(guiAlpha, dGuiAlpha, 0.05f * frameFactor);
  if (!Gui) return;
  Gui->setGuiAlpha(guiAlpha);
  Gui->update();
}

void TWinScreen::_updateFade2() { fade2 = MoveToward(fade2, dFade2, 0.05f * frameFactor); }

void TWinScreen::_updateBack() {
  if (mainGame) mainGame->_updateFromOtherScreen();
}

void TWinScreen::_updateEfekt() {
  const float cx = 512, cy = static_cast<float>(400 + addY);
  // The first 40% of the opening stretches the bolts from the centre to the corners: at lightPer
  // 0.2 they are half way.
  const float k = std::min(1.0f, lightPer / 0.4f);
  for (int i = 0; i < 4; ++i) {
    midDim[1][i].x = cx + Effects::CosD(pRot[i]) * ImgOdl * k;
    midDim[1][i].y = cy + Effects::SinD(pRot[i]) * ImgOdl * k;
    if (midLight[i]) {
      midLight[i]->x2 = midDim[1][i].x;
      midLight[i]->y2 = midDim[1][i].y;
    }
  }
  if (lightPer < 0.4f) return;
  // The remaining 60% draws the edges: lightPer 0.7 gives q 0.5.
  const float q = (lightPer - 0.4f) / 0.6f;
  for (int i = 0; i < 4; ++i)
    for (int s = 0; s < 2; ++s) {
      const TDim& from = midDim[1][i];
      // Every edge has two bolts, one from each end. They meet in the middle at q 0.5 and each
      // covers the whole edge at 1.
      const TDim& to = midDim[1][s == 0 ? (i + 1) % 4 : (i + 3) % 4];
      TLightningBolt& bolt = *sideLight[s][i];
      bolt.x1 = from.x;
      bolt.y1 = from.y;
      bolt.firstPoint = NewLGVector(static_cast<int>(from.x), static_cast<int>(from.y));
      bolt.x2 = from.x + (to.x - from.x) * q;
      bolt.y2 = from.y + (to.y - from.y) * q;
    }
}

void TWinScreen::draw() {
  _drawBack();
  _drawGui();
  _drawData();
  _drawStars();
  DrawFireworks();
  DrawParticles();
  if (mainGame && mainGame->lcCaption) mainGame->lcCaption->draw();
  UpdateEmitters();
  UpdateParticles();
  _drawFade2();
  SetBlend(Blend::ALPHA);
  SetAlpha(1);
  SetRotation(0);
  SetScale(1, 1);
}

void TWinScreen::_drawBack() {
  if (mainGame) mainGame->draw();
  _drawLights();
  if (fade >= 0.5f && img) {
    SetColor(255, 255, 255);
    SetBlend(Blend::ALPHA);
    SetScale(1, 1);
    SetRotation(0);
    // The panel comes in over the second half: fade 0.75 gives 0.5. The lights go out by the same
    // amount in _drawLights.
    SetAlpha((fade - 0.5f) / 0.5f);
    DrawImage(*img, 512, static_cast<float>(400 + addY));
    SetAlpha(1);
  }
}

void TWinScreen::_drawLights() {
  SetAlpha(fade < 0.5f ? 1.0f : 1.0f - (fade - 0.5f) / 0.5f);
  for (const LightningBoltPtr& bolt : midLight)
    if (bolt) bolt->draw();
  if (lightPer >= 0.4f)
    for (auto& side : sideLight)
      for (const LightningBoltPtr& bolt : side)
        if (bolt) bolt->draw();
  SetAlpha(1);
}

void TWinScreen::_drawData() { TWinText::drawAll(); }

void TWinScreen::_drawStars() {
  const int64_t now = MilliSecs();
  SetBlend(Blend::ALPHA);
  SetColor(255, 255, 255);
  for (int i = 0; i < 3; ++i) {
    if (now < starTime[i]) continue;
    starPer[i] = MoveToward(starPer[i], dStarPer[i], 0.05f * frameFactor);
    const float c = Effects::SinD(90.0 * starPer[i]);
    // Grows past full size and settles: c 0.5 gives 1.5, c 1 gives 1. When goContinue turns the
    // target to 0, the same formula takes the star away again.
    const float s = c + Effects::SinD(180.0 * c);
    SetRotation(-90 + 90 * c);
    SetScale(s, s);
    SetAlpha(c);
    const float x = starDim[i].x, y = starDim[i].y + static_cast<float>(addY);
    if (const ImagePtr& star = starImg[i][starType[i] ? 1 : 0]) DrawImage(*star, x, y);
    // starBylo keeps the fireworks to one burst per earned star, as c stays at 1 in later frames.
    if (c >= 1 && starType[i] && !starBylo[i]) {
      EmitFireworkStars(x, y);
      starBylo[i] = 1;
    }
  }
  SetRotation(0);
  SetScale(1, 1);
  SetAlpha(1);
}

void TWinScreen::_drawFade2() {
  if (fade2 <= 0) return;
  SetColor(0, 0, 0);
  SetAlpha(fade2);
  SetScale(1, 1);
  SetRotation(0);
  DrawRect(0, 0, 1024, 768);
  SetColor(255, 255, 255);
  SetAlpha(1);
}

// Sets targets only; the following frames carry out the leaving. The awards are checked before the
// state changes.
void TWinScreen::goContinue() {
  CheckWinScreenAwards(this);
  for (float& d : dStarPer) d = 0;
  state = "HIDE";
  if (mainGame && mainGame->lcCaption) mainGame->lcCaption->state = 4;
  for (const WinTextPtr& t : winTextList) t->dPer = 0;
}
