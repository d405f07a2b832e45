#pragma once
// The board's sounds, in one place: each goes to the sound manager when it runs, and
// is also remembered, so a test can see which effect the board asked for.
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
// The bomb and cross-fire sounds of bonus chips, 1 to 3.
void playBOMB(int n);
void playCROSSFIRE(int n);

// The ids requested since the last clear, oldest first (kept to the last 256).
const std::vector<std::string>& played();
void clearPlayed();
}  // namespace BoardSound
