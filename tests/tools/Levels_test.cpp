// The shipped levels: every id they use has its record, the grids are whole, the
// creators refill every column, the first board has no line and at least one move,
// and the set as a whole shows every feature of the level format. The campaign names
// every level once, with thresholds that rise, in stages that reach their power-ups.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "campaign/TMapa.h"
#include "campaign/TProfile.h"
#include "campaign/TStagePosition.h"
#include "framework/StringUtils.h"
#include "tests/tools/ContentSupport.h"

namespace {

// Turns "3 0 12" into 3, 0, 12, and empty text into an empty row. Numbers must be parted by single
// blanks with none at the end, as an empty piece would make stoi throw.
std::vector<int> Row(const TKvdFilePtr& d, const std::string& path) {
  std::vector<int> out;
  const std::string t = d->getString(path);
  size_t a = 0;
  while (a <= t.size() && !t.empty()) {
    size_t b = t.find(' ', a);
    if (b == std::string::npos) b = t.size();
    out.push_back(std::stoi(t.substr(a, b - a)));
    // After the last number b is the text's length, so a passes it by one and the loop ends.
    a = b + 1;
  }
  return out;
}

// Collects the id of each record in a table. "tiles::tile" gives the group "tiles", whose i is the
// last number to read, and then the record names tile0, tile1 and so on. The caller passes 0 or 1
// as first because tables differ in where they start.
std::set<int> Ids(const std::string& file, const std::string& prefix, int first) {
  TKvdFilePtr d = LoadKvdFile(file);
  std::set<int> ids;
  const std::string group = prefix.substr(0, prefix.find(':'));
  const int n = static_cast<int>(d->getFloat(group + "::i"));
  for (int k = first; k <= n; ++k) ids.insert(static_cast<int>(d->getFloat(prefix + std::to_string(k) + "::id")));
  return ids;
}

// The layers are indexed by row, then column. A chest row may be shorter than cols, and cells past
// its end have no chest, so its size has to be tested before each read.
struct Grid {
  int rows = 0, cols = 0;
  std::vector<std::vector<int>> tiles, chips, chain, chest;
};

// Takes the rows as they stand, without comparing their lengths with dims; the level test does
// that before it indexes them.
Grid ReadGrid(const TKvdFilePtr& d) {
  Grid g;
  g.rows = static_cast<int>(d->getFloat("level::data::dims", 0));
  g.cols = static_cast<int>(d->getFloat("level::data::dims", 1));
  for (int r = 0; r < g.rows; ++r) {
    const std::string n = std::to_string(r);
    g.tiles.push_back(Row(d, "level::tiles::row" + n));
    g.chips.push_back(Row(d, "level::chips::row" + n));
    g.chain.push_back(Row(d, "level::chain::row" + n));
    g.chest.push_back(Row(d, "level::chest::row" + n));
  }
  return g;
}

// Tells whether the chip at this cell is part of a line of three or more, along its row or its
// column. In the row 4 4 4 7, column 1 counts itself, one to the right and one to the left, which
// makes 3. The grid must be rectangular, since the first row's length serves for all.
bool LineAt(const std::vector<std::vector<int>>& c, int r, int col) {
  const int v = c[r][col];
  // Empty cells, the puzzle chip and bonus chips never form a line, however many stand together.
  if (v == 0 || v == 23 || v > 100) return false;
  const int rows = static_cast<int>(c.size()), cols = static_cast<int>(c[0].size());
  for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
    int n = 1;
    for (int k = 1; r + dr * k < rows && col + dc * k < cols && c[r + dr * k][col + dc * k] == v; ++k) ++n;
    for (int k = 1; r - dr * k >= 0 && col - dc * k >= 0 && c[r - dr * k][col - dc * k] == v; ++k) ++n;
    if (n >= 3) return true;
  }
  return false;
}

