/*
 * Rolls a list of text lines over a background until the player asks to leave. setup builds the
 * list once; mainLoop calls prepare, which rewinds the roll, and then repeats _frame. Closing only
 * sets dAlpha to 0, and the loop runs on until alpha has followed it, so the screen fades out
 * before control returns.
 */
#include "shell/TCredits.h"

#include "framework/DrawHelpers.h"
#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/TDeltaTime.h"
#include "framework/TMouse.h"
#include "framework/TTxtFile.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "shell/Globals.h"
#include "framework/UpdateCommon.h"
#include "framework/Paths.h"
#include "shell/dialogs/DialogSupport.h"

TCredits::TCredits() { id = "credits"; }

void TCredits::setup() {
  img = LoadImageChecked(dataRoot + "gfx/gui/credits/back.jpg");
  const std::string font = dataRoot + "gfx/fonts/Orvel.ttf";
  font1 = GetFont(font, 24);
  font2 = GetFont(font, 34);
  font3 = GetFont(font, 42);
  lista = BuildCreditList(*LoadTxtFile(dataRoot + "txt/credits.txt"), font1, font2, font3);
}

void TCredits::prepare() {
  alpha = 0;
  // The target must be 1 before the loop is first tested, since alpha and dAlpha both at 0 mean
  // closed.
  dAlpha = 1;
  y = CREDIT_ROLL_START_Y;
  ForgetPendingInput();
  _prepareDelta();
}

int TCredits::mainLoop() {
  prepare();
  do {
    _frame();
  } while (!(alpha == 0 && dAlpha == 0));
  return 0;
}

void TCredits::_frame() {
  ModalFrame(*this);
  _controlInput();
}

void TCredits::_controlInput() {
  const TMouse* m = GetMouse();
  // Asked in this order and only until one answers, so later keys keep their hits.
  if ((m && m->leftPressed) || KeyHit(Key::ENTER) || KeyHit(Key::SPACE) || KeyHit(Key::ESCAPE)) dAlpha = 0;
}

void TCredits::update() {
  UpdateCommon(0);
  _updateFade();
  _updateAlpha();
  _updateMove();
}

// frameFactor scales the step, so the roll keeps its speed when the frame rate changes; a smaller
// y is higher up.
void TCredits::_updateMove() { y -= 1 * frameFactor; }

void TCredits::draw() {
  _drawBack();
  _drawCredits();
  _drawFade();
}

void TCredits::_drawBack() {
  if (options) options->draw();
  ResetDialogDrawState();
  SetAlpha(alpha);
  if (img) DrawImage(*img, 0, 0);
}

void TCredits::_drawCredits() {
  // The whole list has left the top: round again from below the screen.
  if (DrawCreditRoll(lista, y, alpha) < 0) y = CREDIT_ROLL_RESTART_Y;
  ResetDialogDrawState();
}
