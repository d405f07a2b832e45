// Pictures of a fixture level drawn by the board with the shipped art: the frame, the
// three cell types, chests, chains, chips and a coin, the GROUP hover and the CHAIN
// line. Each check compares the picture with one drawn without the thing it looks for,
// at the place where it must show. The pictures go to test-output/board in the build
// tree for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "levelplay/ParticleImages.h"
#include "levelplay/TFlyingChip.h"
#include "levelplay/TLevelEffects.h"
#include "levelplay/TMainGame.h"
#include "levelplay/TOdpad.h"
#include "levelplay/TParticle.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Image.h"
#include "tests/board/BoardFixture.h"

namespace {
const LevelSpec kFixture(
    {"1 1 2 2 3 3 1", "1 1 1 1 1 1 1", "1 1 1 1 1 1 1", "1 1 1 0 1 1 1", "1 1 1 1 1 1 1", "1 1 1 1 1 1 1"},
    {"0 1 0 2 0 3 4", "1 2 3 4 5 6 1", "5 5 3 1 2 56 3", "5 7 6 0 7 1 2", "2 3 4 5 6 7 1", "3 4 1 2 3 4 5"},
    {"0 0 0 0 0 0 0", "0 0 0 0 0 0 0", "0 0 0 0 0 0 0", "0 0 0 0 0 0 0", "0 0 1 0 2 0 0", "0 0 0 0 0 0 0"},
    {"0 0 0 0 0 0 0", "0 0 0 0 0 0 0", "0 0 0 0 0 0 0", "0 0 0 0 0 0 0", "0 0 0 0 0 0 0", "0 1 0 2 0 0 0"},
    {}, "1 2 3 4 5 6 7");

constexpr uint32_t kClear = 0x141830;

class BoardPictures : public testing::Test {
 protected:
  std::unique_ptr<TMainGame> screen;
  LevelPtr level;

  void SetUp() override {
    TestHost::enable(true, true);
    if (!GraphicsOpen() || GraphicsWidth() != 1024 || GraphicsHeight() != 768) {
      if (GraphicsOpen()) CloseGraphics();
      ASSERT_TRUE(OpenGraphics(1024, 768, false));
      SetVirtualGraphics(1024, 768, 3);
    }
    RandomReset();
    frameFactor = 1;
    screen = std::make_unique<TMainGame>();
    // The game's own loading: the coin and glow pictures come with the screen's set-up.
    screen->_setupGUI();
    screen->_setupGame();
    screen->state = "NORMAL";
  }
  void TearDown() override {
    for (auto& img : coinImages) img = nullptr;
    screen.reset();
  }

  // The fixture bound to the board in the given mode, its frame fully shown.
  void load(const std::string& matchType) {
    level = LoadLevel(KvdFromText(LevelText(kFixture)), screen->m3Game.get(), matchType);
    ASSERT_TRUE(level && level->rows == 6);
    screen->setLevel(level);
    board().rAlpha = board().dRAlpha = 1;
    level->setFrameAlpha(1);
  }
  TM3Game& board() { return *screen->m3Game; }
  TTile& cell(int r, int c) { return *level->getTile(r, c); }
  float cx(int r, int c) { return cell(r, c).dim->x; }
  float cy(int r, int c) { return cell(r, c).dim->y; }

  std::shared_ptr<TPixmap> render(const std::string& name = "") {
    SetClsColor(20, 24, 48);
    Cls();
    board().drawBack();
    board().draw();
    auto shot = GrabBackBuffer();
    if (shot && !name.empty()) {
      const std::string dir = std::string(LUMBRISE_GAME_DIR) + "/../test-output/board";
      std::filesystem::create_directories(dir);
      EXPECT_TRUE(SavePixmapPNG(*shot, dir + "/" + name));
    }
    return shot;
  }

  static uint32_t rgb(const TPixmap& p, float x, float y) { return p.pixel(static_cast<int>(x), static_cast<int>(y)) & 0xffffff; }
  // Pixels of the square of half-size h around (x, y) that differ between two pictures.
  static int differing(const TPixmap& a, const TPixmap& b, float x, float y, int h) {
    int n = 0;
    for (int dy = -h; dy <= h; ++dy)
      for (int dx = -h; dx <= h; ++dx) n += rgb(a, x + dx, y + dy) != rgb(b, x + dx, y + dy);
    return n;
  }
};
}  // namespace

