#pragma once
// Image fonts rasterised from TrueType files with FreeType at a pixel size, drawn with
// the global drawing state of Draw.h.
#include <cstddef>
#include <memory>
#include <string>

class TImageFont {
 public:
  virtual ~TImageFont() = default;
  virtual int size() const = 0;
  // Memory the rasterised glyphs take.
  virtual size_t bytes() const = 0;
};
using FontPtr = std::shared_ptr<TImageFont>;

// Null when the file cannot be loaded. An empty path gives the built-in font (DejaVu
// Sans). Characters 32 to 383 (Latin-1 and Latin Extended-A) are rasterised; smooth means anti-aliased.
FontPtr LoadImageFont(const std::string& path, int pixelSize, bool smooth = true);
// The same from a font file's bytes. Sizes above 128 pixels are refused; glyphs far
// larger than the size are left out.
FontPtr LoadImageFontFromMemory(const std::string& bytes, int pixelSize, bool smooth = true);
void SetImageFont(const FontPtr& font);  // null selects the built-in font
FontPtr GetImageFont();
// Measured with the current font at scale 1. The width is the sum of the characters'
// advances; the height is the font's line height (ascender minus descender), the same
// for every string, so layouts measured on "A" and on any text agree.
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);
// Text is UTF-8 (a byte outside a valid sequence counts as its Latin-1 character);
// drawn with its top-left at (x, y).
void DrawText(const std::string& text, float x, float y);
