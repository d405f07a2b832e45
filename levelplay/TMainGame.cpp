#include "levelplay/TMainGame.h"

#include "board/BoardStates.h"
#include "board/TBoardEffects.h"
#include "framework/TMouse.h"
#include "platform/Image.h"
#include "shell/Paths.h"

TMainGame* mainGame = nullptr;

TMainGame::TMainGame() { mainGame = this; }

TMainGame::~TMainGame() {
  if (mainGame == this) mainGame = nullptr;
}

void TMainGame::_setupGame() {
  m3Game = std::make_shared<TM3Game>();
  m3Game->loadSettings(dataRoot + "data/settings.dat");
  m3Game->loadTiles(dataRoot + "data/tiles.dat");
  m3Game->loadChips(dataRoot + "data/chips.dat");
  m3Game->loadBonusChips(dataRoot + "data/bonusy.dat");
  m3Game->loadFrame(dataRoot + "data/frames.dat");
  m3Game->loadOverImg(dataRoot + "gfx/select.png", 5, 5);
  m3Game->CheckReferences();
  auto centred = [](const std::string& path) {
    ImagePtr img = LoadImage(dataRoot + path);
    if (img) MidHandleImage(*img);
    return img;
  };
  chainImages[0] = centred("gfx/tiles/chain.png");
  chainImages[1] = centred("gfx/tiles/chain2.png");
  m3Game->chestImg[0] = centred("gfx/tiles/chest.png");
  m3Game->chestImg[1] = centred("gfx/tiles/chest1.png");
  m3Game->linia = centred("gfx/gui/maingame/linia.png");
}

void TMainGame::setLevel(const LevelPtr& lv) {
  level = lv;
  if (!m3Game) return;
  m3Game->setLevel(lv);
  m3Game->pickedTile = nullptr;
  if (!lv) return;
  // The relaxed position; a timed game moves the board left for the clock.
  m3Game->setLevelPosition(534, 386);
  m3Game->_updateTiles();
  for (auto& slot : chipTab) slot = nullptr;
  for (size_t i = 0; i < lv->availableChips.size() && i < 6; ++i) {
    chipTab[i] = lv->availableChips[i];
    lv->powerUpId[i] = lv->availableChips[i]->id;
  }
}

void TMainGame::addScore(int /*x*/, int /*y*/, int points) {
  if (level) level->score += points;
}

void TMainGame::useCoin(TTile* cell) {
  if (!cell || !cell->chip) return;
  if (cell->dim)
    BoardEffects().CreateFlyingCash(static_cast<int>(cell->dim->x), static_cast<int>(cell->dim->y));
  cell->chip->DeleteMe();
  if (m3Game) m3Game->overTile = nullptr;
  if (TMouse* m = GetMouse()) m->clear();
}
