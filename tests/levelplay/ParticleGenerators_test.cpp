// The particle generators: what each effect is made of, where the pieces go, the score
// and caption texts, the image tables, and that a whole-board burst is over once its
// longest life has passed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/TKvdFile.h"
#include "levelplay/ParticleGenerators.h"
#include "levelplay/ParticleImages.h"
#include "levelplay/TPlateParticle.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/Random.h"

namespace {

// Both particle lists and the clock are globals shared by the whole test program, so the fixture
// puts them back to a known state before a test and empties the lists again after it. The tests
// then emit into the lists, read the pieces' fields directly, and move the clock by hand between
// draws.
class Generators : public testing::Test {
 protected:
  void SetUp() override {
    // Switching the virtual clock off and on takes it back to 0, so the advance below lands on
    // 5000 however far an earlier test had moved it. A clock well above 0 also lets a start time
    // of 0 be told from a start time of now.
    SetVirtualClock(false);
    SetVirtualClock(true);
    AdvanceVirtualClock(5000);
    RandomReset();
    ClearParticles(&particleList);
    ClearParticles(&tileParticleList);
  }
  void TearDown() override {
    ClearParticles(&particleList);
    ClearParticles(&tileParticleList);
  }
};

// The pixels are left as the pixmap creates them, because the tests using these images measure
// widths only.
ImagePtr Blank(int w, int h) {
  TPixmap px(w, h);
  ImagePtr img = LoadImageFromPixmap(px);
  MidHandleImage(*img);
  return img;
}

}  // namespace

TEST_F(Generators, eachEffectHasItsImagesBlendLifeAndValues) {
  const TRGB tint(10, 20, 30);
  // count is the number of particles one emit adds. nLo and nHi are the inclusive ends of the
  // image index range, and delay is counted from the moment of the emit.
  struct Case {
    const char* name;
    std::function<void()> emit;
    size_t count;
    int nLo, nHi, blend, life, delay;
    float startA, endA, startS, endS;
  };
  const Case cases[] = {
      {"chain break", [] { EmitChainBreakParticles(100, 100); }, 10, 15, 20, 3, 1000, 0, 1, 0, 1, 1},
      {"stage", [] { EmitStageParticle(100, 100); }, 1, 1, 2, 4, 1000, 0, 1, 0, 1, 2},
      {"menu sparkle", [] { EmitMenuSparkle(100, 100); }, 1, 0, 0, 4, 1000, 0, 1, 0, 0.5f, 0},
      {"change glow", [] { EmitChangeGlow(100, 100, 40, TRGB(1, 2, 3)); }, 1, 7, 7, 4, 500, 40, 0.5f, 0, 1.5f, 0.1f},
      {"line", [] { EmitLineSparks(0, 0, 101, 51, 30); }, 1, 2, 2, 4, 500, 30, 1, 0, 0.5f, 1},
      {"rising", [] { EmitRisingSpark(100, 100, 0, 0, 0); }, 1, 2, 2, 4, 800, 0, 1, 0, 0.25f, 1.5f},
      {"cross fire", [] { EmitCrossFireSparks(0, 0, 10, 10, 0, 777); }, 1, 4, 4, 4, 777, 0, 1, 0, 0.5f, 1},
      {"blue line", [] { EmitLineSparksBlue(0, 0, 10, 10, 0); }, 1, 2, 2, 4, 500, 0, 1, 0, 0.5f, 1},
      {"destroy", [&] { EmitChipDestroySpark(100, 100, tint, 0); }, 1, 0, 1, 4, 500, 0, 1, 0, 0.5f, 1},
      {"destroy 2", [&] { EmitChipDestroySpark2(100, 100, tint, 0); }, 1, 0, 1, 3, 500, 0, 1, 0, 0.5f, 1},
      {"remove", [&] { EmitChipRemoveSpark(100, 100, tint, 0); }, 1, 0, 1, 4, 300, 0, 1, 0, 0.5f, 1},
      {"remove 2", [&] { EmitChipRemoveSpark2(100, 100, tint, 0); }, 1, 0, 1, 4, 600, 0, 1, 0, 0.5f, 1},
      {"bomb tile", [&] { EmitBombTileSpark(100, 100, tint, 0); }, 1, 1, 1, 4, 200, 0, 1, 0, 1, 1},
      {"bomb tile 2", [&] { EmitBombTileSpark2(100, 100, tint, 0); }, 1, 1, 1, 4, 300, 0, 1, 0, 1, 1},
      {"building", [] { EmitBuildingParticle(100, 100); }, 1, 9, 13, 3, 2000, 0, 0.8f, 0, 0, 1},
  };
  for (const Case& c : cases) {
    ClearParticles();
    for (int k = 0; k < 60; ++k) c.emit();  // enough draws to meet both ends of a range
    ASSERT_EQ(particleList.size(), 60 * c.count) << c.name;
    bool lowSeen = false, highSeen = false;
    for (const ParticlePtr& p : particleList) {
      EXPECT_GE(p->n, c.nLo) << c.name;
      EXPECT_LE(p->n, c.nHi) << c.name;
      lowSeen |= p->n == c.nLo;
      highSeen |= p->n == c.nHi;
      EXPECT_EQ(p->blend, c.blend) << c.name;
      EXPECT_EQ(p->lifeTime, c.life) << c.name;
      // The clock stands still while the effects are emitted and checked, so the start time can be
      // compared exactly: a glow with a delay of 40 starts at 5040.
      EXPECT_EQ(p->startTime, MilliSecs() + c.delay) << c.name;
      EXPECT_FLOAT_EQ(p->startA, c.startA) << c.name;
      // da and ds hold the end values, not the differences: the change glow goes from alpha 0.5 to
      // 0, and da is 0 rather than -0.5.
      EXPECT_FLOAT_EQ(p->da, c.endA) << c.name;
      EXPECT_FLOAT_EQ(p->startS, c.startS) << c.name;
      EXPECT_FLOAT_EQ(p->ds, c.endS) << c.name;
    }
    // Both ends must turn up, so a range that is too narrow fails as well as one that is too wide.
    // Where nLo equals nHi, one particle sets both flags. The widest single-piece range, 9 to 13,
    // would miss a given end in 60 even draws about once or twice in a million runs.
    EXPECT_TRUE(lowSeen && highSeen) << c.name;
  }
}

