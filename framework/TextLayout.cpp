/*
 * Turns text into positioned pieces first and draws them afterwards. LayoutWrappedText picks the
 * line breaks and the x positions, and the drawing and measuring functions all go through it, so
 * their line breaks agree. The shared state is the current image font: a font passed in is
 * selected and stays selected, even when the text is only measured, and the pieces must be drawn
 * with the font they were measured in. The two shortening functions work on single code points
 * instead of words.
 */
#include "framework/TextLayout.h"

#include "framework/StringUtils.h"
#include "framework/TGuiObject.h"
#include "platform/Draw.h"

namespace {

enum class Align { LEFT, RIGHT, CENTER, JUSTIFY };

Align AlignOf(const std::string& name) {
  std::string n = Trim(UpperCase(name));
  if (n == "RIGHT") return Align::RIGHT;
  if (n == "CENTER") return Align::CENTER;
  if (n == "JUSTIFY") return Align::JUSTIFY;
  return Align::LEFT;
}

// The width of each code point of the text, in order. Text widths are sums of
// advances, so the width of any stretch is the sum of its code points' widths.
std::vector<int> CodePointWidths(const std::string& text) {
  std::vector<int> widths;
  // NextCodePoint moves pos past one whole code point, so a letter of several bytes is measured as
  // one piece and never cut in the middle.
  for (size_t pos = 0; pos < text.size();) {
    const size_t from = pos;
    NextCodePoint(text, pos);
    widths.push_back(TextWidth(text.substr(from, pos - from)));
  }
  return widths;
}

}  // namespace

TWrappedText LayoutWrappedText(const std::string& text, int x, int y, float width, const std::string& alignName,
                               const FontPtr& font, int lineGap, bool styled) {
  const Align align = AlignOf(alignName);
  auto words = SplitString(text + " ", " ");
  if (font) SetImageFont(font);
  const int H = TextHeight("A");
  TWrappedText r;
  r.lineHeight = H;
  // The outline follows the text's alignment, also on a justified text's last line.
  const bool outlined = styled && (align == Align::LEFT || align == Align::CENTER);
  // Lines are measured as they grow, a word at a time, so a long caption costs time
  // in proportion to its length, not to its length squared.
  const int spaceW = TextWidth(" ");
  std::vector<int> wordW(words.size());
  for (size_t k = 0; k < words.size(); ++k) wordW[k] = TextWidth(words[k]);
  std::string line;
  // lineW counts words and spaces and decides the breaks; joinedW counts the words alone and is
  // used to share out the space of a justified line. The index of the line's first word is kept in
  // first.
  int lineW = 0, joinedW = 0;
  size_t first = 0;

  // Adds one finished line to the pieces. The words from..to, with to excluded, and joinedWidth
  // matter only to JUSTIFY, which places word by word; the other alignments place t whole.
  auto place = [&](const std::string& t, float v, Align a, size_t from, size_t to, int joinedWidth) {
    switch (a) {
      case Align::LEFT:
        r.pieces.push_back({t, static_cast<float>(x), v, outlined});
        break;
      case Align::RIGHT:
        r.pieces.push_back({t, x + width - TextWidth(t), v, outlined});
        break;
      case Align::CENTER:
        // The cast drops the fraction so that a centred line starts on a whole unit: x 10, width
        // 101 and a text of 40 give 40, not 40.5.
        r.pieces.push_back({t, static_cast<float>(static_cast<int>(x + width / 2 - TextWidth(t) / 2)), v, outlined});
        break;
      case Align::JUSTIFY: {
        size_t count = to - from;
        // Words of 50, 40 and 50 in a width of 200 leave 60, so each gap is 30 and the words start
        // at 0, 80 and 150, the last ending at 200. For a single word the gap is multiplied by 0,
        // so its value has no effect.
        float gap = count > 1 ? (width - joinedWidth) / static_cast<float>(count - 1) : 8.0f;
        int before = 0;
        for (size_t j = 0; j < count; ++j) {
          r.pieces.push_back({words[from + j], x + gap * j + before, v, false});
          before += wordW[from + j];
        }
        break;
      }
    }
  };

  for (size_t k = 0; k < words.size(); ++k) {
    float v = static_cast<float>(y + (lineGap + H) * r.breaks);
    // With 60 used, a space of 5 and a word of 40, a width of 100 is exceeded and the line is
    // closed before the word. Words are never split, so one wider than the width runs past it.
    if (lineW + spaceW + wordW[k] > width) {
      place(Trim(line), v, align, first, k, joinedW);
      line = words[k];
      lineW = joinedW = wordW[k];
      first = k;
      ++r.breaks;
    } else {
      if (line.empty()) {
        line = words[k];
        lineW = wordW[k];
      } else {
        line += " ";
        line += words[k];
        lineW += spaceW + wordW[k];
      }
      joinedW += wordW[k];
    }
  }
  // The last line of a text is never justified.
  place(line, static_cast<float>(y + (lineGap + H) * r.breaks), align == Align::JUSTIFY ? Align::LEFT : align, first,
        words.size(), joinedW);
  r.lastLine = line;
  return r;
}

