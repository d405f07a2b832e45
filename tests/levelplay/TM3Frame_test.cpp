// The border frame: pieces from the pieces file, the frame builder on level shapes
// (cell by cell), the plant pieces, the grid's places and its text in the level file.
#include "board/TM3Frame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "framework/TKvdFile.h"
#include "platform/Display.h"
#include "platform/Image.h"
#include "platform/TestHost.h"

namespace {

// The twelve structural pieces, by their direction toward the board cell they border:
// edges 1 to 4, outer corners 5 to 8, inner corners 9 to 12 (as the shipped file has them).
struct PieceDef {
  int id, dx, dy;
  const char* typ;
};
constexpr PieceDef kStructural[] = {
    {1, -1, 0, ""},   {2, 1, 0, ""},    {3, 0, -1, ""},  {4, 0, 1, ""},
    {5, 1, 1, ""},    {6, -1, 1, ""},   {7, -1, -1, ""}, {8, 1, -1, ""},
    {9, 1, 1, "IN"},  {10, -1, 1, "IN"}, {11, -1, -1, "IN"}, {12, 1, -1, "IN"}};

FrameDataList Pieces(bool withPlants) {
  FrameDataList list;
  for (const PieceDef& d : kStructural) {
    auto fd = std::make_shared<TM3FrameData>();
    fd->id = d.id;
    fd->dx = d.dx;
    fd->dy = d.dy;
    fd->typ = d.typ;
    list.push_back(fd);
  }
  // Plants have a direction no neighbour has, so only the plant pass places them.
  for (int id = 14; withPlants && id <= 25; ++id) {
    auto fd = std::make_shared<TM3FrameData>();
    fd->id = id;
    fd->dx = fd->dy = 9;
    list.push_back(fd);
  }
  return list;
}

// A level from rows of cell types ('1' present, '0' hole), 60 by 60 cells.
struct ShapedLevel {
  TileDataPtr types[2];
  TLevel level;

  explicit ShapedLevel(const std::vector<std::string>& shape) {
    for (int t = 0; t < 2; ++t) {
      types[t] = std::make_shared<TTileData>();
      types[t]->id = t;
    }
    level.rows = static_cast<int>(shape.size());
    level.cols = shape.empty() ? 0 : static_cast<int>(shape[0].size());
    level.settings = std::make_shared<TM3Settings>();
    level.settings->sizeX = level.settings->sizeY = 60;
    for (int r = 0; r < level.rows; ++r)
      for (int c = 0; c < level.cols; ++c) {
        TilePtr cell = NewTile(types[shape[r][c] == '1' ? 1 : 0]);
        cell->r = r;
        cell->c = c;
        cell->level = &level;
        level.tile.push_back(cell);
      }
  }

  // The frame cells' texts, row by row.
  std::vector<std::vector<std::string>> build(const FrameDataList& pieces) {
    TM3FrameBuilder builder(level, pieces);
    builder.CreateLevelFrames();
    std::vector<std::vector<std::string>> grid(level.rows + 2);
    for (int i = 0; i < level.rows + 2; ++i)
      for (int j = 0; j < level.cols + 2; ++j) {
        const std::string text = builder.frameAt(i, j)->getString();
        grid[i].push_back(text.substr(1, text.size() - 2));  // without the quotes
      }
    return grid;
  }
};

using Table = std::vector<std::vector<std::string>>;

void ExpectTable(const Table& got, const Table& want, const std::string& name) {
  ASSERT_EQ(got.size(), want.size()) << name;
  for (size_t i = 0; i < want.size(); ++i)
    for (size_t j = 0; j < want[i].size(); ++j)
      EXPECT_EQ(got[i][j], want[i][j]) << name << " frame cell [" << i << ", " << j << "]";
}

}  // namespace

