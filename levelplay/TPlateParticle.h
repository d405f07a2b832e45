#pragma once
// A piece of a broken tile layer or chest: one 12 by 12 cell of a plate strip.
#include <vector>

#include "levelplay/TParticle.h"

class TPlateParticle : public TParticle {
 public:
  static constexpr int CELL = 12;   // pixels
  static constexpr int CELLS = 16;  // a 4 by 4 mosaic

  int frame = 0;  // cell of strip n

  // Strips 0 to 3: the two breakable layers and the two chests.
  static std::vector<ImagePtr> images;
  static void setupPlates();

  void draw() override;
};
