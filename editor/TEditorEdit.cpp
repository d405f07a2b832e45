// The editor's changes to the level: painting and removing on a cell, the allowed chip
// and bonus types, random fill, the ready-match list, match type, time, background and
// the board's size.
#include <algorithm>
#include <cstdio>

#include "board/TBackGround.h"
#include "editor/TEditor.h"
#include "framework/TMouse.h"
#include "levelplay/TMainGame.h"
#include "platform/Input.h"

namespace {

void Toggle(std::vector<ChipDataPtr>& list, const ChipDataPtr& type) {
  auto at = std::find(list.begin(), list.end(), type);
  if (at != list.end())
    list.erase(at);
  else
    list.push_back(type);
}

std::vector<ChipDataPtr>& AllowedList(TLevel& lv, const ChipDataPtr& type) {
  return type->id >= 100 ? lv.availableBonus : lv.availableChips;
}

}  // namespace

void TEditor::_updateLevelEdit() {
  lOver = nullptr;
  // Asked every frame, so a Space pressed off the board does not wait for a cell.
  const int space = KeyHit(Key::SPACE);
  if (!m3Game || !level) return;
  m3Game->_updateTileOver_EDITOR(1);
  lOver = m3Game->overTile;
  if (!lOver) return;
  // A hole takes no chest, creator or chain: the game would use them on no cell.
  if (space && lOver->exists()) {
    lOver->chest = (lOver->chest + 1) % 3;
    _cellChanged();
  }
  TMouse* m = GetMouse();
  if (!m) return;
  if (m->rightPressed) removeFromTile();
  if (lOver && m->leftPressed && !picked.empty()) putInTile(picked);
}

void TEditor::putInTile(const TPaletteEntry& entry) {
  TTile* cell = lOver;
  if (!cell || !level) return;
  if (entry.tile) {
    cell->setTileData(entry.tile);
  } else if (entry.spec) {
    if (!cell->exists()) return;
    if (entry.spec->id == TEDTile::CREATOR) cell->creator = !cell->creator;
    if (entry.spec->id == TEDTile::CHAIN) cell->chain = 1;
    if (entry.spec->id == TEDTile::DOUBLE_CHAIN) cell->chain = 2;
  } else if (entry.chip) {
    if (!cell->exists()) return;
    cell->setChip(NewChip(entry.chip));
    checkPickedTile2(entry.chip);
  }
  _cellChanged();
}

void TEditor::removeFromTile() {
  TTile* cell = lOver;
  if (!cell) return;
  if (cell->chain == 2)
    cell->chain = 1;
  else if (cell->chain)
    cell->chain = 0;
  else if (cell->creator)
    cell->creator = 0;
  else if (cell->chip)
    cell->setChip(nullptr);
  else
    cell->setTileData(m3Game ? m3Game->getTileData(0) : nullptr);
  _cellChanged();
}

void TEditor::_cellChanged() {
  // The board keeps its own list of creator cells.
  _refreshBoards();
  _rebuildFrames();
  createMatchesList();
}

void TEditor::_rebuildFrames() {
  if (!level) return;
  level->CreateLevelFrames();
  level->setFrameAlpha(1);
}

void TEditor::_refreshBoards() {
  lOver = nullptr;
  if (m3Game) m3Game->setLevel(level);
  // The in-game screen's board was handed the level too; it must not keep cells that
  // are gone.
  if (mainGame && mainGame->m3Game && mainGame->m3Game->level == level) mainGame->m3Game->setLevel(level);
}

void TEditor::checkPickedTile(const ChipDataPtr& type) {
  if (!type || type->puzzleChip || !level) return;
  Toggle(AllowedList(*level, type), type);
}

void TEditor::checkPickedTile2(const ChipDataPtr& type) {
  // The puzzle chip is placed, never dealt.
  if (!type || type->puzzleChip || !level) return;
  std::vector<ChipDataPtr>& list = AllowedList(*level, type);
  if (std::find(list.begin(), list.end(), type) == list.end()) list.push_back(type);
}

void TEditor::replaceChips() {
  if (level && picked.chip && !picked.chip->puzzleChip) {
    for (const TilePtr& cell : level->tile)
      if (cell && cell->exists() && cell->chip && cell->chip->cd == toReplace) cell->chip->setChipData(picked.chip);
  }
  createMatchesList();
  replaceAction = 0;
  toReplace = nullptr;
}

void TEditor::level_RANDOM() {
  if (level && m3Game && !level->availableChips.empty()) {
    for (const TilePtr& cell : level->tile) {
      if (!cell || !cell->exists()) continue;
      if (cell->chip && cell->chip->cd && cell->chip->cd->puzzleChip) continue;
      cell->setChip(m3Game->getRandomChipEditor());
    }
  }
  createMatchesList();
}

