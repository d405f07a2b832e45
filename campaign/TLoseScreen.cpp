/*
 * Runs the lose panel as a modal loop above mainGame. frame updates and draws both, then reads the
 * buttons; goRESTART and goMAIN_MENU store the answer in wynik and start the fade-out. setup must
 * have run before, since the loop ends only through the buttons of Gui.
 */
#include "campaign/TLoseScreen.h"

#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/Paths.h"
#include "framework/TGui.h"
#include "framework/TTxtFile.h"
#include "framework/TextLayout.h"
#include "framework/UpdateCommon.h"
#include "levelplay/TEmitter.h"
#include "levelplay/TMainGame.h"
#include "levelplay/TParticle.h"
#include "platform/Display.h"
#include "platform/Draw.h"

std::unique_ptr<TLoseScreen> loseScreen;

TLoseScreen::TLoseScreen() { id = "LOSE-SCREEN"; }

void TLoseScreen::setup() {
  txtInfo = GetTxtLine(LoadTxtFile(dataRoot + "txt/loseScreen.txt"), 1);
  Gui = LoadGui(dataRoot + "gfx/gui/loseScreen/loseScreen.gui");
  img = LoadImage(dataRoot + "gfx/gui/loseScreen/panel.png");
  if (img) MidHandleImage(*img);
  font = GetFont(dataRoot + "gfx/fonts/Orvel.ttf", 36);
}

void TLoseScreen::prepare() {
  toExit = 0;
  alpha = 0;
  dAlpha = 1;
  // The game beneath is dimmed to half, while the panel comes in by alpha; a choice sends both
  // back to 0.
  dFade = 0.5f;
  wynik = "";
}

std::string TLoseScreen::mainLoop() {
  prepare();
  while (!toExit) frame();
  return wynik;
}

void TLoseScreen::frame() {
  Cls();
  update();
  draw();
  EndFrame(false, true);
  if (Gui && Gui->clickedItem("RESTART")) goRESTART();
  if (Gui && Gui->clickedItem("MAINMENU")) goMAIN_MENU();
  // alpha is 0 in the opening state as well, but dAlpha is 1 then, so both are tested.
  if (alpha == 0 && dAlpha == 0) toExit = 1;
}

void TLoseScreen::goRESTART() {
  dAlpha = 0;
  dFade = 0;
  wynik = "RESTART";
}

void TLoseScreen::goMAIN_MENU() {
  wynik = "MAIN-MENU";
  dAlpha = 0;
  dFade = 0;
}

void TLoseScreen::update() {
  UpdateCommon(0);
  _updateBack();
  _updateAlpha();
  _updateFade();
  UpdateEmitters();
  UpdateParticles();
  _updateGui();
}

void TLoseScreen::_updateBack() {
  if (mainGame) mainGame->_updateFromOtherScreen();
}

void TLoseScreen::_drawBack() {
  if (mainGame) mainGame->draw();
}

void TLoseScreen::draw() {
  _drawBack();
  SetColor(255, 255, 255);
  SetScale(1, 1);
  SetRotation(0);
  // The dimming is drawn before the panel, so it darkens the game and leaves the panel bright.
  _drawFade();
  SetBlend(Blend::ALPHA);
  SetAlpha(alpha);
  SetColor(255, 255, 255);
  if (img) DrawImage(*img, 512, 370);
  SetColor(247, 222, 113);
  DrawWrappedText(txtInfo, 360, 250, 305, "CENTER", 0, font, 1);
  SetColor(255, 255, 255);
  _drawGui();
  DrawParticles();
  SetAlpha(1);
}
