#pragma once
// What the campaign tests share: the stages the environment asks for, the campaign
// player started in a game child, and its log lines.
#include <sys/types.h>

#include <string>

struct CampaignOptions;
struct GameChild;

// Starts the game in a child with a campaign player whose lines go to `logPath`; when
// `quitFrame` is above 0 the window is asked to close at that frame.
pid_t StartCampaignChild(const GameChild& child, const CampaignOptions& options,
                         const std::string& logPath, long quitFrame = 0);

// LUMBRISE_CAMPAIGN_STAGES: a count of stages from the first, or "all"; unset, `fallback`.
int CampaignStagesAsked(int fallback = 1);
// The game folder's number of campaign stages.
int CampaignStageCount();
std::string LowerCaseName(const std::string& s);
// A summary on one line, as the player's log writes it.
std::string OneLine(const std::string& summary);
// The text of the last log line that begins with `head`, without it; "" when none.
std::string LastLogLine(const std::string& log, const std::string& head);
