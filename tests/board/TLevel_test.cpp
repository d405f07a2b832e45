/*
 * Checks that levels survive saving and loading, that the reader copes with odd or broken text,
 * and that the level's helpers for layout, win test, hops and random chips give fixed answers.
 * Most levels are built from a LevelSpec, whose lists are the cell types, chips, chains, chests,
 * creators, available chips and available bonuses in that order; loadText takes raw text for input
 * a spec cannot express. The background list is global, so tests that fill it clear it before and
 * after.
 */
#include <cstdio>
#include <filesystem>

#include "BoardFixture.h"
#include "board/TBackGround.h"
#include "platform/Files.h"

namespace {
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("lumbrise_board_" + name)).string();
}
}  // namespace

TEST(LevelFile, savedLevelLoadsBackTheSame) {
  BoardWorld w;
  backgroundList.clear();
  LoadBackgrounds(KvdFromText("backGrounds {\n\ti = 1\n\tback1 {\n\t\tid = 18\n\t\turl = \"gfx/none.jpg\"\n\t}\n}\n"));
  // The bonus list is given as "101 4" and comes back as 101 and 104, because the reader raises
  // ids below 100 by 100. The hole at 1,0 and the chip 23 at 1,1 put an empty cell and a puzzle
  // chip through the round trip.
  LevelSpec spec{{"1 2 3", "0 1 1"}, {"1 0 104", "0 23 56"}, {"0 2 0", "0 0 1"}, {"1 0 0", "0 2 0"},
                 {{0, 1}, {1, 2}}, "3 1 2", "101 4"};
  LevelPtr lv = w.load(spec);
  lv->setBackGround(18);
  lv->score = 1234;
  lv->stars = 2;
  lv->czas = 100;
  lv->coinsCollected = 3;
  lv->cashCollected = 7;
  lv->collect = 9;
  lv->tilesCount = 4;
  lv->nextChangeTime = 42;
  lv->highestMatch = 5;
  // puzzles and highestMatch get values other than 0 so that their reset on loading can be seen
  // below.
  lv->puzzles = 2;
  for (int k = 0; k < 6; ++k) lv->powerUp[k] = k * 3;

  const std::string path = TempPath("roundtrip.lvl");
  ASSERT_TRUE(lv->save(path));
  LevelPtr back = LoadLevel(path, &w.board(), "SWAP");
  // The file is deleted before the comparisons, so a failed ASSERT further down cannot leave it
  // behind.
  std::remove(path.c_str());

  EXPECT_EQ(back->rows, 2);
  EXPECT_EQ(back->cols, 3);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      TTile* a = lv->getTile(r, c);
      TTile* b = back->getTile(r, c);
      EXPECT_EQ(a->typeId(), b->typeId()) << r << "," << c;
      EXPECT_EQ(a->chain, b->chain) << r << "," << c;
      EXPECT_EQ(a->chest, b->chest) << r << "," << c;
      EXPECT_EQ(a->creator, b->creator) << r << "," << c;
      // A cell without a chip counts as id 0, so a chip lost or gained in the round trip shows up
      // as a difference.
      EXPECT_EQ(a->chip ? a->chip->cd->id : 0, b->chip ? b->chip->cd->id : 0) << r << "," << c;
    }
  auto ids = [](const std::vector<ChipDataPtr>& list) {
    std::string s;
    for (const auto& cd : list) s += std::to_string(cd->id) + " ";
    return s;
  };
  EXPECT_EQ(ids(back->availableChips), "3 1 2 ");
  EXPECT_EQ(ids(back->availableBonus), "101 104 ");
  ASSERT_TRUE(back->backGround);
  EXPECT_EQ(back->backGround->id, 18);
  EXPECT_EQ(back->chipCreators.size(), 2u);
  EXPECT_EQ(back->czas, 100);
  // Time left and full time are stored as a pair, so changing czas to 100 must leave the full time
  // at 720.
  EXPECT_EQ(back->maxCzas, 720);
  EXPECT_EQ(back->score, 1234);
  EXPECT_EQ(back->stars, 2);
  EXPECT_EQ(back->coinsCollected, 3);
  EXPECT_EQ(back->cashCollected, 7);
  EXPECT_EQ(back->collect, 9);
  EXPECT_EQ(back->tilesCount, 4);
  EXPECT_EQ(back->nextChangeTime, 42);
  EXPECT_EQ(back->saPuzzle, 1);  // a puzzle chip lay on the board when it was saved
  for (int k = 0; k < 6; ++k) EXPECT_EQ(back->powerUp[k], k * 3);
  // These two start again with every loaded level.
  EXPECT_EQ(back->puzzles, 0);
  EXPECT_EQ(back->highestMatch, 0);
  backgroundList.clear();
}

