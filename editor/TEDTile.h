#pragma once
// One entry of the editor's palette of special items: 1 chip creator, 2 chain, 3 double
// chain, with the picture the palette shows for it.
#include <memory>

#include "platform/Image.h"

class TEDTile {
 public:
  static constexpr int CREATOR = 1, CHAIN = 2, DOUBLE_CHAIN = 3;

  int id = 0;
  ImagePtr img;
};
using EDTilePtr = std::shared_ptr<TEDTile>;
