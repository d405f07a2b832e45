// The shipped data files: they read without a problem report, obey the format's
// writing rules, name only files that exist and hold the records the game relies on.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>

#include "tests/tools/ContentSupport.h"

namespace {

// Each ContentFiles result is sorted, but the joined list is sorted only within its three runs:
// data tables, levels, then themes.
std::vector<std::string> DataFiles() {
  std::vector<std::string> files = ContentFiles("data", ".dat");
  for (const std::string& l : ContentFiles("data", ".lvl")) files.push_back(l);
  for (const std::string& t : ContentFiles("gfx/gui", ".dat")) files.push_back(t);
  return files;
}

// The cast cuts toward zero, so 2.9 would read as 2. The index picks one value of an entry that
// holds several, as the two numbers of settings::size.
int Num(const TKvdFilePtr& d, const std::string& path, int index = 0) {
  return static_cast<int>(d->getFloat(path, index));
}

// Uses EXPECT, so a problem report fails the calling test but still hands back the document, and
// the caller's own checks run on what was read.
TKvdFilePtr Data(const std::string& path) {
  std::string printed;
  TKvdFilePtr d = LoadCapturing(path, printed);
  EXPECT_EQ(printed.find("Napotkano problem : "), std::string::npos) << path << ": " << printed;
  return d;
}

// Goes depth first, a group's own entries before its sub-groups. fn gets the id of the directly
// enclosing group, not the full path: for chips::chip1::gfx it receives "chip1".
void EachEntry(const TKvdGroupPtr& g, const std::function<void(const std::string&, const TKvdEntry&)>& fn) {
  for (const auto& e : g->_listaWpisow) fn(g->_id, *e);
  for (const auto& sub : g->_listaGrup) EachEntry(sub, fn);
}

}  // namespace

TEST(DataFiles, everyShippedFileReadsWithoutAProblem) {
  const auto files = DataFiles();
  // An empty list would let the loop below pass without reading anything.
  ASSERT_FALSE(files.empty());
  for (const std::string& f : files) {
    std::string printed;
    TKvdFilePtr d = LoadCapturing(f, printed);
    EXPECT_EQ(printed.find("Napotkano problem : "), std::string::npos) << f << ": " << printed;
    // Looks at the sub-groups of the root group, so entries standing outside any group do not
    // satisfy it.
    EXPECT_FALSE(d->_grupa->_listaGrup.empty()) << f << " has no group";
  }
}

// The reader forgives little: a string value must be exactly `key = "text"`, a
// closing brace stands alone, and free text would glue itself to the next key.
TEST(DataFiles, everyLineFollowsTheWritingRules) {
  for (const std::string& f : DataFiles()) {
    std::istringstream in(ReadText(f));
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      // Raised before any skip, so blank lines count too and the reported number is the line's
      // real position, starting at 1.
      ++n;
      const std::string where = f + ":" + std::to_string(n) + ": " + line;
      // getline splits at LF only, so a CRLF file would leave the CR at the end of each line.
      // ASSERT leaves the whole test here, so later files are not looked at.
      ASSERT_EQ(line.find('\r'), std::string::npos) << where;
      size_t a = line.find_first_not_of(" \t");
      // Only the indentation is cut off. Trailing blanks stay, so a brace followed by a blank is
      // not taken as a closing line and fails further down.
      if (a == std::string::npos) continue;
      const std::string t = line.substr(a);
      // A group opener needs a name before its " {". The size test also keeps size() - 2 from
      // wrapping around on a one-character line, where compare would throw.
      if (t == "}" || (t.size() > 2 && t.compare(t.size() - 2, 2, " {") == 0)) continue;
      ASSERT_EQ(t.find('}'), std::string::npos) << where;
      // For gfx = "a.png" the find gives 3, the value starts at 6, and the search for a second
      // sign starts at 5. A further = fails even inside the quotes.
      const size_t eq = t.find(" = ");
      ASSERT_NE(eq, std::string::npos) << where;
      ASSERT_EQ(t.find('=', eq + 2), std::string::npos) << where;
      const std::string value = t.substr(eq + 3);
      // Protects value[0] and value.back() below. A key followed by " = " and nothing else ends
      // here.
      ASSERT_FALSE(value.empty()) << where;
      // The first character decides the kind: a digit or minus means numbers, which carry no
      // quotes, and the rest must be quoted text. The cast is needed because isdigit is undefined
      // for negative char values.
      if (std::isdigit(static_cast<unsigned char>(value[0])) || value[0] == '-') {
        EXPECT_EQ(value.find('"'), std::string::npos) << where;
      } else {
        ASSERT_EQ(value[0], '"') << where;
        ASSERT_EQ(value.back(), '"') << where;
        // further values: comma, one blank, quote. (The level writer's frame rows hold
        // quotes of their own; the reader never reads them back.)
        std::string inner = value.substr(1, value.size() - 2);
        if (inner.find("\"\"") != std::string::npos) continue;
        // Each quote inside closes a value and is followed by the next one's opening.
        size_t q = 0;
        // For "a", "b" the inner text is a", "b. The quote at 1 starts the four characters that
        // close one value and open the next, so q moves to 5 and the search ends. A quote in any
        // other setting fails the compare.
        while ((q = inner.find('"', q)) != std::string::npos) {
          ASSERT_EQ(inner.compare(q, 4, "\", \""), 0) << where;
          q += 4;
        }
        // Reached by quoted values alone; number lines and rows with doubled quotes have left this
        // path before.
        EXPECT_EQ(value.find('*'), std::string::npos) << where;
      }
    }
  }
}

