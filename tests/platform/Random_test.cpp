#include "platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

TEST(Random, reversedBoundsDrawBetweenThem) {
  RandomReset();
  struct Case {
    int lo, hi;
  } cases[] = {{1, 0}, {0, 1}, {5, -2}, {7, 7}};
  for (const Case& c : cases) {
    const int low = std::min(c.lo, c.hi), high = std::max(c.lo, c.hi);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      int v = Rand(c.lo, c.hi);
      ASSERT_GE(v, low);
      ASSERT_LE(v, high);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), high - low + 1) << c.lo << ".." << c.hi;
  }
  // The widest range must not overflow.
  for (int i = 0; i < 10; ++i) Rand(INT_MIN, INT_MAX);
}

TEST(Random, realDrawsStayInTheHalfOpenRange) {
  RandomReset();
  for (int i = 0; i < 2000; ++i) {
    double v = Rnd(2.0, 3.0);
    ASSERT_GE(v, 2.0);
    ASSERT_LT(v, 3.0);
    double u = Rnd();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
  EXPECT_EQ(Rnd(4.0, 4.0), 4.0);
}

TEST(Random, resetRepeatsTheSameRunOnEveryMachine) {
  auto run = [] {
    std::vector<double> draws;
    for (int i = 0; i < 50; ++i) {
      draws.push_back(Rand(1, 100));
      draws.push_back(Rnd(0.0, 10.0));
    }
    return draws;
  };
  RandomReset();
  const auto first = run();
  RandomReset();
  EXPECT_EQ(run(), first);
  // The starting state is fixed: the first 32-bit word of the standard Mersenne
  // Twister with its default seed is 3499211612, so this draw is that minus 2^31.
  RandomReset();
  EXPECT_EQ(Rand(0, INT_MAX), 1351727964);
  // A seed repeats its own run, and another seed another run.
  RandomSeed(7);
  const auto seven = run();
  RandomSeed(8);
  EXPECT_NE(run(), seven);
  RandomSeed(7);
  EXPECT_EQ(run(), seven);
}
