#include "shell/dialogs/TCreditData.h"

#include <gtest/gtest.h>

#include "framework/TTxtFile.h"

namespace {

TEST(TCreditData, linesTakeTheirFontBySignAndLoseOnlyTheSignAndACarriageReturn) {
  const FontPtr plain = LoadImageFont("", 24), hash = LoadImageFont("", 34), dollar = LoadImageFont("", 42);
  struct Row {
    const char* line;
    const char* text;  // null: the line gives no entry
    const FontPtr* font;
  } rows[] = {
      {"#Team\r", "Team", &hash},        // a CR LF file: the CR goes, the word stays
      {"#Team", "Team", &hash},          // an LF file keeps its last letter
      {"$Lumbrise\r", "Lumbrise", &dollar},
      {"$", "", &dollar},
      {"plain words\r", "plain words\r", &plain},  // other lines stay whole
      {"\r", "\r", &plain},              // a bare CR is one blank row
      {"", nullptr, nullptr},            // an empty line adds no space
      {"a # in the middle", "a # in the middle", &plain},
  };
  for (const Row& r : rows) {
    TTxtFile table;
    table.txt = {r.line};
    const auto list = BuildCreditList(table, plain, hash, dollar);
    if (!r.text) {
      EXPECT_TRUE(list.empty()) << r.line;
      continue;
    }
    ASSERT_EQ(list.size(), 1u) << r.line;
    EXPECT_EQ(list[0]->txt, r.text);
    EXPECT_EQ(list[0]->font, *r.font) << r.line;
  }
}

TEST(TCreditData, aWholeTableKeepsFileOrderAndSkipsEmptyLines) {
  const FontPtr f = LoadImageFont("", 24);
  const auto list = BuildCreditList(*TxtFileFromText("$Title\r\n\r\n#Made by\r\nus\r\n"), f, f, f);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0]->txt, "Title");
  EXPECT_EQ(list[1]->txt, "\r");
  EXPECT_EQ(list[2]->txt, "Made by");
  EXPECT_EQ(list[3]->txt, "us\r");
}

}  // namespace
