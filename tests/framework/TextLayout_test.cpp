// Text layout measured with a real TrueType font: line breaks, alignments, heights,
// the ".." cut.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/StringUtils.h"
#include "framework/TextLayout.h"
#include "tests/framework/GuiTestSupport.h"

namespace {

// The tests compute their expected positions with the same font the layout uses, so they hold for
// any metrics that font has.
class TextLayout : public testing::Test {
 protected:
  void SetUp() override {
    font = LoadImageFont(TEST_FONT, 20);
    ASSERT_TRUE(font);
    SetImageFont(font);
    // Measured after the font is set, since `TextHeight` uses the current one.
    H = TextHeight("A");
  }
  std::vector<std::string> texts(const TWrappedText& w) {
    std::vector<std::string> out;
    for (const auto& p : w.pieces) out.push_back(p.text);
    return out;
  }
  FontPtr font;
  int H = 0;
};

TEST_F(TextLayout, wordsBreakWhenTheLineWithTheNextWordIsTooWide) {
  // Exactly the width of two words: a line as wide as the limit still fits, and only a wider one
  // breaks.
  const float width = static_cast<float>(TextWidth("alpha beta"));
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"alpha beta gamma", {"alpha beta", "gamma"}},
      {"alpha beta", {"alpha beta"}},
      {"alphabetagammadelta", {"", "alphabetagammadelta"}},  // too wide as the first word
      {"alpha  beta", {"alpha", "beta"}},  // two blanks: an empty word makes the line too wide
      {"", {""}},
  };
  for (const auto& c : cases) {
    auto w = LayoutWrappedText(c.text, 10, 20, width, "LEFT", nullptr, 5);
    EXPECT_EQ(texts(w), c.lines) << c.text;
    for (size_t i = 0; i < w.pieces.size(); ++i) {
      EXPECT_EQ(w.pieces[i].x, 10) << c.text;
      EXPECT_EQ(w.pieces[i].y, 20 + (H + 5) * static_cast<int>(i)) << c.text;
    }
  }
  // The last line keeps its blanks; finished lines are trimmed.
  auto w = LayoutWrappedText("alpha  ", 0, 0, width, "LEFT", nullptr, 0);
  EXPECT_EQ(w.lastLine, "alpha  ");
}