// Takes the grid by value because it swaps chips while searching. Each swap is undone before the
// next try, so every pair is tested on the starting board.
bool HasSwapMove(Grid g) {
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c)
      for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
        const int r2 = r + dr, c2 = c + dc;
        // Bounds come first, so the chips are read only when the neighbour exists. Right and down
        // neighbours are enough, because the pairs to the left and above were tried from the other
        // cell.
        if (r2 >= g.rows || c2 >= g.cols || !g.chips[r][c] || !g.chips[r2][c2]) continue;
        std::swap(g.chips[r][c], g.chips[r2][c2]);
        // Either of the two moved chips may complete a line. In 4 4 7 4, swapping the last two
        // gives 4 4 4 7, and the line shows at the first cell of the pair.
        const bool hit = LineAt(g.chips, r, c) || LineAt(g.chips, r2, c2);
        std::swap(g.chips[r][c], g.chips[r2][c2]);
        if (hit) return true;
      }
  return false;
}

}  // namespace

TEST(Levels, everyLevelIsWholeAndUsesOnlyKnownRecords) {
  // Tile numbering starts at 0 because the hole has a record of its own; the other tables start at
  // 1.
  const std::set<int> tiles = Ids("data/tiles.dat", "tiles::tile", 0);
  const std::set<int> chips = Ids("data/chips.dat", "chips::chip", 1);
  const std::set<int> bonus = Ids("data/bonusy.dat", "chips::chip", 1);
  const std::set<int> backs = Ids("data/backgrounds.dat", "backGrounds::back", 1);
  const auto files = ContentFiles("data/levels", ".lvl");
  ASSERT_GE(files.size(), 12u);
  for (const std::string& f : files) {
    std::string printed;
    TKvdFilePtr d = LoadCapturing(f, printed);
    // Stricter than the check for data tables: a level may not print anything at all.
    EXPECT_EQ(printed, "") << f;
    const Grid g = ReadGrid(d);
    // A grid without rows or columns would let the cell loops below pass with nothing checked.
    ASSERT_GE(g.rows, 1) << f;
    ASSERT_GE(g.cols, 1) << f;
    EXPECT_TRUE(backs.count(static_cast<int>(d->getFloat("level::data::backGround")))) << f;
    EXPECT_GT(d->getFloat("level::data::time", 0), 0) << f;
    const std::vector<int> available = Row(d, "level::data::availableChips");
    EXPECT_GE(available.size(), 6u) << f << ": the first six charge the power-ups";
    for (int id : available) {
      // Only plain chips may be handed out at random or by charge, so bonus ids, the puzzle chip
      // 23 and the coin 56 are barred even though the last two have records.
      EXPECT_TRUE(id < 100 && id != 23 && id != 56 && chips.count(id)) << f << " " << id;
    }
    for (int id : Row(d, "level::data::availableBonus")) {
      // Bonus ids may be written short or in full: 4 and 104 both look up 104.
      EXPECT_TRUE(bonus.count(id < 100 ? id + 100 : id)) << f;
    }
    for (int r = 0; r < g.rows; ++r) {
      // These row checks must stop the test, because the loop below indexes each layer up to cols.
      // Chest rows need only not be longer.
      ASSERT_EQ(static_cast<int>(g.tiles[r].size()), g.cols) << f << " tiles row " << r;
      ASSERT_EQ(static_cast<int>(g.chips[r].size()), g.cols) << f << " chips row " << r;
      ASSERT_EQ(static_cast<int>(g.chain[r].size()), g.cols) << f << " chain row " << r;
      ASSERT_LE(static_cast<int>(g.chest[r].size()), g.cols) << f << " chest row " << r;
      for (int c = 0; c < g.cols; ++c) {
        const std::string at = f + " [" + std::to_string(r) + "," + std::to_string(c) + "]";
        EXPECT_TRUE(tiles.count(g.tiles[r][c])) << at;
        const int chip = g.chips[r][c];
        // The id picks the table: above 100 the bonus chips, otherwise the plain chips, and 0
        // means no chip.
        EXPECT_TRUE(chip == 0 || (chip > 100 ? bonus.count(chip) : chips.count(chip))) << at;
        // Comparing the two tests catches both faults, a chip on a hole and a present cell without
        // a chip.
        EXPECT_EQ(g.tiles[r][c] == 0, chip == 0) << at << ": a present cell starts with a chip, a hole with none";
        EXPECT_TRUE(g.chain[r][c] >= 0 && g.chain[r][c] <= 2) << at;
        if (c < static_cast<int>(g.chest[r].size())) {
          EXPECT_TRUE(g.chest[r][c] >= 0 && g.chest[r][c] <= 2) << at;
        }
      }
    }
    // creators: inside the grid, on present cells, and at the top of every column
    std::set<int> fed;
    const int n = static_cast<int>(d->getFloat("level::chipCreators::i"));
    for (int k = 1; k <= n; ++k) {
      const int r = static_cast<int>(d->getFloat("level::chipCreators::cc" + std::to_string(k), 0));
      const int c = static_cast<int>(d->getFloat("level::chipCreators::cc" + std::to_string(k), 1));
      // Has to stop the test, since r and c index the layers right after.
      ASSERT_TRUE(r >= 0 && r < g.rows && c >= 0 && c < g.cols) << f << " creator " << k;
      EXPECT_NE(g.tiles[r][c], 0) << f << " creator " << k;
      // a locked creator would starve its column until its lock breaks
      EXPECT_EQ(g.chain[r][c], 0) << f << " creator " << k << " is chained";
      EXPECT_FALSE(c < static_cast<int>(g.chest[r].size()) && g.chest[r][c]) << f << " creator " << k << " has a chest";
      // Keeps the columns that have at least one creator, for the refill check below.
      fed.insert(c);
    }
    for (int c = 0; c < g.cols; ++c) {
      bool present = false;
      for (int r = 0; r < g.rows; ++r) present |= g.tiles[r][c] != 0;
      // A column made only of holes needs no creator.
      if (present) {
        EXPECT_TRUE(fed.count(c)) << f << ": column " << c << " is never refilled";
      }
    }
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.cols; ++c) {
        // Asked of each cell, so a line anywhere is reported once for each chip in it.
        EXPECT_FALSE(LineAt(g.chips, r, c)) << f << ": a line at the start";
        if (g.chips[r][c] != 23) continue;
        // a puzzle chip must be able to fall straight to the bottom and leave
        for (int below = r + 1; below < g.rows; ++below) {
          EXPECT_TRUE(g.tiles[below][c] != 0 && g.chain[below][c] == 0) << f << ": puzzle chip in column " << c;
        }
      }
    EXPECT_TRUE(HasSwapMove(g)) << f;
  }
}