TEST(LevelFile, writerUsesTheGameFormat) {
  BoardWorld w;
  LevelPtr lv = w.load({{}, {"1 2", "3 4"}, {}, {}, {{0, 0}}, "1 2 3 4 5", "101 104"});
  const auto file = lv->toKvd();
  std::string text;
  // The groups are joined from the tree in memory, so no file is needed to check the exact text.
  for (const auto& group : file->_grupa->_listaGrup) text += group->save("");
  const std::string head =
      "level {\n\n\tdata {\n\t\tdims = 2, 2\n\t\tbackGround = 0\n\t\ttime = 720, 720\n\t\tscore = 0\n"
      "\t\tcollect = 0\n\t\ttilesCount = 0\n\t\tcoinsCollected = 0\n\t\tmatchType = \"SWAP\"\n"
      "\t\tsaPuzzle = \"0\"\n\t\tpuzzles = \"0\"\n\t\tcash = 0\n\t\tstars = 0\n\t\tnextChangeTime = 0\n";
  // The comparison covers names, order, tabs and quotes alike. Some numbers, such as saPuzzle, are
  // written in quotes while others, such as score, are not.
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_NE(text.find("\t\tavailableChips = \"1 2 3 4 5\"\n\t\tavailableBonus = \"101 104\"\n\t}\n"),
            std::string::npos);
  // Groups in the writer's order.
  size_t last = 0;
  for (const char* group :
       {"\tzasoby {", "\ttiles {", "\tchips {", "\tchain {", "\tchest {", "\tchipCreators {", "\tframe {"}) {
    const size_t at = text.find(group);
    ASSERT_NE(at, std::string::npos) << group;
    EXPECT_GT(at, last) << group;
    last = at;
  }
  EXPECT_NE(text.find("\t\trow1 = \"3 4\"\n"), std::string::npos);
  // The count comes first and the entries are numbered from 1, unlike the grid rows, which start
  // at row0.
  EXPECT_NE(text.find("\t\ti = 1\n\t\tcc1 = 0, 0\n"), std::string::npos);
  // The frame grid is one cell larger than the board on every side.
  EXPECT_NE(text.find("\t\trow3 = ", text.find("\tframe {")), std::string::npos);
}

// Covers the cases where the loaded level differs on purpose from its text: ids that are raised,
// chips replaced for a mode, and parts left out.
TEST(LevelFile, readerRules) {
  BoardWorld w;
  // Bonus ids below 100 name the bonus type 100 higher.
  LevelPtr lv = w.load({{}, {"1"}, {}, {}, {}, "1", "1 104"});
  ASSERT_EQ(lv->availableBonus.size(), 2u);
  EXPECT_EQ(lv->availableBonus[0]->id, 101);
  EXPECT_EQ(lv->availableBonus[1]->id, 104);

  // GROUP deals the first five types: others become the first; holes and bonus chips stay.
  lv = w.load({{}, {"6 0 104 2"}, {}, {}, {}, "1 2 3 4 5 6"}, "GROUP");
  // Type 6 is outside the first five and becomes 1, while 2 is kept. The 0 is shown as a dot.
  EXPECT_EQ(w.picture()[0], "1 . 104 2");
  // Puzzle chips and coins are no dealt type and keep their goal.
  lv = w.load({{}, {"23 56 6"}, {}, {}, {}, "1 2 3 4 5 6"}, "GROUP");
  EXPECT_EQ(w.picture()[0], "23 56 1");
  // One puzzle chip, the 23, is left on the board, so the goal stays at one.
  EXPECT_EQ(lv->log_iloscPuzzli, 1);

  // A short chest row leaves the other cells without a chest.
  lv = w.load({{}, {"1 1 1"}, {}, {"2"}});
  EXPECT_EQ(w.cell(0, 0)->chest, 2);
  EXPECT_EQ(w.cell(0, 2)->chest, 0);

  // Without a creator count there are no creators.
  lv = w.loadText("level {\n\tdata {\n\t\tdims = 1, 1\n\t}\n}\n");
  EXPECT_TRUE(lv->chipCreators.empty());
  EXPECT_EQ(lv->tile.size(), 1u);

  // The layers to break add up the cell types' match counts.
  lv = w.load({{"3 2 1"}, {"1 1 1"}});
  // The sum is over match counts and not over type ids, which would give 3 + 2 + 1 = 6.
  EXPECT_EQ(lv->log_tilesToBrake, 3);
}

