#pragma once
// The play log: one record of every level won, lost, restarted or left, kept in memory
// for the run (only while "playLog.txt" exists) and posted by the save-all step while
// "playlog-net.txt" exists too.
#include <string>
#include <vector>

class TLevel;
class TMainGame;
class TM3Game;

// One level's statistics, taken when the level ended.
struct TPlayLog {
  int id = 0;
  // Taken with the record: a later change of player does not claim the earlier levels.
  std::string playerName;
  int nrLevelu = 0;
  int nrStageu = 0;
  std::string matchType;
  int puzzlesAtLevel = 0;
  std::string availableChips;
  int tilesToBrake = 0;
  int lastTileBrakeTime = 0;
  int byloContinue = 0;
  int iloscMatchy = 0;
  int biggestmatch = 0;
  int match4 = 0, match5 = 0, match6 = 0, matchMore = 0;
  int powerUps[10] = {};
  int score = 0;
  std::vector<std::string> puzzleChipsPickUptimes;
  int levelTime = 0;
  int howManyBonus[6] = {};
  int zaliczony = 0;  // 1 won, 0 time out, -1 left to the main menu, -2 restarted
  float sredniChain = -1;
};

// Who played the level, and where in the campaign it lies.
struct TPlayLogPlayer {
  std::string name;
  int nrLevelu = 0;
  int nrStageu = 0;
};

extern std::vector<TPlayLog> playLogList;  // in the order made; never emptied
extern const std::string playLogVersion;

// The record of a level that has just ended with `result`; its id follows the list's.
TPlayLog MakePlayLog(int result, const TLevel& level, const TMainGame* game, const TM3Game* board,
                     const TPlayLogPlayer& player);
// The active profile's player and place, as they are now; empty without a profile.
TPlayLogPlayer ActivePlayer();
// Appends the level's record when the play log is on: the level, the in-game screen,
// its board and the active profile as they are at this moment.
void RecordPlayLog(int result, const TLevel& level);
// The save-all step's upload: only with both switch files, and only with records.
void WritePlayLog();
