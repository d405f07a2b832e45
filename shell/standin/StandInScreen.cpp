/*
 * Drives a placeholder screen through a fade-in, a wait for input and a fade-out. The pair fade
 * and dFade is the whole state: 1 and 0 is the start, 0 and 0 accepts input, and 1 and 1 ends
 * runLoop.
 */
#include "shell/standin/StandInScreen.h"

#include <utility>

#include "framework/FrameEnd.h"
#include "framework/TMouse.h"
#include "framework/UpdateCommon.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "shell/FlowStates.h"
#include "shell/Main.h"

TStandInScreen::TStandInScreen(std::string name, std::string enter, std::string escape)
    : enterResult(std::move(enter)), escapeResult(std::move(escape)) {
  id = std::move(name);
}

void TStandInScreen::prepare() {
  alpha = dAlpha = 1;
  fade = 1;
  dFade = 0;
  wynik = "";
  _prepareDelta();
}

std::string TStandInScreen::runLoop() {
  prepare();
  while (!(fade == 1 && dFade == 1)) {
    Cls();
    update();
    draw();
    EndFrame(false, true);
  }
  return wynik;
}

void TStandInScreen::update() {
  UpdateCommon(0);
  _updateFade();
  // Asked every frame, so a key pressed during a fade is spent, not kept for later.
  TMouse* m = GetMouse();
  const bool enter = KeyHit(Key::ENTER) > 0 || (m && m->leftPressed);
  const bool escape = KeyHit(Key::ESCAPE) > 0;
  // Input counts only when the fade-in is done and no answer is given yet, so a result cannot be
  // changed during the fade-out.
  if (fade != 0 || dFade != 0) return;
  // Enter or a click wins when Escape arrives in the same frame.
  if (enter) {
    wynik = enterResult;
    dFade = 1;
  } else if (escape) {
    wynik = escapeResult;
    dFade = 1;
  }
}

void TStandInScreen::draw() {
  SetBlend(Blend::ALPHA);
  SetAlpha(1);
  SetColor(255, 255, 255);
  SetImageFont(nullptr);
  // Centred on a 1024 by 768 screen: a name 200 wide starts at 412.
  DrawText(id, 512 - TextWidth(id) / 2, 384 - TextHeight(id) / 2);
  const std::string hint =
      std::string("Enter: go on    Esc: ") + (escapeResult == FlowState::END ? "leave" : "back");
  SetAlpha(0.6f);
  DrawText(hint, 512 - TextWidth(hint) / 2, 420);
  _drawFade();
}
