#pragma once
// A program-wide current font, which the pop-up makes its measuring font before it
// lays out its message.
#include <string>

#include "platform/Font.h"

extern FontPtr currentFont;  // none at first

void SetCurrentFont(const FontPtr& font);
// Draws with the current font at (x, y); nothing without one.
void DrawCurrentFontText(const std::string& text, float x, float y);
// The text's width in the current font; 0 without one.
int CurrentFontTextWidth(const std::string& text);
