/*
 * Derives rectangle corners from position and size, so x 10 with w 30 gives x2 40, and builds
 * shared colours and rectangles from integers.
 */
#include "framework/TDim.h"

void TDim::update() {
  x1 = x;
  y1 = y;
  x2 = x + w;
  y2 = y + h;
}

RGBPtr NewRGB(int r, int g, int b) { return std::make_shared<TRGB>(r, g, b); }

DimPtr NewDim(int x, int y) {
  auto d = std::make_shared<TDim>();
  d->x = static_cast<float>(x);
  d->y = static_cast<float>(y);
  return d;
}

DimPtr NewDimRect(int x, int y, int w, int h) {
  auto d = NewDim(x, y);
  d->w = static_cast<float>(w);
  d->h = static_cast<float>(h);
  return d;
}
