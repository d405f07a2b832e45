#include "platform/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cmath>

#include "platform/Files.h"
#include "platform/SdlState.h"
#include "platform/Utf8.h"

namespace {

constexpr const char* BUILT_IN_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int BUILT_IN_SIZE = 14;
constexpr int FIRST = 32, LAST = 383;  // Latin-1 and Latin Extended-A (Polish letters)
constexpr int ATLAS_WIDTH = 512;
// Layouts ask for 12 to 36 pixels; the largest size any text of the game could use.
constexpr int MAX_PIXEL_SIZE = 128;
// A real glyph fits in about twice the pixel size; a malformed font's glyph of
// thousands of pixels at 12 px is skipped before it is rendered.
constexpr int MAX_GLYPH_SCALE = 3;
// The glyphs of the largest size need about 4,000 rows; more is a malformed font, and
// glyphs that do not fit are left out (8 MB of atlas at most).
constexpr int MAX_ATLAS_HEIGHT = 4096;

struct Glyph {
  SDL_Rect cell{0, 0, 0, 0};  // in the atlas
  int left = 0, top = 0;      // bitmap offset from the pen, top measured down from the line top
  int advance = 0;
};

// A font rasterised once into a white atlas whose alpha is the glyph coverage, so that
// the drawing colour tints it. Text height is the line height (ascender minus
// descender) for every string, so all layout measures against one fixed box.
class TFreeTypeFont : public TImageFont {
 public:
  int size() const override { return pixelSize; }
  size_t bytes() const override { return atlasBytes; }
  size_t atlasBytes = 0;
  int pixelSize = 0;
  int lineHeight = 0;
  bool smooth = true;
  std::array<Glyph, LAST + 1> glyphs{};
  const Glyph& glyph(uint32_t code) const { return glyphs[code <= LAST ? code : '?']; }
  std::shared_ptr<gfx::TTextureImage> atlas;
};

FT_Library library() {
  static FT_Library lib = nullptr;
  static bool failed = false;
  if (!lib && !failed && FT_Init_FreeType(&lib) != 0) {
    lib = nullptr;
    failed = true;
  }
  return lib;
}

// Copies a rendered glyph bitmap (grey or one bit a pixel) into the atlas as alpha.
void blit(const FT_Bitmap& bitmap, TPixmap& atlas, int x, int y) {
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
    for (unsigned col = 0; col < bitmap.width; ++col) {
      unsigned char a = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                            ? ((src[col / 8] >> (7 - col % 8)) & 1 ? 255 : 0)
                            : src[col];
      atlas.setPixel(x + static_cast<int>(col), y + static_cast<int>(row),
                     (uint32_t{a} << 24) | 0xffffff);
    }
  }
}

