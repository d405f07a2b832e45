/*
 * Runs a modal screen over its caller: mainLoop resets the fade, then repeats _frame until alpha
 * and dAlpha are both 0. Leaving just sets dAlpha to 0, so the screen is still updated and drawn
 * while it fades out. Nothing here fills wynik after prepare, so the answer is an empty string.
 */
#include "shell/dialogs/TFreePlay.h"

#include "framework/FrameEnd.h"
#include "framework/TGui.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Input.h"
#include "framework/UpdateCommon.h"
#include "shell/dialogs/DialogSupport.h"

std::unique_ptr<TFreePlay> freePlay;

namespace {
constexpr float IMG_X = 100, IMG_Y = 50;
}

TFreePlay::TFreePlay() { id = "freePlay"; }

void TFreePlay::setup() {}

void TFreePlay::prepare(TEkran* caller) {
  toExit = 0;
  ekran = caller;
  alpha = 0;
  dAlpha = 1;
  wynik = "";
  ForgetPendingInput();
  _prepareDelta();
}

std::string TFreePlay::mainLoop(TEkran* caller) {
  prepare(caller);
  do {
    _frame();
  } while (!(alpha == 0 && dAlpha == 0));
  return wynik;
}

void TFreePlay::_frame() {
  ModalFrame(*this);
  _controlGUI();
}

void TFreePlay::update() {
  UpdateCommon(0);
  _updateAlpha();
  _updateGui();
}

// Without a layout "MENU" can never be clicked; Escape keeps the screen from holding
// the game for ever.
void TFreePlay::_controlGUI() {
  if ((Gui && Gui->clickedItem("MENU")) || KeyHit(Key::ESCAPE)) dAlpha = 0;
}

void TFreePlay::draw() {
  _drawBack();
  _drawGui();
}

void TFreePlay::_drawBack() {
  if (ekran) ekran->draw();
  // The caller's draw may leave its own drawing state behind, so it is reset before this screen's
  // alpha is set.
  ResetDialogDrawState();
  SetAlpha(alpha);
  if (img) DrawImage(*img, IMG_X, IMG_Y);
}
