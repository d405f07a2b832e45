#include "board/TM3Game.h"

// The board-wide effects that bonus chips fire (lines of fire, bombs, shuffles,
// suction, rotation) belong to the effects layer, which fills these in; until then a
// fired bonus chip only leaves the board.

void TM3Game::CROSS_HORIZONTAL(int /*row*/, int /*col*/, int /*n*/) {}
void TM3Game::CROSS_VERTICAL(int /*row*/, int /*col*/, int /*n*/) {}
void TM3Game::CROSS_FAKE(TTile* /*cell*/) {}
void TM3Game::BOMB(int /*row*/, int /*col*/, int /*r*/) {}
void TM3Game::SHUFFLE(int /*n*/) {}
void TM3Game::SUCK(int /*row*/, int /*col*/, int /*r*/) {}
void TM3Game::ROTATE(int /*row*/, int /*col*/, int /*n*/) {}
