/*
 * Walks a figure round a ring of curved legs. update takes animation and mirroring from the leg,
 * moves per from 0 to 1 and works out scale and place from it. A walker without legs returns
 * early, neither animated nor barking.
 */
#include "campaign/TManChar.h"

#include <algorithm>
#include <string>

#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "platform/Clock.h"
#include "platform/Random.h"

RoutePartPtr TRoutePart::CreateRoutePart(int x1, int y1, int x2, int y2, int mx, int my, int side, float scale1,
                                         float scale2, float speed) {
  auto r = std::make_shared<TRoutePart>();
  r->x1 = static_cast<float>(x1);
  r->y1 = static_cast<float>(y1);
  r->x2 = static_cast<float>(x2);
  r->y2 = static_cast<float>(y2);
  r->mx = static_cast<float>(mx);
  r->my = static_cast<float>(my);
  r->side = side;
  r->scale1 = scale1;
  r->scale2 = scale2;
  r->speed = speed;
  return r;
}

void TManChar::getNextActRoute() {
  if (route.empty()) return;
  actRoute = route.front();
  route.pop_front();
  route.push_back(actRoute);
  per = 0;
  actMove = actRoute->side;
}

void TManChar::update() {
  if (!actRoute) getNextActRoute();
  if (!actRoute) return;
  // ad is set before updateAnim, which counts the frames of ad.
  ad = actMove < 2 ? ad1 : ad2;
  scaleMN = actMove % 2 ? -1.0f : 1.0f;
  updateAnim();
  const TRoutePart& r = *actRoute;
  // The cut makes per exactly 1 at the end of a leg, which the equality test below relies on.
  per = std::min(1.0f, per + r.speed * frameFactor);
  scale = (r.scale1 + (r.scale2 - r.scale1) * per) * scaleMN;
  x = r.x1 + 2 * per * (r.mx - r.x1) + per * per * (r.x1 + r.x2 - 2 * r.mx);
  y = r.y1 + 2 * per * (r.my - r.y1) + per * per * (r.y1 + r.y2 - 2 * r.my);
  if (per == 1) getNextActRoute();
  const int64_t now = MilliSecs();
  if (dog && now > dogTime) {
    // The next bark comes 7 to 11 seconds from now.
    dogTime = now + BARK_MS + 1000 * Rand(1, 5);
    if (TGlobalSnd* snd = GetGlobalSnd()) snd->playMySound("dog-" + std::to_string(Rand(1, 4)), 1.0f);
  }
}
