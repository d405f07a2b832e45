/*
 * Holds the board's cell grid and moves it to and from a keyed level document. LoadLevel reads the
 * size first, builds blank cells, replaces them row by row with cells carrying type, chip, chain
 * and chest, then marks creator cells and has the border frame built from the finished grid.
 * Saving goes the other way: toKvd refreshes the derived data, then runs one writer per section.
 * Between the two, the engine behind m3Game supplies tile and chip types and match tests, and
 * several methods do without it when the pointer is null. Cells keep a raw pointer back to their
 * level.
 */
#include "board/TLevel.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "board/BoardStates.h"
#include "board/TBoardHost.h"
#include "board/TM3Frame.h"
#include "board/TM3Game.h"
#include "framework/StringUtils.h"
#include "framework/TKvdFile.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/System.h"

// All six thresholds are 0 until InitPowerUpThresholds has run, so it has to be called before they
// are compared with a charge.
int powerUpThresholds[6] = {};

void InitPowerUpThresholds() {
  const int values[6] = {21, 24, 27, 30, 33, 36};
  std::copy(values, values + 6, powerUpThresholds);
}

namespace {
// Level faults go through the same report as every other data problem.
void reportLevel(const std::string& message) { TKvdFile::errorMsg(message); }

// Type ids, cell values and counters of a level file are integers within these; a
// number beyond them is a broken file, reported and read as 0. Type ids stay below
// 1000 (bonus chips 101 and up); a level's time, score and cash stay far below a
// billion.
constexpr int MAX_CELL_VALUE = 100000;
constexpr int MAX_COUNTER = 1000000000;

// A cell value or type id as written; 0 (and `bad` set) when it is no number in range.
int toInt(const std::string& text, bool* bad = nullptr) {
  int value = 0;
  // The flag is only raised here and not cleared, so a caller can pass the same one for many
  // values and test it once at the end.
  if (!RealToInt(std::strtod(text.c_str(), nullptr), -MAX_CELL_VALUE, MAX_CELL_VALUE, value) && bad)
    *bad = true;
  return value;
}

// Value j of a blank-separated row, 0 when the row is shorter.
int valueAt(const std::vector<std::string>& parts, int j, bool& bad) {
  return j < static_cast<int>(parts.size()) ? toInt(parts[j], &bad) : 0;
}

// Produces the blank-separated form that LoadLevel splits again: ids 1, 4 and 7 become "1 4 7",
// and an empty list becomes an empty string.
std::string joinIds(const std::vector<ChipDataPtr>& list) {
  std::string text;
  for (const auto& cd : list) text += std::to_string(cd->id) + " ";
  return Trim(text);
}
}  // namespace

// Cells lie row by row, so with 8 columns row 2, column 3 is index 2 * 8 + 3 = 19. The size test
// after the bounds test matters for a level whose rows and cols are set but whose cells were not
// built, as CountPuzzleChips leaves it.
TTile* TLevel::getTile(int row, int col) const {
  if (!inside(row, col)) return nullptr;
  const size_t k = static_cast<size_t>(row) * cols + col;
  return k < tile.size() ? tile[k].get() : nullptr;
}

int TLevel::isChip(int id) const {
  for (const auto& cell : tile)
    if (cell && cell->chip && cell->chip->cd && cell->chip->cd->id == id) return 1;
  return 0;
}

// Two answers come from one scan: the return value, and noPuzzleChip, which thereIsNoPuzzleChip
// later hands out as of the last call. The loop therefore must not stop at the first type above
// typeId, or a puzzle chip further on would be missed. A grid without cells yields 1 for both.
int TLevel::allTilesAre(int typeId) {
  noPuzzleChip = 1;
  int result = 1;
  for (const auto& cell : tile) {
    if (!cell) continue;
    if (cell->chip && cell->chip->cd && cell->chip->cd->puzzleChip) noPuzzleChip = 0;
    if (cell->typeId() > typeId) result = 0;
  }
  return result;
}

// The type is looked up once. Without an engine it is null, and that null is still passed to every
// cell.
void TLevel::fillLevel(int typeId) {
  TileDataPtr type = m3Game ? m3Game->getTileData(typeId) : nullptr;
  for (const auto& cell : tile)
    if (cell) cell->setTileData(type);
}

