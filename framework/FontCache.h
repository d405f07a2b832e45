#pragma once
// The program-wide font cache: every screen asks for its fonts by file and pixel size,
// and each (file, size) pair is rasterised once while it stays in the cache. File
// names are matched without regard to case. With the language "jp" every font is
// served by "bookman_jp.ttf" from the same folder, which holds the Japanese glyphs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Font.h"

// One cached font; `font` stays null when the file could not be loaded, so a missing
// file is tried only once.
struct TMyFont {
  std::string url;
  int size = 0;
  FontPtr font;
  uint64_t lastUse = 0;  // order of the last request
};

// Every screen's fonts together take a few megabytes. Past these bounds the fonts
// asked for longest ago leave the cache (whoever holds one keeps it): a layout
// declaring dozens of large sizes cannot keep gigabytes of glyphs for the whole run.
inline constexpr size_t FONT_CACHE_BYTES = size_t{48} << 20;
inline constexpr size_t FONT_CACHE_ENTRIES = 256;

FontPtr GetFont(const std::string& path, int size);
// The fonts in the cache, in the order first asked for.
const std::vector<TMyFont>& FontCacheEntries();
// The glyph memory of the cached fonts.
size_t FontCacheBytes();