std::shared_ptr<TFreeTypeFont> rasterise(const std::string& bytes, int pixelSize, bool smooth) {
  FT_Library lib = library();
  if (!lib || pixelSize <= 0 || pixelSize > MAX_PIXEL_SIZE) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(bytes.data()),
                         static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
    return nullptr;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  auto font = std::make_shared<TFreeTypeFont>();
  font->pixelSize = pixelSize;
  font->smooth = smooth;
  int ascender = static_cast<int>(std::lround(face->size->metrics.ascender / 64.0));
  int descender = static_cast<int>(std::lround(face->size->metrics.descender / 64.0));
  font->lineHeight = ascender - descender;
  const FT_Int32 loadFlags = smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
  const FT_Render_Mode renderMode = smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
  const long maxExtent = static_cast<long>(MAX_GLYPH_SCALE) * pixelSize;
  // Loads the glyph's outline and renders it only when its box is of a sane size.
  auto loadGlyph = [&](FT_UInt index) {
    if (FT_Load_Glyph(face, index, loadFlags) != 0) return false;
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    if (m.width / 64 > maxExtent || m.height / 64 > maxExtent || m.width < 0 || m.height < 0) return false;
    if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(face->glyph, renderMode) != 0)
      return false;
    // blit reads grey bytes or single bits, rows going down.
    const FT_Bitmap& b = face->glyph->bitmap;
    if (b.width == 0 || b.rows == 0) return true;  // a blank: only its advance counts
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY && b.pixel_mode != FT_PIXEL_MODE_MONO) return false;
    if (b.pitch < 0) return false;
    return b.width <= static_cast<unsigned>(maxExtent) && b.rows <= static_cast<unsigned>(maxExtent);
  };

  // Two passes: measure the packing, then render into an atlas of the right height.
  // Glyphs sit in rows with a pixel of space around each, so linear filtering
  // never bleeds a neighbour in.
  struct Placed {
    int code;
    int x, y, w, h;
  };
  std::vector<Placed> placed;
  int penX = 1, penY = 1, rowHeight = 0;
  for (int code = FIRST; code <= LAST; ++code) {
    if (code >= 127 && code < 160) continue;  // control codes have no glyph
    FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    if (index == 0 || !loadGlyph(index)) continue;
    FT_GlyphSlot slot = face->glyph;
    Glyph& g = font->glyphs[code];
    g.advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
    g.left = slot->bitmap_left;
    g.top = ascender - slot->bitmap_top;
    int w = static_cast<int>(slot->bitmap.width), h = static_cast<int>(slot->bitmap.rows);
    if (w == 0 || h == 0) continue;
    if (w + 2 > ATLAS_WIDTH) {
      g.advance = 0;
      continue;
    }
    if (penX + w + 1 > ATLAS_WIDTH) {
      penX = 1;
      penY += rowHeight + 1;
      rowHeight = 0;
    }
    if (penY + h + 1 > MAX_ATLAS_HEIGHT) {
      g.advance = 0;
      continue;
    }
    placed.push_back({code, penX, penY, w, h});
    g.cell = {penX, penY, w, h};
    penX += w + 1;
    rowHeight = std::max(rowHeight, h);
  }
  TPixmap pixels(ATLAS_WIDTH, penY + rowHeight + 1);
  for (const Placed& p : placed) {
    FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(p.code));
    if (loadGlyph(index)) blit(face->glyph->bitmap, pixels, p.x, p.y);
  }
  FT_Done_Face(face);
  font->atlasBytes = static_cast<size_t>(pixels.width()) * pixels.height() * 4;
  int flags = smooth ? ImageFlags::FILTERED : 0;
  font->atlas = std::make_shared<gfx::TTextureImage>(
      std::make_shared<TPixmap>(std::move(pixels)),
      std::vector<SDL_Rect>{{0, 0, ATLAS_WIDTH, penY + rowHeight + 1}}, flags);
  return font;
}

template <typename Fn>
void forEachCodePoint(const std::string& text, Fn fn) {
  for (size_t pos = 0; pos < text.size();) fn(NextUtf8CodePoint(text, pos));
}

FontPtr& current() {
  static FontPtr font;
  return font;
}

const TFreeTypeFont* active() {
  if (!current()) {
    static FontPtr builtIn = LoadImageFont("", BUILT_IN_SIZE);
    return static_cast<const TFreeTypeFont*>(builtIn.get());
  }
  return static_cast<const TFreeTypeFont*>(current().get());
}

}  // namespace

FontPtr LoadImageFont(const std::string& path, int pixelSize, bool smooth) {
  std::string bytes;
  if (!LoadFileBytes(path.empty() ? std::string(BUILT_IN_PATH) : ResolvePath(path), bytes)) return nullptr;
  return rasterise(bytes, pixelSize, smooth);
}

FontPtr LoadImageFontFromMemory(const std::string& bytes, int pixelSize, bool smooth) {
  return rasterise(bytes, pixelSize, smooth);
}

void SetImageFont(const FontPtr& font) {
  // Only fonts made here can be drawn; anything else selects the built-in font.
  current() = dynamic_cast<TFreeTypeFont*>(font.get()) ? font : nullptr;
}

FontPtr GetImageFont() { return current(); }

int TextWidth(const std::string& text) {
  const TFreeTypeFont* font = active();
  if (!font) return 0;
  int width = 0;
  forEachCodePoint(text, [&](uint32_t c) { width += font->glyph(c).advance; });
  return width;
}

int TextHeight(const std::string&) {
  const TFreeTypeFont* font = active();
  return font ? font->lineHeight : 0;
}

void DrawText(const std::string& text, float x, float y) {
  const TFreeTypeFont* font = active();
  if (!font || !gfx::state.renderer) return;
  float ax = x + gfx::state.originX, ay = y + gfx::state.originY;
  int pen = 0;
  forEachCodePoint(text, [&](uint32_t c) {
    const Glyph& g = font->glyph(c);
    if (g.cell.w > 0)
      gfx::DrawTexturedQuad(*font->atlas, 0, g.cell, ax, ay, static_cast<float>(pen + g.left),
                            static_cast<float>(g.top), static_cast<float>(g.cell.w),
                            static_cast<float>(g.cell.h));
    pen += g.advance;
  });
}