// The bottom row counts as having an empty cell below it, while a cell missing from the grid does
// not count as empty.
int TLevel::tileBelowIsEmpty(int row, int col) const {
  if (row == rows - 1) return 1;
  TTile* below = getTile(row + 1, col);
  return below && below->typeId() == 0 ? 1 : 0;
}

// The row-by-row push order is what getTile's index relies on. Each cell gets a raw pointer to
// this level, so the level object must stay in place for as long as its cells use it.
void TLevel::createEmptyTilesTab() {
  tile.clear();
  tile.reserve(static_cast<size_t>(rows) * cols);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      auto cell = std::make_shared<TTile>();
      cell->level = this;
      cell->r = i;
      cell->c = j;
      tile.push_back(cell);
    }
}

void TLevel::shutDown() {
  for (const auto& cell : tile)
    if (cell) cell->shutDown();
}

// Centres the grid on (lx, ly). With sizeX 48, 8 columns and lx 400, sx is 400 - 192 = 208 and
// column 2 starts at 304. Without settings the sizes are 0 and all cells land on the centre point.
void TLevel::countDims() {
  const float sizeX = settings ? settings->sizeX : 0, sizeY = settings ? settings->sizeY : 0;
  sx = lx - sizeX * cols / 2;
  sy = ly - sizeY * rows / 2;
  for (const auto& cell : tile) {
    if (!cell) continue;
    cell->dim = NewDim(static_cast<int>(sx + sizeX * cell->c), static_cast<int>(sy + sizeY * cell->r));
  }
}

// Cells are placed first. When a frame exists, createFrameDims then overwrites sx and sy with the
// corner of the frame grid, which lies one cell further out, so afterwards sx and sy no longer
// give the corner of cell [0, 0].
void TLevel::setPosition(float x, float y) {
  lx = x;
  ly = y;
  countDims();
  if (!ramka.empty()) createFrameDims();
}

int TLevel::_isMatch(TTile* cell) { return m3Game ? m3Game->_isMatch(cell) : 0; }

// Can only raise saPuzzle. A 1 read from the file stays even when no puzzle chip is left on the
// board.
void TLevel::checkIfPuzzles() {
  for (const auto& cell : tile)
    if (cell && cell->chip && cell->chip->cd && cell->chip->cd->puzzleChip) {
      saPuzzle = 1;
      return;
    }
}

// The creator flags in the cells are the source here and the list is derived from them, so a flag
// changed on a cell reaches the file without the list being kept up by hand.
void TLevel::CreateCreatorsList() {
  chipCreators.clear();
  for (const auto& cell : tile)
    if (cell && cell->creator) chipCreators.push_back(NewDim(cell->r, cell->c));
}

// The failure flag must be cleared before the load, because loadBackGround returns at once while
// it is set and an earlier bad picture would block the new one.
void TLevel::setBackGround(int id) {
  backGround = GetBackground(id);
  backgroundFailed = 0;
  loadBackGround();
}

// A picture that cannot be loaded is reported once per background, not every frame.
void TLevel::loadBackGround() {
  if (!backGround || backgroundFailed) return;
  backImg = LoadImage(backGround->url);
  if (!backImg) {
    backgroundFailed = 1;
    Notify("no background image: " + AbsolutePath(backGround->url) + " FILETYPE : " +
           std::to_string(static_cast<int>(FileType(backGround->url))));
  }
}

void TLevel::setGlobalAlpha(float alpha) {
  for (const auto& cell : tile)
    if (cell) cell->setMyAlpha(alpha);
}

void TLevel::setFrameAlpha(float alpha) { SetFrameAlpha(*this, alpha); }

// The frame builder needs a grid of at least one cell.
void TLevel::CreateLevelFrames() {
  // The leading :: picks the free function that takes a level. Without it the name would resolve
  // to this member, which takes no argument.
  if (rows >= 1 && cols >= 1) ::CreateLevelFrames(*this);
}

void TLevel::createFrameDims() { CreateFrameDims(*this); }
void TLevel::_saveLevelFrame(TKvdFile& file) { SaveLevelFrame(*this, file); }

