// The campaign from a fresh save folder, played by the campaign player through the real
// screens of the game in a child process, headless on the virtual clock: once relaxed
// with the girl, once timed with the boy. After every stage the saved profile must hold
// what the screens showed (the levels with their scores and stars, the cash, the park,
// the awards); any report line on the game's output, a crash, a hang or a difference
// fails the run. One line per stage tells how it went.
//
// LUMBRISE_CAMPAIGN_STAGES=3 plays stages 1 to 3, "all" the whole campaign; unset, the
// first stage only.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/TKvdFile.h"
#include "tests/playthrough/CampaignPlayer.h"
#include "tests/playthrough/CampaignSupport.h"
#include "tests/playthrough/GameChild.h"
#include "tests/playthrough/ReportLines.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

struct Mode {
  const char* mode;
  int hero;
};

void PrintTo(const Mode& m, std::ostream* out) { *out << m.mode; }

class CampaignRun : public testing::TestWithParam<Mode> {};

TEST_P(CampaignRun, everyStageIsPlayedThroughTheScreensAndSavedAsShown) {
  const Mode m = GetParam();
  const int stages = CampaignStagesAsked();
  ScratchFolder scratch;
  GameChild c = GameChildIn(scratch.path());
  const std::string logPath = scratch.at("log.txt");
  CampaignOptions o;
  o.mode = m.mode;
  o.hero = m.hero;
  o.lastStage = stages;
  o.newPlayer = m.hero == 0 ? "Ada" : "Bruno";
  o.shots = std::string(LUMBRISE_SHOTS_DIR) + "/campaign-" + LowerCaseName(m.mode);
  std::filesystem::remove_all(o.shots);
  // LUMBRISE_CAMPAIGN_DRAWING=off plays without drawing and keeps no pictures: the
  // sanitizer run checks the campaign's code, and drawing is most of a headless frame.
  if (const char* d = std::getenv("LUMBRISE_CAMPAIGN_DRAWING"); d && std::string(d) == "off") {
    o.drawn = false;
    o.shots.clear();
  }
  const pid_t pid = StartCampaignChild(c, o, logPath);
  ASSERT_GT(pid, 0);
  int signal = 0;
  const int code = WaitGameChild(pid, &signal);
  const std::string out = ReadWhole(c.out), log = ReadWhole(logPath);

  int stageLines = 0;
  std::string problems;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("STAGE ", 0) == 0) {
      ++stageLines;
      std::printf("%s\n", line.c_str());
    }
    if (line.rfind("PROBLEM ", 0) == 0) problems += line + "\n";
  }
  std::fflush(stdout);
  const std::string tail = log.size() > 3000 ? log.substr(log.size() - 3000) : log;
  EXPECT_EQ(signal, 0) << "the game died by a signal\n"
                       << tail << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
  EXPECT_EQ(code, 0) << tail;
  EXPECT_EQ(problems, "");
  EXPECT_EQ(stageLines, stages) << tail;
  EXPECT_NE(log.find("\nEND "), std::string::npos) << "the campaign did not reach its end\n"
                                                   << tail;
  EXPECT_EQ(ReportLines(out), "");
  // What the exit step saved last is still what the screens showed.
  EXPECT_EQ(OneLine(SavedProfileSummary(c.home + "/Lumbrise/Profiles/", stages)),
            LastLogLine(log, "ACCOUNT "));
}

INSTANTIATE_TEST_SUITE_P(Modes, CampaignRun, testing::Values(Mode{"RELAXED", 0}, Mode{"TIMED", 1}),
                         [](const testing::TestParamInfo<Mode>& p) {
                           return LowerCaseName(p.param.mode);
                         });

}  // namespace
