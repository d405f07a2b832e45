// The five street routes the map's cars drive, leg by leg.
#include "campaign/TMapa.h"

// Builds the street routes of the map from tables of legs, where a leg runs from one point to
// another by way of a control point and has its own speed, car frames and a scale for each end.
// setupCarsRoutes calls the five setups; each passes its table to Route, which turns the rows into
// parts through CreateRoutePart, and the finished route is appended to routes. A leg begins at the
// point and scale where the one before it ended, so a moved joint has to be changed in both rows
// or the path would break there.
CarRoutePartPtr TMapa::CreateRoutePart(int legId, float x1, float y1, float x2, float y2, float mx, float my,
                                       float speed, std::vector<int> frames, float startScale, float endScale) {
  auto p = std::make_shared<TCarRoutePart>();
  p->id = legId;
  p->x1 = x1;
  p->y1 = y1;
  p->x2 = x2;
  p->y2 = y2;
  // The marker is compared exactly, which works because the same constant is passed through
  // unchanged. Both control coordinates are replaced, so the my given with it is ignored. The
  // midpoint is cut to whole pixels: x from 475 to 490 gives 965 / 2 = 482, y from 780 to 452
  // gives 616.
  if (mx == STRAIGHT) {
    mx = static_cast<float>((static_cast<int>(x1) + static_cast<int>(x2)) / 2);
    my = static_cast<float>((static_cast<int>(y1) + static_cast<int>(y2)) / 2);
  }
  p->mx = mx;
  p->my = my;
  p->speed = speed;
  p->frames = std::move(frames);
  p->startScale = startScale;
  p->endScale = endScale;
  return p;
}

namespace {
constexpr float MID = TMapa::STRAIGHT;

struct Leg {
  // Short legs carry larger speeds than long ones: the first leg of route 1 is about 328 pixels
  // long with 0.002, the second about 21 pixels with 0.03, and length times speed is close to 0.65
  // for both.
  float x1, y1, x2, y2, mx, my, speed;
  std::vector<int> frames;
  float s1, s2;
};

RoutePtr Route(TMapa& m, int routeId, const std::vector<Leg>& legs) {
  auto r = std::make_shared<TRoute>();
  r->id = routeId;
  // Part ids count from 1 within a route, in the order of the rows.
  int n = 0;
  for (const Leg& l : legs)
    r->parts.push_back(m.CreateRoutePart(++n, l.x1, l.y1, l.x2, l.y2, l.mx, l.my, l.speed, l.frames, l.s1, l.s2));
  return r;
}
}  // namespace

void TMapa::setupRoute1() {
  routes.push_back(Route(*this, 1,
                         {{475, 780, 490, 452, MID, 0, 0.002f, {10}, 0.7f, 0.65f},
                          {490, 452, 505, 437, 496, 439, 0.03f, {9, 8}, 0.65f, 0.6f},
                          {505, 437, 664, 363, MID, 0, 0.005f, {8}, 0.6f, 0.6f},
                          {664, 363, 694, 359, 680, 358, 0.025f, {8, 7}, 0.6f, 0.6f},
                          {694, 359, 1060, 355, MID, 0, 0.003f, {7}, 0.6f, 0.5f}}));
}

void TMapa::setupRoute2() {
  routes.push_back(Route(*this, 2,
                         {{1060, 349, 705, 350, MID, 0, 0.002f, {13}, 0.5f, 0.6f},
                          {705, 350, 670, 341, 687, 350, 0.025f, {13, 12}, 0.6f, 0.6f},
                          {670, 341, 553, 271, MID, 0, 0.005f, {12}, 0.6f, 0.5f},
                          {553, 271, 557, 243, 545, 263, 0.015f, {12, 11, 10, 9}, 0.5f, 0.5f},
                          {557, 243, 662, 157, 598, 192, 0.0025f, {9, 8}, 0.5f, 0}}));
}

void TMapa::setupRoute3() {
  // The scale is 0 at both outer ends, so a car grows out of nothing at the first point and
  // shrinks to nothing at the last.
  routes.push_back(Route(*this, 3,
                         {{646, 162, 536, 245, 593, 188, 0.002f, {1}, 0, 0.55f},
                          {536, 245, 435, 299, 508, 270, 0.005f, {1, 0, 0}, 0.55f, 0.65f},
                          {435, 299, 396, 295, 421, 306, 0.025f, {0, 13, 12}, 0.65f, 0.65f},
                          {396, 295, 238, 219, MID, 0, 0.005f, {12}, 0.65f, 0}}));
}

void TMapa::setupRoute4() {
  routes.push_back(Route(*this, 4,
                         {{243, 225, 395, 311, MID, 0, 0.002f, {6}, 0, 0.55f},
                          {395, 311, 389, 333, 405, 320, 0.017f, {6, 5, 4, 3, 2}, 0.55f, 0.6f},
                          {389, 333, 343, 366, MID, 0, 0.01f, {0}, 0.6f, 0.65f},
                          {343, 366, 311, 376, 330, 370, 0.03f, {0, 13}, 0.65f, 0.6f},
                          {311, 376, -60, 450, MID, 0, 0.0025f, {13}, 0.6f, 0.55f}}));
}

void TMapa::setupRoute5() {
  routes.push_back(Route(*this, 5,
                         {{-60, 460, 327, 381, 129, 415, 0.002f, {7}, 0.55f, 0.55f},
                          {327, 381, 363, 386, 345, 379, 0.017f, {7, 6}, 0.55f, 0.6f},
                          {363, 386, 458, 433, MID, 0, 0.007f, {6}, 0.6f, 0.65f},
                          {458, 433, 474, 466, 476, 441, 0.017f, {6, 5, 4, 3}, 0.65f, 0.65f},
                          {474, 466, 458, 790, MID, 0, 0.002f, {3}, 0.65f, 0.7f}}));
}

void TMapa::setupCarsRoutes() {
  // The setups only append, so with routes empty at the start the route with id n lands at index n
  // - 1. A second call without clearing would add the same five again.
  setupRoute1();
  setupRoute2();
  setupRoute3();
  setupRoute4();
  setupRoute5();
}
