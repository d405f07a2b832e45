/*
 * Keeps one shared font for drawing and measuring text; drawing leaves it selected, while
 * measuring puts the caller's font back.
 */
#include "shell/dialogs/CurrentFont.h"

FontPtr currentFont;

void SetCurrentFont(const FontPtr& font) { currentFont = font; }

void DrawCurrentFontText(const std::string& text, float x, float y) {
  if (!currentFont) return;
  SetImageFont(currentFont);
  DrawText(text, x, y);
}

int CurrentFontTextWidth(const std::string& text) {
  if (!currentFont) return 0;
  // Measured without disturbing the font the caller has selected.
  const FontPtr before = GetImageFont();
  // TextWidth measures in whichever font is selected.
  SetImageFont(currentFont);
  const int w = TextWidth(text);
  SetImageFont(before);
  return w;
}