// Piece 2 stands left of a board cell, 1 right of it, 4 above and 3 below; 5 to 8 are
// the outer corners, 9 to 12 the inner ones.
TEST(TM3Frame, builderGivesThePiecesOfEachShapeCellByCell) {
  struct Case {
    const char* name;
    std::vector<std::string> shape;
    Table want;
  };
  const Case cases[] = {
      {"rectangle",
       {"111", "111"},
       {{"5", "4", "4", "4", "6"},
        {"2", "", "", "", "1"},
        {"2", "", "", "", "1"},
        {"8", "3", "3", "3", "7"}}},
      {"L",
       {"100", "100", "111"},
       {{"5", "4", "6", "", ""},
        {"2", "", "1", "", ""},
        {"2", "", "1 4 10", "4", "6"},
        {"2", "", "", "", "1"},
        {"8", "3", "3", "3", "7"}}},
      {"centre hole",
       {"111", "101", "111"},
       {{"5", "4", "4", "4", "6"},
        {"2", "", "", "", "1"},
        {"2", "", "1 2 3 4 9 10 11 12", "", "1"},
        {"2", "", "", "", "1"},
        {"8", "3", "3", "3", "7"}}},
      // Two holes touching at a corner: the upper one (inside the rows where holes look
      // at their diagonal) takes the corner toward the other one; the lower one gets
      // the same corner from the last pass, in a different order.
      {"diagonal holes",
       {"1111", "1011", "1101", "1111"},
       {{"5", "4", "4", "4", "4", "6"},
        {"2", "", "", "", "", "1"},
        {"2", "", "1 2 3 4 10 11 12 9", "", "", "1"},
        {"2", "", "", "1 2 3 4 9 10 12 11", "", "1"},
        {"2", "", "", "", "", "1"},
        {"8", "3", "3", "3", "3", "7"}}},
      {"one cell", {"1"}, {{"5", "4", "6"}, {"2", "", "1"}, {"8", "3", "7"}}},
      {"empty level", {}, {{"", ""}, {"", ""}}},
  };
  const FrameDataList pieces = Pieces(false);
  for (const Case& c : cases) {
    ShapedLevel lv(c.shape);
    ExpectTable(lv.build(pieces), c.want, c.name);
  }
}

TEST(TM3Frame, plantPassSeesWhatEarlierCellsGot) {
  const FrameDataList pieces = Pieces(true);
  ShapedLevel one({"1"});
  ExpectTable(one.build(pieces),
              {{"5", "4 14", "6"}, {"2 18 21", "", "1 19 20"}, {"8", "3 16", "7"}}, "one cell");

  // Of four top edges in a row without plants, the second and fourth get piece 22.
  ShapedLevel row({"111111"});
  const Table got = row.build(pieces);
  const std::vector<std::string> top = {"5", "4 14", "4", "4 22", "4", "4 22", "4 15", "6"};
  EXPECT_EQ(got[0], top);
}

TEST(TM3Frame, piecesWithIdZeroOrThirteenNeverStay) {
  FrameDataList pieces = Pieces(false);
  pieces[3]->id = 13;  // the piece above the board
  pieces[1]->id = 0;   // the piece left of the board
  ShapedLevel lv({"11"});
  lv.build(pieces);
  TKvdFile file;
  SaveLevelFrame(lv.level, file);
  // The document keeps the ids; its writer supplies the quotes.
  EXPECT_EQ(file.getString("level::frame::row0", 1), "");
  EXPECT_EQ(file.getString("level::frame::row1", 0), "");
  EXPECT_EQ(file.getString("level::frame::row1", 3), "1");
  EXPECT_EQ(file.getString("level::frame::row0", 0), "5");
  EXPECT_EQ(file.getString("level::frame::row2", 2), "3");
}

TEST(TM3Frame, getStringQuotesTheIds) {
  TM3Frame cell;
  EXPECT_EQ(cell.getString(), "\"\"");
  FrameDataList pieces = Pieces(true);
  cell.lista = {GetFrameData(pieces, 3), GetFrameData(pieces, 14)};
  EXPECT_EQ(cell.getString(), "\"3 14\"");
}

