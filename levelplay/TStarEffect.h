#pragma once
// A star that appears, flies to the score bar and vanishes, bringing the level its
// star count when it is done. The in-game screen holds them in `starEffectsList`.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Image.h"

class TStarEffect {
 public:
  virtual ~TStarEffect() = default;
  float x = 0, y = 0, s = 0, a = 0, rot = 0;
  int state = 0;  // 0 appear, 1 fly, 2 vanish
  int64_t startTime = 0;
  float p = 0;
  int adding = 0;  // the star count the effect brings
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, mx = 0, my = 0;
  bool gone = false;  // left the list; dropped after the draw pass

  virtual void update_begin();
  virtual void update_wait();
  virtual void update_end();
  virtual void update();
  virtual void draw();
  virtual void destroy();
  // Every effect's star count goes to the level at once (the level is won).
  static void FinishAll();
  // Appearing and vanishing: faded, turned and scaled by the progress, at a point.
  void _spinAt(float px, float py);

  // The star picture, shared by all ("gfx/gui/mainGame/star.png", centred).
  static ImagePtr image;
};
using StarEffectPtr = std::shared_ptr<TStarEffect>;

// A star at (x, y) flying to (700, 30), starting `delay` ms from now.
StarEffectPtr CreateStarEffect(float x, float y, int delay, int adding);