ChipDataPtr TLevel::getRandomChip() const {
  if (availableChips.empty()) return nullptr;
  // The draw starts at 1 and the list at 0, hence the subtraction. A type listed twice occupies
  // two of the numbers.
  return availableChips[Rand(1, static_cast<int>(availableChips.size())) - 1];
}

// Each cell of a non-zero type is redrawn until its chip forms no match where it stands. With no
// available chips the cell gets one pass with a null type and the loop ends; without an engine
// checkMatch gives 0, so the first draw is kept.
void TLevel::randomChips() {
  for (const auto& cell : tile) {
    if (!cell) continue;
    do {
      if (cell->typeId() > 0) cell->setChip(NewChip(getRandomChip()));
    } while (cell->typeId() > 0 && !availableChips.empty() && checkMatch(cell->r, cell->c));
  }
}

// A match needs at least three chips: a list of two gives 0, and so does a null list.
int TLevel::checkMatch(int row, int col) {
  if (!m3Game) return 0;
  auto list = m3Game->getMatchedChips(getTile(row, col));
  return list && list->size() > 2 ? 1 : 0;
}

// Walks up the column from the cell directly above and stops at the first cell that is empty,
// chained or without a chip, since nothing beyond it can drop past. With the cell in row 5 and a
// chain in row 2, the chips of rows 4 and 3 move and row 1 stays.
void TLevel::moveChipsUp(TTile* cell) {
  if (!cell) return;
  for (int row = cell->r - 1; row >= 0; --row) {
    TTile* above = getTile(row, cell->c);
    if (!above || above->typeId() == 0 || above->chain != 0 || !above->chip) break;
    above->chip->moveUpToFall();
  }
}

// Writing.

bool TLevel::save(const std::string& path) {
  auto file = toKvd();
  return file->save(path);
}

// The first two calls refresh chipCreators and saPuzzle from the cells. They must precede the
// writers, which store those fields as they find them.
std::shared_ptr<TKvdFile> TLevel::toKvd() {
  CreateCreatorsList();
  checkIfPuzzles();
  auto file = NewKvdFile();
  _saveLevelStandards(*file);
  _saveLevelResources(*file);
  _saveLevelGoals(*file);
  _saveLevelAvailables(*file);
  _saveLevelTiles(*file);
  _saveLevelChips(*file);
  _saveLevelChains(*file);
  _saveLevelChests(*file);
  _saveLevelChipCreators(*file);
  _saveLevelFrame(*file);
  return file;
}

void TLevel::_saveLevelStandards(TKvdFile& f) {
  // Rows and columns share one key, at index 0 and index 1; time and its maximum are stored the
  // same way. LoadLevel reads them back by the same indices.
  f.setFloat("level::data::dims", static_cast<float>(rows), 0);
  f.setFloat("level::data::dims", static_cast<float>(cols), 1);
  f.setFloat("level::data::backGround", backGround ? static_cast<float>(backGround->id) : 0.0f);
  f.setFloat("level::data::time", static_cast<float>(czas), 0);
  f.setFloat("level::data::time", static_cast<float>(maxCzas), 1);
  f.setFloat("level::data::score", static_cast<float>(score));
  f.setFloat("level::data::collect", static_cast<float>(collect));
  f.setFloat("level::data::tilesCount", static_cast<float>(tilesCount));
  f.setFloat("Level::data::coinsCollected", static_cast<float>(coinsCollected));
  f.setString("level::data::matchType", matchType);
  f.setString("level::data::saPuzzle", std::to_string(saPuzzle));
  f.setString("level::data::puzzles", std::to_string(puzzles));
  f.setFloat("level::data::cash", static_cast<float>(cashCollected));
  f.setFloat("level::data::stars", static_cast<float>(stars));
  f.setFloat("level::data::nextChangeTime", static_cast<float>(nextChangeTime));
  for (int k = 0; k < 6; ++k)
    f.setFloat("level::data::powerUp" + std::to_string(k), static_cast<float>(powerUp[k]));
}

void TLevel::_saveLevelResources(TKvdFile& f) {
  for (int k = 0; k < 4; ++k) f.setFloat("level::zasoby::res" + std::to_string(k), static_cast<float>(zasob[k]));
}

void TLevel::_saveLevelAvailables(TKvdFile& f) {
  f.setString("level::data::availableChips", joinIds(availableChips));
  f.setString("level::data::availableBonus", joinIds(availableBonus));
}

