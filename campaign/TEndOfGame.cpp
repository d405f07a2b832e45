/*
 * Runs the closing credits as a modal loop. setup loads the picture, fonts and credit lines;
 * mainLoop resets the state through prepare and then runs frames until over() holds. A click or
 * key only sets dAlpha to 0, and the loop goes on until alpha has reached 0 too.
 */
#include "campaign/TEndOfGame.h"

#include "framework/FontCache.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "framework/TMouse.h"
#include "framework/TTxtFile.h"
#include "framework/UpdateCommon.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "shell/dialogs/DialogSupport.h"
#include "platform/Input.h"

std::unique_ptr<TEndOfGame> endOfGame;

TEndOfGame::TEndOfGame() { id = "END-OF-GAME"; }

void TEndOfGame::setup() {
  img = LoadImage(dataRoot + "gfx/gui/credits/back.jpg");
  font1 = GetFont(dataRoot + "gfx/fonts/bluehigh.ttf", 26);
  font2 = GetFont(dataRoot + "gfx/fonts/bluehigh.ttf", 42);
  font3 = GetFont(dataRoot + "gfx/fonts/bluehigh.ttf", 60);
  const TTxtFilePtr table = LoadTxtFile(dataRoot + "txt/credits.txt");
  lista = BuildCreditList(*table, font1, font2, font3);
}

void TEndOfGame::prepare() {
  alpha = 0;
  // over() holds when alpha and dAlpha are both 0, so with alpha starting at 0 this must be 1 or
  // the loop would end before its first frame.
  dAlpha = 1;
  fade = dFade = 0;
  y = CREDIT_ROLL_START_Y;
  _prepareDelta();
}

// A smaller y is higher on the screen, so the roll rises by frameFactor pixels at each update.
void TEndOfGame::_updateMove() { y -= frameFactor; }

void TEndOfGame::update() {
  UpdateCommon(0);
  _updateFade();
  _updateAlpha();
  _updateMove();
}

void TEndOfGame::_drawBack() {
  if (!img) return;
  SetBlend(Blend::ALPHA);
  SetColor(255, 255, 255);
  SetAlpha(alpha);
  SetScale(1, 1);
  SetRotation(0);
  DrawImage(*img, 0, 0);
}

void TEndOfGame::_drawCredits() {
  SetBlend(Blend::ALPHA);
  // The whole roll has gone above the top: it starts again from below.
  if (DrawCreditRoll(lista, y, alpha) < 0) y = CREDIT_ROLL_RESTART_Y;
  SetColor(255, 255, 255);
}

void TEndOfGame::draw() {
  _drawBack();
  _drawCredits();
  _drawFade();
}

void TEndOfGame::_updateKeys() {
  TMouse* m = GetMouse();
  const bool clicked = m && m->leftPressed;
  const bool key = KeyHit(Key::ENTER) > 0 || KeyHit(Key::SPACE) > 0 || KeyHit(Key::ESCAPE) > 0;
  if (clicked || key) dAlpha = 0;
}

int TEndOfGame::mainLoop() {
  prepare();
  while (!over()) {
    ModalFrame(*this);
    _updateKeys();
  }
  return 0;
}
