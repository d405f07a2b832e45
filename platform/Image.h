#pragma once
// Images: pixel maps in memory, and drawable images (single pictures or animation
// strips of equal cells) with a handle point. Loaded from PNG (libpng) or JPEG (libjpeg).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// RGBA, 8 bits a channel, rows top to bottom.
class TPixmap {
 public:
  TPixmap(int w, int h);
  int width() const { return w; }
  int height() const { return h; }
  uint32_t pixel(int x, int y) const;  // 0xAARRGGBB
  void setPixel(int x, int y, uint32_t argb);
  uint8_t* data() { return bytes.data(); }
  const uint8_t* data() const { return bytes.data(); }

 private:
  int w, h;
  std::vector<uint8_t> bytes;
};

std::shared_ptr<TPixmap> LoadPixmap(const std::string& path);  // PNG or JPEG by content
// The same from the file's bytes. Null when they are no picture, or one of a size no
// screen of the game could show (refused before its pixels are allocated).
std::shared_ptr<TPixmap> DecodePixmap(const std::string& bytes);
bool SavePixmapPNG(const TPixmap& pixmap, const std::string& path);

namespace ImageFlags {
inline constexpr int MASKED = 1;
inline constexpr int FILTERED = 2;
inline constexpr int MIPMAPPED = 4;
inline constexpr int DEFAULT = MASKED | FILTERED | MIPMAPPED;
}  // namespace ImageFlags

// A drawable image: `frames` cells of cellWidth by cellHeight, read left to right and
// then top to bottom from the source picture.
class TImage {
 public:
  virtual ~TImage() = default;
  virtual int width() const = 0;   // one cell
  virtual int height() const = 0;
  virtual int frames() const = 0;
  float handleX = 0, handleY = 0;
};
using ImagePtr = std::shared_ptr<TImage>;

// Null when the file is missing or cannot be decoded (the caller reports it).
ImagePtr LoadImage(const std::string& path, int flags = ImageFlags::DEFAULT);
ImagePtr LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                       int cellCount, int flags = ImageFlags::DEFAULT);
ImagePtr LoadImageFromPixmap(const TPixmap& pixmap, int flags = ImageFlags::DEFAULT);
void SetImageHandle(TImage& image, float x, float y);
void MidHandleImage(TImage& image);
