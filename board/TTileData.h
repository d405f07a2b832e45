#pragma once
// One cell type: 0 no cell, 1 plain, 2 one breakable layer, 3 two layers.
#include <memory>
#include <string>

#include "platform/Image.h"

class TKvdFile;
class TM3Game;

class TTileData {
 public:
  virtual ~TTileData() = default;

  int id = 0;
  ImagePtr gfx;
  int frameW = 0, frameH = 0, frames = 0;
  int match = 0;  // matches the type takes before it is fully broken
  std::string url;
  TM3Game* m3Game = nullptr;

  // Frame `frame` of the picture at (x, y) unless the type is "no cell" (or forced).
  virtual void draw(float x, float y, int frame, bool force) const;
  // Developer looks 1 to 5: the picture, or the same name with 1 to 4 underscores.
  virtual void loadGFx(int look);
};
using TileDataPtr = std::shared_ptr<TTileData>;

// Record n ("tiles::tile" + n) of the tile file; a missing picture is reported as
// "NO TILE FILE : " and the path.
TileDataPtr ReadTileData(const TKvdFile& file, int n);
