/*
 * Keeps one shared list of four clouds, one for each picture; drawAll moves each cloud just before
 * drawing it, so drawing is also what makes them drift.
 */
#include "campaign/TParkCloud.h"

#include "framework/TDeltaTime.h"
#include "levelplay/TMainGame.h"
#include "platform/Draw.h"
#include "platform/Random.h"

std::vector<std::shared_ptr<TParkCloud>> TParkCloud::clouds;
ImagePtr TParkCloud::images[4];

void TParkCloud::draw() const {
  if (!images[n]) return;
  ResetHudDrawState();
  DrawImage(*images[n], x, y);
}

void TParkCloud::update() {
  x += speed * frameFactor;
  // Restarting one picture width left of the edge lets the cloud slide in instead of popping up.
  if (x > 1024) x = images[n] ? -static_cast<float>(images[n]->width()) : 0;
}

void TParkCloud::drawAll() {
  for (const auto& c : clouds) {
    c->update();
    c->draw();
  }
}

void TParkCloud::Setup() {
  clouds.clear();
  for (int i = 0; i < 4; ++i) {
    auto c = std::make_shared<TParkCloud>();
    c->n = i;
    c->speed = static_cast<float>(Rnd(0.1, 0.2));
    c->x = static_cast<float>(Rand(0, 1024));
    c->y = static_cast<float>(Rand(0, 100));
    clouds.push_back(c);
  }
}
