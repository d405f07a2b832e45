#pragma once
// The star thresholds of a level chosen from how two scripted players scored on it, and
// the rewrite of the campaign's stage file that puts them in. Stars come only with a
// win, and a star needs a score strictly above its threshold, so only won runs count.
#include <map>
#include <string>
#include <utility>
#include <vector>

// How one run of a level ended.
struct TrialResult {
  bool won = false;
  int score = 0;
  int timeLeft = 0;  // seconds on the level's clock at the end
  int frames = 0;
  int moves = 0;
};

struct StarThresholdSet {
  int one = 0, two = 0, three = 0;
};

// The chosen rule, all on won runs:
// - one star: what the weak player beats in three wins of four (its lower quartile);
// - three stars: what the strong player beats in one win of four (its upper quartile);
// - two stars: halfway between;
// rounded to SCORE_STEP (one star down, three up) and spread to rise by a step at least.
struct ThresholdRule {
  static constexpr int SCORE_STEP = 50;
  static constexpr double ONE_STAR_SHARE = 0.75;   // of the weak player's wins that earn it
  static constexpr double THREE_STAR_SHARE = 0.25;  // of the strong player's wins that earn it

  // False when neither player won a run: there is nothing to measure.
  static bool choose(const std::vector<int>& weakWins, const std::vector<int>& strongWins, StarThresholdSet& out);
  // The value below which `share` of the sorted values lie (nearest rank); values not empty.
  static int quantile(std::vector<int> values, double share);
};

// Every level line of a stage file ("levelN = "path", "a b c"" in group "stageS")
// whose (stage, level) is in `chosen` gets its first three threshold words replaced;
// a fourth word and everything else in the text stay byte for byte. The keys found
// are added to `written`.
std::string RewriteStageThresholds(const std::string& text, const std::map<std::pair<int, int>, StarThresholdSet>& chosen,
                                   std::vector<std::pair<int, int>>* written = nullptr);
