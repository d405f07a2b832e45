/*
 * Joins the campaign player to a forked game and turns the environment and the player's log into
 * values a test can compare. The player is created before the fork but driven only by the child's
 * frame hook, so its counters never reach the test. What it found comes back through the log file,
 * which is read with the text helpers here.
 */
#include "tests/playthrough/CampaignSupport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "framework/TKvdFile.h"
#include "platform/Display.h"
#include "platform/TestHost.h"
#include "tests/playthrough/CampaignPlayer.h"
#include "tests/playthrough/GameChild.h"

pid_t StartCampaignChild(const GameChild& child, const CampaignOptions& options,
                         const std::string& logPath, long quitFrame) {
  auto player = std::make_shared<CampaignPlayer>(options);
  const bool drawn = options.drawn;
  // Opened in the child, line by line, so a killed game leaves every line it wrote.
  return StartGameChild(child, [player, logPath, quitFrame, drawn](long frame) {
    if (!drawn && frame == 1) TestHost::setDrawingOff(true);
    if (!player->log) {
      FILE* log = std::fopen(logPath.c_str(), "a");
      player->log = [log](const std::string& line) {
        if (!log) return;
        std::fprintf(log, "%s\n", line.c_str());
        std::fflush(log);
      };
    }
    // The QUIT line goes out before the close request, and the player still handles this frame. A
    // quitFrame of 0 never asks.
    if (quitFrame > 0 && frame == quitFrame) {
      player->log("QUIT " + std::to_string(frame));
      RequestAppTerminate();
    }
    player->onFlip(frame);
  });
}

int CampaignStageCount() {
  TKvdFile f;
  f.Load(std::string(LUMBRISE_GAME_DIR) + "/data/stages.dat");
  return static_cast<int>(f.getFloat("stages::i"));
}

int CampaignStagesAsked(int fallback) {
  const char* v = std::getenv("LUMBRISE_CAMPAIGN_STAGES");
  const int all = CampaignStageCount();
  if (!v || !*v) return std::min(fallback, all);
  if (std::string(v) == "all") return all;
  // Text that is no number reads as 0 and becomes 1; with 12 stages, "99" gives 12. The clamp
  // needs a stage count of at least 1.
  return std::clamp(std::atoi(v), 1, all);
}

std::string LowerCaseName(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string OneLine(const std::string& summary) {
  std::string out;
  for (char c : summary) out += c == '\n' ? std::string(" | ") : std::string(1, c);
  return out;
}

// Later matches overwrite earlier ones, and the head counts only at the start of a line.
std::string LastLogLine(const std::string& log, const std::string& head) {
  std::string found;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(head, 0) == 0) found = line.substr(head.size());
  return found;
}
