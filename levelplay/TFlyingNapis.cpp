/*
 * Slides caption texts across the screen in three phases: an eased entry, a slow drift and a quick
 * exit. update picks the phase by the state string, phaseStep moves the text, and nextPhase
 * prepares the following stretch from where the last one ended. The last phase removes the caption
 * from flyingNapisList.
 */
#include "levelplay/TFlyingNapis.h"

#include <cmath>

#include "framework/FontCache.h"
#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "levelplay/EffectMath.h"
#include "platform/Clock.h"
#include "platform/Draw.h"

TEffectList<TFlyingNapis> flyingNapisList;
FontPtr TFlyingNapis::fonts[2];

FlyingNapisPtr CreateFlyingNapis(const std::string& txt, int big, float x, float y, float dx, const TRGB& rgb,
                                 int moveSide, int delayMs) {
  auto n = std::make_shared<TFlyingNapis>();
  n->txt = txt;
  n->x = n->sx = x;
  n->y = y;
  n->dx = dx;
  n->rgb = rgb;
  n->moveSide = static_cast<float>(moveSide);
  n->state = "BEGIN";
  // The font is taken at creation, so LoadFlyingNapisFonts has to run before the first caption is
  // made. A value of big other than 1 gives the smaller font.
  n->myFont = TFlyingNapis::fonts[big == 1 ? 1 : 0];
  n->startTime = MilliSecs() + delayMs;
  flyingNapisList.add(n);
  return n;
}

void TFlyingNapis::update() {
  if (MilliSecs() < startTime) return;
  if (state == "BEGIN")
    _update_begin();
  else if (state == "SLOW-MODE")
    _update_slow();
  else if (state == "FLY-OUT")
    _update_fly_out();
}

namespace {
// One phase: progress at rate, x eased or linear over the phase's distance; true at its end.
bool phaseStep(TFlyingNapis& n, float rate, bool eased) {
  const float d = std::abs(n.dx - n.sx);
  n.per = Effects::Advance(n.per, rate * frameFactor);
  // The distance has no sign, so moveSide must be 1 or -1 and point from sx towards dx, or the
  // text moves away from its target.
  n.x = n.sx + (eased ? Effects::SinD(90.0 * n.per) : n.per) * d * n.moveSide;
  return n.per >= 1;
}

void nextPhase(TFlyingNapis& n, const char* state, float distance) {
  n.state = state;
  n.sx = n.x;
  // With x = -200, dx = 500 and moveSide = 1, the text enters from -200 to 500, drifts to 700 and
  // leaves towards 1300.
  n.dx += distance * n.moveSide;
  n.per = 0;
}
}  // namespace

void TFlyingNapis::_update_begin() {
  if (phaseStep(*this, 0.05f, true)) nextPhase(*this, "SLOW-MODE", 200);
}

void TFlyingNapis::_update_slow() {
  // The drift runs at a fifth of the other phases' rate, about 100 updates against 20 at a
  // frameFactor of 1.
  if (phaseStep(*this, 0.01f, false)) nextPhase(*this, "FLY-OUT", 600);
}

void TFlyingNapis::_update_fly_out() {
  if (phaseStep(*this, 0.05f, false)) destroy();
}

void TFlyingNapis::destroy() { const auto keep = flyingNapisList.remove(this); }

void TFlyingNapis::draw() {
  if (MilliSecs() < startTime) return;
  // Progress doubles as opacity: rising on entry, full during the drift and falling on exit.
  const float e = state == "BEGIN" ? per : state == "FLY-OUT" ? 1 - per : 1;
  SetImageFont(myFont);
  SetScale(1, 1);
  SetRotation(0);
  SetColor(0, 0, 0);
  SetBlend(Blend::ALPHA);
  // Measured after SetImageFont, since the size depends on the current font.
  const float hw = static_cast<float>(TextWidth(txt) / 2), hh = static_cast<float>(TextHeight(txt) / 2);
  auto at = [&](float px, float py) { DrawText(txt, px - hw, py - hh); };
  SetAlpha(0.5f * e);
  at(x + 5, y + 5);
  SetAlpha(e);
  // Four black copies shifted by one pixel diagonally form the outline; the coloured text must
  // come last to lie on top.
  at(x - 1, y - 1);
  at(x + 1, y + 1);
  at(x + 1, y - 1);
  at(x - 1, y + 1);
  SetColor(rgb.r, rgb.g, rgb.b);
  at(x, y);
  SetColor(255, 255, 255);
  SetAlpha(1);
}

void UpdateFlyingNapisy() {
  flyingNapisList.forEach([](TFlyingNapis& n) { n.update(); });
}

void DrawFlyingNapisy() {
  flyingNapisList.forEach([](TFlyingNapis& n) { n.draw(); });
}

void LoadFlyingNapisFonts() {
  TFlyingNapis::fonts[0] = GetFont(dataRoot + "gfx/fonts/orvel.ttf", 72);
  TFlyingNapis::fonts[1] = GetFont(dataRoot + "gfx/fonts/orvel.ttf", 100);
}
