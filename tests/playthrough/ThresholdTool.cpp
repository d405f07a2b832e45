// The star-threshold tool (run by tools/thresholds.sh, in the game folder, headless):
//   lumbrise_thresholds list
//       the campaign's levels, "stage level" a line
//   lumbrise_thresholds play STAGE LEVEL strong|weak RUNS OUT
//       plays the level RUNS times with that player and writes one line a run to OUT
//   lumbrise_thresholds apply STAGES REPORT RESULTS...
//       chooses each measured level's thresholds from the runs in RESULTS, writes them
//       into the stage file STAGES, the report to REPORT, and prints the stage table
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LevelTrials.h"
#include "ThresholdRule.h"
#include "campaign/TLevelManager.h"
#include "platform/Files.h"

namespace {

// One run as the play command writes it.
struct RunLine {
  int stage = 0, level = 0, run = 0;
  std::string player, mode, url;
  TrialResult result;
};

// Writes eleven fields parted by single spaces, in the order Parse reads them back. Nothing is
// quoted, so the player, mode and file name must each be one non-empty word; a gap would shift the
// later fields.
std::string Format(const RunLine& r) {
  std::ostringstream s;
  s << r.stage << ' ' << r.level << ' ' << r.player << ' ' << r.run << ' ' << (r.result.won ? 1 : 0) << ' '
    << r.result.score << ' ' << r.result.timeLeft << ' ' << r.result.frames << ' ' << r.result.moves << ' '
    << r.mode << ' ' << r.url;
  return s.str();
}

// Reads one line written by Format. On false, r may be partly filled and must not be used.
bool Parse(const std::string& line, RunLine& r) {
  std::istringstream s(line);
  int won = 0;
  s >> r.stage >> r.level >> r.player >> r.run >> won >> r.result.score >> r.result.timeLeft >> r.result.frames >>
      r.result.moves >> r.mode >> r.url;
  r.result.won = won != 0;
  // A failed read makes the later ones fail too, so one check at the end covers all the fields.
  // Reaching the end of the line after the last word is not a failure.
  return !s.fail();
}

// The pairs printed here are the STAGE and LEVEL arguments that the play command takes.
int List() {
  TLevelManager stages;
  stages.setup();
  for (const StageDataPtr& s : stages.stages)
    for (const TLevelData& ld : s->levels) std::printf("%d %d\n", s->id, ld.id);
  return 0;
}

// Collects the lines of all runs in memory and saves them once at the end, so a level that is not
// found leaves no partial results file. Both ways out of the loop close the trial world.
int Play(int stage, int level, const std::string& player, int runs, const std::string& outPath) {
  OpenTrialWorld();
  std::string text;
  for (int k = 1; k <= runs; ++k) {
    // The initialisers follow the member order, with the run number before the player, while
    // Format writes the player first.
    RunLine r{stage, level, k, player, "", "", {}};
    bool found = false;
    // Run k of both players starts the game from the same seed.
    const uint32_t seed = static_cast<uint32_t>((stage * 1000 + level) * 10000 + k);
    r.result = PlayTrial(stage, level, player == "weak", seed, found, r.mode);
    if (!found) {
      std::cerr << "no level " << level << " in stage " << stage << "\n";
      CloseTrialWorld();
      return 1;
    }
    // Looked up only after the found check, because the pointer is used unchecked on the next
    // line.
    const TLevelData* ld = levelManager->getQuestLevelData(stage, level);
    // Keeps the file name alone: "data/levels/level-1.lvl" becomes "level-1.lvl". Without a slash,
    // npos + 1 wraps to 0 and the whole string stays.
    r.url = ld->url.substr(ld->url.find_last_of('/') + 1);
    text += Format(r) + "\n";
  }
  CloseTrialWorld();
  if (!SaveFileBytes(outPath, text)) {
    std::cerr << "could not write " << outPath << "\n";
    return 1;
  }
  return 0;
}

// Takes its own copy to sort, so the caller's list keeps its order. An empty list gives 0, and an
// even count gives the mean of the middle two: {10, 20, 30, 45} gives 25.
template <typename T>
double Median(std::vector<T> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// One player's runs of one level.
struct PlayerRuns {
  int runs = 0;
  // Filled together, one entry in each for a won run; lost runs count only in runs.
  std::vector<int> wonScores, wonTimes;
  // A player without runs has a rate of 0 instead of a division by zero.
  double winRate() const { return runs ? static_cast<double>(wonScores.size()) / runs : 0; }
};

// The two players' result files meet here under one stage and level. The mode and url are those of
// the last line read for the level.
struct LevelRuns {
  std::string mode, url;
  PlayerRuns strong, weak;
};

// Fixed widths keep the report's columns aligned. A player without wins shows 0 for both medians.
std::string Describe(const PlayerRuns& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "won %3.0f%%  score %6.0f  time left %3.0f s", 100 * p.winRate(), Median(p.wonScores),
                Median(p.wonTimes));
  return buf;
}

// Groups the runs by level, chooses thresholds, rewrites the stage text and saves it with the
// report, then prints the stage table. A line that does not parse ends the command before any file
// is written.
int Apply(const std::string& stagesPath, const std::string& reportPath, const std::vector<std::string>& results) {
  std::map<std::pair<int, int>, LevelRuns> levels;
  for (const std::string& path : results) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      RunLine r;
      if (line.empty()) continue;
      if (!Parse(line, r)) {
        std::cerr << path << ": not a run: " << line << "\n";
        return 1;
      }
      LevelRuns& l = levels[{r.stage, r.level}];
      l.mode = r.mode;
      l.url = r.url;
      PlayerRuns& p = r.player == "weak" ? l.weak : l.strong;
      ++p.runs;
      if (r.result.won) {
        p.wonScores.push_back(r.result.score);
        p.wonTimes.push_back(r.result.timeLeft);
      }
    }
  }
  std::map<std::pair<int, int>, StarThresholdSet> chosen;
  std::ostringstream report;
  int runs = 0;
  // The header quotes the largest number of runs either player has on any level, so levels with
  // fewer runs are not told apart there.
  for (const auto& [key, l] : levels) runs = std::max({runs, l.strong.runs, l.weak.runs});
  // The percentages, think time and step come from the constants the players and the rule use, so
  // the text follows a change to them.
  report << "Star thresholds measured by tools/thresholds.sh: " << runs
         << " timed runs of each scripted player per level, seeded, on the virtual clock.\n"
         << "The weak player plays " << static_cast<int>(WeakPlay::RANDOM_SHARE * 100)
         << "% of its moves at random among the legal ones and thinks " << WeakPlay::THINK_FRAMES / 60.0
         << " s before each move; the strong one plays the best move the hints find.\n"
         << "Scores and times left are medians of the won runs. One star: above what the weak player scores in "
         << static_cast<int>(ThresholdRule::ONE_STAR_SHARE * 100) << "% of its wins; three stars: above what the strong "
         << "player scores in " << static_cast<int>(ThresholdRule::THREE_STAR_SHARE * 100)
         << "% of its wins; two stars halfway; steps of " << ThresholdRule::SCORE_STEP << ".\n\n"
         << "stage level  file              mode   | strong: wins, score, time left          | weak: wins, score, "
            "time left            | thresholds\n";
  for (const auto& [key, l] : levels) {
    StarThresholdSet t;
    // Only won scores count. A level without a choice stays out of chosen, so the rewrite leaves
    // its line as it was.
    const bool measured = ThresholdRule::choose(l.weak.wonScores, l.strong.wonScores, t);
    if (measured) chosen[key] = t;
    char head[64];
    std::snprintf(head, sizeof head, "%5d %5d  %-16s  %-5s", key.first, key.second, l.url.c_str(), l.mode.c_str());
    report << head << "  | " << Describe(l.strong) << " | " << Describe(l.weak) << " | ";
    if (measured)
      report << t.one << " " << t.two << " " << t.three << "\n";
    else
      report << "no won run: kept\n";
  }
  std::string text;
  if (!LoadFileBytes(stagesPath, text)) {
    std::cerr << "could not read " << stagesPath << "\n";
    return 1;
  }
  std::vector<std::pair<int, int>> written;
  const std::string rewritten = RewriteStageThresholds(text, chosen, &written);
  // Only a warning: the levels that do have a line are still saved below.
  if (written.size() != chosen.size()) std::cerr << "some measured levels have no line in " << stagesPath << "\n";
  // The stage file goes first; if saving it fails, the report is not attempted.
  if (!SaveFileBytes(stagesPath, rewritten) || !SaveFileBytes(reportPath, report.str())) {
    std::cerr << "could not write " << stagesPath << " or " << reportPath << "\n";
    return 1;
  }
  // The stage table: medians over the stage's levels.
  std::printf("| stage | levels | weak player's wins (median) | time left, weak / strong (median) |\n");
  std::printf("|---|---|---|---|\n");
  // The pointers refer to entries of levels, so that map must not lose entries while this one is
  // in use.
  std::map<int, std::vector<const LevelRuns*>> byStage;
  for (const auto& [key, l] : levels) byStage[key.first].push_back(&l);
  for (const auto& [stage, list] : byStage) {
    std::vector<double> rates, weakTimes, strongTimes;
    for (const LevelRuns* l : list) {
      // Each level counts once, whatever its number of runs: 3 wins in 20 runs add 15 to the
      // rates. A level the player never won adds 0 to the times.
      rates.push_back(100 * l->weak.winRate());
      weakTimes.push_back(Median(l->weak.wonTimes));
      strongTimes.push_back(Median(l->strong.wonTimes));
    }
    std::printf("| %d | %zu | %.0f%% | %.0f s / %.0f s |\n", stage, list.size(), Median(rates), Median(weakTimes),
                Median(strongTimes));
  }
  return 0;
}

// Exit status 2 marks a wrong command line, apart from the 1 of a command that failed.
int Usage() {
  std::cerr << "usage: lumbrise_thresholds list | play STAGE LEVEL strong|weak RUNS OUT | apply STAGES REPORT RESULTS...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "list") return List();
  // The player's name is checked here, since Play takes anything but "weak" as the strong one. A
  // run count that is zero, negative or not a number becomes 1.
  if (args.size() == 6 && args[0] == "play" && (args[3] == "strong" || args[3] == "weak"))
    return Play(std::atoi(args[1].c_str()), std::atoi(args[2].c_str()), args[3], std::max(1, std::atoi(args[4].c_str())),
                args[5]);
  // Needs both paths and at least one results file.
  if (args.size() >= 4 && args[0] == "apply")
    return Apply(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
  return Usage();
}