TEST_F(Generators, pathsAndColoursFollowTheirRules) {
  // Radial sparks end 24 px away, with the control point halfway, in the chip's colour.
  EmitChipDestroySpark(100, 200, TRGB(10, 20, 30), 0);
  // The reference is to the particle, not to its place in the list, so later emits that make the
  // list grow leave it valid. It must not be used once the list has been cleared.
  const TParticle& spark = *particleList.back();
  EXPECT_NEAR(std::hypot(spark.x2 - 100, spark.y2 - 200), 24, 1e-3);
  EXPECT_FLOAT_EQ(spark.mx, (100 + spark.x2) / 2);
  ASSERT_TRUE(spark.rgb);
  EXPECT_EQ(spark.rgb->g, 20);
  EXPECT_FLOAT_EQ(spark.dr, 360);

  // Straight sparks pull toward the integer midpoint.
  EmitLineSparks(0, 0, 101, -51, 0);
  const TParticle& line = *particleList.back();
  // Halves are cut toward zero: 101 / 2 gives 50, not 50.5, and -51 / 2 gives -25, where rounding
  // down would give -26.
  EXPECT_FLOAT_EQ(line.mx, 50);
  EXPECT_FLOAT_EQ(line.my, -25);
  ASSERT_TRUE(line.rgb);
  EXPECT_GE(line.rgb->r, 200);

  // Static effects stay on the spot; glows ignore the colour given, bombs take theirs.
  ClearParticles();
  EmitChangeGlow(7, 8, 0, TRGB(1, 2, 3));
  EmitBombParticles(7, 8, 0, TRGB(9, 9, 9), nullptr, 1.5f);
  // One glow and two bomb pieces, in the order they were emitted; the indices below rely on that
  // order.
  ASSERT_EQ(particleList.size(), 3u);
  EXPECT_FALSE(particleList[0]->rgb);
  for (const ParticlePtr& p : particleList) {
    // With the end and control points on the start point the curve shrinks to one spot. The
    // different values 7 and 8 would show up swapped axes.
    EXPECT_EQ(p->x2, 7);
    EXPECT_EQ(p->my, 8);
  }
  EXPECT_EQ(particleList[1]->blend, 3);
  EXPECT_EQ(particleList[2]->blend, 4);
  EXPECT_FLOAT_EQ(particleList[2]->startA, 0.7f);
  EXPECT_FLOAT_EQ(particleList[2]->ds, 3);
  EXPECT_EQ(particleList[2]->rgb->r, 9);

  // The rising spark climbs from its own point, whatever target is given.
  ClearParticles();
  for (int k = 0; k < 30; ++k) EmitRisingSpark(100, 100, 900, 900, 0);
  for (const ParticlePtr& p : particleList) {
    // y grows downward, so the end lies 25 to 55 px above the start at 100, nowhere near the 900
    // passed in.
    EXPECT_LE(p->y2, 75);
    EXPECT_GE(p->y2, 45);
    EXPECT_EQ(p->mx, 100);
    EXPECT_GE(p->rgb->r, 200);
  }
}

