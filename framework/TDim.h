#pragma once
// Rectangles and colours shared by the whole program: widget boxes, hit boxes, positions.
#include <memory>

class TChip;

// A colour of three integers; a new one is white. Values are not clamped.
class TRGB {
 public:
  TRGB() = default;
  TRGB(int red, int green, int blue) : r(red), g(green), b(blue) {}
  int r = 255, g = 255, b = 255;
};
using RGBPtr = std::shared_ptr<TRGB>;

// A rectangle of reals with corners derived by `update`. Height comes before width.
// Nothing keeps the corners current: whoever changes x, y, w or h calls `update`.
class TDim {
 public:
  virtual ~TDim() = default;
  virtual void update();

  float x = 0, y = 0, h = 0, w = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::shared_ptr<TChip> ch;  // board chip link set by the board code
};
using DimPtr = std::shared_ptr<TDim>;

RGBPtr NewRGB(int r, int g, int b);
// Position only; size 0 and corners not computed.
DimPtr NewDim(int x, int y);
// Position and size; corners not computed.
DimPtr NewDimRect(int x, int y, int w, int h);
