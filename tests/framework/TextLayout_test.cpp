// Text layout measured with a real TrueType font: line breaks, alignments, heights,
// the ".." cut.
#include <gtest/gtest.h>

#include "framework/TextLayout.h"
#include "tests/framework/GuiTestSupport.h"

namespace {

class TextLayout : public testing::Test {
 protected:
  void SetUp() override {
    font = LoadImageFont(TEST_FONT, 20);
    ASSERT_TRUE(font);
    SetImageFont(font);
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
  EXPECT_EQ(WrappedTextHeight("", 0, 0, width, "", 0, font, 5), H + 5);
  EXPECT_EQ(DrawWrappedText("alphabetagammadelta", 0, 0, width, "", 0, font, 5), (H + 5) + H);
}

TEST_F(TextLayout, alignmentsPlaceFinishedAndLastLines) {
  const float width = 300;
  const std::string text = "one two three four five six seven eight nine ten";
  for (const char* align : {"RIGHT", " center ", "left", "bogus"}) {
    auto w = LayoutWrappedText(text, 10, 0, width, align, nullptr, 0);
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
  const float width = static_cast<float>(TextWidth("aaa bbb ccc")) + 40;
  auto w = LayoutWrappedText("aaa bbb ccc ddd", 10, 0, width, "JUSTIFY", nullptr, 0);
  ASSERT_EQ(texts(w), (std::vector<std::string>{"aaa", "bbb", "ccc", "ddd"}));
  const float gap = (width - TextWidth("aaabbbccc")) / 2;
  EXPECT_FLOAT_EQ(w.pieces[0].x, 10);
  EXPECT_FLOAT_EQ(w.pieces[1].x, 10 + gap + TextWidth("aaa"));
  EXPECT_FLOAT_EQ(w.pieces[2].x + TextWidth("ccc"), 10 + width);
  EXPECT_FLOAT_EQ(w.pieces[3].x, 10);  // last line left-aligned
  EXPECT_GT(w.pieces[3].y, w.pieces[0].y);
}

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
