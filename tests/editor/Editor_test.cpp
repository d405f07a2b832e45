// The editor driven through the input layer: palettes, painting and removing on cells,
// the board's size, match type, time, background, ready matches and saving.
#include <algorithm>
#include <string>

#include "EditorFixture.h"
#include "board/TBackGround.h"
#include "framework/TKvdFile.h"

namespace {

constexpr int KEY_C = 67, KEY_M = 77, KEY_R = 82, KEY_X = 88, SPACE = 32;

bool Allowed(const std::vector<ChipDataPtr>& list, int id) {
  return std::any_of(list.begin(), list.end(), [id](const ChipDataPtr& cd) { return cd->id == id; });
}

int ChipOn(const TTile& t) { return t.chip && t.chip->cd ? t.chip->cd->id : 0; }

// Frames are built for the whole grid and its border.
void ExpectFramesFit(const TLevel& lv) {
  EXPECT_EQ(lv.ramka.size(), static_cast<size_t>((lv.rows + 2) * (lv.cols + 2)));
}

}  // namespace

TEST(EditorTime, minutesAndSecondsEachTwoDigits) {
  const struct {
    int seconds;
    const char* text;
  } rows[] = {{720, "12:00"}, {65, "01:05"}, {0, "00:00"}, {10, "00:10"}, {59, "00:59"},
              {60, "01:00"}, {599, "09:59"}, {6000, "100:00"}, {-5, "00:00"}};
  for (const auto& r : rows) EXPECT_EQ(TEditor::getTimeString(r.seconds), r.text) << r.seconds;
}