TEST_F(Generators, platePiecesMakeAMosaicAndLayersFallBeneathTheChips) {
  for (int kind = 1; kind <= 4; ++kind) {
    // The target list changes between kinds 2 and 3, so both are emptied for the check that the
    // other list got nothing.
    ClearParticles(&particleList);
    ClearParticles(&tileParticleList);
    EmitPlateParticles(kind, 100, 200);
    TParticleList& target = kind >= 3 ? particleList : tileParticleList;
    TParticleList& other = kind >= 3 ? tileParticleList : particleList;
    ASSERT_EQ(target.size(), 16u) << kind;
    EXPECT_TRUE(other.empty()) << kind;
    for (int k = 0; k < 16; ++k) {
      auto* plate = dynamic_cast<TPlateParticle*>(target[k].get());
      ASSERT_NE(plate, nullptr);
      EXPECT_EQ(plate->n, kind - 1);
      EXPECT_EQ(plate->frame, k);
      // Pieces are numbered row by row in a 4 by 4 grid with a 12 px step. Piece 6 is in column 2,
      // row 1, and starts at x = 100 - 21 + 24 = 103, y = 200 - 21 + 12 = 191.
      EXPECT_EQ(plate->x1, 100 - 21 + 12 * (k % 4));
      EXPECT_EQ(plate->y1, 200 - 21 + 12 * (k / 4));
      EXPECT_GE(plate->y2 - plate->y1, 200);
      EXPECT_EQ(plate->mx, plate->x2);
      // The control point is straight above the end point and at least 50 px higher than the
      // start, so a piece first flies up and then drops.
      EXPECT_LE(plate->my, plate->y1 - 50);
      EXPECT_EQ(plate->lifeTime, 1125);
      EXPECT_EQ(plate->blend, 3);
    }
  }
}

