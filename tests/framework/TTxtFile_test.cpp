/*
 * Builds text tables from strings and files and reads them back by line number, with a marker text
 * for lines that do not exist. The file tests depend on the global `languageCode`, which picks the
 * folder to read from.
 */
#include "framework/TTxtFile.h"

#include <gtest/gtest.h>

#include "framework/Paths.h"
#include "tests/framework/DataTestFiles.h"

namespace {

using Lines = std::vector<std::string>;

// A line feed ends a line and does not start another, so "a\n" is one line and "\n" is one empty
// line. Carriage returns and blanks stay in the text.
TEST(TTxtFile, linesSplitAtLineFeedsOnly) {
  struct {
    const char* text;
    Lines expected;
  } cases[] = {
      {"a\r\nb\r\n", {"a\r", "b\r"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\n", {"a"}},
      {"a\n\n", {"a", ""}},
      {"", {}},
      {"\n", {""}},
      {"  indented \t\n", {"  indented \t"}},
  };
  for (const auto& c : cases) EXPECT_EQ(TxtFileFromText(c.text)->txt, c.expected) << c.text;
}

TEST(TTxtFile, linesCountFromOne) {
  auto file = TxtFileFromText("first\nsecond\n");
  EXPECT_EQ(file->lines(), 2);
  struct {
    int n;
    const char* expected;
  } cases[] = {{1, "first"},
               {2, "second"},
               {0, "(BEYOND TEXT ARRAY LENGTH!)"},
               {3, "(BEYOND TEXT ARRAY LENGTH!)"},
               {-1, "(BEYOND TEXT ARRAY LENGTH!)"}};
  for (const auto& c : cases) EXPECT_EQ(GetTxtLine(file, c.n), c.expected) << c.n;
  // A null table gives the same marker as a number out of range, so callers need no check of their
  // own.
  EXPECT_EQ(GetTxtLine(TTxtFilePtr(), 1), "(BEYOND TEXT ARRAY LENGTH!)");
}

TEST(TTxtFile, loadReadsTheLanguageFolder) {
  std::string folder = ScratchFolder();
  WriteRaw(folder + "/txt/en/names.txt", "Ann\nBob\n");
  // UTF-16, low byte first, behind its byte order mark; 0x0142 becomes the UTF-8 bytes C5 82. The
  // length is given because the text contains zero bytes, and the literal is split so that the "A"
  // is not read as part of the hex escape.
  WriteRaw(folder + "/txt/pl/names.txt", std::string("\xFF\xFE" "A\0n\0\x42\x01\n\0", 10));
  std::string saved = languageCode;
  languageCode = "en";
  auto en = LoadTxtFile(folder + "/txt/names.txt");
  languageCode = "pl";
  auto pl = LoadTxtFile(folder + "/txt/names.txt");
  // The code is global, so it is put back for the tests that follow.
  languageCode = saved;
  EXPECT_EQ(en->txt, (Lines{"Ann", "Bob"}));
  EXPECT_EQ(pl->txt, (Lines{"An\xC5\x82"}));
  EXPECT_EQ(LoadTxtFileRaw(folder + "/txt/en/names.txt")->txt, (Lines{"Ann", "Bob"}));
}

TEST(TTxtFile, missingFileIsReportedAndGivesAnEmptyTable) {
  testing::internal::CaptureStdout();
  // The language folder goes in just before the file name, and the result is an empty table, not
  // null.
  auto file = LoadTxtFile("no/such.txt");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Napotkano problem : Nie znaleziono pliku : no/" + languageCode + "/such.txt\n");
  EXPECT_EQ(file->lines(), 0);
  EXPECT_EQ(GetTxtLine(file, 1), "(BEYOND TEXT ARRAY LENGTH!)");

  testing::internal::CaptureStdout();
  LoadTxtFile("bare.txt");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Napotkano problem : Nie znaleziono pliku : " + languageCode + "/bare.txt\n")
      << "a bare name looks in a relative language folder, not at the root";
}

}  // namespace
