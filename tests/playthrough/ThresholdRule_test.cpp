/*
 * Checks the choice of star thresholds from won scores and the writing of thresholds into the text
 * of a stage file. The first test runs score lists through ThresholdRule::choose and judges the
 * result by properties, with ShareAbove measuring how many scores lie over a threshold, then pins
 * one worked case to exact numbers. The second test feeds a hand-made stage text to
 * RewriteStageThresholds and compares the whole result.
 */
#include "ThresholdRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Scores come out highest first: Scores(2000, 100, 20) starts at 3900 and ends at 2000, so the
// rule cannot count on ascending input.
std::vector<int> Scores(int from, int step, int count) {
  std::vector<int> v;
  for (int k = 0; k < count; ++k) v.push_back(from + step * (count - 1 - k));  // any order
  return v;
}

// Counts strictly above, so a score equal to the threshold does not earn the star. The list must
// hold something, or the division is 0/0.
double ShareAbove(const std::vector<int>& v, int threshold) {
  int n = 0;
  for (int s : v) n += s > threshold;
  return static_cast<double>(n) / static_cast<double>(v.size());
}

}  // namespace

TEST(ThresholdRule, thresholdsRiseAndHoldTheSharesOfTheRuns) {
  const struct {
    const char* what;
    std::vector<int> weak, strong;
  } rows[] = {
      {"weak below strong", Scores(2000, 100, 20), Scores(3000, 150, 20)},
      {"weak above strong (long random games score more)", Scores(6000, 200, 20), Scores(3000, 50, 20)},
      {"one run each", {4000}, {4000}},
      {"the weak player never won", {}, Scores(5000, 50, 9)},
      {"the strong player never won", Scores(5000, 50, 9), {}},
      {"scores of nothing", {0, 0, 0}, {0, 0}},
      {"scores off the step", {1234, 1301, 999, 1777}, {2222, 2301, 2999}},
  };
  for (const auto& r : rows) {
    StarThresholdSet t;
    ASSERT_TRUE(ThresholdRule::choose(r.weak, r.strong, t)) << r.what;
    EXPECT_LT(0, t.one) << r.what;
    EXPECT_LT(t.one, t.two) << r.what;
    EXPECT_LT(t.two, t.three) << r.what;
    for (int v : {t.one, t.two, t.three}) EXPECT_EQ(v % ThresholdRule::SCORE_STEP, 0) << r.what;
    // Where one player never won, the other's scores stand in at both ends, which also keeps
    // ShareAbove away from an empty list.
    const std::vector<int>& low = r.weak.empty() ? r.strong : r.weak;
    const std::vector<int>& high = r.strong.empty() ? r.weak : r.strong;
    // The first star is the weak player's in most of its wins, unless raised to rise.
    if (t.one > ThresholdRule::SCORE_STEP) {
      EXPECT_GE(ShareAbove(low, t.one), ThresholdRule::ONE_STAR_SHARE) << r.what;
    }
    // In the first row, with three stars at 5100, only the five scores 5250..5850 of twenty lie
    // above, a share of 0.25.
    EXPECT_LE(ShareAbove(high, t.three), ThresholdRule::THREE_STAR_SHARE) << r.what;
  }
  StarThresholdSet t;
  // With no win by either player there is nothing to measure, and choose says so by returning
  // false.
  EXPECT_FALSE(ThresholdRule::choose({}, {}, t));
  // 20 weak wins of 2000..3900: five lie at or below 2400, so one star is above 2350;
  // the strong wins 3000..5850 have fifteen at or below 5100.
  ASSERT_TRUE(ThresholdRule::choose(Scores(2000, 100, 20), Scores(3000, 150, 20), t));
  EXPECT_EQ(t.one, 2350);
  EXPECT_EQ(t.three, 5100);
  // Halfway between 2350 and 5100 is 3725, which is no multiple of 50; the expected value is the
  // next one up.
  EXPECT_EQ(t.two, 3750);
}

TEST(ThresholdRule, rewriteChangesOnlyTheMeasuredThresholdWords) {
  const std::string before =
      "stages {\r\n"
      "\ti = 2\r\n"
      "\tstage1 {\r\n"
      "\t\tposition = 210, 580\r\n"
      "\t\tlevels = 3\r\n"
      "\t\ttitle = 1\r\n"
      "\t\tlevel1 = \"data/levels/level-1.lvl\", \"1500 3000 4500\"\r\n"
      "\t\tlevel2 = \"data/levels/level-2.lvl\", \"1500 3000 4500\"\r\n"
      "\t\tLevel3  =  \"data/levels/{odd}.lvl\",  \"2000 4000 6000 add\"\r\n"
      "\t}\r\n"
      "\tstage2 {\r\n"
      "\t\tlevels = 2\r\n"
      "\t\tlevel1 = \"data/levels/level-11.lvl\", \"2000 4000 6000\"\r\n"
      "\t\tlevel2 = \"data/levels/level-3.lvl\", \"1 2 3 extra words\"\r\n"
      "\t}\r\n"
      "\tlevel1 = \"outside a stage\", \"9 9 9\"\r\n"
      "}";
  const std::string after =
      "stages {\r\n"
      "\ti = 2\r\n"
      "\tstage1 {\r\n"
      "\t\tposition = 210, 580\r\n"
      "\t\tlevels = 3\r\n"
      "\t\ttitle = 1\r\n"
      "\t\tlevel1 = \"data/levels/level-1.lvl\", \"100 200 300\"\r\n"
      "\t\tlevel2 = \"data/levels/level-2.lvl\", \"1500 3000 4500\"\r\n"
      "\t\tLevel3  =  \"data/levels/{odd}.lvl\",  \"400 500 600 add\"\r\n"
      "\t}\r\n"
      "\tstage2 {\r\n"
      "\t\tlevels = 2\r\n"
      "\t\tlevel1 = \"data/levels/level-11.lvl\", \"700 800 900\"\r\n"
      "\t\tlevel2 = \"data/levels/level-3.lvl\", \"10 20 30 extra words\"\r\n"
      "\t}\r\n"
      "\tlevel1 = \"outside a stage\", \"9 9 9\"\r\n"
      "}";
  std::vector<std::pair<int, int>> written;
  // Stage 3 is not in the text, so its entry must leave no trace in the output or in the written
  // list. Stage 1 level 2 is the reverse case: it has a line but no entry, and keeps its old
  // numbers.
  const std::string out = RewriteStageThresholds(before,
                                                 {{{1, 1}, {100, 200, 300}},
                                                  {{1, 3}, {400, 500, 600}},
                                                  {{2, 1}, {700, 800, 900}},
                                                  {{2, 2}, {10, 20, 30}},
                                                  {{3, 1}, {1, 2, 3}}},
                                                 &written);
  // Comparing the whole string also covers the line ends, the tabs, the double spaces and the
  // words after the numbers.
  EXPECT_EQ(out, after);
  EXPECT_EQ(written, (std::vector<std::pair<int, int>>{{1, 1}, {1, 3}, {2, 1}, {2, 2}}));
  EXPECT_EQ(RewriteStageThresholds(before, {}), before);
}
