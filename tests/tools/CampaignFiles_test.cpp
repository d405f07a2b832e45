// The campaign's files: every picture, layout and table the campaign screens and their
// data name exists, every id one file gives another has its record, the tables hold
// the lines the data point at, and the figures and park pieces fit where they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "campaign/TPark.h"
#include "framework/FontCache.h"
#include "framework/TextLayout.h"
#include "platform/Image.h"
#include "shell/FlowStates.h"
#include "tests/tools/ContentSupport.h"

namespace {

const char* const PLACES[5] = {"oldTown", "castle", "asia", "museum", "city"};
// In the same order as PLACES, though the outline for "asia" is named chinaPoly.
const char* const OUTLINES[5] = {"data/oldTownPoly.dat", "data/castlePoly.dat", "data/chinaPoly.dat",
                                 "data/museumPoly.dat", "data/cityPoly.dat"};

// The tables hold their numbers as floats; the cast drops any fraction, so 2.9 would read as 2.
int Num(const TKvdFilePtr& d, const std::string& path, int index = 0) {
  return static_cast<int>(d->getFloat(path, index));
}

std::string N(int k) { return std::to_string(k); }

// How many values an entry holds, 0 when the entry is absent. Tests use it before reading values
// by index.
int Values(const TKvdFilePtr& d, const std::string& path) {
  const TKvdEntryPtr e = d->getEntry(path);
  return e ? static_cast<int>(e->_value.size()) : 0;
}

// The line a table gives, "" when it has no such line.
std::string Line(const std::string& table, int n) {
  const std::string t = ReadText(table);
  size_t a = 0;
  for (int i = 1; i < n && a != std::string::npos; ++i) {
    a = t.find('\n', a);
    if (a != std::string::npos) ++a;
  }
  // A position at the end of the text means that the last line end was the last character; no
  // further line follows it.
  if (n < 1 || a == std::string::npos || a >= t.size()) return "";
  // On a last line without a line end find gives npos, and the count becomes larger than what is
  // left; substr then stops at the end of the text.
  return t.substr(a, t.find('\n', a) - a);
}

// The paths the screens use directly, with numbered families built in loops. Names that come from
// the data files, such as the park's pictures, are checked in the tests of those files.
std::vector<std::string> CampaignPaths() {
  std::vector<std::string> p = {
      "data/awards.dat", "data/stages.dat", "txt/en/awardsFemale.txt", "txt/en/awardsMale.txt",
      "txt/en/awardsScreen.txt", "txt/en/loseScreen.txt", "txt/en/winScreen.txt", "txt/en/stages.txt",
      "txt/en/profileManager.txt", "gfx/gui/awards/back.jpg", "gfx/gui/awards/en/awards.gui",
      "gfx/gui/loseScreen/panel.png", "gfx/gui/loseScreen/en/loseScreen.gui", "gfx/gui/winScreen/panel.png",
      "gfx/gui/winScreen/coin.png", "gfx/gui/winScreen/coins.png", "gfx/gui/winScreen/gold.png",
      "gfx/gui/winScreen/magic.png", "gfx/gui/winscreen/podkladka.png", "gfx/gui/winScreen/en/winScreen.gui",
      "gfx/gui/profileManager/panel.png", "gfx/gui/profileManager/title.png",
      "gfx/gui/profileManager/en/profileManager.gui", "gfx/gui/mapa/back.jpg", "gfx/gui/mapa/podprzycisk.png",
      "gfx/gui/mapa/roofs.png", "gfx/gui/mapa/rainbow.png", "gfx/gui/mapa/star.png", "gfx/gui/mapa/en/mapa.gui",
      "gfx/gui/stageView/lock.png", "gfx/gui/stageView/unknown.png", "gfx/gui/stageView/button.png",
      "gfx/gui/window/buttonpanel.png", "gfx/gui/credits/back.jpg"};
  for (const char* f : {"parkOld0", "parkOld1", "parkNew0", "parkNew1"}) p.push_back(std::string("gfx/gui/mapa/") + f + ".png");
  for (int i = 0; i <= 4; ++i) {
    p.push_back("gfx/gui/mapa/cloud" + N(i) + ".png");
    p.push_back("gfx/gui/stageView/level" + N(i) + ".png");
  }
  for (int i = 0; i <= 3; ++i) p.push_back("gfx/gui/stageView/star" + N(i) + ".png");
  // Seven car types with fourteen pictures each, 98 files from 0_0 to 6_13.
  for (int t = 0; t <= 6; ++t)
    for (int d = 0; d <= 13; ++d) p.push_back("gfx/gui/mapa/cars/" + N(t) + "_" + N(d) + ".png");
  for (const char* piece : {"ul", "up", "ur", "left", "center", "right", "ld", "down", "rd"})
    p.push_back(std::string("gfx/gui/window/") + piece + ".png");
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 1; ++j) p.push_back("gfx/gui/winScreen/star" + N(i) + "_" + N(j) + ".png");
  for (const char* place : PLACES)
    for (const char* hero : {"_female.png", "_male.png"}) p.push_back(std::string("gfx/characters/") + place + hero);
  for (const char* outline : OUTLINES) p.push_back(outline);
  return p;
}