namespace {

void DrawPieces(const TWrappedText& layout) {
  for (const auto& p : layout.pieces) {
    if (!p.outlined) {
      DrawText(p.text, p.x, p.y);
      continue;
    }
    // Four black copies, each moved one unit diagonally, form the outline. The white copy must
    // come last to cover them, and the colour stays white afterwards. Plain pieces use whatever
    // colour is current.
    SetColor(0, 0, 0);
    DrawText(p.text, p.x - 1, p.y - 1);
    DrawText(p.text, p.x - 1, p.y + 1);
    DrawText(p.text, p.x + 1, p.y - 1);
    DrawText(p.text, p.x + 1, p.y + 1);
    SetColor(255, 255, 255);
    DrawText(p.text, p.x, p.y);
  }
}

int BlockHeight(const TWrappedText& layout, int lineGap) {
  // The gap counts between lines but not after the last: height 20, gap 4 and 2 breaks give 24 * 2
  // + 20 = 68.
  return (lineGap + layout.lineHeight) * layout.breaks + layout.lineHeight;
}

}  // namespace

int DrawWrappedText(const std::string& text, int x, int y, float width, const std::string& align, float,
                    const FontPtr& font, int lineGap) {
  auto layout = LayoutWrappedText(text, x, y, width, align, font, lineGap);
  DrawPieces(layout);
  return BlockHeight(layout, lineGap);
}

int MeasureWrappedText(const std::string& text, float width, const FontPtr& font, int lineGap) {
  // Position and alignment do not influence where lines break, so fixed ones are enough for a
  // height.
  return BlockHeight(LayoutWrappedText(text, 0, 0, width, "LEFT", font, lineGap), lineGap);
}

int DrawWrappedTextStyled(const std::string& text, int x, int y, float width, const std::string& align, float,
                          const FontPtr& font, int lineGap) {
  auto layout = LayoutWrappedText(text, x, y, width, align, font, lineGap, true);
  DrawPieces(layout);
  return BlockHeight(layout, lineGap);
}

int WrappedTextHeight(const std::string& text, int x, int y, float width, const std::string& align, float,
                      const FontPtr& font, int lineGap) {
  auto layout = LayoutWrappedText(text, x, y, width, align, font, lineGap);
  // Not interchangeable with MeasureWrappedText: with height 20, gap 4, 2 breaks and text on the
  // last line this gives 24 * 4 = 96, where the other gives 68.
  return (layout.lineHeight + lineGap) * (layout.breaks + 1 + (layout.lastLine.empty() ? 0 : 1));
}

void DrawTextAligned(const std::string& text, int x, int y, const RGBPtr& outline, const RGBPtr& fill,
                     const std::string& align) {
  std::string a = UpperCase(align);
  // Here x is the anchor and not the left edge of a box: with x 300, a text 80 wide starts at 220
  // for RIGHT and at 260 for CENTER. The name is not trimmed, so one with spaces around it counts
  // as left.
  int ax = x;
  if (a == "RIGHT") ax = x - TextWidth(text);
  if (a == "CENTER") ax = x - TextWidth(text) / 2;
  if (outline)
    SetColor(outline->r, outline->g, outline->b);
  else
    SetColor(0, 0, 0);
  DrawText(text, static_cast<float>(ax - 1), static_cast<float>(y - 1));
  DrawText(text, static_cast<float>(ax - 1), static_cast<float>(y + 1));
  DrawText(text, static_cast<float>(ax + 1), static_cast<float>(y - 1));
  DrawText(text, static_cast<float>(ax + 1), static_cast<float>(y + 1));
  SetWidgetColour(fill);
  DrawText(text, static_cast<float>(ax), static_cast<float>(y));
}

std::string DrawTextTruncated(const std::string& text, int x, int y, float width) {
  std::string shown;
  const std::vector<int> widths = CodePointWidths(text);
  const int dots = TextWidth("..");
  // Widths of the endings, longest first.
  std::vector<long> ending(widths.size() + 1, 0);
  // Summed from the back so that each ending is known without measuring it again: widths 5, 7, 6
  // give 18, 13, 6, 0. With dots of 4 and a width of 17, the ending from index 1 is the first to
  // fit.
  for (size_t i = widths.size(); i-- > 0;) ending[i] = ending[i + 1] + widths[i];
  for (size_t i = 0; i < widths.size(); ++i)
    if (dots + ending[i] <= width) {
      // The dots are put in front even when the whole text fits at index 0, unlike in
      // TruncateText.
      shown = ".." + SubstrCodePoints(text, i);
      break;
    }
  DrawText(shown, static_cast<float>(x), static_cast<float>(y));
  return shown;
}

std::string TruncateText(const std::string& text, float width) {
  if (TextWidth(text) <= width) return text;
  const std::vector<int> widths = CodePointWidths(text);
  const int dots = TextWidth("..");
  std::vector<long> beginning(widths.size() + 1, 0);
  for (size_t i = 0; i < widths.size(); ++i) beginning[i + 1] = beginning[i] + widths[i];
  // Tries the longest beginning first: widths 5, 7, 6 with dots of 4 and a width of 17 keep two
  // code points, as 12 + 4 fits. At n 0 only the dots remain.
  for (size_t n = widths.size(); n-- > 0;)
    if (beginning[n] + dots <= width) return SubstrCodePoints(text, 0, n) + "..";
  return "";
}