TEST_F(BoardPictures, boardWithFrameLayersChestsChainsChipsAndACoin) {
  load("SWAP");
  auto full = render("board.png");
  ASSERT_TRUE(full);
  // The three cell types without chips, each its own picture over the cleared screen.
  const uint32_t t1 = rgb(*full, cx(0, 0), cy(0, 0)), t2 = rgb(*full, cx(0, 2), cy(0, 2)),
                 t3 = rgb(*full, cx(0, 4), cy(0, 4));
  EXPECT_NE(t1, kClear);
  EXPECT_NE(t2, t1);
  EXPECT_NE(t3, t2);
  EXPECT_NE(t3, t1);
  // The hole shows the cleared screen.
  EXPECT_EQ(rgb(*full, cx(3, 3), cy(3, 3)), kClear);
  // A chip covers its cell's centre.
  EXPECT_NE(rgb(*full, cx(1, 0), cy(1, 0)), t1);

  // Without the frame the ring around the board changes, the cells do not.
  auto frame = level->ramka;
  level->ramka.clear();
  auto noFrame = render();
  level->ramka = frame;
  EXPECT_GT(differing(*full, *noFrame, cx(2, 0) - 60, cy(2, 0), 20), 100);
  EXPECT_GT(differing(*full, *noFrame, cx(0, 3), cy(0, 3) - 60, 20), 100);
  EXPECT_EQ(differing(*full, *noFrame, cx(2, 3), cy(2, 3), 20), 0);

  // Chests, chains and the coin show where they are.
  cell(5, 1).chest = 0;
  cell(5, 3).chest = 0;
  cell(4, 2).chain = 0;
  cell(4, 4).chain = 0;
  ChipPtr coin = cell(2, 5).chip;
  cell(2, 5).chip = nullptr;
  auto bare = render();
  for (auto [r, c] : {std::pair{5, 1}, {5, 3}, {4, 2}, {4, 4}, {2, 5}})
    EXPECT_GT(differing(*full, *bare, cx(r, c), cy(r, c), 12), 50) << r << "," << c;
  EXPECT_EQ(differing(*full, *bare, cx(1, 3), cy(1, 3), 12), 0);
  cell(2, 5).chip = coin;
}

TEST_F(BoardPictures, typeChangeCrossFadesTheTwoPictures) {
  load("SWAP");
  TChip& chip = *cell(1, 0).chip;
  const ChipDataPtr from = chip.cd, to = board().getChipData(3);
  auto before = render();
  chip.cd = to;
  auto after = render();
  chip.cd = from;
  chip.changeTo(to, false);
  chip.changeP = 0.5f;
  auto half = render("type-change.png");
  const float x = cx(1, 0), y = cy(1, 0);
  EXPECT_GT(differing(*before, *half, x, y, 20), 100);
  EXPECT_GT(differing(*after, *half, x, y, 20), 100);
  EXPECT_EQ(differing(*before, *half, cx(1, 3), cy(1, 3), 20), 0);
}

TEST_F(BoardPictures, hoveredGroupShakesInItsHighlight) {
  load("GROUP");
  board().matchType = TM3Game::GROUP;
  // GROUP levels deal only the first five types: fix the two dealt next to the fixture's
  // group of three 5s at (2,0), (2,1), (3,0) and its pair of 3s at (1,2), (2,2).
  cell(3, 1).chip->cd = board().getChipData(4);
  cell(3, 2).chip->cd = board().getChipData(4);
  auto still = render();
  board().overTile = &cell(2, 0);
  for (int f = 0; f < 12; ++f) board()._updateChipsGroup();
  auto hovered = render("group-hover.png");
  for (auto [r, c] : {std::pair{2, 0}, {2, 1}, {3, 0}})
    EXPECT_GT(differing(*still, *hovered, cx(r, c), cy(r, c), 24), 30) << r << "," << c;
  EXPECT_EQ(differing(*still, *hovered, cx(1, 4), cy(1, 4), 24), 0);
  // A pair is no group: its chips keep their plain look even with a swing to show.
  board().overTile = &cell(1, 2);
  cell(1, 2).chip->shakeP = cell(2, 2).chip->shakeP = 0.7f;
  auto pair = render();
  EXPECT_EQ(differing(*hovered, *pair, cx(1, 2), cy(1, 2), 24), 0);
  EXPECT_EQ(differing(*hovered, *pair, cx(2, 2), cy(2, 2), 24), 0);
}