TEST_F(EditorTest, aNewLevelIsEditedThroughTheInputAndSavedAsEdited) {
  // The palettes are hidden at start: nothing can be picked.
  pickTile(3);
  play();
  EXPECT_TRUE(ed().picked.empty());
  EXPECT_EQ(lv().rows, 10);
  EXPECT_EQ(lv().cols, 10);

  // Cells: a cell of two layers and a hole.
  key(KEY_C);
  pickTile(3);
  onCell(2, 2, "click 1");
  pickTile(0);
  onCell(0, 0, "click 1");
  play();
  ASSERT_EQ(ed().showAll, 1);
  EXPECT_EQ(cell(2, 2).typeId(), 3);
  EXPECT_EQ(cell(0, 0).typeId(), 0);

  // Chips: the pick allows the type, the placing keeps it allowed; none on a hole.
  pickChip(chipIndex(1));
  onCell(3, 3, "click 1");
  onCell(0, 0, "click 1");
  pickChip(chipIndex(2));
  onCell(3, 4, "click 1");
  play();
  EXPECT_EQ(ChipOn(cell(3, 3)), 1);
  EXPECT_EQ(ChipOn(cell(3, 4)), 2);
  EXPECT_EQ(ChipOn(cell(0, 0)), 0);
  EXPECT_TRUE(Allowed(lv().availableChips, 1));
  EXPECT_TRUE(Allowed(lv().availableChips, 2));

  // Chains, chests, creators.
  pickSpec(2);
  onCell(4, 4, "click 1");
  pickSpec(1);
  onCell(4, 5, "click 1");
  onCell(5, 5, "key 32");
  onCell(5, 5, "key 32");
  onCell(5, 6, "key 32");
  pickSpec(0);
  for (int c = 1; c <= 3; ++c) onCell(0, c, "click 1");
  onCell(0, 3, "click 1");  // a second click takes the creator off again
  play();
  EXPECT_EQ(cell(4, 4).chain, 2);
  EXPECT_EQ(cell(4, 5).chain, 1);
  EXPECT_EQ(cell(5, 5).chest, 2);
  EXPECT_EQ(cell(5, 6).chest, 1);
  EXPECT_EQ(cell(0, 1).creator + cell(0, 2).creator + cell(0, 3).creator, 2);
  EXPECT_EQ(cell(0, 3).creator, 0);
  ExpectFramesFit(lv());

  // Removed again with the right button, the top thing first; the plain cell picked
  // meanwhile is put back on the plain cells it lands on.
  pickTile(1);
  onCell(4, 4, "click 2");
  play();
  EXPECT_EQ(cell(4, 4).chain, 1);
  onCell(4, 4, "click 2");
  onCell(0, 2, "click 2");
  onCell(3, 4, "click 2");
  play();
  EXPECT_EQ(cell(4, 4).chain, 0);
  EXPECT_EQ(cell(0, 2).creator, 0);
  EXPECT_EQ(ChipOn(cell(3, 4)), 0);
  EXPECT_EQ(cell(3, 4).typeId(), 1);

  // Rows and columns: content moves with an added line before it and back after its
  // removal; new cells are plain; frames follow.
  const TTile* deep = &cell(2, 2);
  button("ADDUP");
  button("ADDLEFT");
  play();
  ASSERT_EQ(lv().rows, 11);
  ASSERT_EQ(lv().cols, 11);
  EXPECT_EQ(&cell(3, 3), deep);
  EXPECT_EQ(cell(1, 1).typeId(), 0);
  for (int c = 0; c < 11; ++c) EXPECT_EQ(cell(0, c).typeId(), 1) << c;
  EXPECT_EQ(cell(5, 0).typeId(), 1);
  ExpectFramesFit(lv());
  button("REMOVEUP");
  button("REMOVELEFT");
  button("ADDDOWN");
  button("ADDRIGHT");
  play();
  ASSERT_EQ(lv().rows, 11);
  ASSERT_EQ(lv().cols, 11);
  EXPECT_EQ(&cell(2, 2), deep);
  EXPECT_EQ(cell(10, 10).typeId(), 1);
  EXPECT_EQ(cell(0, 0).typeId(), 0);
  button("REMOVEDOWN");
  button("REMOVERIGHT");
  play();
  EXPECT_EQ(lv().rows, 10);
  EXPECT_EQ(lv().cols, 10);
  for (int r = 0; r < lv().rows; ++r)
    for (int c = 0; c < lv().cols; ++c) {
      EXPECT_EQ(cell(r, c).r, r);
      EXPECT_EQ(cell(r, c).c, c);
    }
  ExpectFramesFit(lv());

  // Match type and time.
  button("GROUP");
  button("plus");
  button("plus");
  for (int k = 0; k < 4; ++k) button("minus");
  play();
  EXPECT_EQ(lv().matchType, "GROUP");
  EXPECT_EQ(ed().Gui->getItem("group")->rgb->g, 255);
  EXPECT_EQ(ed().Gui->getItem("swap")->rgb->r, 255);
  EXPECT_EQ(ed().Gui->getItem("group")->rgb->r, 0);
  EXPECT_EQ(lv().czas, 700);
  EXPECT_EQ(lv().maxCzas, 700);

  // Saved through the editor's own file-name entry (no requester on a headless run).
  button("SAVE");
  typed("edited");
  play();
  const std::string path = folder.path() + "/edited.lvl";
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(ed().fileName, path);

  // The game's reader gives back the board as edited.
  const TKvdFilePtr file = LoadKvdFile(path);
  EXPECT_EQ(file->getString("level::data::matchType"), "GROUP");
  EXPECT_EQ(file->getFloat("level::data::time", 0), 700);
  LevelPtr back = LoadLevel(*file, game->m3Game.get(), "SWAP");
  ASSERT_EQ(back->rows, lv().rows);
  ASSERT_EQ(back->cols, lv().cols);
  for (int r = 0; r < lv().rows; ++r)
    for (int c = 0; c < lv().cols; ++c) {
      const TTile& a = cell(r, c);
      const TTile& b = *back->getTile(r, c);
      EXPECT_EQ(b.typeId(), a.typeId()) << r << "," << c;
      EXPECT_EQ(ChipOn(b), ChipOn(a)) << r << "," << c;
      EXPECT_EQ(b.chain, a.chain) << r << "," << c;
      EXPECT_EQ(b.chest, a.chest) << r << "," << c;
      EXPECT_EQ(b.creator, a.creator) << r << "," << c;
    }
  EXPECT_EQ(back->availableChips.size(), lv().availableChips.size());
}

