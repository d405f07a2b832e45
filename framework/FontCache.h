#pragma once
// The program-wide font cache: every screen asks for its fonts by file and pixel size,
// and each (file, size) pair is rasterised once for the whole run. File names are
// matched without regard to case. With the language "jp" every font is served by
// "bookman_jp.ttf" from the same folder, which holds the Japanese glyphs.
#include <string>
#include <vector>

#include "platform/Font.h"

// One cached font; `font` stays null when the file could not be loaded, so a missing
// file is tried only once.
struct TMyFont {
  std::string url;
  int size = 0;
  FontPtr font;
};

FontPtr GetFont(const std::string& path, int size);
// Every font asked for so far, in the order first asked for; entries are never removed.
const std::vector<TMyFont>& FontCacheEntries();
