/*
 * Draws a cloud and moves it in the same call, either round an arc or in a straight drift.
 */
#include "campaign/TMapCloud.h"

#include <cmath>

#include "framework/TDeltaTime.h"
#include "platform/Draw.h"
#include "platform/Random.h"

ImagePtr TMapCloud::images[TMapCloud::PICTURES];

namespace {
constexpr float DEG = 3.14159265358979f / 180.0f;
}

MapCloudPtr CreateMapCloud(int n, float x, float y) {
  auto c = std::make_shared<TMapCloud>();
  c->n = n;
  c->x = x;
  c->y = y;
  c->ax = static_cast<float>(Rnd(0.1, 0.5));
  return c;
}

void TMapCloud::drawRotated() {
  if (x < ARC_FROM) x = ARC_FROM;
  if (x > ARC_TO) x = ARC_FROM;
  x += 0.01f * frameFactor;
  // An x of 90 gives -90 degrees, the top of a circle of radius 2000 around (512, 2100), so the
  // cloud stands at (512, 100).
  const float a = (x - 180) * DEG;
  SetRotation(x - (n == 0 ? 75.0f : 105.0f));
  DrawImage(*images[n], 512 + 2000 * std::cos(a), 2100 + 2000 * std::sin(a));
  SetRotation(0);
}

void TMapCloud::draw() {
  if (n < 0 || n >= PICTURES || !images[n]) return;
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetScale(1, 1);
  SetBlend(Blend::ALPHA);
  if (n <= 1) {
    drawRotated();
    return;
  }
  const float w = static_cast<float>(images[n]->width());
  x += ax * frameFactor;
  // For a centred picture this means its left edge has passed the screen's right side at 1024.
  if (x > w / 2 + 1024) x = -w;
  DrawImage(*images[n], x, y);
}