namespace {
// Writes one string per row, such as "1 0 2" for three cells. A missing cell is written as 0
// rather than left out, because the reader finds a column by its position in the row and a gap
// would shift all later values.
template <typename Fn>
void saveRows(TLevel& lv, TKvdFile& f, const std::string& group, Fn value) {
  for (int i = 0; i < lv.rows; ++i) {
    std::string text;
    for (int j = 0; j < lv.cols; ++j) {
      TTile* cell = lv.getTile(i, j);
      text += std::to_string(cell ? value(*cell) : 0) + " ";
    }
    f.setString("level::" + group + "::row" + std::to_string(i), Trim(text));
  }
}
}  // namespace

void TLevel::_saveLevelTiles(TKvdFile& f) {
  saveRows(*this, f, "tiles", [](const TTile& t) { return t.typeId(); });
}

void TLevel::_saveLevelChips(TKvdFile& f) {
  // 0 stands for no chip, and LoadLevel makes no chip for it.
  saveRows(*this, f, "chips", [](const TTile& t) { return t.chip && t.chip->cd ? t.chip->cd->id : 0; });
}

void TLevel::_saveLevelChains(TKvdFile& f) {
  saveRows(*this, f, "chain", [](const TTile& t) { return t.chain; });
}

void TLevel::_saveLevelChests(TKvdFile& f) {
  saveRows(*this, f, "chest", [](const TTile& t) { return t.chest; });
}

// The count goes first and the entries are numbered from cc1, matching the reading loop, which
// runs from 1 up to the count. Index 0 holds the row, index 1 the column.
void TLevel::_saveLevelChipCreators(TKvdFile& f) {
  f.setFloat("level::chipCreators::i", static_cast<float>(chipCreators.size()));
  for (size_t k = 0; k < chipCreators.size(); ++k) {
    const std::string key = "level::chipCreators::cc" + std::to_string(k + 1);
    f.setFloat(key, chipCreators[k]->x, 0);
    f.setFloat(key, chipCreators[k]->y, 1);
  }
}

// Reading.

LevelPtr LoadLevel(const std::string& path, TM3Game* engine, const std::string& matchType) {
  return LoadLevel(*LoadKvdFile(path), engine, matchType);
}

