#pragma once
// A walker: a figure that walks round a closed path of curved legs for ever, facing
// the way the leg says and growing or shrinking with the distance. One walks a dog
// that barks now and then.
#include <deque>
#include <memory>

#include "campaign/TChar.h"

// One leg of a path: a quadratic curve from (x1, y1) to (x2, y2) through the pull of
// (mx, my); `side` is the walker's facing on it (0..3, see TManChar).
class TRoutePart {
 public:
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  int side = 0;
  float scale1 = 1, scale2 = 1;
  float speed = 0;  // progress per frame
  static std::shared_ptr<TRoutePart> CreateRoutePart(int x1, int y1, int x2, int y2, int mx, int my, int side,
                                                     float scale1, float scale2, float speed);
};
using RoutePartPtr = std::shared_ptr<TRoutePart>;

class TManChar : public TChar {
 public:
  static constexpr int BARK_MS = 6000;

  CharAnimPtr ad1, ad2;
  int actMove = 0;  // 0: ad1, 1: ad1 mirrored, 2: ad2, 3: ad2 mirrored
  float scaleMN = 1;
  RoutePartPtr actRoute;
  std::deque<RoutePartPtr> route;
  float per = 0;
  int dog = 0;
  int64_t dogTime = -1;  // so the first bark comes at the first update

  void update() override;
  // The next leg (the first one goes to the back of the path).
  void getNextActRoute();
};