// The alpha of the outermost rows and columns: a figure cut by its picture's edge shows
// there.
struct Edges {
  int top = 0, bottom = 0, left = 0, right = 0;
};
// Counts solid pixels along each edge; a corner pixel counts for both of its edges. A picture that
// cannot be loaded gives -1 on each, so a sum compared with 0 fails instead of passing as an uncut
// figure.
Edges OpaqueEdges(const std::string& path) {
  Edges e;
  const auto pix = LoadPixmap(path);
  if (!pix) return {-1, -1, -1, -1};
  const int w = pix->width(), h = pix->height();
  // The top byte of a pixel is its alpha. Up to 40 of 255 is let through, so a faint soft border
  // does not count as a cut.
  auto solid = [&](int x, int y) { return (pix->pixel(x, y) >> 24) > 40; };
  for (int x = 0; x < w; ++x) {
    e.top += solid(x, 0);
    e.bottom += solid(x, h - 1);
  }
  for (int y = 0; y < h; ++y) {
    e.left += solid(0, y);
    e.right += solid(w - 1, y);
  }
  return e;
}

// One entry of the park catalogue. removes and better hold ids of other entries, and 0 means that
// there is none.
struct ParkObject {
  int id = 0, price = 0, removes = 0, better = 0, toClean = 0;
  std::string button;
  struct Piece {
    std::string gfx;
    int x, y, position;
  };
  std::vector<Piece> pieces;
};

// Reads the catalogue into a map by id, not by its place in the file, because the rules and the
// other entries refer to ids. The file's own keys count from 1: obj1, and in it gfx1, drawXY1 and
// position1.
std::map<int, ParkObject> ShippedPark() {
  TKvdFilePtr d = LoadKvdFile("data/parkObjects.dat");
  std::map<int, ParkObject> out;
  const int n = Num(d, "objects::i");
  for (int i = 1; i <= n; ++i) {
    const std::string k = "objects::obj" + N(i) + "::";
    ParkObject o;
    o.id = Num(d, k + "id");
    o.price = Num(d, k + "price");
    o.removes = Num(d, k + "removes");
    o.better = Num(d, k + "better");
    o.toClean = Num(d, k + "toClean");
    o.button = d->getString(k + "button");
    for (int j = 1; j <= Num(d, k + "objects"); ++j)
      o.pieces.push_back({d->getString(k + "gfx" + N(j)), Num(d, k + "drawXY" + N(j), 0), Num(d, k + "drawXY" + N(j), 1),
                          Num(d, k + "position" + N(j))});
    // emplace keeps the first entry when an id comes twice, so the second would vanish unnoticed
    // without this check.
    EXPECT_TRUE(out.emplace(o.id, o).second) << "park id " << o.id << " given twice";
  }
  return out;
}

}  // namespace