// The order of the steps matters: the size decides how many cells are built, the chip types must
// be known before the rows are read, and the frame needs the finished cells. Faults are reported
// and replaced by a usable value, so the caller gets a level object even from a damaged document.
LevelPtr LoadLevel(const TKvdFile& f, TM3Game* engine, const std::string& matchType) {
  auto lv = std::make_shared<TLevel>();
  lv->m3Game = engine;
  lv->settings = engine ? engine->settings : nullptr;
  lv->matchType = matchType;
  auto num = [&f](const std::string& key, int index = 0) {
    return f.getInt(key, -MAX_COUNTER, MAX_COUNTER, 0, index);
  };

  lv->rows = f.getInt("level::data::dims", 1, TLevel::MAX_SIDE, 0, 0);
  lv->cols = f.getInt("level::data::dims", 1, TLevel::MAX_SIDE, 0, 1);
  // One bad side empties both, so a file asking for 41 x 8 gives a level of 0 x 0 and the row loop
  // below does not run.
  if (lv->rows < 1 || lv->cols < 1) {
    reportLevel("Zly rozmiar poziomu " + Trim(f.getString("level::data::dims", 0)) + " x " +
                Trim(f.getString("level::data::dims", 1)) + " : " + f._path);
    lv->rows = lv->cols = 0;
  }
  lv->czas = num("level::data::time", 0);
  lv->maxCzas = num("level::data::time", 1);
  lv->score = num("Level::data::score");
  lv->coinsCollected = num("Level::data::coinsCollected");
  // This time is handed to the board host and not kept in the level.
  BoardHost().SetLevelTime(num("Profile::levelTime"));
  lv->collect = num("Level::data::collect");
  lv->tilesCount = num("Level::data::tilesCount");
  lv->highestMatch = num("Level::data::highestMatch");
  lv->saPuzzle = num("level::data::saPuzzle");
  lv->cashCollected = num("level::data::cash");
  lv->stars = num("level::data::stars");
  lv->nextChangeTime = num("level::data::nextChangeTime");
  for (int k = 0; k < 6; ++k) lv->powerUp[k] = num("level::data::powerUp" + std::to_string(k));
  // The background is looked up before it is set, so an id that is not found leaves the level
  // without one.
  if (BackGroundPtr bg = GetBackground(num("level::data::backGround"))) lv->setBackGround(bg->id);
  lv->createEmptyTilesTab();

  if (engine) {
    // Ids unknown to the engine are left out. The order of the list counts, because the GROUP rule
    // below uses its first five entries and falls back on entry 0.
    for (const auto& part : SplitString(f.getString("level::data::availableChips"), " "))
      if (ChipDataPtr cd = engine->getChipData(toInt(part))) lv->availableChips.push_back(cd);
    for (const auto& part : SplitString(f.getString("level::data::availableBonus"), " ")) {
      int id = toInt(part);
      // Bonus ids may be written short: 3 and 103 both select bonus chip 103.
      if (id < 100) id += 100;
      if (ChipDataPtr cd = engine->getBonusChipData(id)) lv->availableBonus.push_back(cd);
    }
  }

  for (int i = 0; i < lv->rows; ++i) {
    const std::string row = std::to_string(i);
    const auto tiles = SplitString(f.getString("level::tiles::row" + row), " ");
    const auto chips = SplitString(f.getString("level::chips::row" + row), " ");
    const auto chains = SplitString(f.getString("level::chain::row" + row), " ");
    const auto chests = SplitString(f.getString("level::chest::row" + row), " ");
    // One flag serves all four value rows, so a board row with several bad numbers is reported
    // once.
    bool bad = false;
    for (int j = 0; j < lv->cols; ++j) {
      const int fileChip = valueAt(chips, j, bad);
      // The id as written and the id to deal are kept apart. In GROUP with available ids 1 to 7, a
      // 6 in the file turns g into 1, while fileChip stays 6 for the tests and reports below.
      int g = fileChip;
      // GROUP deals only the first five types: other plain chips become the first one.
      // Puzzle chips and coins are no dealt type and stay as they are.
      if (matchType == "GROUP" && !lv->availableChips.empty() && engine) {
        ChipDataPtr own = engine->getChipData(g);
        const bool special = own && (own->puzzleChip || own->isCoin);
        bool firstFive = false;
        for (size_t k = 0; k < lv->availableChips.size() && k < 5; ++k)
          if (lv->availableChips[k]->id == g) firstFive = true;
        if (!special && !firstFive) g = lv->availableChips[0]->id;
      }
      const int tileId = valueAt(tiles, j, bad);
      TileDataPtr type = engine ? engine->getTileData(tileId) : nullptr;
      if (!type && tileId != 0)
        reportLevel("Nieznany typ pola " + std::to_string(tileId) + " : " + f._path);
      TilePtr cell = NewTile(type);
      ChipPtr chip;
      // The choice rests on fileChip, not on g. In GROUP an empty cell, written 0, also gets the
      // first type's id in g, and testing g would fill it with a chip. Bonus ids above 100 are
      // likewise looked up as written.
      if (engine && fileChip > 100) {
        if (ChipDataPtr cd = engine->getBonusChipData(fileChip)) chip = NewChip(cd);
      } else if (engine && fileChip != 0) {
        if (ChipDataPtr cd = engine->getChipData(g)) chip = NewChip(cd);
      }
      if (fileChip != 0 && !chip)
        reportLevel("Nieznany chip " + std::to_string(fileChip) + " : " + f._path);
      // Locks and chests hold at most two layers: the pictures and rules know no more.
      const int chain = valueAt(chains, j, bad), chest = valueAt(chests, j, bad);
      if (chain < 0 || chain > 2 || chest < 0 || chest > 2)
        reportLevel("Zla wartosc lancucha lub skrzyni : " + f._path);
      // A value out of range is reported above and still used after clamping, so a chain of 5
      // loads as 2 and a negative one as 0.
      cell->chain = std::clamp(chain, 0, 2);
      cell->r = i;
      cell->c = j;
      cell->level = lv.get();
      cell->setChip(chip);
      cell->chest = std::clamp(chest, 0, 2);
      // Replaces the blank cell that createEmptyTilesTab put at this index, which is why position
      // and level pointer are set again above.
      lv->tile[static_cast<size_t>(i) * lv->cols + j] = cell;
    }
    if (bad) reportLevel("Liczba poza zakresem w wierszu " + row + " : " + f._path);
  }

  // A cell holds at most one creator, so no level has more creators than cells; and
  // an entry that is missing ends the list instead of reading as cell [0, 0].
  const int cells = lv->rows * lv->cols;
  int n = f.getInt("level::chipCreators::i", 0, TLevel::MAX_SIDE * TLevel::MAX_SIDE);
  if (n > cells) {
    reportLevel("Wiecej kreatorow (" + std::to_string(n) + ") niz pol : " + f._path);
    n = cells;
  }
  for (int k = 1; k <= n; ++k) {
    const std::string key = "level::chipCreators::cc" + std::to_string(k);
    if (!f.getEntry(key)) {
      reportLevel("Brak kreatora " + std::to_string(k) + " z " + std::to_string(n) + " : " + f._path);
      break;
    }
    // The default of -1 lies outside any grid, so an entry without a usable coordinate fails in
    // getTile and is reported instead of landing on row or column 0.
    const int row = f.getInt(key, -1, TLevel::MAX_SIDE, -1, 0);
    const int col = f.getInt(key, -1, TLevel::MAX_SIDE, -1, 1);
    TTile* cell = lv->getTile(row, col);
    if (!cell) {
      reportLevel("Kreator poza plansza " + Trim(f.getString(key, 0)) + ", " + Trim(f.getString(key, 1)) +
                  " : " + f._path);
      // Only this entry is dropped and the later ones are still read, unlike a missing entry,
      // which ends the loop.
      continue;
    }
    auto d = NewDim(0, 0);
    d->x = static_cast<float>(row);
    d->y = static_cast<float>(col);
    cell->creator = 1;
    lv->chipCreators.push_back(d);
  }

  // Has to follow the row loop, because the frame pieces are chosen from the types of the finished
  // cells.
  lv->CreateLevelFrames();

  for (const auto& cell : lv->tile) {
    if (cell->td) lv->log_tilesToBrake += cell->td->match;
    if (cell->chip && cell->chip->cd && cell->chip->cd->puzzleChip) lv->log_iloscPuzzli += 1;
  }
  lv->log_availableChips = f.getString("level::data::availableChips");
  return lv;
}