TEST_F(Generators, scoreAndNumberTextsAndTheirWidths) {
  auto score = CreateScoreParticle(50, 300, 200, nullptr, 500);
  EXPECT_EQ(score->tab, (std::vector<int>{TScoreParticle::PLUS, 5, 0}));
  EXPECT_EQ(score->startTime, MilliSecs() + 500);
  EXPECT_EQ(score->lifeTime, 3000);
  EXPECT_FLOAT_EQ(score->y2, 160);

  TScoreParticle gaps;
  gaps.przeliczWpis(-7);  // a character that is no digit reads as 0
  EXPECT_EQ(gaps.tab, (std::vector<int>{TScoreParticle::PLUS, 0, 7}));

  // Ten digits, then the plus at index 10.
  TScoreParticle::images.assign(11, nullptr);
  TScoreParticle::images[0] = Blank(20, 10);
  TScoreParticle::images[5] = Blank(30, 10);
  TScoreParticle::images[10] = Blank(40, 10);
  // Each entry advances 0.65 of its width drawn at scale 0.65; a gap counts as a 0.
  EXPECT_NEAR(score->countWidth(), (40 + 30 + 20) * 0.65 * 0.65, 1e-4);
  score->tab = {5, TScoreParticle::GAP};
  EXPECT_NEAR(score->countWidth(), (30 + 20) * 0.65 * 0.65, 1e-4);
  // The image table is static and would otherwise carry these blanks into later tests.
  TScoreParticle::images.clear();

  auto chain = CreateNumberAndTextParticle(17, 9, 400, 300);
  EXPECT_EQ(chain->tab, (std::vector<int>{1, 7}));
  EXPECT_EQ(chain->n, 9);
  // The clock reads 5000, so a start time of 0 has already passed and the chain number does not
  // wait.
  EXPECT_EQ(chain->startTime, 0);
  EXPECT_FLOAT_EQ(chain->startS, 2);
  EXPECT_FLOAT_EQ(chain->y2, 250);

  TNumberParticle number;
  number.przeliczWpis(305);
  EXPECT_EQ(number.tab, (std::vector<int>{3, 0, 5}));
}

TEST_F(Generators, captionsBelowFourShowNothing) {
  for (int caption = 0; caption < 4; ++caption) EXPECT_EQ(CreateCaptionParticle(caption, 512, 384), nullptr);
  EXPECT_TRUE(particleList.empty());

  auto noMatch = CreateCaptionParticle(6, 512, 384);
  ASSERT_TRUE(noMatch);
  EXPECT_EQ(noMatch->n, 6);
  DrawParticles();
  AdvanceVirtualClock(249);
  DrawParticles();
  // Birth happens in the draw pass, and the one at 249 ms comes 1 ms before the caption's 250 ms
  // delay is over.
  EXPECT_EQ(noMatch->bornTime, TParticle::UNBORN);
  AdvanceVirtualClock(1);
  // This pass gives the caption its birth time. Without it the 2000 ms below would count as
  // waiting, and the caption would only be born at the end of them.
  DrawParticles();
  AdvanceVirtualClock(2000);
  DrawParticles();
  // At exactly its life of 2000 ms the caption has its end values and is still listed; the pass 1
  // ms later removes it.
  EXPECT_FLOAT_EQ(noMatch->y, 384 - 80);
  EXPECT_FLOAT_EQ(noMatch->r, 0);  // captions never turn
  EXPECT_FLOAT_EQ(noMatch->px, 1);  // the wobble has died away
  AdvanceVirtualClock(1);
  DrawParticles();
  EXPECT_TRUE(particleList.empty());
}

// A bomb and a cross fire over a full 8 by 8 board, chip sparks and broken layers in
// every cell: the lists fill, and the last particle has left once the longest life
// (a score's 500 ms delay and 3 s life) is over, drawn frame by frame.
TEST_F(Generators, wholeBoardBurstEmptiesTheListsAfterItsLife) {
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      const float x = 300 + 60 * c, y = 150 + 60 * r;
      const TRGB rgb(200, 100, 50);
      for (int k = 0; k < 12; ++k) EmitChipDestroySpark(x, y, rgb, 10 * k);
      EmitChipRemoveSpark2(x, y, rgb, 0);
      EmitBombTileSpark2(x, y, rgb, 50);
      // The kinds run through 1 to 4 across the board, so broken layers land in both lists.
      EmitPlateParticles(1 + (r + c) % 4, x, y);
      EmitChainBreakParticles(x, y);
      EmitCrossFireSparks(300, static_cast<int>(y), 800, static_cast<int>(y), 5 * c, 1000);
      EmitBombParticles(x, y, 100, rgb, nullptr, 2);
      CreateScoreParticle(50, x, y, nullptr, 500);
    }
  const size_t created = particleList.size() + tileParticleList.size();
  // Per cell: 12 destroy sparks, 1 remove spark, 1 bomb tile spark, 16 plate pieces, 10 chain
  // pieces, 1 cross fire spark, 2 bomb pieces and 1 score, 44 in all.
  EXPECT_EQ(created, 64u * 44);

  int frames = 0;
  size_t atHalf = 0;
  while (!particleList.empty() || !tileParticleList.empty()) {
    // The burst needs about 210 frames; the limit of 240, or 4 s, turns a particle that never
    // leaves into a failure instead of an endless loop.
    ASSERT_LT(frames, 60 * 4) << "particles outlived the longest life";
    DrawParticles(&tileParticleList);
    DrawParticles(&particleList);
    AdvanceVirtualClock(1000.0 / 60.0);
    if (++frames == 90) atHalf = particleList.size() + tileParticleList.size();
  }
  EXPECT_EQ(atHalf, 64u);  // after 1.5 s only the score numbers are left
  // The lower bound, 3500 * 60 / 1000 = 210 frames, catches scores that vanish too early.
  EXPECT_GE(frames, (500 + 3000) * 60 / 1000);
}

