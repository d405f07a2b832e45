#pragma once
// Text layout: word-wrapped text in a width with four alignments, an outlined variant,
// one aligned line, one line cut at the front, and the height a wrapped text takes.
// All measure with the current image font at scale 1 and draw with the current state.
#include <string>
#include <vector>

#include "framework/TDim.h"
#include "platform/Font.h"

// Where the wrapped text's pieces go: whole lines, or single words of a justified line.
struct TTextPiece {
  std::string text;
  float x = 0, y = 0;
  bool outlined = false;  // drawn with the black outline and white fill
};
struct TWrappedText {
  std::vector<TTextPiece> pieces;  // in drawing order
  int breaks = 0;                  // lines finished before the last one
  std::string lastLine;            // the last line's text, untrimmed
  int lineHeight = 0;              // height of "A"
};
// The layout DrawWrappedText draws, without drawing.
TWrappedText LayoutWrappedText(const std::string& text, int x, int y, float width, const std::string& align,
                               const FontPtr& font, int lineGap, bool styled = false);

// Alignment names ("LEFT", "RIGHT", "CENTER", "JUSTIFY") compare upper-cased and
// trimmed; any other name is LEFT. `spare` is not used. Returns (lineGap + H) * n + H
// for the n line breaks made, H the height of "A".
int DrawWrappedText(const std::string& text, int x, int y, float width, const std::string& align, float spare,
                    const FontPtr& font, int lineGap);
// DrawWrappedText's height without drawing anything.
int MeasureWrappedText(const std::string& text, float width, const FontPtr& font, int lineGap);
// The same layout; LEFT and CENTER lines with a one-pixel black outline and white fill.
int DrawWrappedTextStyled(const std::string& text, int x, int y, float width, const std::string& align,
                          float spare, const FontPtr& font, int lineGap);
// Draws nothing: (H + lineGap) * (line breaks + 1 + 1 when the last line has text).
int WrappedTextHeight(const std::string& text, int x, int y, float width, const std::string& align, float spare,
                      const FontPtr& font, int lineGap);
// One line anchored at x by alignment, outline (black when null) then fill (white).
void DrawTextAligned(const std::string& text, int x, int y, const RGBPtr& outline, const RGBPtr& fill,
                     const std::string& align);
// ".." and the longest ending of the text that fits the width; "" when none does.
std::string DrawTextTruncated(const std::string& text, int x, int y, float width);
// Without drawing: the text when it fits, else its longest beginning with ".." after
// it that fits, else "".
std::string TruncateText(const std::string& text, float width);