// Sizes are clamped here instead of rejected as in LoadLevel: 0 becomes 1 and 50 becomes 40. The
// engine must be set and the cells built before fillLevel, which looks up type 1 through the
// engine and walks the cells. No frame is built at this point.
LevelPtr NewEditorLevel(int rows, int cols, TM3Game* engine) {
  auto lv = std::make_shared<TLevel>();
  lv->rows = std::clamp(rows, 1, TLevel::MAX_SIDE);
  lv->cols = std::clamp(cols, 1, TLevel::MAX_SIDE);
  lv->czas = 720;
  lv->setBackGround(18);
  lv->maxCzas = 720;
  lv->m3Game = engine;
  lv->settings = engine ? engine->settings : nullptr;
  lv->createEmptyTilesTab();
  lv->fillLevel(1);
  lv->countDims();
  return lv;
}

bool SaveEditorLevel(TLevel& level, const std::string& path) { return level.save(path); }

// Needs no engine and builds no cells; it reads just the size and the chip rows. The count is
// added to pomPuzzleCount, so a second call on the same level adds to the first result.
void CountPuzzleChips(const TKvdFile& file, TLevel& level) {
  level.rows = file.getInt("level::data::dims", 0, TLevel::MAX_SIDE, 0, 0);
  level.cols = file.getInt("level::data::dims", 0, TLevel::MAX_SIDE, 0, 1);
  for (int i = 0; i < level.rows; ++i)
    for (const auto& part : SplitString(file.getString("level::chips::row" + std::to_string(i)), " "))
      if (toInt(part) == ChipId::PUZZLE) level.pomPuzzleCount += 1;
}

LevelPtr LoadLevelPuzzleCount(const std::string& path) {
  auto lv = std::make_shared<TLevel>();
  CountPuzzleChips(*LoadKvdFile(path), *lv);
  return lv;
}
