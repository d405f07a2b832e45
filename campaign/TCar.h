#pragma once
// The map's traffic: a route is a list of legs (quadratic curves with a speed, a scale
// change and the car pictures along the way); a car drives its own copy of a route leg
// by leg and leaves the map when the copy runs out.
#include <memory>
#include <vector>

#include "platform/Image.h"

struct TCarRoutePart {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float mx = 0, my = 0;  // the curve's control point
  float speed = 0;       // progress per frame
  float startScale = 1, endScale = 1;
  std::vector<int> frames;  // car picture directions along the leg
  int id = 0;               // leg number within its route
};
using CarRoutePartPtr = std::shared_ptr<TCarRoutePart>;

class TRoute {
 public:
  int id = 0;
  std::vector<CarRoutePartPtr> parts;  // in driving order
  // The same id and the same legs in a list of its own, for a car to use up.
  std::shared_ptr<TRoute> Copy() const;
};
using RoutePtr = std::shared_ptr<TRoute>;

class TCar;
using CarPtr = std::shared_ptr<TCar>;

class TCar {
 public:
  static constexpr int TYPES = 7;
  static constexpr int DIRECTIONS = 14;
  // The pictures by type and direction, loaded by the map.
  static ImagePtr images[TYPES][DIRECTIONS];

  virtual ~TCar() = default;

  int typ = 0;
  int dir = 0;
  float x = 0, y = 0;
  float scale = 0;
  float per = 0;
  CarRoutePartPtr actPart;
  RoutePtr actRoute;
  int bylo = 0;
  // Set when the route ran out; the map drops the car after its pass over the list.
  int gone = 0;

  // Takes the next leg, avoiding the leg another car of `cars` is on, and starts at a
  // random point of it.
  virtual void Randomize(const std::vector<CarPtr>& cars);
  virtual void draw() const;
  virtual void update();
  virtual void getNextRoute();
};
