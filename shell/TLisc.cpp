/*
 * Keeps a shared list of drifting pictures. updateAll moves each one, drops the finished ones and
 * adds a new one when the spawn time has passed; drawAll draws what is left. setup must load the
 * shared images first, or nothing is visible.
 */
#include "shell/TLisc.h"

#include <algorithm>

#include "framework/DrawHelpers.h"
#include "framework/TDeltaTime.h"
#include "platform/Clock.h"
#include "platform/Draw.h"
#include "platform/Random.h"
#include "framework/Paths.h"

std::vector<std::shared_ptr<TLisc>> TLisc::list;
std::array<ImagePtr, TLisc::PICTURES> TLisc::images;
int64_t TLisc::nextSpawn = 0;

namespace {
constexpr int CENTRED_PICTURES = 3;
}

void TLisc::setup() {
  for (int i = 0; i < PICTURES; ++i) {
    ImagePtr& picture = images[static_cast<size_t>(i)];
    picture = LoadImageChecked(dataRoot + "gfx/gui/mainMenu/feather" + std::to_string(i) + ".png");
    if (picture && i < CENTRED_PICTURES) MidHandleImage(*picture);
  }
}

bool TLisc::update() {
  x += ax * frameFactor;
  y += ay * frameFactor;
  r += rS * frameFactor;
  a += as * frameFactor;
  // The peak turns the fade round: with as at 0.004, a rises for about 250 frames at frameFactor
  // 1, then falls by 0.002 for about 500.
  if (a > 1) {
    a = 1;
    as = -as / 2;
  }
  if (a < 0) {
    a = 0;
    return false;
  }
  return true;
}

void TLisc::draw() const {
  const ImagePtr& picture = images[static_cast<size_t>(std::clamp(n, 0, PICTURES - 1))];
  if (!picture) return;
  SetAlpha(a);
  SetRotation(r);
  DrawImage(*picture, x, y, 0);
}

void TLisc::updateAll() {
  // A feather that has faded out leaves the list; the others keep their order.
  std::erase_if(list, [](const std::shared_ptr<TLisc>& f) { return !f->update(); });
  if (MilliSecs() > nextSpawn) {
    nextSpawn = MilliSecs() + SPAWN_MS;
    createNew();
  }
}

void TLisc::drawAll() {
  SetBlend(Blend::ALPHA);
  SetColor(255, 255, 255);
  SetScale(1, 1);
  for (const auto& f : list) f->draw();
  // Puts back what each draw changed, so later drawing is neither turned nor faded.
  SetRotation(0);
  SetAlpha(1);
}

void TLisc::createNew() {
  auto f = std::make_shared<TLisc>();
  f->x = static_cast<float>(Rand(400, 700));
  f->y = static_cast<float>(Rand(-100, -50));
  f->rS = static_cast<float>(Rnd(-4, 4));
  f->ax = static_cast<float>(Rnd(0.3, 0.6));
  f->ay = static_cast<float>(Rnd(0.4, 1));
  // Exactly 0 does not count as faded out, as only a value below 0 ends a feather.
  f->a = 0;
  f->n = Rand(0, PICTURES - 1);
  f->as = static_cast<float>(Rnd(0.002, 0.005));
  list.push_back(f);
}