TEST(TM3Frame, gridStandsAroundTheLevelCentreAndStartsInvisible) {
  ShapedLevel lv(std::vector<std::string>(8, "111111111"));
  lv.level.lx = 512;
  lv.level.ly = 386;
  TM3FrameBuilder builder(lv.level, Pieces(false));
  builder.CreateLevelFrames();
  EXPECT_EQ(lv.level.sx, 182);
  EXPECT_EQ(lv.level.sy, 86);
  const struct {
    int i, j;
    float x, y;
  } spots[] = {{0, 0, 182, 86}, {1, 1, 242, 146}, {9, 10, 782, 626}};
  for (const auto& s : spots) {
    EXPECT_EQ(builder.frameAt(s.i, s.j)->x, s.x) << s.i << "," << s.j;
    EXPECT_EQ(builder.frameAt(s.i, s.j)->y, s.y) << s.i << "," << s.j;
  }
  EXPECT_EQ(builder.frameAt(3, 3)->a, 0);
  EXPECT_EQ(builder.frameAt(10, 0), nullptr);
  SetFrameAlpha(lv.level, 0.5f);
  for (const auto& f : lv.level.ramka) EXPECT_EQ(f->a, 0.5f);
}

TEST(TM3Frame, neighbourQueriesStayInsideTheGrid) {
  ShapedLevel lv({"10", "11"});
  TM3FrameBuilder builder(lv.level, Pieces(false));
  builder.CreateLevelFrames();
  EXPECT_EQ(builder.isTileFree(0, 1), 1);
  EXPECT_EQ(builder.isTileFree(0, 0), 0);
  EXPECT_EQ(builder.isTileFree(-1, 0), 0);
  EXPECT_EQ(builder.isTileFree(2, 0), 0);
  EXPECT_EQ(builder.isTileOcc(1, 1), 1);
  EXPECT_EQ(builder.isTileOcc(1, 2), 0);
  EXPECT_EQ(builder.isTileOcc(-1, 5), 0);
  EXPECT_EQ(builder.HaveFrame(0, 0, 5), 1);
  EXPECT_EQ(builder.HaveFrame(-1, 0, 5), 0);
  EXPECT_EQ(builder.HaveFrame(4, 4, 7), 0);
  EXPECT_EQ(builder.HavePlantFrame(0, 0), 0);
}

TEST(TM3Frame, readsPiecesWithTheirHandlesAndReportsMissingPictures) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "lumbrise-frame-pieces";
  fs::create_directories(dir);
  TPixmap px(40, 30);
  ASSERT_TRUE(SavePixmapPNG(px, (dir / "piece.png").string()));
  const std::string picture = (dir / "piece.png").string();
  const std::string text = "frames {\n\ti = 2\n"
                           "\tframe0 {\n\t\tid = 4\n\t\tframes = 1\n\t\ttyp = \"IN\"\n\t\tframesDim = 40, 30\n"
                           "\t\taddX = 3\n\t\taddY = -2\n\t\tdir = -1, 1\n\t\torn = 1\n\t\tgfx = \"" + picture + "\"\n\t}\n"
                           "\tframe1 {\n\t\tid = 5\n\t\torn = 0\n\t\taddX = 1\n\t\taddY = 2\n\t\tgfx = \"" + picture + "\"\n\t}\n"
                           "\tframe2 {\n\t\tid = 6\n\t\tgfx = \"nowhere/piece.png\"\n\t}\n}\n";
  TKvdFile file;
  file.loadFromText(text, "frames fixture");
  TM3Game game;
  testing::internal::CaptureStderr();
  LoadFrameList(game, file);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(game.frameList.size(), 3u);
  const TM3FrameData& a = *game.frameList[0];
  EXPECT_EQ(a.id, 4);
  EXPECT_EQ(a.typ, "IN");
  EXPECT_EQ(a.dx, -1);
  EXPECT_EQ(a.dy, 1);
  EXPECT_EQ(a.adx, 3);
  EXPECT_EQ(a.ady, -2);
  EXPECT_EQ(a.m3Game, &game);
  ASSERT_TRUE(a.gfx);
  EXPECT_EQ(a.gfx->handleX, 23);
  EXPECT_EQ(a.gfx->handleY, 13);
  ASSERT_TRUE(game.frameList[1]->gfx);
  EXPECT_EQ(game.frameList[1]->gfx->handleX, 25);
  EXPECT_EQ(game.frameList[1]->gfx->handleY, 26);
  EXPECT_FALSE(game.frameList[2]->gfx);
  EXPECT_NE(err.find("NO TILE FILE : nowhere/piece.png"), std::string::npos) << err;
  EXPECT_EQ(GetFrameDataByDir(game.frameList, -1, 1, "IN"), game.frameList[0]);
  EXPECT_EQ(GetFrameDataByDir(game.frameList, -1, 1, "in"), nullptr);
  fs::remove_all(dir);
}

