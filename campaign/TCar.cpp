/*
 * Drives cars along quadratic curves, one leg at a time. getNextRoute takes the front leg off the
 * car's own list, update moves per from 0 to 1 and derives place, scale and picture from it, and
 * draw shows them. When the list is empty, gone is set and draw shows nothing more.
 */
#include "campaign/TCar.h"

#include "framework/TDeltaTime.h"
#include "platform/Draw.h"
#include "platform/Random.h"

ImagePtr TCar::images[TCar::TYPES][TCar::DIRECTIONS];

std::shared_ptr<TRoute> TRoute::Copy() const {
  auto r = std::make_shared<TRoute>();
  r->id = id;
  // The list is copied but the legs stay shared, so a car may erase entries but must not change a
  // leg's fields.
  r->parts = parts;
  return r;
}

void TCar::getNextRoute() {
  if (!actRoute || actRoute->parts.empty()) {
    actPart = nullptr;
    gone = 1;
    return;
  }
  actPart = actRoute->parts.front();
  actRoute->parts.erase(actRoute->parts.begin());
  per = 0;
  bylo = 0;
  dir = actPart->frames.empty() ? 0 : actPart->frames.front();
}

void TCar::Randomize(const std::vector<CarPtr>& cars) {
  auto clash = [this, &cars] {
    for (const CarPtr& c : cars)
      if (c.get() != this && c->actRoute && actRoute && c->actRoute->id == actRoute->id && c->actPart && actPart &&
          c->actPart->id == actPart->id)
        return true;
    return false;
  };
  getNextRoute();
  // At most two more legs are skipped, so a clash can remain on a crowded route.
  if (clash()) {
    getNextRoute();
    if (clash()) getNextRoute();
  }
  per = static_cast<float>(Rnd(0.0, 1.0));
}

void TCar::update() {
  if (!actPart) getNextRoute();
  if (!actPart) return;
  const TCarRoutePart& p = *actPart;
  const int count = static_cast<int>(p.frames.size());
  // The picture is chosen before per advances: with 4 frames, 0.6 gives index 2, and 1 gives 4,
  // cut to 3. A leg without frames gives -1 and keeps dir.
  int index = static_cast<int>(per * static_cast<float>(count));
  if (index >= count) index = count - 1;
  per += p.speed * frameFactor;
  const float t = per;
  x = p.x1 + 2 * t * (p.mx - p.x1) + t * t * (p.x2 - 2 * p.mx + p.x1);
  y = p.y1 + 2 * t * (p.my - p.y1) + t * t * (p.y2 - 2 * p.my + p.y1);
  scale = p.startScale + (p.endScale - p.startScale) * per;
  if (index >= 0) dir = p.frames[static_cast<size_t>(index)];
  if (per > 1) {
    per = 1;
    // A car rests one frame at the end of each leg.
    if (bylo) actPart = nullptr;
    bylo = 1;
  }
}

void TCar::draw() const {
  if (typ < 0 || typ >= TYPES || dir < 0 || dir >= DIRECTIONS || gone) return;
  const ImagePtr& img = images[typ][dir];
  if (!img) return;
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetRotation(0);
  SetScale(scale, scale);
  DrawImage(*img, x, y);
  SetScale(1, 1);
}
