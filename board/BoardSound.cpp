/*
 * Notes each requested sound id in one shared log and then hands the request to the global sound
 * manager, if there is one. The log is written first, so it shows what the board asked for even
 * when nothing can be played.
 */
#include "board/BoardSound.h"

#include "board/BoardStates.h"
#include "framework/TGlobalSnd.h"

namespace BoardSound {
namespace {
std::vector<std::string>& log() {
  static std::vector<std::string> ids;
  return ids;
}

// Drops the oldest id before adding to a full log: after 257 requests it holds the 2nd to the
// 257th.
void remember(std::string_view id) {
  auto& ids = log();
  if (ids.size() >= 256) ids.erase(ids.begin());
  ids.emplace_back(id);
}

// Remembers the id, then plays it through the sound manager's own call for it.
void play(std::string_view id, void (TGlobalSnd::*named)()) {
  remember(id);
  if (TGlobalSnd* snd = GetGlobalSnd()) (snd->*named)();
}
}  // namespace

// An empty id is neither logged nor played, and the factor is not logged.
void playMySound(const std::string& id, float factor) {
  if (id.empty()) return;
  remember(id);
  if (TGlobalSnd* snd = GetGlobalSnd()) snd->playMySound(id, factor);
}

void playTileBreak() { play(BoardSoundId::TILE_BREAK, &TGlobalSnd::playTileBreak); }
void playChainBreak() { play(BoardSoundId::CHAIN_BREAK, &TGlobalSnd::playChainBreak); }
void playDestroyChip() { play(BoardSoundId::DESTROY_CHIP, &TGlobalSnd::playDestroyChip); }
void playChipMove() { play(BoardSoundId::CHIP_MOVE, &TGlobalSnd::playChipMove); }
void playAddToChain() { play(BoardSoundId::ADD_TO_CHAIN, &TGlobalSnd::playAddToChain); }
void playBadMatch() { play(BoardSoundId::BAD_MATCH, &TGlobalSnd::playBadMatch); }
void playCreateBonus() { play(BoardSoundId::CREATE_BONUS, &TGlobalSnd::playCreateBonus); }

// A number outside 1 to 3 leaves no trace in the log; 2 is logged as "bomb2".
void playBOMB(int n) {
  if (n < 1 || n > 3) return;
  remember("bomb" + std::to_string(n));
  if (TGlobalSnd* snd = GetGlobalSnd()) snd->playBOMB(n);
}

void playCROSSFIRE(int n) {
  if (n < 1 || n > 3) return;
  remember("crossfire" + std::to_string(n));
  if (TGlobalSnd* snd = GetGlobalSnd()) snd->playCROSSFIRE(n);
}

// Returns the live log, so later sounds and clearPlayed() change what the caller sees.
const std::vector<std::string>& played() { return log(); }
void clearPlayed() { log().clear(); }
}  // namespace BoardSound
