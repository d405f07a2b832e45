#pragma once
// The rule that picks the next level after a won one: the next level of the stage,
// or the next stage (seen on the map first), or after the last stage a level worth
// replaying, else stage 1 level 1. The flow supplies its prepare step and the map's
// two questions.
#include <functional>
#include <string>

class TProfile;

struct TNextLevelSteps {
  std::function<void()> prepareLevel;
  std::function<int()> thereIsNotPlayedLevel;
  std::function<int()> thereIsNo3StarLevel;
};

// "MAIN-GAME" when the next level is played at once, "MAPA" when the map comes first.
std::string QUEST_PrepareNextLevel(TProfile& p, const TNextLevelSteps& steps);
