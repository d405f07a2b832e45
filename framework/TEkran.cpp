/*
 * Supplies the default steps that a screen's loop combines: the update steps move fade, alpha and
 * GUI, and the draw steps show them. The plain update and draw do nothing here, so a derived
 * screen chooses its steps and their order. The GUI is optional, and the steps that use it check
 * for null.
 */
#include "framework/TEkran.h"

#include "framework/TDeltaTime.h"
#include "framework/TGui.h"
#include "framework/TMouse.h"
#include "framework/VirtualScreen.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Image.h"

namespace {
constexpr int SETTLE_UPDATES = 100;
}

// From 0.97 toward 1 with step 0.05 the result is 1, not 1.02.
float MoveToward(float value, float target, float step) {
  if (value < target) return value + step < target ? value + step : target;
  if (value > target) return value - step > target ? value - step : target;
  return value;
}

void TEkran::setup() {}

void TEkran::_drawGui() {
  if (Gui) Gui->draw();
}

void TEkran::_drawFade() {
  SetBlend(Blend::ALPHA);
  SetScale(1, 1);
  SetRotation(0);
  SetAlpha(fade);
  SetColor(0, 0, 0);
  DrawRect(0, 0, VirtualWidth(), VirtualHeight());
}

void TEkran::_drawMouse() {
  if (TMouse* m = GetMouse()) m->draw();
}

void TEkran::draw() {}
void TEkran::update() {}

void TEkran::_updateFade() { fade = MoveToward(fade, dFade, fSpeed * frameFactor); }
void TEkran::_updateAlpha() { alpha = MoveToward(alpha, dAlpha, aSpeed * frameFactor); }

void TEkran::_updateGui() {
  if (!Gui) return;
  Gui->setGuiAlpha(alpha);
  Gui->update();
}

std::shared_ptr<TPixmap> TEkran::_getMyScreen() {
  Cls();
  draw();
  // The whole window, last row and column included.
  return GrabBackBuffer();
}

// The first pass takes in the long pause; the later ones time little more than themselves, which
// leaves frameFactor small. Events are polled on each pass too.
void TEkran::_prepareDelta() {
  for (int i = 0; i < SETTLE_UPDATES; ++i) UpdateDelta();
}

void TEkran::STANDARD_DATA() {
  alpha = dAlpha = 1;
  fade = dFade = 0;
}

void TEkran::lockGui() {
  if (Gui) Gui->_locked = 1;
}

void TEkran::unlockGui() {
  if (Gui) Gui->_locked = 0;
}