TEST(DataFiles, everyNamedPictureExists) {
  for (const std::string& f : ContentFiles("data", ".dat")) {
    TKvdFilePtr d = Data(f);
    EachEntry(d->_grupa, [&](const std::string& group, const TKvdEntry& e) {
      // Inside the particles group the pictures are entries such as p0 and p1, so the id's first
      // letter marks them. The counter i falls outside, and a bare "p" is too short to count.
      const bool particle = SameId(group, "particles") && e._id.size() > 1 && (e._id[0] == 'p' || e._id[0] == 'P');
      if (!(SameId(e._id, "gfx") || SameId(e._id, "url") || particle)) return;
      // An entry without values is checked as an empty path, since indexing an empty vector would
      // be undefined.
      const std::string v = e._value.empty() ? "" : e._value[0];
      // rfind with position 0 can match only at the start, which makes it a prefix test. The
      // return leaves the lambda, and the walk goes on with the next entry.
      if (v.rfind("http", 0) == 0) return;  // web pages of the more-games list
      EXPECT_TRUE(ContentExists(v)) << f << ": " << group << "::" << e._id << " = " << v;
    });
  }
}

TEST(DataFiles, settingsGiveTheCellSizeAndEveryBonusThreshold) {
  TKvdFilePtr d = Data("data/settings.dat");
  EXPECT_GT(Num(d, "settings::size", 0), 0);
  // Cells have to be square: the chip test reads the first number alone and compares both picture
  // sides with it.
  EXPECT_EQ(Num(d, "settings::size", 0), Num(d, "settings::size", 1));
  for (const char* k : {"xSpeed", "ySpeed", "swap_bonusMatch", "chain_bonusMatch", "group_bonusMatch"})
    EXPECT_GE(Num(d, std::string("settings::") + k), 3) << k;
}

TEST(DataFiles, chipsHoldTheCoinThePuzzleChipAndPlainTypesAtCellSize) {
  TKvdFilePtr s = Data("data/settings.dat");
  const int cell = Num(s, "settings::size");
  TKvdFilePtr d = Data("data/chips.dat");
  // Chip records are numbered from 1, so i is their count. In the tile, frame and particle tables
  // numbering starts at 0 and i is the last index, one less than the count.
  const int n = Num(d, "chips::i");
  int coins = 0, puzzles = 0, plain = 0;
  for (int k = 1; k <= n; ++k) {
    const std::string p = "chips::chip" + std::to_string(k) + "::";
    const int id = Num(d, p + "id");
    // Plain chips stay below 100 and bonus chips above it, so an id alone tells which table holds
    // its record. The value 100 belongs to neither.
    EXPECT_LT(id, 100) << p;
    const auto size = ImageSize(d->getString(p + "gfx"));
    EXPECT_EQ(size.first, cell) << p;
    EXPECT_EQ(size.second, cell) << p;
    // Ids 56 and 23 are fixed numbers that must carry the matching flag. The tallies then prove
    // that each occurs exactly once.
    if (id == 56) {
      EXPECT_EQ(Num(d, p + "isCoin"), 1);
      ++coins;
    } else if (id == 23) {
      EXPECT_EQ(Num(d, p + "puzzleChip"), 1);
      ++puzzles;
    } else {
      EXPECT_EQ(Num(d, p + "puzzleChip"), 0) << p;
      ++plain;
    }
  }
  EXPECT_EQ(coins, 1);
  EXPECT_EQ(puzzles, 1);
  // Six plain types are the least a level can work with, as the level tests demand six available
  // chips.
  EXPECT_GE(plain, 6);
}

