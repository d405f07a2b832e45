#pragma once
// The in-game screen of the benchmarks, on the bench world: set up once for the run as
// the loading screen sets it up, its loop pass, and a full board to play on. The frame
// benchmarks of the screens run over the in-game screen share it.
#include "levelplay/TMainGame.h"

// The in-game screen as the game sets it up, once for the run, on the world's screen.
TMainGame& BenchInGameScreen();
// One pass of the in-game screen's loop, as its main loop runs it.
void InGameLoopPass(TMainGame& game);
// A full board of three-layer cells, played until the fly-in is over.
void StartBenchLevel(TMainGame& game);