TEST(CampaignFiles, everyFileTheCampaignScreensNameExists) {
  for (const std::string& p : CampaignPaths()) {
    EXPECT_TRUE(ContentExists(p)) << p;
  }
  // The comic bubble's handle is fixed at its tail's tip.
  const auto bubble = LoadPixmap("gfx/comic/comic.png");
  ASSERT_TRUE(bubble);
  // Pixel (377, 228) is read below, and counting from 0 it needs a picture of at least 378 by 229.
  ASSERT_GE(bubble->width(), 378);
  ASSERT_GE(bubble->height(), 229);
  EXPECT_GT(bubble->pixel(377, 228) >> 24, 100u) << "the tail's tip";
  EXPECT_EQ(ImageSize("gfx/gui/awards/back.jpg"), std::make_pair(1024, 768));
  EXPECT_EQ(ImageSize("gfx/gui/mapa/back.jpg"), std::make_pair(1024, 768));
}

TEST(CampaignFiles, textTablesHaveTheLinesTheScreensRead) {
  const struct { const char* file; std::vector<int> lines; } tables[] = {
      {"txt/en/awardsScreen.txt", {1, 2}},
      {"txt/en/loseScreen.txt", {1}},
      {"txt/en/winScreen.txt", {3, 4, 5, 6, 7, 8, 9}},
      {"txt/en/profileManager.txt", {6, 7, 8}},
      {"txt/en/popup.txt", {1, 3}},
      {"txt/en/stages.txt", {6, 7}},
      {"txt/en/park.txt", {1, 2}},
      {"txt/en/credits.txt", {1}}};
  for (const auto& t : tables) {
    // Line cuts at the line feed only, so a carriage return would stay at the end of each text.
    EXPECT_EQ(ReadText(t.file).find('\r'), std::string::npos) << t.file << ": a CR would be drawn";
    // Only the lines listed must have text; other lines of these tables may be empty.
    for (int n : t.lines) EXPECT_FALSE(Line(t.file, n).empty()) << t.file << " line " << n;
  }
}

TEST(CampaignFiles, parkCatalogueHoldsEveryIdTheParkRulesUse) {
  const auto shop = ShippedPark();
  // Each ASSERT on held comes before a shop.at with the same id, which would throw for an unknown
  // one.
  auto held = [&](int id) { return shop.count(id) == 1; };
  for (int id = 1; id <= 44; ++id) EXPECT_TRUE(held(id)) << "park id " << id;
  // The rubbish that has to be cleaned away. 11 is missing from this list on purpose of the data:
  // it is checked below that no round offers it.
  for (int id : {6, 7, 8, 9, 10, 12, 13, 14, 15, 16}) {
    ASSERT_TRUE(held(id));
    EXPECT_EQ(shop.at(id).toClean, 1) << "rubbish " << id;
  }
  for (int id = 17; id <= 44; ++id)
    if (held(id)) {
      EXPECT_EQ(shop.at(id).toClean, 0) << "no rubbish is bought back: " << id;
    }
  // Gathers the ids from all rounds. A set, since the test only asks whether an id is offered, not
  // how often.
  std::set<int> offered;
  for (const auto& round : TPark::ROUND_OFFERS)
    for (int id : round) {
      offered.insert(id);
      ASSERT_TRUE(held(id)) << id;
      EXPECT_TRUE(ContentExists(shop.at(id).button)) << "offer " << id << " needs its button: " << shop.at(id).button;
      EXPECT_GT(shop.at(id).price, 0) << id;
    }
  // From 19 upwards each id must turn up in at least one round; 17 and 18 only have to be in the
  // catalogue.
  for (int id = 19; id <= 44; ++id) EXPECT_TRUE(offered.count(id)) << id << " is never offered";
  EXPECT_FALSE(offered.count(11)) << "11 stays";
  // A new campaign starts with 20 in cash, and Play stays shut until the first purchase.
  int cheapest = 1 << 30;
  // Only the first round counts, as nothing else can be bought at the start. Its ids were found in
  // the catalogue by the loop above, so at does not throw here.
  for (int id : TPark::ROUND_OFFERS[0]) cheapest = std::min(cheapest, shop.at(id).price);
  EXPECT_LE(cheapest, 20);
  for (const auto& [id, o] : shop) {
    if (o.removes) {
      EXPECT_TRUE(held(o.removes)) << id << " removes " << o.removes;
    }
    if (o.better) {
      EXPECT_TRUE(held(o.better)) << id << " better " << o.better;
    }
    if (!o.button.empty()) {
      EXPECT_EQ(ImageSize(o.button), std::make_pair(90, 90)) << o.button;
    }
    EXPECT_FALSE(o.pieces.empty()) << id;
    for (const auto& piece : o.pieces) EXPECT_TRUE(ContentExists(piece.gfx)) << id << ": " << piece.gfx;
  }
  // The rebuilt park keeps its cabin and shop when they are bettered: the better one
  // takes the place of the one it removes.
  for (const auto& [id, o] : shop)
    if (o.better) {
      // The link must run both ways: if entry 22 names 35 as its better one, 35 must name 22 as
      // the one it removes. Otherwise both would stand in the same place.
      EXPECT_EQ(shop.at(o.better).removes, id) << id;
    }
}

