// Particle ageing on the virtual millisecond clock: delayed birth, life counted from the
// first update, the last draw at the end values, a life of zero, the alpha that rises
// and returns, the curve, and lists changed while they are walked.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/TMouse.h"
#include "levelplay/TParticle.h"
#include "platform/Clock.h"
#include "platform/Draw.h"

namespace {

class ParticleClock : public testing::Test {
 protected:
  void SetUp() override {
    SetVirtualClock(false);
    SetVirtualClock(true);  // back at 0
    AdvanceVirtualClock(1000);
    ClearParticles(&particleList);
    ClearParticles(&tileParticleList);
  }
  void TearDown() override {
    ClearParticles(&particleList);
    ClearParticles(&tileParticleList);
  }
  static void wait(double ms) { AdvanceVirtualClock(ms); }
};

ParticlePtr Plain(int delay, int life, TParticleList* list = nullptr) {
  return CreateParticle(0, 0, 0, 100, 0, 50, 0, std::nullopt, 1, 0, 1, 3, 0, 90, PARTICLE_LIGHT, delay, life,
                        list);
}

// Records how it was drawn.
class Probe : public TParticle {
 public:
  int draws = 0;
  float drawnA = -1;
  void draw() override {
    if (waiting()) return;
    ++draws;
    drawnA = a;
  }
};

std::shared_ptr<Probe> PlaceProbe(int delay, int life, TParticleList* list = nullptr) {
  auto p = std::make_shared<Probe>();
  PlaceParticle(p, 0, 0, 0, 100, 0, 50, 0, std::nullopt, 1, 0, 1, 1, 0, 0, PARTICLE_LIGHT, delay, life, list);
  return p;
}

}  // namespace

TEST_F(ParticleClock, delayedParticleWaitsThenLivesFromItsFirstUpdate) {
  auto p = PlaceProbe(500, 1000);
  DrawParticles();
  wait(499);
  DrawParticles();
  EXPECT_EQ(p->draws, 0);
  EXPECT_EQ(p->bornTime, TParticle::UNBORN);
  wait(200);  // 199 ms after its start time: born now, not at the start time
  DrawParticles();
  EXPECT_EQ(p->draws, 1);
  EXPECT_EQ(p->bornTime, MilliSecs());
  EXPECT_FLOAT_EQ(p->drawnA, 1);
  wait(1000);  // exactly its life: still there
  DrawParticles();
  EXPECT_EQ(particleList.size(), 1u);
  wait(1);  // past its life: drawn once more at the end values, then gone
  DrawParticles();
  EXPECT_EQ(p->draws, 3);
  EXPECT_FLOAT_EQ(p->drawnA, 0);
  EXPECT_TRUE(particleList.empty());
  EXPECT_EQ(p->list, nullptr);
  wait(16);
  DrawParticles();
  EXPECT_EQ(p->draws, 3);
}

TEST_F(ParticleClock, lifeOfZeroOrLessIsDrawnOnceAtItsEndAndLeaves) {
  for (int life : {0, -5}) {
    auto p = PlaceProbe(0, life);
    DrawParticles();
    EXPECT_EQ(p->draws, 1) << life;
    EXPECT_FLOAT_EQ(p->lifePer, 1) << life;
    EXPECT_FLOAT_EQ(p->drawnA, 0) << life;
    EXPECT_FALSE(std::isnan(p->x)) << life;
    EXPECT_TRUE(particleList.empty()) << life;
  }
}

TEST_F(ParticleClock, valuesMoveFromStartToEnd) {
  auto p = Plain(0, 1000);
  DrawParticles();
  wait(500);
  DrawParticles();
  EXPECT_FLOAT_EQ(p->a, 0.5f);
  EXPECT_FLOAT_EQ(p->s, 2);
  EXPECT_FLOAT_EQ(p->r, 45);

  // Rising alpha: the end value at half life, back to the start at the end.
  auto q = Plain(0, 1000);
  q->SpecAlphaChange = 1;
  q->startA = q->a = 0.2f;
  q->da = 1;
  const struct {
    double wait;
    float a;
  } steps[] = {{0, 0.2f}, {250, 0.6f}, {250, 1}, {250, 0.6f}, {250, 0.2f}};
  for (const auto& s : steps) {
    wait(s.wait);
    q->update();
    EXPECT_NEAR(q->a, s.a, 1e-5) << "after " << s.wait;
  }
}