// Bad sizes must end as a board of 0 by 0 with no cells, and bad cell values must harm only their
// own cell.
TEST(LevelFile, brokenFilesAreReportedAndReadSafely) {
  struct Case {
    const char* name;
    std::string text;
    int rows, cols;
  };
  const Case cases[] = {
      {"missing dims", "level {\n\tdata {\n\t\ttime = 1, 1\n\t}\n}\n", 0, 0},
      {"negative dims", "level {\n\tdata {\n\t\tdims = -3, 4\n\t}\n}\n", 0, 0},
      {"huge dims", "level {\n\tdata {\n\t\tdims = 100000, 100000\n\t}\n}\n", 0, 0},
  };
  for (const auto& tc : cases) {
    BoardWorld w;
    testing::internal::CaptureStdout();
    LevelPtr lv = w.loadText(tc.text);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lv->rows, tc.rows) << tc.name;
    EXPECT_EQ(lv->cols, tc.cols) << tc.name;
    EXPECT_TRUE(lv->tile.empty()) << tc.name;
    // Absent dims also give an empty board, but no message is required for them; dims that are
    // present and out of range must be reported.
    if (std::string(tc.name) != "missing dims") {
      EXPECT_NE(out.find("Napotkano problem : "), std::string::npos) << tc.name;
    }
    // An empty board still runs its frames.
    for (int k = 0; k < 400; ++k) w.frame();
    EXPECT_TRUE(w.board()._nothingIsHappening());
    EXPECT_FALSE(w.board()._MatchLeft_short());
  }

  BoardWorld w;
  testing::internal::CaptureStdout();
  // Each list carries its own bad values: cell type 9, chip 77, chains 5 and -1, chests 3 and -2,
  // and a creator at 4,4 on a board of one row.
  LevelPtr lv = w.load({{"1 9 1"}, {"77 1 1"}, {"5 -1 0"}, {"3 -2 1"}, {{4, 4}, {0, 2}}});
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(w.chipId(0, 0), 0);          // unknown chip: no chip
  EXPECT_EQ(w.cell(0, 1)->typeId(), 0);  // unknown cell type: no cell
  EXPECT_EQ(w.cell(0, 0)->chain, 2);     // locks and chests kept to 0..2
  EXPECT_EQ(w.cell(0, 1)->chain, 0);
  EXPECT_EQ(w.cell(0, 0)->chest, 2);
  EXPECT_EQ(w.cell(0, 1)->chest, 0);
  EXPECT_EQ(lv->chipCreators.size(), 1u);  // the creator outside the grid is dropped
  EXPECT_EQ(w.cell(0, 2)->creator, 1);
  EXPECT_NE(out.find("Napotkano problem : "), std::string::npos);
}

TEST(LevelFile, levelWithoutFileIsEmpty) {
  BoardWorld w;
  testing::internal::CaptureStdout();
  LevelPtr lv = LoadLevel("no/such/level.lvl", &w.board(), "SWAP");
  // The text is not needed, but the call has to be made: it ends the capture, and only one capture
  // of stdout can be active at a time.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(lv->rows, 0);
  EXPECT_TRUE(lv->tile.empty());
}

