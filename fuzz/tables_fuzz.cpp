// The board's data tables (settings, cell types, chips, bonus chips, border pieces,
// backgrounds) and the particle table, all read from one document.
#include "board/TBackGround.h"
#include "board/TM3Frame.h"
#include "board/TM3Game.h"
#include "board/TM3Settings.h"
#include "framework/StringUtils.h"
#include "framework/TKvdFile.h"
#include "fuzz/FuzzSupport.h"
#include "levelplay/ParticleImages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TKvdFile file;
  file.loadFromText(DecodeFileText(FuzzBytes(data, size)), "fuzz.dat");
  TM3Game game;
  game.loadSettings(file);
  game.loadTiles(file);
  game.loadChips(file);
  game.loadBonusChips(file);
  LoadFrameList(game, file);
  game.CheckReferences();
  backgroundList.clear();
  LoadBackgrounds(file);
  backgroundList.clear();
  ReadParticleTable(file);
  return 0;
}