TEST(Levels, theSetShowsEveryFeatureOfTheFormat) {
  // Pools labels such as "tile 3" or "chain 1" over all levels, so no single level has to show
  // everything.
  std::set<std::string> seen;
  for (const std::string& f : ContentFiles("data/levels", ".lvl")) {
    TKvdFilePtr d = LoadKvdFile(f);
    const Grid g = ReadGrid(d);
    seen.insert("match " + d->getString("level::data::matchType"));
    if (Row(d, "level::data::availableChips").size() > 6) seen.insert("seven kinds");
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.cols; ++c) {
        seen.insert("tile " + std::to_string(g.tiles[r][c]));
        // Zero means no chain and is not noted, while tile 0 above is noted, because a hole is
        // itself a feature.
        if (g.chain[r][c]) seen.insert("chain " + std::to_string(g.chain[r][c]));
        if (c < static_cast<int>(g.chest[r].size()) && g.chest[r][c]) seen.insert("chest " + std::to_string(g.chest[r][c]));
        if (g.chips[r][c] == 23) seen.insert("puzzle");
      }
    seen.insert("background " + d->getString("level::data::backGround"));
  }
  for (const char* f : {"match SWAP", "match CHAIN", "match GROUP", "seven kinds", "tile 0", "tile 1", "tile 2",
                        "tile 3", "chain 1", "chain 2", "chest 1", "chest 2", "puzzle"})
    EXPECT_TRUE(seen.count(f)) << f;
  int backgrounds = 0;
  // The set keeps each background once, so this counts different ones, adding 1 for each label
  // with the prefix.
  for (const auto& s : seen) backgrounds += s.rfind("background ", 0) == 0;
  EXPECT_GE(backgrounds, 6);
}

