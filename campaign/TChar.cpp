/*
 * Plays a frame animation at a figure's place: updateAnim steps actFrame by the millisecond clock
 * and _drawFrame shows that frame of ad, or nothing when there is no animation.
 */
#include "campaign/TChar.h"

#include <cmath>

#include "platform/Clock.h"
#include "platform/Draw.h"

std::vector<CharAnimPtr>& CharAnims() {
  static std::vector<CharAnimPtr> anims;
  return anims;
}

CharAnimPtr TCharAnimData::geTCharAnimDataById(int id) {
  for (const CharAnimPtr& a : CharAnims())
    if (a->id == id) return a;
  return nullptr;
}

int TChar::frameCount() const { return ad ? static_cast<int>(ad->img.size()) : 0; }

void TChar::_drawFrame(float alpha) const {
  if (actFrame < 0 || actFrame >= frameCount() || !ad->img[actFrame]) return;
  SetRotation(0);
  // Only the horizontal scale keeps its sign, so -0.5 gives a half-size figure, mirrored but
  // upright.
  SetScale(scale, std::fabs(scale));
  SetAlpha(alpha);
  SetBlend(Blend::ALPHA);
  DrawImage(*ad->img[actFrame], x, y);
  SetScale(1, 1);
  SetColor(255, 255, 255);
}

void TChar::draw() {
  SetColor(255, 255, 255);
  _drawFrame(1);
}

int TChar::updateAnim() {
  const int64_t now = MilliSecs();
  if (now <= nextFrame) return 0;
  nextFrame = now + frameTime;
  if (++actFrame < frameCount()) return 0;
  actFrame = 0;
  return 1;
}

void TChar::update() { updateAnim(); }
