/*
 * Animates a text caption by easing its values, and the level-complete picture by numbered states.
 * States 0 to 2 run in turn, each taking per from 0 to 1 and resetting it for the next; state 3
 * rests, and state 4 is entered only from outside.
 */
#include "levelplay/TLCCaption.h"

#include <algorithm>

#include "framework/Paths.h"
#include "framework/TDeltaTime.h"
#include "levelplay/EffectMath.h"
#include "levelplay/TTextParticle.h"
#include "platform/Draw.h"

ImagePtr lcCaptionImage;

namespace {
// Clamps at the target so a large step cannot overshoot: 0.9 towards 1 by 0.2 gives 1.
float toward(float v, float target, float step) {
  return v < target ? std::min(target, v + step) : std::max(target, v - step);
}
}  // namespace

void TCaption::_updateAlpha() { a = toward(a, da, aSpeed * frameFactor); }
void TCaption::_updateScale() { s = toward(s, ds, sSpeed * frameFactor); }
void TCaption::_updatePosition() {
  x += ax * frameFactor;
  y += ay * frameFactor;
}
void TCaption::update() {
  _updateAlpha();
  _updatePosition();
  _updateScale();
  _updateDestroy();
}
void TCaption::draw() {
  if (!font) return;
  SetImageFont(font);
  SetColor(rgb.r, rgb.g, rgb.b);
  SetAlpha(a);
  SetScale(s, s);
  DrawText(txt, x - TextWidth(txt) / 2, y - TextHeight(txt) / 2);
  SetScale(1, 1);
  SetAlpha(1);
  SetColor(255, 255, 255);
}

void CreateLCCaption(LCCaptionPtr& slot) {
  if (!lcCaptionImage && TTextParticle::images.size() > 5) lcCaptionImage = TTextParticle::images[5];
  if (!lcCaptionImage) {
    lcCaptionImage = LoadImage(dataRoot + "gfx/captions/" + languageCode + "/level_complited.png");
    if (lcCaptionImage) MidHandleImage(*lcCaptionImage);
  }
  auto c = std::make_shared<TLCCaption>();
  c->x = 512;
  c->y = 384;
  c->img = lcCaptionImage;
  // Replaces the default full scale and zero alpha with the first values of state 0.
  c->update();
  slot = c;
}

void TLCCaption::update() {
  switch (state) {
    case 0: _update0(); break;
    case 1: _update1(); break;
    case 2: _update2(); break;
    case 3: _update3(); break;
    case 4: _update4(); break;
    default: break;
  }
}

void TLCCaption::_update0() {
  per = Effects::Advance(per, 0.02f * frameFactor);
  // Two full turns, ending upright at 720 degrees; at per 0.25 it is upside down at quarter size.
  rot = 720 * per;
  alpha = 1;
  scaleX = scaleY = per;
  if (per >= 1) {
    per = 0;
    state = 1;
  }
}

void TLCCaption::_update1() {
  per = Effects::Advance(per, 0.01f * frameFactor);
  // The cosine damps the swing to nothing: about 59 degrees at per 0.125, 0 at the end.
  rot = Effects::CosD(90.0 * per) * Effects::SinD(720.0 * per) * 60;
  if (per >= 1) {
    per = 0;
    state = 2;
    y2 = -100;
    // A control point 200 below the start makes the path dip before it climbs.
    my = y1 + 200;
  }
}

void TLCCaption::_update2() {
  per = Effects::Advance(per, 0.02f * frameFactor);
  const float e = Effects::SinD(90.0 * per);
  x = Effects::Curve(x1, mx, x2, e);
  y = Effects::Curve(y1, my, y2, e);
  if (per >= 1) {
    per = 0;
    state = 3;
  }
}

// Needs per at 0 on entry, as a finished state leaves it.
void TLCCaption::_update4() {
  per = Effects::Advance(per, 0.02f * frameFactor);
  scaleX = scaleY = alpha = Effects::CosD(90.0 * per);
}

void TLCCaption::draw() {
  update();
  if (!img) return;
  SetRotation(rot);
  SetScale(scaleX, scaleY);
  SetAlpha(alpha);
  SetColor(255, 255, 255);
  SetBlend(Blend::ALPHA);
  DrawImage(*img, x, y);
  SetRotation(0);
  SetScale(1, 1);
  SetAlpha(1);
}
