#include "board/BoardSound.h"

#include "board/BoardStates.h"

namespace BoardSound {
namespace {
std::vector<std::string>& log() {
  static std::vector<std::string> ids;
  return ids;
}
}  // namespace

void playMySound(const std::string& id, float /*factor*/) {
  if (id.empty()) return;
  auto& ids = log();
  if (ids.size() >= 256) ids.erase(ids.begin());
  ids.push_back(id);
}

void playTileBreak() { playMySound(std::string(BoardSoundId::TILE_BREAK)); }
void playChainBreak() { playMySound(std::string(BoardSoundId::CHAIN_BREAK)); }
void playDestroyChip() { playMySound(std::string(BoardSoundId::DESTROY_CHIP)); }
void playChipMove() { playMySound(std::string(BoardSoundId::CHIP_MOVE)); }
void playAddToChain() { playMySound(std::string(BoardSoundId::ADD_TO_CHAIN)); }
void playBadMatch() { playMySound(std::string(BoardSoundId::BAD_MATCH)); }
void playCreateBonus() { playMySound(std::string(BoardSoundId::CREATE_BONUS)); }

const std::vector<std::string>& played() { return log(); }
void clearPlayed() { log().clear(); }
}  // namespace BoardSound
