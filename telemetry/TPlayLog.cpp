/*
 * Collects the statistics of a finished level into a record and keeps the records for upload.
 * RecordPlayLog gathers the level, the in-game screen, its board and the active player, and
 * appends what MakePlayLog returns. WritePlayLog later hands the whole list to the sender. Both do
 * nothing while playLogEnabled is off.
 */
#include "telemetry/TPlayLog.h"

#include <algorithm>

#include "board/TLevel.h"
#include "board/TM3Game.h"
#include "campaign/TProfileManager.h"
#include "levelplay/TMainGame.h"
#include "framework/Paths.h"
#include "platform/Files.h"
#include "telemetry/TPlaylogSender.h"

std::vector<TPlayLog> playLogList;
const std::string playLogVersion = "v1.0";

TPlayLog MakePlayLog(int result, const TLevel& level, const TMainGame* game, const TM3Game* board,
                     const TPlayLogPlayer& player) {
  TPlayLog r;
  // Ids count from 1 and come from the list's length, so a record must be appended before the next
  // is made, or two would share an id.
  r.id = static_cast<int>(playLogList.size()) + 1;
  r.playerName = player.name;
  r.nrLevelu = player.nrLevelu;
  r.nrStageu = player.nrStageu;
  r.matchType = level.matchType;
  r.puzzlesAtLevel = level.log_iloscPuzzli;
  r.availableChips = level.log_availableChips;
  r.tilesToBrake = level.log_tilesToBrake;
  r.lastTileBrakeTime = level.log_lastTileBrakeTime;
  r.iloscMatchy = level.log_iloscMatchy;
  r.biggestmatch = level.highestMatch;
  r.score = level.score;
  if (board) {
    r.match4 = board->log_matches4;
    r.match5 = board->log_matches5;
    r.match6 = board->log_matches6;
    r.matchMore = board->log_matchesMore;
    // The record has ten slots: further bonuses are left out, and missing or null ones stay 0.
    const size_t n = std::min<size_t>(board->bonusList.size(), 10);
    for (size_t k = 0; k < n; ++k)
      if (board->bonusList[k]) r.powerUps[k] = board->bonusList[k]->ileRazy;
  }
  if (game) {
    r.byloContinue = game->continueLevel;
    r.puzzleChipsPickUptimes = game->listaCzasow;
    r.levelTime = game->levelTime;
    // The target holds six counts, so bonusUse must not have more entries than that.
    std::copy(std::begin(game->bonusUse), std::end(game->bonusUse), std::begin(r.howManyBonus));
  }
  r.zaliczony = result;
  // The average number of chips per match: 7 chips in 2 matches give 3.5. The casts keep the
  // fraction, and -1 marks a level without matches, which also avoids dividing by zero.
  r.sredniChain = level.log_iloscMatchy > 0
                      ? static_cast<float>(level.log_zmatchowaneChipsy) / static_cast<float>(level.log_iloscMatchy)
                      : -1.0f;
  return r;
}

TPlayLogPlayer ActivePlayer() {
  TPlayLogPlayer player;
  const TProfile* p = profileManager ? profileManager->profile.get() : nullptr;
  if (!p) return player;
  player.name = p->name;
  player.nrLevelu = p->nrLevelu;
  player.nrStageu = p->nrStageu;
  return player;
}

void RecordPlayLog(int result, const TLevel& level) {
  if (!playLogEnabled) return;
  const TM3Game* board = mainGame ? mainGame->m3Game.get() : nullptr;
  playLogList.push_back(MakePlayLog(result, level, mainGame, board, ActivePlayer()));
}

void WritePlayLog() {
  if (!playLogEnabled || !playLogSender || playLogList.empty()) return;
  // Looked for at every save-all, so uploads can be switched on and off while playing.
  if (FileType(dataRoot + "playlog-net.txt") == PathType::None) return;
  playLogSender->sendLog(playLogList);
}