TEST(DataFiles, bonusChipsCoverTheKindsTheCodeCreatesById) {
  TKvdFilePtr d = Data("data/bonusy.dat");
  const int n = Num(d, "chips::i");
  std::map<int, std::string> kinds;
  const std::set<std::string> known = {"BOMB", "SHUFFLE", "CROSSFIRE", "HORIZONTAL", "VERTICAL", "SUCK", "ROTATE"};
  for (int k = 1; k <= n; ++k) {
    const std::string p = "chips::chip" + std::to_string(k) + "::";
    const int id = Num(d, p + "id");
    EXPECT_GT(id, 100) << p;
    EXPECT_GT(Num(d, p + "Moc"), 0) << p;
    const std::string typ = d->getString(p + "Typ");
    EXPECT_TRUE(known.count(typ)) << p << " Typ " << typ;  // exact upper case
    // A repeated id replaces the earlier kind, so the check below sees the last record.
    kinds[id] = typ;
  }
  // Each row stands for three consecutive ids: 101 to 103 are SUCK, 104 to 106 BOMB, 107 to 109
  // CROSSFIRE and 110 to 112 ROTATE. The other known kinds have no fixed id here.
  const struct { int first; const char* typ; } groups[] = {{101, "SUCK"}, {104, "BOMB"}, {107, "CROSSFIRE"}, {110, "ROTATE"}};
  for (const auto& g : groups)
    for (int id = g.first; id < g.first + 3; ++id) {
      // operator[] gives an empty string for an id without a record, so a gap fails the comparison
      // instead of throwing.
      EXPECT_EQ(kinds[id], g.typ) << id;
    }
}

TEST(DataFiles, tilesHoldTheFourCellTypesWithTheirLayers) {
  TKvdFilePtr d = Data("data/tiles.dat");
  ASSERT_EQ(Num(d, "tiles::i"), 3);
  // Indexed by tile id: the hole 0 and the plain cell 1 have no layer, tile 2 has one and tile 3
  // has two.
  const int match[] = {0, 0, 1, 2};
  for (int k = 0; k <= 3; ++k) {
    const std::string p = "tiles::tile" + std::to_string(k) + "::";
    EXPECT_EQ(Num(d, p + "id"), k);
    EXPECT_EQ(Num(d, p + "match"), match[k]);
    EXPECT_TRUE(ContentExists(d->getString(p + "gfx"))) << p;
  }
}

TEST(DataFiles, framePiecesFormOneFullSetWithItsPlants) {
  TKvdFilePtr d = Data("data/frames.dat");
  const int last = Num(d, "frames::i");
  std::set<std::string> seen;
  std::set<int> plants;
  for (int k = 0; k <= last; ++k) {
    const std::string p = "frames::frame" + std::to_string(k) + "::";
    const int id = Num(d, p + "id");
    EXPECT_TRUE(id != 0 && id != 13 && id <= 25) << p << " id " << id;  // 0 and 13 never show
    const auto size = ImageSize(d->getString(p + "gfx"));
    EXPECT_EQ(size.first, Num(d, p + "framesDim", 0)) << p;
    EXPECT_EQ(size.second, Num(d, p + "framesDim", 1)) << p;
    const int dx = Num(d, p + "dir", 0), dy = Num(d, p + "dir", 1);
    const std::string typ = d->getString(p + "typ");
    EXPECT_TRUE(typ.empty() || typ == "IN") << p;
    if (id >= 14) {
      // plants are found by id; a direction of their own would let them stand in for a rail
      EXPECT_TRUE(dx == 0 && dy == 0) << p;
      plants.insert(id);
      continue;
    }
    // A straight edge has one zero in its direction, as 1,0; a corner has none, as 1,1.
    EXPECT_FALSE(typ == "IN" && (dx == 0 || dy == 0)) << p << ": inner corners are diagonal";
    EXPECT_FALSE(dx == 0 && dy == 0) << p;
    // The key joins direction and type, so "1,1" and "1,1IN" are different pieces, while a second
    // "1,1" makes insert report false.
    EXPECT_TRUE(seen.insert(std::to_string(dx) + "," + std::to_string(dy) + typ).second) << p << " repeats";
  }
  // With steps of -1, 0 and 1 there are eight plain directions and four inner corners, which gives
  // 12.
  EXPECT_EQ(seen.size(), 12u);
  // All or none: ids 14 to 25 are twelve values, and a repeated id would leave the set one short.
  EXPECT_TRUE(plants.empty() || plants.size() == 12u) << "the plant pass adds ids 14 to 25";
}