// Every piece is drawn at its place with the picture's top-left corner there: it lies on
// the screen, stands on the ground below the sky, and the emitters the code places by
// hand rise from the right pictures.
TEST(CampaignFiles, parkPiecesLieOnTheParkPicture) {
  const auto shop = ShippedPark();
  const auto ground = ImageSize("gfx/gui/park/back.png");
  ASSERT_GT(ground.second, 0);
  // The ground picture fills the bottom of the 768-high screen, so its top edge is the horizon. A
  // picture 500 high would put it at y = 268.
  const int horizon = 768 - ground.second;
  // Tests whether a point lies within the rectangle of one of the object's pictures. The left and
  // top edges belong to it, the right and bottom ones do not. Transparent pixels count as covered.
  auto covers = [&](int id, int x, int y) {
    for (const auto& piece : shop.at(id).pieces) {
      const auto s = ImageSize(piece.gfx);
      if (x >= piece.x && x < piece.x + s.first && y >= piece.y && y < piece.y + s.second) return true;
    }
    return false;
  };
  for (const auto& [id, o] : shop)
    for (const auto& piece : o.pieces) {
      const auto s = ImageSize(piece.gfx);
      const std::string where = "park id " + N(id) + " " + piece.gfx;
      // A piece may hang over the left, right or bottom edge by a quarter of its size, but not
      // over the top. One 200 wide may start at x = -50 and end at 1074.
      EXPECT_GE(piece.x, -s.first / 4) << where;
      EXPECT_LE(piece.x + s.first, 1024 + s.first / 4) << where;
      EXPECT_GE(piece.y, 0) << where;
      EXPECT_LE(piece.y + s.second, 768 + s.second / 4) << where;
      EXPECT_GT(piece.y + s.second, horizon) << where << " floats in the sky";
    }
  // the cabins' chimney smoke, the shops' smoke, the magic tree's and the magic
  // object's sparkles
  for (int id : {22, 35}) EXPECT_TRUE(covers(id, 683, 250)) << id;
  // The same holds for the two shops.
  for (int id : {24, 37}) EXPECT_TRUE(covers(id, 648, 500)) << id;
  EXPECT_TRUE(covers(27, 936, 345));
  EXPECT_TRUE(covers(44, 62, 182));
}