TEST_F(BoardPictures, chainLineJoinsTheChainedChips) {
  load("CHAIN");
  board().matchType = TM3Game::CHAIN;
  auto none = render();
  board().zaznaczone = {cell(1, 1).chip, cell(1, 2).chip, cell(2, 3).chip};
  auto chained = render("chain-line.png");
  // A segment between each pair of neighbours, the straight one and the diagonal one.
  EXPECT_GT(differing(*none, *chained, (cx(1, 1) + cx(1, 2)) / 2, cy(1, 1), 3), 10);
  EXPECT_GT(differing(*none, *chained, (cx(1, 2) + cx(2, 3)) / 2, (cy(1, 2) + cy(2, 3)) / 2, 3), 10);
  EXPECT_EQ(differing(*none, *chained, cx(4, 5), cy(4, 5), 24), 0);
  board().zaznaczone.clear();
}

TEST(ChainLine, segmentAngleByDirection) {
  struct Case {
    float x2, y2, angle;
  };
  const Case cases[] = {{1, 1, -45},  {0, 1, 0},     {-1, 1, 45},  {1, 0, -90}, {-1, 0, 90},
                        {1, -1, -135}, {0, -1, -180}, {-1, -1, 135}, {0, 0, 0}};
  for (const Case& k : cases) EXPECT_EQ(TM3Game::lineAngle(0, 0, k.x2 * 60, k.y2 * 60), k.angle) << k.x2 << "," << k.y2;
}

TEST_F(BoardPictures, backgroundIsLoadedByTheFirstDrawAndAFailureReportedOnce) {
  backgroundList.clear();
  LoadBackgrounds(KvdFromText("backGrounds {\n\ti = 2\n\tback1 {\n\t\tid = 1\n\t\turl = \"gfx/backgrounds/bg01.jpg\"\n"
                              "\t}\n\tback2 {\n\t\tid = 2\n\t\turl = \"gfx/none.jpg\"\n\t}\n}\n"));
  load("SWAP");
  level->backGround = GetBackground(1);
  level->backImg = nullptr;
  SetClsColor(20, 24, 48);
  Cls();
  board().drawBack();
  EXPECT_TRUE(level->backImg);
  auto shot = GrabBackBuffer();
  EXPECT_NE(rgb(*shot, 5, 5), kClear);

  level->backGround = GetBackground(2);
  level->backImg = nullptr;
  level->backgroundFailed = 0;
  testing::internal::CaptureStderr();
  for (int f = 0; f < 3; ++f) board().drawBack();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no background image: "), std::string::npos);
  EXPECT_EQ(err.find("no background image: "), err.rfind("no background image: "));
  backgroundList.clear();
}

TEST_F(BoardPictures, bigCrossFireAndBombFiring) {
  load("SWAP");
  InstallLevelEffects();
  LoadParticleImages();
  auto still = render();
  cell(2, 3).chip->cd = board().getBonusChipData(109);
  cell(5, 5).chip->cd = board().getBonusChipData(106);
  cell(2, 3).chip->destroy(0);
  cell(5, 5).chip->destroy(0);
  for (int f = 0; f < 40; ++f) {
    AdvanceVirtualClock(1000.0 / 60.0);
    board().update();
    UpdateOdpady();
    if (f % 6 == 0) {  // particles age as they are drawn; often enough to be born on time
      DrawParticles(&tileParticleList);
      DrawParticles();
    }
  }
  SetClsColor(20, 24, 48);
  Cls();
  board().drawBack();
  board().draw();
  DrawOdpady();
  DrawParticles();
  auto firing = GrabBackBuffer();
  const std::string dir = std::string(LUMBRISE_GAME_DIR) + "/../test-output/board";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(SavePixmapPNG(*firing, dir + "/firing.png"));
  // Two thirds of a second on, the rings are far beyond the board, above and below it.
  EXPECT_GT(differing(*still, *firing, cx(2, 3), cy(2, 3) - 240, 40), 50);
  EXPECT_GT(differing(*still, *firing, cx(2, 3), cy(2, 3) + 250, 40), 50);
  SetBoardEffects(nullptr);
  odpadList.clear();
  ClearFlyingChips();
  ClearParticles();
  ClearParticles(&tileParticleList);
}