TEST(Levels, theCampaignNamesEveryLevelOnceWithRisingThresholds) {
  std::string printed;
  const TKvdFilePtr d = LoadCapturing("data/stages.dat", printed);
  EXPECT_EQ(printed, "");
  const int stages = static_cast<int>(d->getFloat("stages::i"));
  // Has to stop the test, as the stage number indexes the outline files and the power-ups below.
  ASSERT_EQ(stages, TMapa::STAGES);
  std::map<std::string, int> named;
  for (int s = 1; s <= stages; ++s) {
    const std::string key = "stages::stage" + std::to_string(s) + "::";
    const int levels = static_cast<int>(d->getFloat(key + "levels"));
    int normal = 0, additional = 0;
    for (int j = 1; j <= levels; ++j) {
      const std::string at = "stage " + std::to_string(s) + " level " + std::to_string(j);
      // Value 0 of a level entry is its file; value 1 holds the thresholds in one text, such as
      // "100 200 300 add".
      const std::string file = d->getString(key + "level" + std::to_string(j), 0);
      ++named[file];
      EXPECT_TRUE(ContentExists(file)) << at << ": " << file;
      std::string report;
      const TKvdFilePtr level = LoadCapturing(file, report);
      EXPECT_EQ(report, "") << at << ": " << file;
      EXPECT_GE(level->getFloat("level::data::dims", 0), 1) << at << ": " << file;
      const std::vector<std::string> words = SplitString(d->getString(key + "level" + std::to_string(j), 1), " ");
      ASSERT_TRUE(words.size() == 3 || words.size() == 4) << at << ": three thresholds, and \"add\" for an additional";
      if (words.size() == 4) {
        EXPECT_EQ(words[3], "add") << at;
        ++additional;
      } else {
        // Normal levels come first, so they are numbered 1 to normal, and that count can serve
        // below as the number of the last one.
        EXPECT_EQ(additional, 0) << at << ": a normal level after an additional one";
        ++normal;
      }
      // Starting from 0 makes the first threshold positive. Each must then exceed the one before:
      // "500 500 900" fails at the second.
      int last = 0;
      for (int k = 0; k < 3; ++k) {
        // atoi stops at the first other character and would read "12x" as 12, so the digits are
        // checked first.
        EXPECT_EQ(words[k].find_first_not_of("0123456789"), std::string::npos) << at << ": " << words[k];
        const int t = std::atoi(words[k].c_str());
        EXPECT_GT(t, last) << at << ": threshold " << k + 1;
        last = t;
      }
    }
    EXPECT_GE(normal, 10) << "stage " << s;
    EXPECT_GE(additional, 2) << "stage " << s;
    // The stage's own power-up opens by its last normal level.
    TProfile p;
    // A new profile for each stage, set to its last normal level, so an unlock from an earlier
    // stage cannot carry over.
    p.nrStageu = s;
    p.nrLevelu = normal;
    p.checkPowerUps();
    EXPECT_EQ(p.powerUpUnlocked[s], 1) << "stage " << s << " ends before its power-up opens";
    // The stars sit in the stage's district of the map.
    TStagePosition outline;
    // Stages count from 1 and the array from 0.
    ASSERT_TRUE(outline.loadFromFile(TMapa::OUTLINE_FILES[s - 1]));
    EXPECT_EQ(outline.contains(static_cast<int>(d->getFloat(key + "position", 0)),
                               static_cast<int>(d->getFloat(key + "position", 1))),
              1)
        << "stage " << s;
  }
  for (const std::string& f : ContentFiles("data/levels", ".lvl")) {
    // operator[] gives 0 for a level no stage names, so both a missing and a repeated one fail.
    // The campaign must spell the path exactly as ContentFiles returns it, since the map compares
    // case.
    EXPECT_EQ(named[f], 1) << f << " is not named once by the campaign";
  }
}