// Drawing and measuring leave out the gap below the last line, while `WrappedTextHeight` counts
// two line steps more than there are lines. For two lines that is (H + 5) + H against 3 * (H + 5).
TEST_F(TextLayout, theTwoHeightsOfOneText) {
  const float width = static_cast<float>(TextWidth("word word"));
  const struct {
    const char* text;
    int lines;
  } cases[] = {{"word", 1}, {"word word word", 2}, {"word word word word word", 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(DrawWrappedText(c.text, 0, 0, width, "LEFT", 0, font, 5), (H + 5) * (c.lines - 1) + H) << c.text;
    EXPECT_EQ(MeasureWrappedText(c.text, width, font, 5), (H + 5) * (c.lines - 1) + H) << c.text;
    EXPECT_EQ(WrappedTextHeight(c.text, 0, 0, width, "LEFT", 0, font, 5), (H + 5) * (c.lines + 1)) << c.text;
  }
  // Empty text counts as a single step here, not two.
  EXPECT_EQ(WrappedTextHeight("", 0, 0, width, "", 0, font, 5), H + 5);
  // Two rows: the empty line before the overlong word takes up height as well.
  EXPECT_EQ(DrawWrappedText("alphabetagammadelta", 0, 0, width, "", 0, font, 5), (H + 5) + H);
}

TEST_F(TextLayout, alignmentsPlaceFinishedAndLastLines) {
  const float width = 300;
  const std::string text = "one two three four five six seven eight nine ten";
  // Case and surrounding blanks do not matter, and an unknown name is laid out as left.
  for (const char* align : {"RIGHT", " center ", "left", "bogus"}) {
    auto w = LayoutWrappedText(text, 10, 0, width, align, nullptr, 0);
    // At least two lines are needed, so that both a finished line and the last one are checked.
    ASSERT_GE(w.pieces.size(), 2u) << align;
    for (const auto& p : w.pieces) {
      float tw = static_cast<float>(TextWidth(p.text));
      std::string a = align;
      if (a == "RIGHT")
        EXPECT_FLOAT_EQ(p.x, 10 + width - tw);
      else if (a == " center ")
        EXPECT_FLOAT_EQ(p.x, static_cast<float>(static_cast<int>(10 + width / 2 - TextWidth(p.text) / 2)));
      else
        EXPECT_FLOAT_EQ(p.x, 10);
    }
  }
}

TEST_F(TextLayout, justifiedLinesSpanTheWidthExceptTheLast) {
  // Wide enough for three words with some space to share out; the assertion below confirms that
  // the fourth word wraps.
  const float width = static_cast<float>(TextWidth("aaa bbb ccc")) + 40;
  auto w = LayoutWrappedText("aaa bbb ccc ddd", 10, 0, width, "JUSTIFY", nullptr, 0);
  ASSERT_EQ(texts(w), (std::vector<std::string>{"aaa", "bbb", "ccc", "ddd"}));
  // The blanks are left out of the measured text, and the remaining space is shared by the two
  // gaps between three words.
  const float gap = (width - TextWidth("aaabbbccc")) / 2;
  EXPECT_FLOAT_EQ(w.pieces[0].x, 10);
  EXPECT_FLOAT_EQ(w.pieces[1].x, 10 + gap + TextWidth("aaa"));
  EXPECT_FLOAT_EQ(w.pieces[2].x + TextWidth("ccc"), 10 + width);
  EXPECT_FLOAT_EQ(w.pieces[3].x, 10);  // last line left-aligned
  EXPECT_GT(w.pieces[3].y, w.pieces[0].y);
}

// The flag follows the alignment asked for, not where a line ends up: the last line of justified
// text stands on the left and is still not outlined.
TEST_F(TextLayout, styledOutlinesLeftAndCentredLinesOnly) {
  const float width = static_cast<float>(TextWidth("aaa bbb"));
  const struct {
    const char* align;
    bool outlined;
  } cases[] = {{"LEFT", true}, {"CENTER", true}, {"RIGHT", false}, {"JUSTIFY", false}};
  for (const auto& c : cases) {
    auto w = LayoutWrappedText("aaa bbb ccc", 0, 0, width, c.align, nullptr, 0, true);
    for (const auto& p : w.pieces) EXPECT_EQ(p.outlined, c.outlined) << c.align << " " << p.text;
  }
}

// The two functions cut at opposite ends. `DrawTextTruncated` keeps the end and puts the dots in
// front, even when all of the text fits; `TruncateText` keeps the start and returns fitting text
// unchanged. Both give an empty string when not even the dots and one letter fit.
TEST_F(TextLayout, truncationKeepsTheEndingBehindTwoDots) {
  const std::string text = "abcdef";
  const struct {
    float width;
    const char* shown;
  } cases[] = {
      {static_cast<float>(TextWidth("..def")), "..def"},
      {static_cast<float>(TextWidth("..def")) + 1, "..def"},
      {static_cast<float>(TextWidth("..abcdef")), "..abcdef"},
      {static_cast<float>(TextWidth("..f")) - 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawTextTruncated(text, 0, 0, c.width), c.shown) << c.width;
  EXPECT_EQ(TruncateText(text, static_cast<float>(TextWidth(text))), text);
  EXPECT_EQ(TruncateText(text, static_cast<float>(TextWidth("abc.."))), "abc..");
  EXPECT_EQ(TruncateText(text, 1), "");
}

}  // namespace

namespace {

// The layout as first written, measuring each line again with every word added: the
// same pieces, in time quadratic in a line's length. Kept as the reference.
std::vector<TTextPiece> OldLayout(const std::string& text, int x, int y, float width, const std::string& align,
                                  int lineGap) {
  auto words = SplitString(text + " ", " ");
  const int H = TextHeight("A");
  std::vector<TTextPiece> pieces;
  int breaks = 0;
  // `line` has the blanks and decides where to break; `joined` has the same words without blanks,
  // for the justified gap.
  std::string line, joined;
  size_t first = 0;
  // Places the words from `from` up to but not including `to`; `w` is those words joined without
  // blanks. An alignment other than these four places nothing.
  auto place = [&](const std::string& t, float v, const std::string& a, size_t from, size_t to,
                   const std::string& w) {
    if (a == "LEFT") pieces.push_back({t, static_cast<float>(x), v, false});
    if (a == "RIGHT") pieces.push_back({t, x + width - TextWidth(t), v, false});
    if (a == "CENTER")
      pieces.push_back({t, static_cast<float>(static_cast<int>(x + width / 2 - TextWidth(t) / 2)), v, false});
    if (a == "JUSTIFY") {
      size_t count = to - from;
      // With 100 units of width and 60 of text, three words get gaps of 20. A single word would
      // divide by zero, and its fallback gap is multiplied by index 0, so it moves nothing. An
      // empty line has a count of 0 and adds no piece.
      float gap = count > 1 ? (width - TextWidth(w)) / static_cast<float>(count - 1) : 8.0f;
      std::string before;
      for (size_t j = 0; j < count; ++j) {
        pieces.push_back({words[from + j], x + gap * j + TextWidth(before), v, false});
        before += words[from + j];
      }
    }
  };
  for (size_t k = 0; k < words.size(); ++k) {
    // Taken before `breaks` grows, so a line finished in this pass still gets its own row.
    float v = static_cast<float>(y + (lineGap + H) * breaks);
    // The blank is measured even when the line is empty, so a first word must fit together with a
    // blank in front of it.
    if (TextWidth(line + " " + words[k]) > width) {
      place(Trim(line), v, align, first, k, joined);
      line = joined = words[k];
      first = k;
      ++breaks;
    } else {
      // No blank is added to an empty line, so empty words at its start leave no trace.
      line = line.empty() ? words[k] : line + " " + words[k];
      joined += words[k];
    }
  }
  // The last line is not trimmed, and a justified one is placed as left so that it is not
  // stretched.
  place(line, static_cast<float>(y + (lineGap + H) * breaks), align == "JUSTIFY" ? "LEFT" : align, first,
        words.size(), joined);
  return pieces;
}

TEST_F(TextLayout, linesGrowInLinearTimeAndBreakAsBefore) {
  // A fixed seed, so a failing round can be repeated.
  std::srand(5);
  // The empty word produces double blanks, and one entry has bytes that are not valid UTF-8, so
  // broken text must be measured alike by both layouts.
  const char* const vocabulary[] = {"a", "park", "Zażółć", "gęślą", "", "WWWWWW", "i.", "\xE9t\xE9", "jaźń"};
  for (int round = 0; round < 200; ++round) {
    std::string text;
    for (int k = std::rand() % 30; k > 0; --k) text += std::string(vocabulary[std::rand() % 9]) + " ";
    if (std::rand() % 2) text += vocabulary[std::rand() % 9];
    // From 0 to 399: at the low end nearly every word breaks, at the high end several share a
    // line.
    const float width = static_cast<float>(std::rand() % 400);
    for (const char* align : {"LEFT", "RIGHT", "CENTER", "JUSTIFY"}) {
      const auto now = LayoutWrappedText(text, 7, 9, width, align, nullptr, 3).pieces;
      const auto before = OldLayout(text, 7, 9, width, align, 3);
      ASSERT_EQ(now.size(), before.size()) << text << " " << align << " " << width;
      for (size_t k = 0; k < now.size(); ++k) {
        EXPECT_EQ(now[k].text, before[k].text) << text << " " << align;
        // Compared exactly, so even a change in the order of the float arithmetic can fail here.
        EXPECT_EQ(now[k].x, before[k].x) << text << " " << align;
        EXPECT_EQ(now[k].y, before[k].y) << text << " " << align;
      }
    }
  }

  // A 60 KB caption without a width (one line) once took 1.5 s a frame.
  std::string caption;
  while (caption.size() < 60000) caption += "word ";
  // The width is far beyond 12000 short words, so everything stays on one line. Nothing is timed;
  // a slow layout would only show in how long the test runs.
  const auto one = LayoutWrappedText(caption, 0, 0, 1e7f, "LEFT", nullptr, 0);
  EXPECT_EQ(one.breaks, 0);
  ASSERT_EQ(one.pieces.size(), 1u);
  EXPECT_EQ(Trim(one.pieces[0].text), Trim(caption));
  EXPECT_EQ(TruncateText(caption, 100).substr(0, 4), "word");
  EXPECT_EQ(DrawTextTruncated(caption, 0, 0, 100).substr(0, 2), "..");
}

}  // namespace