TEST_F(ParticleClock, controlPointShapesTheMotionAlongALine) {
  // At the midpoint: constant speed. At the start: the same line, speeding up.
  auto even = CreateParticle(0, 0, 10, 100, 10, 50, 10, std::nullopt, 1, 1, 1, 1, 0, 0, 3, 0, 1000);
  auto faster = CreateParticle(0, 0, 10, 100, 10, 0, 10, std::nullopt, 1, 1, 1, 1, 0, 0, 3, 0, 1000);
  const struct {
    double at;
    float even, faster;
  } steps[] = {{0, 0, 0}, {250, 25, 6.25f}, {250, 50, 25}, {500, 100, 100}};
  for (const auto& s : steps) {
    wait(s.at);
    DrawParticles();
    EXPECT_NEAR(even->x, s.even, 1e-3);
    EXPECT_NEAR(faster->x, s.faster, 1e-3);
    EXPECT_FLOAT_EQ(even->y, 10);
  }
}

namespace {
// Takes another particle out and puts a new one in during its own update.
class Meddler : public TParticle {
 public:
  ParticlePtr victim;
  ParticlePtr spawned;
  void update() override {
    TParticle::update();
    if (victim) victim->destroy();
    if (!spawned) spawned = CreateParticle(0, 0, 0, 0, 0, 0, 0, std::nullopt, 1, 0, 1, 1, 0, 0, 3, 0, 100, list);
  }
};
}  // namespace

TEST_F(ParticleClock, listsChangedDuringTheWalkStaySound) {
  auto before = PlaceProbe(0, 1000);
  auto meddler = std::make_shared<Meddler>();
  PlaceParticle(meddler, 0, 0, 0, 0, 0, 0, 0, std::nullopt, 1, 0, 1, 1, 0, 0, 3, 0, 1000, nullptr);
  auto victim = PlaceProbe(0, 1000);
  auto after = PlaceProbe(0, 1000);
  meddler->victim = victim;
  DrawParticles();
  EXPECT_EQ(before->draws, 1);
  EXPECT_EQ(victim->draws, 0);  // left before its turn
  EXPECT_EQ(after->draws, 1);
  ASSERT_TRUE(meddler->spawned);
  EXPECT_EQ(meddler->spawned->bornTime, TParticle::UNBORN);  // joins from the next pass
  EXPECT_EQ(particleList.size(), 4u);
  EXPECT_EQ(victim->list, nullptr);

  // Emptying the list from inside a walk ends the walk's work cleanly.
  class Clearer : public TParticle {
   public:
    void update() override { ClearParticles(list); }
  };
  auto clearer = std::make_shared<Clearer>();
  PlaceParticle(clearer, 0, 0, 0, 0, 0, 0, 0, std::nullopt, 1, 0, 1, 1, 0, 0, 3, 0, 1000, nullptr);
  DrawParticles();
  EXPECT_TRUE(particleList.empty());
}

TEST_F(ParticleClock, destroyOutsideAWalkLeavesAtOnce) {
  TParticleList own;
  auto a = Plain(0, 1000, &own);
  auto b = Plain(0, 1000, &own);
  EXPECT_TRUE(particleList.empty());
  a->destroy();
  a->destroy();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0], b);
  ClearParticles(&own);
  EXPECT_EQ(b->list, nullptr);
}

TEST_F(ParticleClock, drawPassLeavesThePlainDrawingState) {
  CreateParticle(0, 5, 5, 5, 5, 5, 5, TRGB(10, 20, 30), 0.3f, 0.3f, 2, 2, 45, 45, PARTICLE_LIGHT, 0, 500);
  SetColor(1, 2, 3);
  DrawParticles();
  int r, g, b;
  GetColor(r, g, b);
  float sx, sy;
  GetScale(sx, sy);
  EXPECT_EQ(r + g + b, 765);
  EXPECT_EQ(GetBlend(), PARTICLE_ALPHA);
  EXPECT_EQ(GetRotation(), 0);
  EXPECT_EQ(GetAlpha(), 1);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 1);
}

TEST_F(ParticleClock, mouseParticlesAgeWhenTheMouseDraws) {
  InstallMouseParticles();  // as the start-up hands them to the mouse
  TMouse m;
  Plain(0, 100, &m.partsList);
  m.updateSpec();
  m.draw();
  EXPECT_EQ(m.partsList.size(), 1u);
  wait(101);
  m.draw();
  EXPECT_TRUE(m.partsList.empty());
}