TEST(CampaignFiles, awardsHaveEveryIdWithTextsForBothHeroes) {
  TKvdFilePtr d = LoadKvdFile("data/awards.dat");
  std::set<int> ids;
  const int n = Num(d, "awards::i");
  for (int k = 1; k <= n; ++k) {
    const std::string a = "awards::award" + N(k) + "::";
    // insert reports false for an id already in the set, so a repeated award fails here.
    EXPECT_TRUE(ids.insert(Num(d, a + "id")).second) << a;
    // name and descr are line numbers, and the same number is used in both tables. Each award thus
    // needs two texts in each table.
    for (const char* table : {"txt/en/awardsFemale.txt", "txt/en/awardsMale.txt"})
      for (const char* key : {"name", "descr"}) {
        EXPECT_FALSE(Line(table, Num(d, a + key)).empty()) << table << " " << a << key;
      }
  }
  // These ids must be there; awards with other ids may be added without failing the test.
  for (int id = 1; id <= 18; ++id) EXPECT_TRUE(ids.count(id)) << "award " << id;
  // Equal lengths catch a line added to one table alone, which would shift the texts after it
  // against the shared numbers.
  EXPECT_EQ(TextLines("txt/en/awardsFemale.txt"), TextLines("txt/en/awardsMale.txt"));
}

TEST(CampaignFiles, dialogsReferToLinesPicturesAndStagesThatExist) {
  TKvdFilePtr d = LoadKvdFile("data/dialogs.dat");
  TKvdFilePtr stages = LoadKvdFile("data/stages.dat");
  // Dialog id to its spec, kept for the check after the loop.
  std::map<int, int> spec;
  const int n = Num(d, "dialogs::i");
  for (int k = 1; k <= n; ++k) {
    const std::string g = "dialogs::dialog" + N(k) + "::";
    const int id = Num(d, g + "id");
    EXPECT_TRUE(spec.emplace(id, Num(d, g + "spec")).second) << "dialog id " << id << " given twice";
    const std::string screen = d->getString(g + "screen");
    EXPECT_TRUE(screen == "PARK" || screen == "MAIN-GAME") << g << "screen " << screen;
    if (Num(d, g + "spec") == 0) {
      // started when the player stands at its stage and level
      const int stage = Num(d, g + "stage"), level = Num(d, g + "level");
      // An ASSERT, since the stage number becomes part of the path that gives the number of
      // levels.
      ASSERT_TRUE(stage >= 1 && stage <= 5) << g;
      EXPECT_GE(level, 1) << g;
      // A level beyond the last one of its stage is never reached, and the dialog would not start.
      EXPECT_LE(level, Num(stages, "stages::stage" + N(stage) + "::levels")) << g;
    }
    const int lines = Num(d, g + "i");
    EXPECT_GE(lines, 1) << g;
    for (int j = 1; j <= lines; ++j) {
      const std::string t = g + "text" + N(j);
      // Each text entry is a row of nine values read by index: 0 is the speaker, 1 the line in
      // dialogs.txt, 2 the wrap width, 5 the font and 6 the picture. The count is asserted before
      // the first of them is used.
      ASSERT_EQ(Values(d, t), 9) << t;
      EXPECT_TRUE(Num(d, t, 0) >= 0 && Num(d, t, 0) <= 2) << t << ": companion, hero or witch";
      EXPECT_FALSE(Line("txt/en/dialogs.txt", Num(d, t, 1)).empty()) << t;
      EXPECT_GT(Num(d, t, 2), 100) << t << ": wrap width";
      EXPECT_TRUE(Num(d, t, 5) >= 0 && Num(d, t, 5) <= 2) << t << ": font";
      // Stored one higher than the picture's number, so that 0 can mean no picture: 1 stands for
      // image0.png.
      if (const int pic = Num(d, t, 6)) {
        EXPECT_TRUE(ContentExists("gfx/comic/image" + N(pic - 1) + ".png")) << t;
      }
    }
  }
  // The park starts these by id; a spec of their own keeps the stage trigger off them.
  for (int id = 2; id <= 14; ++id) {
    // Must come before spec[id], which would add a missing id with the value 0.
    ASSERT_TRUE(spec.count(id)) << "dialog " << id;
    EXPECT_NE(spec[id], 0) << "dialog " << id;
  }
}