void TEditor::createMatchesList() {
  matchesList.clear();
  if (!level || !m3Game || level->matchType != "SWAP") return;
  for (const TilePtr& cell : level->tile) {
    if (!cell || !cell->exists()) continue;
    const auto found = m3Game->getMatchedChipsSwap(cell.get());
    if (!found || found->size() <= 2) continue;
    for (const ChipPtr& chip : *found)
      if (chip && std::find(matchesList.begin(), matchesList.end(), chip) == matchesList.end())
        matchesList.push_back(chip);
  }
}

void TEditor::_setMatchType(const std::string& type) {
  if (!level) return;
  level->matchType = type;
  if (m3Game) m3Game->setLevel(level);
  createMatchesList();
}

void TEditor::SET_MATCH_SWAP() { _setMatchType("SWAP"); }
void TEditor::SET_MATCH_CHAIN() { _setMatchType("CHAIN"); }
void TEditor::SET_MATCH_GROUP() { _setMatchType("GROUP"); }

void TEditor::time_plus() {
  if (!level) return;
  level->czas += TIME_STEP;
  level->maxCzas = level->czas;
}

void TEditor::time_minus() {
  if (!level) return;
  level->czas = std::max(MIN_TIME, level->czas - TIME_STEP);
  level->maxCzas = level->czas;
}

// The backgrounds are numbered 1 to the highest id; the list may hold a record twice
// and an id may have no record, so the step skips ids without one.
void TEditor::_stepBackground(int step) {
  if (!level) return;
  int last = 0;
  for (const BackGroundPtr& bg : backgroundList)
    if (bg) last = std::max(last, bg->id);
  if (last < 1) return;
  int bgId = level->backGround ? level->backGround->id : 0;
  if (bgId < 1 || bgId > last) {
    bgId = 1;  // no current record: start from the first
  } else {
    for (int tries = 0; tries < last; ++tries) {
      bgId += step;
      if (bgId < 1) bgId = last;
      if (bgId > last) bgId = 1;
      if (GetBackground(bgId)) break;
    }
  }
  if (GetBackground(bgId)) level->setBackGround(bgId);
}

void TEditor::background_prev() { _stepBackground(-1); }
void TEditor::background_next() { _stepBackground(1); }

// The board's size.

TilePtr TEditor::_oldCell(int row, int col) const {
  if (!level || !level->inside(row, col)) return nullptr;
  return level->tile[static_cast<size_t>(row) * level->cols + col];
}

void TEditor::_reshape(int rows, int cols, const std::function<TilePtr(int, int)>& source, bool removal) {
  if (!level) return;
  // A board keeps at least one row and column, and no more than a level may have.
  if (rows < 1 || cols < 1 || rows > TLevel::MAX_SIDE || cols > TLevel::MAX_SIDE) {
    std::fprintf(stderr, "editor: the board stays %d by %d (1 to %d rows and columns)\n", level->rows, level->cols,
                 TLevel::MAX_SIDE);
    return;
  }
  std::vector<TilePtr> grid;
  grid.reserve(static_cast<size_t>(rows) * cols);
  const TileDataPtr plain = m3Game ? m3Game->getTileData(1) : nullptr;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      TilePtr cell = source(r, c);
      if (!cell) cell = NewTile(plain);
      cell->level = level.get();
      cell->r = r;
      cell->c = c;
      grid.push_back(cell);
    }
  level->tile = std::move(grid);
  level->rows = rows;
  level->cols = cols;
  level->countDims();
  _refreshBoards();
  _rebuildFrames();
  level->setPosition(levelX, levelY);
  if (removal) createMatchesList();
}

void TEditor::ADD_LEFT() {
  if (level) _reshape(level->rows, level->cols + 1, [this](int r, int c) { return c == 0 ? nullptr : _oldCell(r, c - 1); }, false);
}
void TEditor::ADD_RIGHT() {
  if (level) _reshape(level->rows, level->cols + 1, [this](int r, int c) { return _oldCell(r, c); }, false);
}
void TEditor::ADD_UP() {
  if (level) _reshape(level->rows + 1, level->cols, [this](int r, int c) { return r == 0 ? nullptr : _oldCell(r - 1, c); }, false);
}
void TEditor::ADD_DOWN() {
  if (level) _reshape(level->rows + 1, level->cols, [this](int r, int c) { return _oldCell(r, c); }, false);
}
void TEditor::REMOVE_LEFT() {
  if (level) _reshape(level->rows, level->cols - 1, [this](int r, int c) { return _oldCell(r, c + 1); }, true);
}
void TEditor::REMOVE_RIGHT() {
  if (level) _reshape(level->rows, level->cols - 1, [this](int r, int c) { return _oldCell(r, c); }, true);
}
void TEditor::REMOVE_UP() {
  if (level) _reshape(level->rows - 1, level->cols, [this](int r, int c) { return _oldCell(r + 1, c); }, true);
}
void TEditor::REMOVE_DOWN() {
  if (level) _reshape(level->rows - 1, level->cols, [this](int r, int c) { return _oldCell(r, c); }, true);
}
