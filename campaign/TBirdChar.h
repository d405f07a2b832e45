#pragma once
// A bird crossing the sky, alone or in a flock; it waits unseen until its start time,
// then flies on for ever, coming round again past the other edge. The park and the
// campaign map make them with the park's CreateBirdChar.
#include <cstdint>

#include "campaign/TChar.h"

class TBirdChar : public TChar {
 public:
  // Beyond these a bird comes round on the other side.
  static constexpr float LEFT_WRAP = -200, RIGHT_WRAP = 1200;

  TBirdChar();

  float side = 1;  // 1 flies right, -1 left
  float baseScale = 1;
  float speed = 0;  // pixels per frame
  int r, g, b;
  int64_t startTime = 0;

  void draw() override;
  void update() override;
};