TEST(TM3Frame, shippedPiecesFileBuildsAClosedBorder) {
  if (!std::filesystem::exists("data/frames.dat")) GTEST_SKIP() << "no shipped pieces file yet";
  TM3Game game;
  LoadFrameList(game, "data/frames.dat");
  ASSERT_FALSE(game.frameList.empty());
  for (const auto& fd : game.frameList) EXPECT_TRUE(fd->gfx) << fd->url;
  ShapedLevel lv({"111", "101", "111"});
  const Table got = lv.build(game.frameList);
  // Every ring cell and the hole carry at least one piece.
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      const bool ring = i == 0 || j == 0 || i == 4 || j == 4;
      if (ring || (i == 2 && j == 2)) {
        EXPECT_FALSE(got[i][j].empty()) << i << "," << j;
      }
    }
}

namespace {
ImagePtr Square(uint32_t argb) {
  TPixmap px(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) px.setPixel(x, y, argb);
  ImagePtr img = LoadImageFromPixmap(px);
  MidHandleImage(*img);
  return img;
}
}  // namespace

// The grid draws nothing until its alpha is raised; then every piece stands on its
// frame cell's place. With the shipped pieces an L-shaped board with a hole is written
// out for people to look at.
TEST(TM3Frame, gridDrawsItsPiecesOnceFadedIn) {
  TestHost::enable(true, true);
  ASSERT_TRUE(OpenGraphics(1024, 768, false));
  FrameDataList pieces = Pieces(false);
  for (const auto& fd : pieces) fd->gfx = Square(fd->typ == "IN" ? 0xffffff00 : 0xff0000ff);
  ShapedLevel lv({"111", "101", "111"});
  lv.level.lx = 512;
  lv.level.ly = 384;
  TM3FrameBuilder builder(lv.level, pieces);
  builder.CreateLevelFrames();
  const TM3Frame& ring = *builder.frameAt(0, 0);
  const TM3Frame& hole = *builder.frameAt(2, 2);
  const TM3Frame& inside = *builder.frameAt(1, 1);

  SetClsColor(0, 0, 0);
  Cls();
  DrawLevelFrames(lv.level);
  auto hidden = GrabBackBuffer();
  ASSERT_TRUE(hidden);
  EXPECT_EQ(hidden->pixel(static_cast<int>(ring.x), static_cast<int>(ring.y)) & 0xffffff, 0u);

  SetFrameAlpha(lv.level, 1);
  Cls();
  DrawLevelFrames(lv.level);
  auto shown = GrabBackBuffer();
  ASSERT_TRUE(shown);
  auto at = [&](const TM3Frame& f) { return shown->pixel(static_cast<int>(f.x), static_cast<int>(f.y)) & 0xffffff; };
  EXPECT_EQ(at(ring), 0x0000ffu);
  EXPECT_EQ(at(hole), 0xffff00u);  // the inner corners are drawn last
  EXPECT_EQ(at(inside), 0u);

  if (std::filesystem::exists("data/frames.dat")) {
    TM3Game game;
    LoadFrameList(game, "data/frames.dat");
    ShapedLevel shaped({"1111100", "1011100", "1111111", "0011101", "0011111"});
    shaped.level.lx = 512;
    shaped.level.ly = 384;
    TM3FrameBuilder(shaped.level, game.frameList).CreateLevelFrames();
    SetFrameAlpha(shaped.level, 1);
    SetClsColor(30, 40, 60);
    Cls();
    DrawLevelFrames(shaped.level);
    const std::string out = std::string(LUMBRISE_GAME_DIR) + "/../test-output/particles-frames";
    std::filesystem::create_directories(out);
    auto picture = GrabBackBuffer();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(SavePixmapPNG(*picture, out + "/frame-shapes.png"));
  }
  CloseGraphics();
}
