/*
 * Shows the hero's award list and runs its own loop until the player leaves. setup loads the
 * texts, pictures, fonts and award table, and must come before mainLoop, which resets the fade and
 * then repeats frame. Clicking OK only sets the fade going; the loop ends when the fade is
 * complete.
 */
#include "campaign/TAwardsScreen.h"

#include "campaign/TAwards.h"
#include "campaign/TProfileManager.h"
#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/Paths.h"
#include "framework/TGui.h"
#include "framework/TTxtFile.h"
#include "framework/UpdateCommon.h"
#include "levelplay/TMainGame.h"
#include "platform/Display.h"
#include "platform/Draw.h"

std::unique_ptr<TAwardsScreen> awardsScreen;

namespace {
TProfile* Active() { return profileManager ? profileManager->profile.get() : nullptr; }
}  // namespace

void TAwardsScreen::setup() {
  const TTxtFilePtr txt = LoadTxtFile(dataRoot + "txt/awardsScreen.txt");
  txtTitle = GetTxtLine(txt, 1);
  txtAwardReceived = GetTxtLine(txt, 2);
  // This also fills the campaign's award look-up, so the call serves more than this screen.
  LoadAwards();
  back = LoadImage(dataRoot + "gfx/gui/awards/back.jpg");
  const std::string font = dataRoot + "gfx/fonts/Orvel.ttf";
  font1 = GetFont(font, 32);
  font2 = GetFont(font, 20);
  font3 = GetFont(font, 72);
  font4 = GetFont(font, 32);
  Gui = LoadGui(dataRoot + "gfx/gui/awards/awards.gui");
}

void TAwardsScreen::prepare() {
  // Starting with fade 1 and dFade 0 keeps mainLoop's end test false until goExit sets dFade to 1
  // and fade is at 1 again.
  dFade = 0;
  fade = 1;
  alpha = 1;
  dAlpha = 1;
}

std::string TAwardsScreen::mainLoop() {
  prepare();
  do frame();
  while (!(fade == 1 && dFade == 1));
  return "MAIN-MENU";
}

void TAwardsScreen::frame() {
  Cls();
  update();
  draw();
  EndFrame(false, true);
  if (Gui && Gui->clickedItem("OK")) goExit();
}

void TAwardsScreen::goExit() { dFade = 1; }

void TAwardsScreen::update() {
  UpdateCommon(0);
  _updateFade();
  _updateGui();
}

void TAwardsScreen::draw() {
  _drawBack();
  _drawAwards();
  _drawGui();
  _drawFade();
  SetAlpha(1);
  SetColor(255, 255, 255);
}

void TAwardsScreen::_drawBack() {
  SetAlpha(1);
  SetScale(1, 1);
  SetBlend(Blend::ALPHA);
  SetColor(255, 255, 255);
  SetRotation(0);
  if (back) DrawImage(*back, 0, 0);
  if (mainGame && mainGame->podPrzycisk) {
    // Puts the picture's far corner at (1023, 767): one of 100 by 50 is drawn at (923, 717).
    const TImage& b = *mainGame->podPrzycisk;
    DrawImage(b, static_cast<float>(1023 - b.width()), static_cast<float>(767 - b.height()));
  }
  // The font is set before measuring because TextWidth takes no font. A title 200 wide is drawn at
  // x 412, centred on 512, with its shadow 3 pixels right and down.
  SetImageFont(font1);
  const float half = static_cast<float>(TextWidth(txtTitle) / 2);
  SetColor(0, 0, 0);
  SetAlpha(0.5f);
  DrawText(txtTitle, 515 - half, 9);
  SetColor(0, 255, 255);
  SetAlpha(1);
  DrawText(txtTitle, 512 - half, 6);
  SetColor(255, 255, 255);
}

void TAwardsScreen::_drawAwards() {
  const TProfile* p = Active();
  // Without a profile the list is still awardsMale, and _drawAward then shows each entry faint.
  const std::vector<AwardPtr>& list = p && !p->iAmMale() ? awardsFemale : awardsMale;
  // Entry 13 falls in the second column, fourth row: x 256 + 512 = 768, y 50 + 70 * 3 = 260.
  for (size_t k = 0; k < list.size(); ++k)
    _drawAward(list[k], 256 + 512 * static_cast<int>(k / 10), 50 + 70 * static_cast<int>(k % 10));
}

void TAwardsScreen::_drawAward(const AwardPtr& award, int x, int y) {
  const TProfile* p = Active();
  SetAlpha(p && p->HaveAward(award) ? 1.0f : 0.1f);
  // Measures in the font set at the time of the call, so SetImageFont must come before each group
  // of lines.
  auto left = [x](const std::string& t) { return static_cast<float>(x - TextWidth(t) / 2); };
  const float fy = static_cast<float>(y);
  SetImageFont(font1);
  SetColor(0, 0, 0);
  DrawText(award->title, left(award->title) + 2, fy + 2);
  SetColor(255, 255, 255);
  DrawText(award->title, left(award->title), fy);
  SetImageFont(font2);
  SetColor(0, 0, 0);
  DrawText(award->descr, left(award->descr) + 1, fy + 33);
  SetColor(255, 255, 255);
  DrawText(award->descr, left(award->descr), fy + 32);
  SetAlpha(1);
}