TEST(Level, positionsCellsAroundTheCentre) {
  BoardWorld w;
  LevelSpec spec;
  for (int r = 0; r < 8; ++r) spec.chips.push_back("0 0 0 0 0 0 0 0 0");
  LevelPtr lv = w.load(spec);
  lv->setPosition(512, 386);
  // The first cell lies half a board from the centre, with cells 60 apart: 512 - 9 * 60 / 2 = 242
  // and 386 - 8 * 60 / 2 = 146. The last one follows as 242 + 8 * 60 = 722 and 146 + 7 * 60 = 566.
  EXPECT_EQ(lv->getTile(0, 0)->dim->x, 242);
  EXPECT_EQ(lv->getTile(0, 0)->dim->y, 146);
  EXPECT_EQ(lv->getTile(7, 8)->dim->x, 722);
  EXPECT_EQ(lv->getTile(7, 8)->dim->y, 566);
}

TEST(Level, winTestAndPuzzleFlags) {
  BoardWorld w;
  LevelPtr lv = w.load({{"1 0 1"}, {"1 0 23"}});
  // The hole in the middle is passed over, so the two real cells of type 1 are enough for a win.
  EXPECT_EQ(lv->allTilesAre(1), 1);
  EXPECT_EQ(lv->thereIsNoPuzzleChip(), 0);
  lv->checkIfPuzzles();
  EXPECT_EQ(lv->saPuzzle, 1);
  w.cell(0, 2)->chip = nullptr;
  lv->checkIfPuzzles();
  EXPECT_EQ(lv->saPuzzle, 1);  // never back to 0
  EXPECT_EQ(lv->allTilesAre(1), 1);
  EXPECT_EQ(lv->thereIsNoPuzzleChip(), 1);
  // One cell of another type is enough to turn the answer back to 0.
  w.cell(0, 0)->setTileData(w.board().getTileData(2));
  EXPECT_EQ(lv->allTilesAre(1), 0);
}

TEST(Level, moveChipsUpHopsTheColumnAboveUntilALock) {
  BoardWorld w;
  w.load({{}, {"1", "2", "3", "4", "5", "6"}, {"0", "0", "0", "1", "0", "0"}});
  // Only chips above the given cell hop. The top cell has none above it, and its own chip stays
  // still.
  w.level().moveChipsUp(w.cell(0, 0));
  EXPECT_EQ(w.cell(0, 0)->chip->state, "");
  // The walk goes up from row 4, where the chip hops, and ends at the chain in row 3, so the free
  // chip in row 2 is not reached.
  w.level().moveChipsUp(w.cell(5, 0));
  EXPECT_EQ(w.cell(4, 0)->chip->state, "MOVE-UP-TO-FALL-DOWN");
  EXPECT_EQ(w.cell(3, 0)->chip->state, "");  // chained: the hop stops here
  EXPECT_EQ(w.cell(2, 0)->chip->state, "");
}

TEST(Level, randomChipWithOneTypeAlwaysGivesIt) {
  BoardWorld w;
  LevelPtr lv = w.load({{}, {"1"}, {}, {}, {}, "3"});
  // With one type in the list the draw has a single possible result, so repeated draws need no
  // fixed seed.
  for (int k = 0; k < 20; ++k) EXPECT_EQ(lv->getRandomChip()->id, 3);
}

TEST(Level, thresholds) {
  InitPowerUpThresholds();
  const int expected[6] = {21, 24, 27, 30, 33, 36};
  // The thresholds start at 21 and rise by 3, so entry k is 21 + 3 * k.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(powerUpThresholds[k], expected[k]);
}

