#pragma once
// One of the game's own pointer images, loaded under a string id: a single picture,
// or a horizontal strip of equal cells shown one after another as an animation. The
// hotspot pixel lies under the pointer position.
#include <cstdint>
#include <string>

#include "platform/Image.h"

class TCursor {
 public:
  virtual ~TCursor() = default;

  // Draws the current frame with the hotspot at (x, y), in the default drawing state
  // (white, alpha 1, alpha blending, scale 1, rotation 0), which it leaves set.
  virtual void draw(float x, float y);
  // Advances the animation when the next frame is due; 1 when it advanced.
  virtual int update();

  std::string _id;
  ImagePtr _img;            // null when the image file could not be loaded
  int64_t _time = 0;        // clock value at which the next frame is due
  int _timeDelta = 0;       // ms per frame; 0 = not animated
  int _frame = 0;
  int _maxFrames = 0;       // index of the last frame
  int _hx = 0, _hy = 0;
};
