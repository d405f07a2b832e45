// Level files: read in a match mode against the shipped type tables, searched by
// every match finder from every cell, and written back.
#include "board/TLevel.h"
#include "board/TM3Frame.h"
#include "board/TM3Game.h"
#include "framework/Paths.h"
#include "framework/StringUtils.h"
#include "framework/TKvdFile.h"
#include "fuzz/FuzzSupport.h"

namespace {
// The shipped type tables, read once.
TM3Game& Engine() {
  static TM3Game game;
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    game.loadSettings(dataRoot + "data/settings.dat");
    game.loadTiles(dataRoot + "data/tiles.dat");
    game.loadChips(dataRoot + "data/chips.dat");
    game.loadBonusChips(dataRoot + "data/bonusy.dat");
    game.loadFrame(dataRoot + "data/frames.dat");
  }
  return game;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The mode follows the length, so the shipped levels are seeds as they stand.
  static const char* const modes[] = {"SWAP", "CHAIN", "GROUP"};
  TKvdFile file;
  file.loadFromText(DecodeFileText(FuzzBytes(data, size)), "fuzz.lvl");
  TM3Game* engine = &Engine();
  LevelPtr level = LoadLevel(file, engine, modes[size % 3]);
  engine->level = level;
  for (const auto& cell : level->tile) {
    engine->getMatchedChips(cell.get());
    engine->getMatchedChipsSwap(cell.get());
    engine->getMatchedChipsChain(cell.get());
  }
  level->toKvd();
  CountPuzzleChips(file, *level);
  engine->level = nullptr;
  return 0;
}
