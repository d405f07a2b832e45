#pragma once
// The park's figures: an animation (frames with the figure's feet as their handle),
// and the figure base that plays it at a place and scale. Children play on the spot;
// walkers (TManChar) and birds (TBirdChar) move. The campaign map flies the same birds.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Image.h"

class TCharAnimData {
 public:
  int id = 0;
  std::vector<ImagePtr> img;
  int hx = 0, hy = 0;
  // The first animation with that id in the program-wide list, or null.
  static std::shared_ptr<TCharAnimData> geTCharAnimDataById(int id);
};
using CharAnimPtr = std::shared_ptr<TCharAnimData>;

// Every animation loaded, in set-up order.
std::vector<CharAnimPtr>& CharAnims();

class TChar {
 public:
  virtual ~TChar() = default;

  CharAnimPtr ad;
  float x = 0, y = 0;
  int actFrame = 0;
  int frameTime = 100;
  int64_t nextFrame = 0;
  float scale = 1;  // negative: mirrored

  virtual void draw();
  // The current frame at (x, y) in the colour already set, mirrored by a negative scale.
  void _drawFrame(float alpha) const;
  // 1 when the animation has just wrapped round.
  virtual int updateAnim();
  virtual void update();
  int frameCount() const;
};
using CharPtr = std::shared_ptr<TChar>;

// A figure that plays its animation on the spot.
class TChildChar : public TChar {};
