// Fonts: a font file rasterised by FreeType at a size its length picks (so the
// game's own fonts are seeds as they stand), then used to measure text.
#include "fuzz/FuzzSupport.h"
#include "platform/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {

  const int pixelSize = 8 + static_cast<int>(size % 41);
  FontPtr font = LoadImageFontFromMemory(FuzzBytes(data, size), pixelSize, size & 64);
  if (!font) return 0;
  SetImageFont(font);
  TextWidth("Zazolc gesla jazn \xc5\xbc\xc3\xb3\xc5\x82");
  TextHeight("A");
  SetImageFont(nullptr);
  return 0;
}