TEST_F(EditorTest, withNothingPickedTheRightButtonRemovesTheTopThingFirst) {
  TTile& t = cell(5, 5);
  t.chain = 2;
  t.creator = 1;
  t.setChip(NewChip(ed().m3Game->getChipData(3)));
  const struct {
    int chain, creator, chip, type;
  } after[] = {{1, 1, 3, 1}, {0, 1, 3, 1}, {0, 0, 3, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  for (const auto& want : after) {
    onCell(5, 5, "click 2");
    play();
    EXPECT_EQ(t.chain, want.chain);
    EXPECT_EQ(t.creator, want.creator);
    EXPECT_EQ(ChipOn(t), want.chip);
    EXPECT_EQ(t.typeId(), want.type);
  }
  ExpectFramesFit(lv());
}

TEST_F(EditorTest, pickingATypeTwiceTogglesItsAllowedState) {
  key(KEY_C);
  pickChip(chipIndex(4));
  play();
  EXPECT_TRUE(Allowed(lv().availableChips, 4));
  EXPECT_EQ(lv().availableChips.size(), 1u);
  pickChip(chipIndex(4));
  pickChip(chipIndex(23));  // the puzzle chip is placed, never dealt
  onCell(1, 1, "click 1");
  at(ed().bonusX, ed().bonusY, "click 1");
  play();
  EXPECT_FALSE(Allowed(lv().availableChips, 4));
  EXPECT_EQ(ChipOn(cell(1, 1)), 23);
  EXPECT_TRUE(lv().availableChips.empty());
  ASSERT_EQ(lv().availableBonus.size(), 1u);
  EXPECT_EQ(lv().availableBonus[0], ed().m3Game->bonusList[0]);
}

TEST_F(EditorTest, randomFillReplaceModeAndReadyMatches) {
  key(KEY_R);  // nothing allowed: nothing dealt
  play();
  for (const TilePtr& t : lv().tile) EXPECT_FALSE(t->chip);

  key(KEY_C);
  pickChip(chipIndex(1));
  pickChip(chipIndex(2));
  onCell(0, 0, "click 2");  // a hole keeps no chip
  onCell(0, 0, "click 2");
  pickChip(chipIndex(23));
  onCell(9, 9, "click 1");
  key(KEY_R);
  play();
  std::vector<int> seen;
  for (const TilePtr& t : lv().tile) {
    if (!t->exists()) {
      EXPECT_FALSE(t->chip);
      continue;
    }
    ASSERT_TRUE(t->chip);
    seen.push_back(t->chip->cd->id);
  }
  EXPECT_EQ(ChipOn(cell(9, 9)), 23);  // the puzzle chip stays
  for (int id : seen) EXPECT_TRUE(id == 1 || id == 2 || id == 23) << id;

  // X, then the type to replace, then the new type.
  const size_t ones = std::count(seen.begin(), seen.end(), 1);
  ASSERT_GT(ones, 0u);
  key(KEY_X);
  pickChip(chipIndex(1));
  pickChip(chipIndex(3));
  play();
  EXPECT_EQ(ed().replaceAction, 0);
  EXPECT_FALSE(ed().toReplace);
  size_t threes = 0;
  for (const TilePtr& t : lv().tile) {
    EXPECT_NE(ChipOn(*t), 1);
    threes += ChipOn(*t) == 3;
  }
  EXPECT_EQ(threes, ones);

  // Ready lines of three are marked in SWAP only.
  for (const TilePtr& t : lv().tile)
    if (t->exists()) t->setChip(NewChip(ed().m3Game->getChipData(1 + (t->r + t->c * 2) % 4)));
  for (int c = 3; c < 6; ++c) cell(6, c).setChip(NewChip(ed().m3Game->getChipData(5)));
  key(KEY_M);
  play();
  EXPECT_EQ(ed().matchesList.size(), 3u);
  button("GROUP");
  play();
  EXPECT_TRUE(ed().matchesList.empty());
  button("CHAIN");
  play();
  EXPECT_TRUE(ed().matchesList.empty());
  button("SWAP");
  play();
  EXPECT_EQ(ed().matchesList.size(), 3u);
}

TEST_F(EditorTest, timeStopsAtTenSecondsAndBackgroundsWrap) {
  lv().czas = lv().maxCzas = 30;
  for (int k = 0; k < 4; ++k) button("minus");
  play();
  EXPECT_EQ(lv().czas, 10);
  EXPECT_EQ(lv().maxCzas, 10);

  // The editor's set-up does not list the backgrounds a second time.
  int last = 0;
  std::vector<int> ids;
  for (const BackGroundPtr& bg : backgroundList) {
    last = std::max(last, bg->id);
    ids.push_back(bg->id);
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  ASSERT_GE(last, 2);

  lv().setBackGround(1);
  button("prevback");
  play();
  ASSERT_TRUE(lv().backGround);
  EXPECT_EQ(lv().backGround->id, last);
  button("nextback");
  play();
  EXPECT_EQ(lv().backGround->id, 1);
  lv().backGround = nullptr;  // an id without a record
  ed().background_prev();
  ASSERT_TRUE(lv().backGround);
  EXPECT_EQ(lv().backGround->id, 1);
}

TEST_F(EditorTest, escapeLeavesTheLoop) {
  const long base = TestHost::frameCount();
  TestHost::loadScriptText("@" + std::to_string(base + 5) + " key 27\n");
  ed().mainLoop();
  EXPECT_EQ(ed().leaving, 1);
  EXPECT_LE(TestHost::frameCount(), base + 8);
}
