/*
 * Moves one offer along a curve from below the park to its resting place, shakes it, and draws it
 * with its price or its taken mark. The factory fixes the path, the delay and the taken state;
 * each update then advances shake and slide and reports whether the pointer can pick the button.
 * Hide just reverses the slide, and the update that finds it back at its start drops the button
 * from the park's list.
 */
#include "campaign/TParkButton.h"

#include <cmath>
#include <numbers>
#include <string>

#include "campaign/TPark.h"
#include "campaign/TProfileManager.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TMouse.h"
#include "levelplay/TMainGame.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Font.h"

ImagePtr TParkButton::cash[3];

namespace {

float SinDeg(float deg) { return std::sin(deg * std::numbers::pi_v<float> / 180.0f); }

void At(const ImagePtr& img, float x, float y) {
  if (img) DrawImage(*img, x, y);
}

}  // namespace

// The curve's height is 875 - 800 * per + 600 * per * per: it climbs past its goal to about 608 at
// per = 2/3, then settles at 675. Until the delay ends, y = 1200 keeps the button below the path's
// start.
ParkButtonPtr CreateParkButton(const ImagePtr& img, int x, const ParkObjPtr& obj, int delay) {
  auto b = std::make_shared<TParkButton>();
  b->po = obj;
  b->img = img;
  b->x1 = b->x2 = b->mx = static_cast<float>(x);
  b->y1 = 875;
  b->my = 475;
  b->y2 = 675;
  b->x = static_cast<float>(x + 5);
  b->y = 1200;
  b->p = 0;
  b->dp = 1;
  b->CheckIfBought();
  b->used = b->takenRule();
  b->time = MilliSecs() + delay;
  return b;
}

int TParkButton::takenRule() const {
  const TProfile* pr = profileManager ? profileManager->profile.get() : nullptr;
  if (!pr || !po) return 0;
  const int held = pr->QUEST_HaveParkObject(po);
  return po->toClean ? !held : held;
}

void TParkButton::CheckIfBought() { bought = takenRule(); }

void TParkButton::zatrzas() {
  trzas = 0;
  dTrzas = 1;
  eCount = 2;
  if (TGlobalSnd* snd = GetGlobalSnd()) snd->playMySound("bad", 1.0f);
}

// Maps trzas to a sideways offset: 0 gives -5, 0.5 gives 0 and 1 gives +5.
float TParkButton::getShakeX() const {
  if (trzas > 0.5f) return SHAKE * SinDeg((trzas - 0.5f) / 0.5f * 90);
  return -SHAKE * SinDeg((1 - trzas / 0.5f) * 90);
}

float TParkButton::getShakeY() const { return 0; }

void TParkButton::_updateZatrzas() {
  const float step = SHAKE_STEP * frameFactor;
  if (trzas < dTrzas) {
    trzas = MoveToward(trzas, dTrzas, step);
    if (trzas == dTrzas) dTrzas = 0;
  } else if (trzas > dTrzas) {
    trzas = MoveToward(trzas, dTrzas, step);
    // Each return to 0 uses up one swing, so eCount = 2 runs 0, 1, 0, 1, 0 and stops.
    if (trzas == dTrzas && --eCount != 0) dTrzas = 1;
  }
}

int TParkButton::update(TPark& screen) {
  if (MilliSecs() < time) return 0;
  _updateZatrzas();
  p = MoveToward(p, dp, SLIDE_STEP * frameFactor);
  per = SinDeg(90 * p);
  x = x1 + 2 * per * (mx - x1) + per * per * (x2 - 2 * mx + x1);
  y = y1 + 2 * per * (my - y1) + per * per * (y2 - 2 * my + y1);
  // A new button also has p = 0, so dp must be tested too. The list may hold the last reference;
  // touch no member after the removal.
  if (p == 0 && dp == 0) {
    screen.removeButton(this);
    return 0;
  }
  if (used || p != dp || !img) return 0;
  const TMouse* m = GetMouse();
  return m && m->inRect(static_cast<int>(x), static_cast<int>(y), img->width(), img->height()) ? 1 : 0;
}

void TParkButton::Hide() { dp = 0; }

void TParkButton::draw(TPark& screen) {
  ResetHudDrawState();
  At(img, x + getShakeX(), y + getShakeY());
  if (used) {
    At(screen.used, x + 45, y + 45);
    return;
  }
  if (!po) return;
  const std::string s = std::to_string(po->cena);
  SetImageFont(screen.priceFont);
  const int tw = TextWidth(s);
  const float tx = x + 45 - static_cast<float>(tw / 2) + getShakeX() + 8;
  const float ty = y + 58 + getShakeY();
  SetScale(static_cast<float>(tw), 1);
  At(cash[1], tx, ty);
  SetScale(1, 1);
  At(cash[0], tx, ty);
  At(cash[2], tx + static_cast<float>(tw), ty);
  const TProfile* pr = profileManager ? profileManager->profile.get() : nullptr;
  if (pr && po->cena > pr->allCash)
    SetColor(255, 0, 0);
  else
    SetColor(255, 255, 255);
  DrawText(s, tx, y + 60 + getShakeY());
  SetColor(255, 255, 255);
}