TEST(DataFiles, backgroundsRunFromOneWithFullScreenPictures) {
  TKvdFilePtr d = Data("data/backgrounds.dat");
  const int n = Num(d, "backGrounds::i");
  EXPECT_GE(n, 18);  // the editor's new level uses background 18
  for (int k = 1; k <= n; ++k) {
    const std::string p = "backGrounds::back" + std::to_string(k) + "::";
    // The id has to equal the record's position, so a background number leads to the same record
    // either way.
    EXPECT_EQ(Num(d, p + "id"), k);
    // An unreadable picture yields (0, 0) and fails here too, so no separate existence check is
    // needed.
    EXPECT_EQ(ImageSize(d->getString(p + "url")), std::make_pair(1024, 768)) << p;
  }
}

TEST(DataFiles, particleTableReachesEveryIndexTheEffectsUse) {
  TKvdFilePtr d = Data("data/particles.dat");
  const int last = Num(d, "particles::i");
  EXPECT_GE(last, 25);
  for (int k = 0; k <= last; ++k)
    EXPECT_TRUE(ContentExists(d->getString("particles::p" + std::to_string(k)))) << k;
}

TEST(DataFiles, soundListHasTheLoadingTracksAndUniqueIds) {
  TKvdFilePtr d = Data("data/globalSnd.dat");
  const int musics = Num(d, "globalSnd::musics"), sounds = Num(d, "globalSnd::sounds");
  EXPECT_GE(musics, 9);  // the loading screen loads tracks 1 to 9 by position
  std::vector<std::string> ids;
  for (int i = 1; i <= musics; ++i) {
    const std::string p = "globalSnd::music" + std::to_string(i) + "::";
    const std::string id = d->getString(p + "id");
    ids.push_back(id);
    EXPECT_TRUE(ContentExists(d->getString(p + "url"))) << p;
    // Works both ways: an id with the prefix needs the flag, and an id without it must not have
    // it.
    EXPECT_EQ(Num(d, p + "levelMusic"), id.rfind("level-music-", 0) == 0 ? 1 : 0) << id;
    EXPECT_EQ(Num(d, p + "loop"), 1) << id << ": a finished track could not be started again";
    EXPECT_FALSE(SameId(id, "main menu")) << "defining both menu ids makes the menu cross-fade to itself";
  }
  for (int i = 1; i <= sounds; ++i) {
    const std::string p = "globalSnd::snd" + std::to_string(i) + "::";
    ids.push_back(d->getString(p + "id"));
    EXPECT_TRUE(ContentExists(d->getString(p + "url"))) << p;
  }
  for (size_t a = 0; a < ids.size(); ++a) {
    EXPECT_FALSE(ids[a].empty());
    // Compares pair by pair because SameId ignores case, which a set of strings would not. Tracks
    // and sounds share one list, so a track and a sound cannot have the same id either.
    for (size_t b = a + 1; b < ids.size(); ++b) {
      EXPECT_FALSE(SameId(ids[a], ids[b])) << ids[a];
    }
  }
}

// Themes name pictures by role; the bar's middle is stretched one pixel at a time
// and the scroll buttons are four-cell strips.
TEST(DataFiles, themesNameExistingPiecesOfTheRightShape) {
  const auto themes = ContentFiles("gfx/gui", ".dat");
  ASSERT_FALSE(themes.empty());
  for (const std::string& f : themes) {
    TKvdFilePtr d = Data(f);
    EachEntry(d->_grupa, [&](const std::string& group, const TKvdEntry& e) {
      // In a theme the entry's type tells its meaning: text is a picture path, and anything else
      // is a colour of three numbers.
      if (e._type == TKvdEntry::STRING_ENTRY) {
        EXPECT_TRUE(ContentExists(e._value[0])) << f << ": " << group << "::" << e._id;
      } else {
        EXPECT_EQ(e._value.size(), 3u) << f << ": " << group << "::" << e._id << " is a colour";
      }
    });
    // The walk above checks only entries that are present; this loop demands that these pieces are
    // given at all.
    for (const char* piece : {"OKNO::leftUp", "OKNO::rightUp", "OKNO::srodek", "BELKA::lewo", "BELKA::Middle"})
      EXPECT_FALSE(d->getString(std::string("TEMAT::") + piece).empty()) << f << " " << piece;
    EXPECT_EQ(ImageSize(d->getString("TEMAT::BELKA::srodek")).first, 1) << f;
    for (const char* strip : {"TEMAT::SUWAK::przyciskGora", "TEMAT::SUWAK::przyciskDol"})
      EXPECT_EQ(ImageSize(d->getString(strip)).first % 4, 0) << f << " " << strip;
  }
}
