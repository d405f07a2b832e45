// The campaign interrupted at random moments and started again on the same save
// folder: the window closed (the game quits as a player would have it quit) or the
// process killed outright (kill -9, as a crash or a power cut would end it), each time
// after a random stretch of play. After every interruption the saved profile must load,
// and hold every level won before the last one; the next start goes on from it through
// the menu's continue prompt. A last start must win one more level on it.
//
// LUMBRISE_KILL_RUNS=40 interrupts 40 times instead of 5; LUMBRISE_KILL_SEED picks
// other moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/playthrough/CampaignPlayer.h"
#include "tests/playthrough/CampaignSupport.h"
#include "tests/playthrough/GameChild.h"
#include "tests/playthrough/ReportLines.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// The wins a log tells of, in order, as "stage level".
std::vector<std::string> Wins(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("WON ", 0) == 0) {
      std::istringstream words(line.substr(4));
      int s = 0, l = 0;
      words >> s >> l;
      out.push_back(std::to_string(s) + " " + std::to_string(l));
    }
  return out;
}

// The levels the saved summary holds, as "stage level".
std::set<std::string> SavedLevels(const std::string& summary) {
  std::set<std::string> out;
  std::istringstream in(summary);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("stage ", 0) != 0) continue;
    const int s = std::atoi(line.c_str() + 6);
    std::istringstream words(line.substr(line.find(':') + 1));
    for (std::string w; words >> w;)
      out.insert(std::to_string(s) + " " + std::to_string(std::atoi(w.c_str())));
  }
  return out;
}

TEST(CampaignKill, quitOrKilledAtRandomMomentsTheProfileLoadsAndKeepsAllButTheLastLevel) {
  const int interruptions = EnvInt("LUMBRISE_KILL_RUNS", 5);
  const unsigned seed = static_cast<unsigned>(EnvInt("LUMBRISE_KILL_SEED", 27));
  std::mt19937 random(seed);
  const int stages = CampaignStageCount();
  ScratchFolder scratch;
  GameChild c = GameChildIn(scratch.path());
  const std::string profiles = c.home + "/Lumbrise/Profiles/";
  CampaignOptions o;
  o.mode = "RELAXED";
  o.lastStage = stages;
  o.checkStages = false;

  int kills = 0, quits = 0, loaded = 0, made = 0, lostLevels = 0, worstLoss = 0;
  std::vector<std::string> won;  // every win of every run, in order
  std::string failures;
  for (int run = 0; run <= interruptions; ++run) {
    const bool last = run == interruptions;
    c.out = scratch.at("out-" + std::to_string(run) + ".txt");
    const std::string logPath = scratch.at("log-" + std::to_string(run) + ".txt");
    // Closed at a frame between the start-up and a few levels in, or killed after as
    // much wall time; the last run is only stopped once it has won a level.
    const bool kill = !last && random() % 3 != 0;
    const long quitFrame = !last && !kill ? 300 + static_cast<long>(random() % 6000) : 0;
    const int killMs = kill ? 500 + static_cast<int>(random() % 6000) : 0;
    CampaignOptions runOptions = o;
    const size_t winsBefore = won.size();
    const pid_t pid = StartCampaignChild(c, runOptions, logPath, quitFrame);
    ASSERT_GT(pid, 0);
    int signal = 0, code = 0;
    if (kill) {
      std::this_thread::sleep_for(std::chrono::milliseconds(killMs));
      ::kill(pid, SIGKILL);
      code = WaitGameChild(pid, &signal);
      if (signal == SIGKILL) ++kills;
    } else if (!last) {
      code = WaitGameChild(pid, &signal);
      ++quits;
    } else {
      // The last run: stopped by the parent once its log shows a new win.
      for (int waited = 0; waited < 600 * 10; ++waited) {
        if (Wins(ReadWhole(logPath)).size() > 0 || ::waitpid(pid, nullptr, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      ::kill(pid, SIGKILL);
      WaitGameChild(pid, &signal);
    }
    const std::string log = ReadWhole(logPath), out = ReadWhole(c.out);
    for (const std::string& w : Wins(log)) won.push_back(w);
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("PROBLEM ", 0) == 0)
        failures += "run " + std::to_string(run) + ": " + line + "\n";
    if (const std::string reports = ReportLines(out); !reports.empty())
      failures += "run " + std::to_string(run) + " reported:\n" + reports;
    if (!kill && !last && (signal != 0 || code != 0))
      failures += "run " + std::to_string(run) + " closed at frame " + std::to_string(quitFrame) +
                  " ended with " + std::to_string(code) + " signal " + std::to_string(signal) +
                  "\n";
    if (last) {
      if (won.size() == winsBefore)
        failures += "the last start won no level on the saved profile\n";
      break;
    }

    // The profile as the next start will find it.
    bool readable = false;
    const std::string summary = SavedProfileSummary(profiles, stages, &readable);
    const bool anyProfile = std::filesystem::exists(profiles + "profiles.dat");
    if (anyProfile) ++made;
    if (readable)
      ++loaded;
    else if (anyProfile)
      failures += "run " + std::to_string(run) + ": the saved profile cannot be read\n";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(c.home))
      if (entry.path().extension() == ".bad")
        failures += "a profile was put aside as broken: " + entry.path().string() + "\n";
    const std::set<std::string> saved = SavedLevels(summary);
    int lost = 0;
    for (size_t k = 0; k < won.size(); ++k)
      if (!saved.count(won[k])) {
        ++lost;
        if (k + 1 < won.size())
          failures += "run " + std::to_string(run) + ": level " + won[k] +
                      " won before the last win is not saved\n";
      }
    // A lost level is played again: it leaves the account of wins.
    std::vector<std::string> kept;
    for (const std::string& w : won)
      if (saved.count(w)) kept.push_back(w);
    won = kept;
    lostLevels += lost;
    worstLoss = std::max(worstLoss, lost);
    std::printf("run %2d  %s  %4zu wins so far, %d lost by the interruption, profile %s\n", run,
                kill ? ("killed after " + std::to_string(killMs) + " ms").c_str()
                     : ("closed at frame " + std::to_string(quitFrame)).c_str(),
                won.size(), lost,
                readable     ? "loaded"
                : anyProfile ? "NOT READABLE"
                             : "not made yet");
  }
  std::printf(
      "runs %d  kills %d  quits %d  profiles that loaded %d of %d saved  levels lost %d (at most "
      "%d at once)  "
      "seed %u\n",
      interruptions + 1, kills, quits, loaded, made, lostLevels, worstLoss, seed);
  std::fflush(stdout);
  EXPECT_EQ(failures, "");
  EXPECT_LE(worstLoss, 1);
}

}  // namespace