TEST(CampaignFiles, cutScenesNameStatesPicturesAndCaptionsThatExist) {
  // The states a story may lead to. A misspelt name in the data fails here and not at the end of
  // the scene.
  const std::set<std::string_view> states = {FlowState::MAPA, FlowState::PARK, FlowState::CHECK_WHERE_TO_GO_FROM_PARK,
                                             FlowState::MAIN_MENU};
  for (int s = 1; s <= 4; ++s) {
    const std::string file = "data/gameStory-" + N(s) + ".dat";
    TKvdFilePtr d = LoadKvdFile(file);
    EXPECT_TRUE(states.count(d->getString("story::atEnd"))) << file << " ends in " << d->getString("story::atEnd");
    const int parts = Num(d, "story::i");
    EXPECT_GE(parts, 1) << file;
    for (int p = 1; p <= parts; ++p) {
      const std::string P = "story::part" + N(p) + "::";
      const int pictures = Num(d, P + "i"), texts = Num(d, P + "texts");
      EXPECT_GE(pictures, 1) << file << " " << P;
      for (int j = 1; j <= pictures; ++j) {
        const std::string Q = P + "image" + N(j) + "::";
        const std::string where = file + " " + Q;
        const int typ = Num(d, Q + "typ");
        EXPECT_TRUE(typ >= 1 && typ <= 4) << where;
        EXPECT_GT(Num(d, Q + "time"), 0) << where;
        // A picture may only refer to a caption its own part has: with two texts, a release of 3
        // fails.
        EXPECT_LE(Num(d, Q + "release"), texts) << where;
        std::string img = d->getString(Q + "img");
        // Only type 3 may go without a picture; an empty name in another type goes on to the file
        // check.
        if (typ == 3 && img.empty()) continue;  // a pause
        for (const char* hero : {"Girl", "Boy"}) {
          std::string path = img;
          // The six characters of the mark give way to Girl and then Boy, so both pictures must
          // exist. Only the first mark in a path is replaced, and a path without one is simply
          // checked twice.
          if (const size_t at = path.find("#HERO#"); at != std::string::npos) path.replace(at, 6, hero);
          EXPECT_TRUE(ContentExists(path)) << where << path;
        }
      }
      for (int j = 1; j <= texts; ++j) {
        const std::string T = P + "text" + N(j) + "::";
        const std::string font = d->getString(T + "font");
        // A font is written as its file, a bar and its size, in the manner of "file.ttf|24". The
        // bar is asserted first because both halves are cut at its position.
        const size_t bar = font.find('|');
        ASSERT_NE(bar, std::string::npos) << file << " " << T;
        EXPECT_TRUE(ContentExists(font.substr(0, bar))) << file << " " << T;
        // atoi gives 0 for text that is no number, so a missing size fails together with a size of
        // 0.
        EXPECT_GT(std::atoi(font.c_str() + bar + 1), 0) << file << " " << T;
        const std::string caption = Line("txt/en/storySpecTexts.txt", Num(d, T + "txt"));
        EXPECT_FALSE(caption.empty()) << file << " " << T;
        // Each #ENTER# starts a new line. One mark makes two lines, the most allowed, so a second
        // mark fails.
        const size_t enter = caption.find("#ENTER#");
        EXPECT_TRUE(enter == std::string::npos || caption.find("#ENTER#", enter + 1) == std::string::npos)
            << caption << ": three lines are not drawn";
        EXPECT_GT(Num(d, T + "lifeTime"), 0) << file << " " << T;
      }
    }
  }
}

