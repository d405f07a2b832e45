/*
 * Shows one award above the screen it was earned on and returns after the fade-out. mainLoop hands
 * both to prepare, then repeats frame until alpha and dAlpha are 0. The screen beneath is drawn
 * but not updated here, while the particles are.
 */
#include "campaign/TGiveAward.h"

#include "campaign/TAwardsScreen.h"
#include "framework/FrameEnd.h"
#include "framework/TMouse.h"
#include "framework/UpdateCommon.h"
#include "levelplay/TParticle.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Font.h"

std::unique_ptr<TGiveAward> giveAward;

void TGiveAward::prepare(const AwardPtr& shown, TEkran* screen) {
  back = screen;
  award = shown;
  alpha = 0;
  dAlpha = 1;
}

void TGiveAward::mainLoop(const AwardPtr& shown, TEkran* screen) {
  // draw reads award without a check, so a null one is turned away here.
  if (!shown) return;
  prepare(shown, screen);
  do frame();
  while (!(alpha == 0 && dAlpha == 0));
}

void TGiveAward::frame() {
  Cls();
  update();
  draw();
  EndFrame(false, true);
  if (TMouse* m = GetMouse(); m && m->leftPressed) dAlpha = 0;
}

void TGiveAward::update() {
  UpdateCommon(0);
  _updateAlpha();
  UpdateParticles();
}

void TGiveAward::draw() {
  if (back) back->draw();
  SetBlend(Blend::ALPHA);
  SetScale(1, 1);
  SetRotation(0);
  SetColor(0, 0, 0);
  SetAlpha(alpha * 0.75f);
  DrawRect(0, 0, 1024, 768);
  const std::string heading = awardsScreen ? awardsScreen->txtAwardReceived : std::string();
  // x is the text's centre: a text 200 wide at 512 starts at 412. The copies 3 pixels to the right
  // and down are shadows, drawn first so that the coloured text covers them.
  auto at = [](const std::string& t, int x) { return static_cast<float>(x - TextWidth(t) / 2); };
  SetImageFont(awardsScreen ? awardsScreen->font3 : nullptr);
  SetAlpha(alpha * 0.3f);
  DrawText(heading, at(heading, 515), 273);
  DrawText(award->title, at(award->title, 515), 383);
  SetAlpha(alpha);
  SetColor(255, 255, 255);
  DrawText(heading, at(heading, 512), 270);
  SetColor(0, 255, 255);
  DrawText(award->title, at(award->title, 512), 380);
  SetImageFont(awardsScreen ? awardsScreen->font4 : nullptr);
  SetColor(0, 0, 0);
  SetAlpha(alpha * 0.3f);
  DrawText(award->descr, at(award->descr, 515), 483);
  SetColor(255, 255, 255);
  SetAlpha(alpha);
  DrawText(award->descr, at(award->descr, 512), 480);
  SetAlpha(1);
}
