#pragma once
// The level's opening and closing: at the start every cell of the board flies in
// along one of seven routes; when a won level ends the cells fall off the bottom of
// the screen from the bottom-right corner. The in-game screen runs these; its begin
// phase ends when flyingTileList is empty again.
class TLevel;

// Every cell's look reset, then one of the seven routes at random.
void initBegin(TLevel& level, float sizeX);
// Route k (0 to 6) of the begin; any other k flies nothing.
void initBeginRoute(TLevel& level, float sizeX, int k);
void initBegin_Show0(TLevel& level);
void initBegin_Show1(TLevel& level, float sizeX);
void initBegin_Show2(TLevel& level);
void initBegin_Show3(TLevel& level);
void initBegin_Show4(TLevel& level);
void initBegin_Show5(TLevel& level);
void initBegin_Show6(TLevel& level, float sizeX);
// A flying tile for every cell with a tile, row by row.
void initFlyingTiles(TLevel& level);

void initEnd(TLevel& level);
void initEnd_FlyDown(TLevel& level);
void initEnd_FlyAway(TLevel& level);

// Empties flyingTileList and unlinks the cells its members carried, so no cell is
// left hidden behind a flying tile that no longer flies.
void ClearFlyingTiles();