TEST_F(Generators, generalTableIsReadFromTheParticleList) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "lumbrise-particle-table";
  fs::create_directories(dir);
  ASSERT_TRUE(SavePixmapPNG(TPixmap(8, 6), (dir / "p.png").string()));
  const std::string path = (dir / "p.png").string();
  TKvdFile file;
  file.loadFromText("particles {\n\ti = 2\n\tp0 = \"" + path + "\"\n\tp2 = \"" + path + "\"\n}\n", "fixture");
  testing::internal::CaptureStderr();
  const auto table = ReadParticleTable(file);
  const std::string err = testing::internal::GetCapturedStderr();
  // i is the highest index, not the count, so i = 2 makes three entries. The missing p1 keeps its
  // place as an empty image, and p2 stays at index 2.
  ASSERT_EQ(table.size(), 3u);
  ASSERT_TRUE(table[0]);
  EXPECT_FALSE(table[1]);
  // The handle is put at the middle of the 8 by 6 image.
  EXPECT_EQ(table[2]->handleX, 4);
  EXPECT_EQ(table[2]->handleY, 3);
  EXPECT_NE(err.find("NO PARTICLE IMG: "), std::string::npos) << err;
  // An index past either end gives no image, and an entry without an image has width 0.
  EXPECT_EQ(TableImage(table, 3), nullptr);
  EXPECT_EQ(TableImage(table, -1), nullptr);
  EXPECT_EQ(TableImageWidth(table, 1), 0);

  TKvdFile none;
  none.loadFromText("particles {\n\ti = -4\n}\n", "fixture");
  EXPECT_TRUE(ReadParticleTable(none).empty());
  fs::remove_all(dir);
}

TEST_F(Generators, shippedImagesFillEveryTable) {
  // The paths are relative, so whether this test runs depends on the working directory.
  if (!std::filesystem::exists("data/particles.dat") || !std::filesystem::exists("gfx/particles/cyfry/plus.png"))
    GTEST_SKIP() << "no shipped particle images yet";
  LoadParticleImages();
  ASSERT_GE(TParticle::images.size(), 26u);
  for (size_t k = 0; k < TParticle::images.size(); ++k) EXPECT_TRUE(TParticle::images[k]) << k;
  ASSERT_EQ(TScoreParticle::images.size(), 11u);
  for (const auto& img : TScoreParticle::images) EXPECT_TRUE(img);
  EXPECT_EQ(TNumberParticle::images.size(), 10u);
  ASSERT_EQ(TTextParticle::images.size(), 10u);
  EXPECT_TRUE(TTextParticle::images[6]);
  EXPECT_TRUE(TTextParticle::images[9]);
  ASSERT_EQ(TPlateParticle::images.size(), 4u);
  for (const auto& strip : TPlateParticle::images) {
    // One frame for each of the 16 pieces a broken plate falls into.
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->frames(), 16);
  }
}
