/*
 * Checks how the chip, bonus, tile, settings and background tables are read from text, including
 * counts, numbers and pictures that are wrong. The tests feed small tables to the loaders through
 * KvdFromText, then look at the resulting lists and at what was printed. Some start from
 * BoardWorld, whose tables are already loaded, others from a bare TM3Game. The background list is
 * global and outlives a test, so the tests that use it empty it before and after. Each output
 * capture must be fetched before the same stream is captured again.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BoardFixture.h"
#include "board/TBackGround.h"

TEST(BoardData, chipRecords) {
  BoardWorld w;
  TM3Game& b = w.board();
  ASSERT_EQ(b.chipsList.size(), 8u);  // "chips::i" counts records from 1
  EXPECT_EQ(b.getChipData(1)->res, 0);  // no "res" key reads as 0
  // The fixture gives chip 1 no score either, yet it reads 50: this missing key does not fall back
  // to 0.
  EXPECT_EQ(b.getChipData(1)->score, 50);
  EXPECT_TRUE(b.getChipData(1)->proper());
  // The fixture marks 23 as the puzzle chip, which is not proper, while the coin 56 is.
  EXPECT_FALSE(b.getChipData(23)->proper());
  EXPECT_TRUE(b.getChipData(56)->proper());
  EXPECT_TRUE(b.getBonusChipData(104)->isBonus());
  EXPECT_EQ(b.getChipData(999), nullptr);

  b.loadChips(KvdFromText("chips {\n\ti = 2\n\tchip1 {\n\t\tid = 7\n\t\tres = -1\n\t}\n"
                          "\tchip2 {\n\t\tid = 8\n\t\tres = 4\n\t}\n\tchip3 {\n\t\tid = 9\n\t}\n}\n"));
  // Loading again replaces the eight fixture chips, and chip3 is left out because i is 2.
  ASSERT_EQ(b.chipsList.size(), 2u);
  EXPECT_EQ(b.chipsList[0]->res, -1);
  EXPECT_EQ(b.chipsList[1]->res, 4);
  TChipData neither;
  neither.id = 100;
  EXPECT_FALSE(neither.proper());
  EXPECT_FALSE(neither.isBonus());
}

TEST(BoardData, tilesSettingsAndBonusKinds) {
  BoardWorld w;
  TM3Game& b = w.board();
  EXPECT_EQ(b.tilesList.size(), 4u);  // "tiles::i" names the last record, from 0
  EXPECT_EQ(b.getTileData(3)->match, 2);
  EXPECT_EQ(b.settings->sizeX, 60);
  EXPECT_EQ(b.settings->swap_bonusMatch, 4);
  // The fixture had set chain_bonusMatch to 6, so the 0 below also shows that a second load keeps
  // no earlier value.
  b.loadSettings(KvdFromText("settings {\n\tsize = 50, 40\n}\n"));
  EXPECT_EQ(b.settings->sizeY, 40);
  EXPECT_EQ(b.settings->chain_bonusMatch, 0);  // a missing key gives 0

  b.loadBonusChips(KvdFromText("chips {\n\ti = 3\n\tchip1 {\n\t\tid = 101\n\t\tTyp = \"bomb\"\n\t}\n"
                               "\tchip2 {\n\t\tid = 102\n\t\tTyp = \"BOMB\"\n\t}\n"
                               "\tchip3 {\n\t\tid = 103\n\t\tTyp = \"SUCK\"\n\t}\n}\n"));
  // Three records make two kinds: "bomb" and "BOMB" count as one, in order of first appearance,
  // and the fixture's kinds are gone.
  EXPECT_EQ(b.bonusyByType, (std::vector<std::string>{"BOMB", "SUCK"}));
}

TEST(BoardData, colourJitterStaysInRange) {
  TChipData cd;
  cd.rgb = TRGB(250, 5, 128);
  for (int k = 0; k < 200; ++k) {
    const TRGB c = cd.getRGB();
    // Each channel may move by 15 and is cut to 0..255: 250 gives 235 to 255, 5 gives 0 to 20, 128
    // gives 113 to 143. The colour is drawn at random, hence the many rounds.
    EXPECT_TRUE(c.r >= 235 && c.r <= 255 && c.g >= 0 && c.g <= 20 && c.b >= 113 && c.b <= 143);
  }
}

TEST(BoardData, backgroundsAreAppendedAndFoundFirst) {
  backgroundList.clear();
  const TKvdFile file = KvdFromText(
      "backGrounds {\n\ti = 2\n\tback1 {\n\t\tid = 18\n\t\turl = \"a.jpg\"\n\t}\n"
      "\tback2 {\n\t\tid = 3\n\t\turl = \"b.jpg\"\n\t}\n}\n");
  LoadBackgrounds(file);
  // Unlike loadChips, a second load adds to the list, so id 3 now stands at 1 and 3 and the lookup
  // must return the earlier one.
  LoadBackgrounds(file);
  EXPECT_EQ(backgroundList.size(), 4u);
  EXPECT_EQ(GetBackground(3), backgroundList[1]);
  EXPECT_EQ(GetBackground(4), nullptr);
  backgroundList.clear();
}

TEST(BoardData, missingRecordsAreReported) {
  TM3Game empty;
  testing::internal::CaptureStdout();
  empty.CheckReferences();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Napotkano problem : "), std::string::npos);
  EXPECT_NE(out.find("56"), std::string::npos);
  // With no bonus table loaded there is nothing to draw from, and the result is null.
  EXPECT_EQ(empty.getRandomBonus1(), nullptr);
}

// A table claims more records than it holds: only the records present (and never more
// than the cap) are read, and the claim is reported. Out-of-range fields read as 0.
TEST(BoardData, tableCountsAreBoundedByTheRecordsTheFileHolds) {
  struct Case {
    const char* name;
    std::string text;
    size_t want;
  };
  // A million is a readable count, so the two records present are read. 1e30 is out of range and
  // reads as 0, so even the chip1 present is skipped. In the last case the count is right and only
  // the fields are out of range.
  const Case cases[] = {
      {"a million chips", "chips {\n\ti = 1000000\n\tchip1 {\n\t\tid = 1\n\t}\n\tchip2 {\n\t\tid = 2\n\t}\n}\n", 2},
      {"count 1e30", "chips {\n\ti = 1e30\n\tchip1 {\n\t\tid = 1\n\t}\n}\n", 0},
      {"field 1e30", "chips {\n\ti = 1\n\tchip1 {\n\t\tid = 1e30\n\t\tframes = -1e30\n\t}\n}\n", 1},
  };
  for (const auto& tc : cases) {
    TM3Game game;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    game.loadChips(KvdFromText(tc.text));
    const std::string out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(game.chipsList.size(), tc.want) << tc.name;
    EXPECT_NE(out.find("Napotkano problem : "), std::string::npos) << tc.name;
    // Only the out-of-range field case expects one record, so this picks it out.
    if (tc.want == 1) {
      EXPECT_EQ(game.chipsList[0]->id, 0) << tc.name;
    }
  }

  TM3Game game;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::string tiles = "tiles {\n\ti = 2000000000\n";
  // Tile records are numbered from 0, chips and backgrounds from 1. The count of 2000000000 still
  // fits a 32-bit int, so here the records present set the limit, not the number's range.
  for (int k = 0; k < 3; ++k) tiles += "\ttile" + std::to_string(k) + " {\n\t\tid = " + std::to_string(k) + "\n\t}\n";
  game.loadTiles(KvdFromText(tiles + "}\n"));
  backgroundList.clear();
  LoadBackgrounds(KvdFromText("backGrounds {\n\ti = 2000000000\n\tback1 {\n\t\tid = 1e30\n\t}\n}\n"));
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(game.tilesList.size(), 3u);
  // Stops the test here if the list is empty, since the next line indexes it.
  ASSERT_EQ(backgroundList.size(), 1u);
  EXPECT_EQ(backgroundList[0]->id, 0);
  backgroundList.clear();
}

TEST(BoardData, settingsOutOfRangeReadAsZero) {
  TM3Game game;
  testing::internal::CaptureStdout();
  game.loadSettings(KvdFromText("settings {\n\tsize = 1e30, 60\n\txSpeed = -5\n\tySpeed = 15\n}\n"));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Napotkano problem : "), std::string::npos);
  // The two halves of size are judged apart: 1e30 becomes 0 while 60 is kept. A negative speed
  // counts as out of range too.
  EXPECT_EQ(game.settings->sizeX, 0);
  EXPECT_EQ(game.settings->sizeY, 60);
  EXPECT_EQ(game.settings->xSpeed, 0);
  EXPECT_EQ(game.settings->ySpeed, 15);
}

// A chip picture that is missing and one that is there but cut short or not a picture
// at all: each gets its own report, so nobody looks for a file that is in place.
TEST(BoardData, aBrokenChipPictureIsReportedAsUnreadableNotMissing) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's files.
  const std::string dir = (fs::temp_directory_path() / ("lumbrise-broken-" + std::to_string(::getpid()))).string();
  fs::create_directories(dir);
  {
    // The length 16 is needed because the text holds zero bytes; without it the string would end
    // after the 8 signature bytes. The unnamed stream closes at the end of the statement, so the
    // file is complete before it is loaded.
    std::ofstream(dir + "/cut.png", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    std::ofstream(dir + "/text.png") << "not a picture";
  }
  struct Case {
    const char* file;
    const char* report;
  };
  // gone.png is never written, which makes it the missing one.
  const Case cases[] = {{"cut.png", "CHIP FILE COULD NOT BE READ : "},
                        {"text.png", "CHIP FILE COULD NOT BE READ : "},
                        {"gone.png", "NO CHIP FILE : "}};
  for (const Case& c : cases) {
    TM3Game game;
    testing::internal::CaptureStderr();
    game.loadChips(KvdFromText("chips {\n\ti = 1\n\tchip1 {\n\t\tid = 7\n\t\tgfx = \"" + dir + "/" + c.file +
                               "\"\n\t}\n}\n"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string(c.report) + dir + "/" + c.file), std::string::npos) << err;
    // The other kind of report must be absent. Wrapping c.report in a string compares the text,
    // not the pointers.
    EXPECT_EQ(err.find(std::string(c.report) == "NO CHIP FILE : " ? "COULD NOT" : "NO CHIP"), std::string::npos) << err;
  }
  // The checks above are all EXPECT, so a failed one still lets the test reach this cleanup.
  fs::remove_all(dir);
}
