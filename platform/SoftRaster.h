#pragma once
// Our own pixel pipeline for windows without an accelerated renderer. SDL's software
// renderer blends tinted, faded and turned pictures several times slower than a busy
// in-game frame can afford, so there pictures and fills are drawn here, straight into
// the window's 32-bit pixels (0x..RRGGBB). The results follow SDL's blend rules.
#include <cmath>
#include <cstdint>
#include <vector>

namespace soft {

// A picture as premultiplied 0xAARRGGBB pixels, rows top to bottom.
class Picture {
 public:
  // From straight RGBA bytes. Solid drawing of a picture with see-through pixels reads
  // them again later, so they must outlive the picture.
  Picture(const uint8_t* rgba, int w, int h);
  int width() const { return w; }
  int height() const { return h; }
  bool opaque() const { return isOpaque; }
  const uint32_t* premultiplied() const { return pixels.data(); }
  // Straight colour, for solid drawing, which copies colour and ignores alpha; made on
  // first use, since few pictures are ever drawn solid.
  const uint32_t* straight() const;

 private:
  int w, h;
  bool isOpaque = true;
  const uint8_t* source;
  std::vector<uint32_t> pixels;
  mutable std::vector<uint32_t> straightPixels;  // stays empty when opaque: the same as pixels
};

// The pixels drawn into and the clip rectangle (half-open, within the pixels).
struct Target {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // pixels per row
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

enum class Mode { COPY, BLEND, ADD };

// Colour and alpha modulation, straight (0-255), and how the result meets the target.
struct Paint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  Mode mode = Mode::BLEND;
  bool filtered = false;  // bilinear sampling when scaled or turned
};

// A rectangle of a picture; it must lie inside the picture.
struct Region {
  const Picture* picture = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
};

// The first pixel whose centre lies at or after the coordinate: where a span drawn from
// there begins.
inline int FirstPixelFrom(float coordinate) {
  return static_cast<int>(std::ceil(coordinate - 0.5f));
}

// Draws the region over the rectangle (x, y, w, h) of the target, mirrored inside the
// rectangle when asked, then turned `degrees` clockwise about (cx, cy), a point given
// relative to the rectangle's corner. A pixel is drawn when its centre falls inside.
void DrawPicture(const Target& target, const Region& region, float x, float y, float w, float h,
                 double degrees, float cx, float cy, bool flipX, bool flipY, const Paint& paint);
void FillRect(const Target& target, int x, int y, int w, int h, const Paint& paint);
// A convex quadrilateral, corners in order round it (x0, y0, x1, y1, ...).
void FillQuad(const Target& target, const float (&corners)[8], const Paint& paint);

// A finished frame scaled to another size, bilinear: source pixel centres meet target
// pixel centres, with `srcPerDstX` (srcPerDstY) source pixels to one target pixel. Only
// the target rows [rowFrom, rowTo) are written, so bands of rows can share the work.
void ScaleFrame(const uint32_t* src, int srcW, int srcH, int srcPitch, float srcPerDstX,
                float srcPerDstY, uint32_t* dst, int dstW, int dstPitch, int rowFrom, int rowTo);
// The same for the target columns [colFrom, colTo) of those rows only.
void ScaleFrame(const uint32_t* src, int srcW, int srcH, int srcPitch, float srcPerDstX,
                float srcPerDstY, uint32_t* dst, int dstW, int dstPitch, int rowFrom, int rowTo,
                int colFrom, int colTo);

}  // namespace soft
