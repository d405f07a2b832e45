/*
 * Checks the text helpers against fixed inputs and results: splitting, removing quotes, trimming,
 * changing and comparing case, decoding file bytes and cutting by character. The helpers take byte
 * strings that are mostly UTF-8, so letters outside ASCII are written as hex escapes. Some
 * literals are broken in two because a hex escape would otherwise swallow a following letter such
 * as b. The tests share no state and can run in any order.
 */
#include "framework/StringUtils.h"

#include <gtest/gtest.h>

namespace {

using Parts = std::vector<std::string>;

// An empty part is kept at the start or in the middle but dropped at the end: "::a" gives two
// parts, "a::" only one. Separators between the opening and closing marks do not split, and the
// marks themselves are removed, even a closing one without a partner. An empty separator returns
// the text whole.
TEST(SplitString, partsAsTheFormatDefinesThem) {
  struct {
    const char* text;
    const char* sep;
    const char* open;
    const char* close;
    Parts expected;
  } cases[] = {
      {"a::b", "::", "", "", {"a", "b"}},
      {"a::::b", "::", "", "", {"a", "", "b"}},
      {"a::", "::", "", "", {"a"}},
      {"::a", "::", "", "", {"", "a"}},
      {"", "::", "", "", {}},
      {"a:b", "::", "", "", {"a:b"}},
      {"x [a b] y", " ", "[", "]", {"x", "a b", "y"}},
      {"[a b]", " ", "[", "]", {"a b"}},
      {"a] b", " ", "[", "]", {"a", "b"}},
      {"\"a b\" c", " ", "\"", "\"", {"a b", "c"}},
      {"abc", "", "", "", {"abc"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SplitString(c.text, c.sep, c.open, c.close), c.expected) << '"' << c.text << '"';
}

// Unlike SplitString with quote marks, this keeps the quotes and the blanks around them in the
// parts. A quote that is never closed protects everything up to the end.
TEST(SplitStringQuoted, noSeparatorInsideQuotes) {
  EXPECT_EQ(SplitStringQuoted(" \"a, b\", \"c\"", ","), (Parts{" \"a, b\"", " \"c\""}));
  EXPECT_EQ(SplitStringQuoted("\"open, never closed", ","), (Parts{"\"open, never closed"}));
  EXPECT_EQ(SplitStringQuoted("1, 2", ","), (Parts{"1", " 2"}));
  EXPECT_EQ(SplitStringQuoted("x \"a b\" [c d]", " ", "[", "]"), (Parts{"x", "\"a b\"", "c d"}));
}

TEST(StripQuotes, removesEveryDoubleQuote) {
  EXPECT_EQ(StripQuotes("\"a\" \"b\"\""), "a b");
  EXPECT_EQ(StripQuotes("none"), "none");
}

// Two small letters can share one capital: ς and σ both give Σ, so the change cannot be undone. A
// lone FF byte stays, since the capital of ÿ has no Latin-1 byte.
TEST(UpperCase, coversTheLettersOfTheGamesLanguages) {
  struct {
    const char* text;
    const char* upper;
  } cases[] = {
      {"click-Sound 1", "CLICK-SOUND 1"},
      {"\xC3\xA9t\xC3\xA9 \xC3\xBF", "\xC3\x89T\xC3\x89 \xC5\xB8"},        // été ÿ
      {"za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xC4\x99\xC5\x9B\xC4\x85\xC5\xBA\xC5\x84",
       "ZA\xC5\xBB\xC3\x93\xC5\x81\xC4\x86 \xC4\x98\xC5\x9A\xC4\x84\xC5\xB9\xC5\x83"},  // Polish
      {"\xC3\x9F\xC3\xB7", "\xC3\x9F\xC3\xB7"},                          // ß and ÷ stay
      {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2"},
      {"\xCE\xB1\xCF\x82", "\xCE\x91\xCE\xA3"},                          // ας
      {"caf\xE9", "CAF\xC9"},  // a stray Latin-1 byte is upper-cased in place
      {"\xFF", "\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperCase(c.text), c.upper) << c.text;
  // The last pair differs by 0x20, just like a letter and its capital, so a comparison that merely
  // ignored that bit would wrongly call [ and { equal.
  struct {
    const char* a;
    const char* b;
    bool equal;
  } pairs[] = {{"Park-Music", "PARK-music", true},
               {"park", "parks", false},
               {"park1", "park2", false},
               {"", "", true},
               {"\xC5\x81\xC3\xB3\x64\xC5\xBA", "\xC5\x82\xC3\x93\x44\xC5\xB9", true},  // Łódź
               {"\xC5\x82", "l", false},
               {"caf\xE9", "CAF\xC9", true},
               {"a[", "A{", false}};
  for (const auto& p : pairs) EXPECT_EQ(EqualsIgnoreCase(p.a, p.b), p.equal) << p.a << " / " << p.b;
}

TEST(Trim, removesControlCharactersAndBlanksAtBothEnds) {
  EXPECT_EQ(Trim("\t a b \r\n"), "a b");
  EXPECT_EQ(Trim(" \x01 "), "");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
}

// The explicit length of 7 is needed because the text contains zero bytes, at which a plain
// literal would end. After the two-byte mark come a, the lone surrogate D800 and the odd byte b.
TEST(FileText, decodingRepairsBrokenInput) {
  // An odd trailing byte is dropped; a lone surrogate becomes U+FFFD.
  EXPECT_EQ(DecodeFileText(std::string("\xFF\xFE" "a\0\x00\xD8" "b", 7)), "a\xEF\xBF\xBD");
  // Invalid UTF-8 after a mark is read byte by byte as Latin-1.
  EXPECT_EQ(DecodeFileText("\xEF\xBB\xBF" "a\xE9" "b"), "a\xC3\xA9" "b");
  EXPECT_EQ(DecodeFileText(""), "");
  EXPECT_EQ(EncodeFileText(""), "");
}

// Positions and counts are in characters: the text has four bytes but counts as 3, and one
// character from position 1 is both bytes of ł. A start past the end gives an empty string.
TEST(CodePoints, substringsNeverSplitACharacter) {
  EXPECT_EQ(CodePointCount("a\xC5\x82" "b"), 3u);
  EXPECT_EQ(SubstrCodePoints("a\xC5\x82" "b", 1, 1), "\xC5\x82");
  EXPECT_EQ(SubstrCodePoints("ab", 5), "");
}

}  // namespace