TEST(Level, aMissingBackgroundPictureIsReportedOnce) {
  BoardWorld w;
  backgroundList.clear();
  LoadBackgrounds(KvdFromText("backGrounds {\n\ti = 1\n\tback1 {\n\t\tid = 5\n\t\turl = \"gfx/none.jpg\"\n\t}\n}\n"));
  LevelPtr lv = w.load({{}, {"1"}});
  testing::internal::CaptureStderr();
  lv->setBackGround(5);
  lv->loadBackGround();
  // The second call must stay silent although there is still no picture.
  lv->loadBackGround();
  const std::string err = testing::internal::GetCapturedStderr();
  // Equal first and last positions mean at most one message. They are also equal when nothing is
  // found, so the next check is needed to prove exactly one.
  EXPECT_EQ(err.find("no background image: "), err.rfind("no background image: "));
  EXPECT_NE(err.find("no background image: "), std::string::npos);
  EXPECT_NE(err.find(" FILETYPE : 0"), std::string::npos);
  EXPECT_FALSE(lv->backImg);
  backgroundList.clear();
}

// Numbers no level holds: each is reported and read as 0 (or the cell left out), and
// the reader's work stays within what the board can hold.
TEST(LevelFile, outOfRangeNumbersAndCountsAreRefusedBeforeConverting) {
  // The data, rows and creators texts are pasted into one level, so each case can spoil a single
  // part and keep the others valid. Converting a floating-point number that does not fit into an
  // int is undefined in C++, so the range has to be tested on the number as read.
  struct Case {
    const char* name;
    std::string data, rows, creators;
    int wantRows, wantCreators;
  };
  const std::string grid = "\ttiles {\n\t\trow0 = \"1 1\"\n\t}\n\tchips {\n\t\trow0 = \"1 2\"\n\t}\n";
  // In the case with more creators than cells, the count says 5 and four entries follow, but they
  // name only the cells 0,0 and 0,1. Repeats are not added again, which leaves 2 creators on a
  // board of 2 cells.
  const Case cases[] = {
      {"dims beyond int", "dims = 1e30, 2", grid, "", 0, 0},
      {"dims nan-like", "dims = 1e999, 2", grid, "", 0, 0},
      {"cell value 1e30", "dims = 1, 2",
       "\ttiles {\n\t\trow0 = \"1e30 1\"\n\t}\n\tchips {\n\t\trow0 = \"-1e30 2\"\n\t}\n", "", 1, 0},
      // 71 bytes of this kind once looped for ever: missing entries read as cell [0, 0].
      {"two billion creators", "dims = 1, 2", grid, "\tchipCreators {\n\t\ti = 2000000000\n\t}\n", 1, 0},
      {"more creators than cells", "dims = 1, 2", grid,
       "\tchipCreators {\n\t\ti = 5\n\t\tcc1 = 0, 0\n\t\tcc2 = 0, 1\n\t\tcc3 = 0, 1\n\t\tcc4 = 0, 1\n\t}\n", 1, 2},
      {"creator at 1e30", "dims = 1, 2", grid, "\tchipCreators {\n\t\ti = 1\n\t\tcc1 = 1e30, 0\n\t}\n", 1, 0},
  };
  for (const auto& tc : cases) {
    BoardWorld w;
    testing::internal::CaptureStdout();
    LevelPtr lv = w.loadText("level {\n\tdata {\n\t\t" + tc.data + "\n\t}\n" + tc.rows + tc.creators + "}\n");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Napotkano problem : "), std::string::npos) << tc.name;
    EXPECT_EQ(lv->rows, tc.wantRows) << tc.name;
    EXPECT_EQ(static_cast<int>(lv->chipCreators.size()), tc.wantCreators) << tc.name;
    // This bound holds whatever count the text claims, as a cell can be a creator only once.
    EXPECT_LE(lv->chipCreators.size(), lv->tile.size()) << tc.name;
    if (std::string(tc.name) == "cell value 1e30") {
      EXPECT_EQ(w.cell(0, 0)->typeId(), 0) << tc.name;
      EXPECT_EQ(w.chipId(0, 0), 0) << tc.name;
      // The neighbour keeps its chip, so one unreadable value does not spoil the rest of its row.
      EXPECT_EQ(w.chipId(0, 1), 2) << tc.name;
    }
  }
}
