#include "BoardFixture.h"
#include "board/TBackGround.h"

TEST(BoardData, chipRecords) {
  BoardWorld w;
  TM3Game& b = w.board();
  ASSERT_EQ(b.chipsList.size(), 8u);  // "chips::i" counts records from 1
  EXPECT_EQ(b.getChipData(1)->res, 0);  // no "res" key reads as 0
  EXPECT_EQ(b.getChipData(1)->score, 50);
  EXPECT_TRUE(b.getChipData(1)->proper());
  EXPECT_FALSE(b.getChipData(23)->proper());
  EXPECT_TRUE(b.getChipData(56)->proper());
  EXPECT_TRUE(b.getBonusChipData(104)->isBonus());
  EXPECT_EQ(b.getChipData(999), nullptr);

  b.loadChips(KvdFromText("chips {\n\ti = 2\n\tchip1 {\n\t\tid = 7\n\t\tres = -1\n\t}\n"
                          "\tchip2 {\n\t\tid = 8\n\t\tres = 4\n\t}\n\tchip3 {\n\t\tid = 9\n\t}\n}\n"));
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
  b.loadSettings(KvdFromText("settings {\n\tsize = 50, 40\n}\n"));
  EXPECT_EQ(b.settings->sizeY, 40);
  EXPECT_EQ(b.settings->chain_bonusMatch, 0);  // a missing key gives 0

  b.loadBonusChips(KvdFromText("chips {\n\ti = 3\n\tchip1 {\n\t\tid = 101\n\t\tTyp = \"bomb\"\n\t}\n"
                               "\tchip2 {\n\t\tid = 102\n\t\tTyp = \"BOMB\"\n\t}\n"
                               "\tchip3 {\n\t\tid = 103\n\t\tTyp = \"SUCK\"\n\t}\n}\n"));
  EXPECT_EQ(b.bonusyByType, (std::vector<std::string>{"BOMB", "SUCK"}));
}

TEST(BoardData, colourJitterStaysInRange) {
  TChipData cd;
  cd.rgb = TRGB(250, 5, 128);
  for (int k = 0; k < 200; ++k) {
    const TRGB c = cd.getRGB();
    EXPECT_TRUE(c.r >= 235 && c.r <= 255 && c.g >= 0 && c.g <= 20 && c.b >= 113 && c.b <= 143);
  }
}

TEST(BoardData, backgroundsAreAppendedAndFoundFirst) {
  backgroundList.clear();
  const TKvdFile file = KvdFromText(
      "backGrounds {\n\ti = 2\n\tback1 {\n\t\tid = 18\n\t\turl = \"a.jpg\"\n\t}\n"
      "\tback2 {\n\t\tid = 3\n\t\turl = \"b.jpg\"\n\t}\n}\n");
  LoadBackgrounds(file);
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
  EXPECT_EQ(empty.getRandomBonus1(), nullptr);
}