TEST(CampaignFiles, stageOutlinesAreShapesOnTheMap) {
  for (const char* f : OUTLINES) {
    TKvdFilePtr d = LoadKvdFile(f);
    const int n = Num(d, "poly::i");
    ASSERT_GE(n, 3) << f;
    double area = 0;
    for (int k = 1; k <= n; ++k) {
      // The point after k, going back to the first after the last: with n = 4, k = 4 gives 4 % 4 +
      // 1 = 1. This closes the outline.
      const std::string a = "poly::point" + N(k), b = "poly::point" + N(k % n + 1);
      ASSERT_EQ(Values(d, a), 2) << f << " " << a;
      // The far edges are allowed, so an outline may run along the border at 1024 or 768.
      EXPECT_TRUE(Num(d, a, 0) >= 0 && Num(d, a, 0) <= 1024 && Num(d, a, 1) >= 0 && Num(d, a, 1) <= 768) << f << " " << a;
      // Adds the cross product of each side, which comes to twice the area, positive or negative
      // by the direction of the points. A square of 100 by 100 sums to 20000 either way round,
      // apart from the sign.
      area += Num(d, a, 0) * Num(d, b, 1) - Num(d, b, 0) * Num(d, a, 1);
    }
    // The sign is dropped, so both directions pass. Points on one line, or a tiny shape from a
    // mistyped value, stay at or below 5000 and fail.
    EXPECT_GT(std::abs(area) / 2, 5000) << f;
  }
}

// Walkers, birds and heroes stand whole inside their pictures; the comic portraits stand
// on the screen's bottom edge, so only their feet may be cut.
TEST(CampaignFiles, figuresAreNotCutByTheirPictures) {
  std::vector<std::string> whole;
  // Frames are numbered from 1, so "child" needs child-1.png to child-5.png. A frame that is
  // missing fails too, through the -1 edges.
  const struct { const char* name; int frames; } anims[] = {
      {"child", 5}, {"man-A", 8}, {"man-B", 8}, {"girl-dog-A", 8}, {"girl-dog-B", 8},
      {"woman-A", 8}, {"woman-B", 8}, {"bird", 6}, {"boy", 4}};
  for (const auto& a : anims)
    for (int f = 1; f <= a.frames; ++f) whole.push_back("gfx/gui/park/anims/" + std::string(a.name) + "-" + N(f) + ".png");
  for (const char* place : PLACES)
    for (const char* hero : {"_female.png", "_male.png"}) {
      whole.push_back(std::string("gfx/characters/") + place + hero);
      // The comic portraits are checked here on three sides only, while the full figures of the
      // same name go into the list for all four.
      const Edges e = OpaqueEdges(std::string("gfx/comic/") + place + hero);
      EXPECT_EQ(e.top + e.left + e.right, 0) << place << hero;
    }
  for (const std::string& f : whole) {
    const Edges e = OpaqueEdges(f);
    EXPECT_EQ(e.top + e.bottom + e.left + e.right, 0) << f;
  }
}

// Each dialog line, wrapped to its width in its font, stays inside the speech bubble.
TEST(CampaignFiles, dialogLinesFitTheirBubble) {
  TKvdFilePtr d = LoadKvdFile("data/dialogs.dat");
  const auto bubble = ImageSize("gfx/comic/comic.png");
  // Font numbers 0, 1 and 2 in the dialog data stand for these sizes.
  const int sizes[3] = {32, 26, 20};
  for (int k = 1; k <= Num(d, "dialogs::i"); ++k) {
    const std::string g = "dialogs::dialog" + N(k) + "::";
    for (int j = 1; j <= Num(d, g + "i"); ++j) {
      const std::string t = g + "text" + N(j);
      const int width = Num(d, t, 2);
      // The clamp keeps a wrong font number from reading outside the three sizes; the number
      // itself is checked in the test of the dialog references.
      const FontPtr font = GetFont("gfx/fonts/Orvel.ttf", sizes[std::clamp(Num(d, t, 5), 0, 2)]);
      ASSERT_TRUE(font);
      const std::string line = Line("txt/en/dialogs.txt", Num(d, t, 1));
      // Leaves 60 pixels of the bubble's width for its border: a bubble 378 wide allows lines of
      // up to 318.
      EXPECT_LE(width, bubble.first - 60) << t;
      // The wrapped text may take up at most half the picture's height, because the picture also
      // includes the tail. A long text needs a larger width or a smaller font to pass.
      EXPECT_LE(MeasureWrappedText(line, static_cast<float>(width), font, 1), bubble.second / 2) << t << ": " << line;
    }
  }
}
