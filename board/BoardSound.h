#pragma once
// The board's sounds. They go to the sound manager once it runs; until then (and in
// tests) each request is only remembered, so a test can see which effect would play.
#include <string>
#include <vector>

namespace BoardSound {
void playMySound(const std::string& id, float factor = 1.0f);
void playTileBreak();
void playChainBreak();
void playDestroyChip();
void playChipMove();
void playAddToChain();
void playBadMatch();
void playCreateBonus();

// The ids requested since the last clear, oldest first (kept to the last 256).
const std::vector<std::string>& played();
void clearPlayed();
}  // namespace BoardSound
