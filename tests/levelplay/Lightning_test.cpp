// Chain lightning: hops, bolt shape, growth and fade fronts, and the hits.
#include "EffectsFixture.h"
#include "levelplay/TLightning.h"

namespace {
// Checks chain lightning by stepping its drawing: a frame is tick() and then draw(), which also
// moves the chain on and returns nonzero once it has ended. Whole chains show what happens to the
// chips and cells they hit, while bolts built on their own show the segments and the fade.
class LightningTest : public EffectsTest {
 protected:
  // Draws the chain frame by frame until it reports its end (at most n frames).
  static int runUntilEnded(TLightning& l, int n = 600) {
    for (int f = 0; f < n; ++f) {
      tick();
      if (l.draw()) return f + 1;
    }
    // Minus one means the chain did not end within n frames, so a check for a result above 0
    // catches a stuck chain.
    return -1;
  }
};
}  // namespace

TEST_F(LightningTest, EmptyChainEndsAtOnce) {
  auto l = CreateLightning(100, 700, {});
  EXPECT_EQ(l->life, 150);
  EXPECT_EQ(l->draw(), 1);
}

TEST_F(LightningTest, EveryHopDestroysItsChipAndBreaksItsCell) {
  TTile& a = cell(2, 2);
  TTile& b = cell(3, 3);
  ASSERT_EQ(a.typeId(), 2);
  ChipPtr first = a.chip, second = b.chip;
  auto l = CreateLightning(400, 740, {first, second});
  EXPECT_EQ(l->life, 190);
  tick();
  l->draw();
  EXPECT_EQ(l->lightnings.size(), 2u) << "two bolts per hop";
  EXPECT_EQ(l->startX, static_cast<int>(a.dim->x));
  EXPECT_GT(runUntilEnded(*l), 0);
  EXPECT_EQ(first->state, std::string("DESTROY"));
  EXPECT_EQ(second->state, std::string("DESTROY"));
  EXPECT_LT(a.typeId(), 2);
}

TEST_F(LightningTest, ChipThatLeftTheBoardTakesNoHit) {
  TTile& t = cell(3, 2);
  const int type = t.typeId();
  ChipPtr chip = t.chip;
  auto l = CreateLightning(400, 740, {chip});
  tick();
  l->draw();
  // The chip is still held here, so its state can be read afterwards; only the cell has let go of
  // it.
  t.chip = nullptr;  // gone before the bolt has faded
  EXPECT_GT(runUntilEnded(*l), 0);
  EXPECT_EQ(t.typeId(), type);
  EXPECT_NE(chip->state, std::string("DESTROY"));
}

TEST_F(LightningTest, BoltShapeFollowsItsLength) {
  struct Case {
    int x2;
    size_t segments;
  };
  // The counts fit one segment for every 10 units begun: 205 gives 21, while 5 and even 0 give
  // one.
  for (const Case c : {Case{5, 1}, Case{0, 1}, Case{205, 21}}) {
    auto bolt = CreateLightningBolt(0, 100, c.x2, 100, 0.125f, 0, 255, 0, 100, nullptr);
    ASSERT_EQ(bolt->lines.size(), c.segments) << c.x2;
    EXPECT_FLOAT_EQ(bolt->lines.back().p2.x, static_cast<float>(c.x2));
    EXPECT_FLOAT_EQ(bolt->lines.back().p2.y, 100);
    for (size_t i = 1; i < bolt->lines.size(); ++i) {
      EXPECT_FLOAT_EQ(bolt->lines[i].p1.x, bolt->lines[i - 1].p2.x);
      EXPECT_LE(std::abs(bolt->lines[i].p1.y - 100), 80.0f);
    }
  }
}

TEST_F(LightningTest, FadeFrontMovesOnlyAfterTheLife) {
  auto bolt = CreateLightningBolt(0, 100, 400, 100, 0.125f, 0, 255, 0, 200, nullptr);
  for (int f = 0; f < 10; ++f) {
    tick();
    bolt->draw();
  }
  // The front n grows from the start, but e must stay at 0 while the bolt's life of 200 still
  // runs.
  EXPECT_EQ(bolt->e, 0);
  EXPECT_GT(bolt->n, 0);
  for (int f = 0; f < 40 && !bolt->faded(); ++f) {
    tick();
    bolt->draw();
  }
  EXPECT_TRUE(bolt->faded());
  EXPECT_EQ(bolt->CountAlpha(0), 0);
}
