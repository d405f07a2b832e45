/*
 * Runs the match-three board: it loads the tables of cell types, chips and bonuses, binds one
 * level at a time and advances it frame by frame. The tables come first, since cells and bonus
 * lookups resolve their ids in them; setLevel then drops whatever is remembered of the last level
 * and gathers the new creator cells. update() walks the grid in separate passes that hand their
 * results on through members: counts and bonus flags are rebuilt, overTile is picked, and the
 * group pass uses it. Falls move a chip between cells by changing both the cell's link to the chip
 * and the chip's link to its cell.
 */
#include "board/TM3Game.h"

#include <algorithm>

#include "board/BoardStates.h"
#include "board/TBoardEffects.h"
#include "board/TBoardHost.h"
#include "board/TM3Frame.h"
#include "framework/Paths.h"
#include "framework/StringUtils.h"
#include "framework/TDeltaTime.h"
#include "framework/TKvdFile.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/System.h"

// A hook shared by all engines. While it is empty, getRandomChip deals from the whole list of
// available types.
std::function<std::string()> TM3Game::profileMatchType;

namespace {
// Type ids stay below 1000, so no table holds more records; each record loads a
// picture, so a table claiming a million must not be believed.
constexpr int MAX_TYPES = 1000;
}  // namespace

// Starts with a default settings object, so the pointer is set even before loadSettings replaces
// it.
TM3Game::TM3Game() : settings(std::make_shared<TM3Settings>()) {}

// Loading.

void TM3Game::loadSettings(const std::string& path) { settings = LoadSettings(path); }
void TM3Game::loadSettings(const TKvdFile& file) { settings = LoadSettings(file); }

void TM3Game::loadTables(const std::string& root) {
  loadSettings(root + "data/settings.dat");
  loadTiles(root + "data/tiles.dat");
  loadChips(root + "data/chips.dat");
  loadBonusChips(root + "data/bonusy.dat");
  loadFrame(root + "data/frames.dat");
  loadOverImg(root + "gfx/select.png", 5, 5);
}

void TM3Game::loadTiles(const std::string& path) { loadTiles(*LoadKvdFile(path)); }
// A reload replaces the record objects, so cells bound earlier keep the old ones until
// rebuildTiles. Cell types are numbered from 0, chips and bonuses from 1; a last record below the
// first leaves the list empty.
void TM3Game::loadTiles(const TKvdFile& file) {
  tilesList.clear();
  const int last = file.getLastRecord("tiles::i", 0, MAX_TYPES);
  for (int k = 0; k <= last; ++k) {
    TileDataPtr td = ReadTileData(file, k);
    td->m3Game = this;
    tilesList.push_back(td);
  }
}

void TM3Game::loadChips(const std::string& path) { loadChips(*LoadKvdFile(path)); }
void TM3Game::loadChips(const TKvdFile& file) {
  chipsList.clear();
  const int last = file.getLastRecord("chips::i", 1, MAX_TYPES);
  for (int k = 1; k <= last; ++k) {
    ChipDataPtr cd = ReadChipData(file, k, true);
    cd->m3Game = this;
    chipsList.push_back(cd);
  }
}

void TM3Game::loadBonusChips(const std::string& path) { loadBonusChips(*LoadKvdFile(path)); }
void TM3Game::loadBonusChips(const TKvdFile& file) {
  bonusList.clear();
  bonusyByType.clear();
  const int last = file.getLastRecord("chips::i", 1, MAX_TYPES);
  for (int k = 1; k <= last; ++k) {
    ChipDataPtr cd = ReadChipData(file, k, true);
    cd->m3Game = this;
    bonusList.push_back(cd);
  }
  // Keeps each kind once, in order of first appearance and in capitals, so getRandomBonusType
  // gives every kind the same chance however many records it has. Records "bomb", "BOMB" and
  // "crossfire" leave two entries.
  for (const auto& cd : bonusList) {
    const std::string kind = UpperCase(cd->typ);
    if (std::find(bonusyByType.begin(), bonusyByType.end(), kind) == bonusyByType.end())
      bonusyByType.push_back(kind);
  }
}

void TM3Game::loadFrame(const std::string& path) { LoadFrameList(*this, path); }

// Loads the picture twice: once whole to learn its size, then cut into cells. A 500 x 500 picture
// with 5 rows and 5 columns gives 25 cells of 100 x 100 and a maxOverImgF of 24. A missing picture
// or a count below 1, which would divide by zero, leaves the previous animation in place.
void TM3Game::loadOverImg(const std::string& path, int rowCount, int colCount) {
  ImagePtr whole = LoadImage(path);
  if (!whole || rowCount < 1 || colCount < 1) return;
  overImg = LoadAnimImage(path, whole->width() / colCount, whole->height() / rowCount, 0,
                          rowCount * colCount);
  maxOverImgF = static_cast<float>(rowCount * colCount - 1);
  overImgAnimSpeed = 0.3f;
  if (overImg) MidHandleImage(*overImg);
}

void TM3Game::loadTileSet(bool alternative) {
  loadTiles(alternative ? "data/tiles1.dat" : "data/tiles.dat");
  rebuildTiles();
}

// Points each cell at the record that has its id in the current tilesList. An id the new table
// lacks is passed on as null.
void TM3Game::rebuildTiles() {
  if (!level) return;
  for (const auto& cell : level->tile)
    if (cell) cell->setTileData(getTileData(cell->typeId()));
}

// Looks up the ids that the code names directly, and only reports the absent ones; loading goes on
// without them.
void TM3Game::CheckReferences() const {
  auto report = [](const std::string& what, int id) {
    TKvdFile::errorMsg("Brak rekordu " + what + " " + std::to_string(id));
  };
  for (int id : {0, 1, 2, 3})
    if (!getTileData(id)) report("tile", id);
  if (!getChipData(ChipId::COIN)) report("chip", ChipId::COIN);
  for (int id : {101, 104, 107, 110})
    if (!getBonusChipData(id)) report("bonus", id);
}

// Binding a level.

void TM3Game::_clearLevelState() {
  // Nothing of the last level may reach into the next one: its swaps, flights, chain
  // and every remembered cell belong to cells that are no longer updated.
  swapsList.clear();
  listaPar.clear();
  zaznaczone.clear();
  _lastAdded = _lastChip = nullptr;
  overTile = overTilePom = pickedTile = overTileAnyWithChips = overTileAny = nullptr;
  _overTile = _lastOver = swapTile = myNextCoinRandomTile = nullptr;
  swapDim = nullptr;
  CreatorsList.clear();
}

// The old state is cleared before the level pointer changes, because the remembered cells are
// plain pointers into the old level and may die with it. A null level just unbinds the board.
void TM3Game::setLevel(const LevelPtr& lv) {
  _clearLevelState();
  level = lv;
  if (!level) return;
  const std::string type = UpperCase(level->matchType);
  // A type that is none of the three leaves matchType as the previous level set it.
  if (type == MatchTypeName::SWAP) matchType = SWAP;
  if (type == MatchTypeName::CHAIN) matchType = CHAIN;
  if (type == MatchTypeName::GROUP) matchType = GROUP;
  swapsCount = 0;
  level->highestMatch = level->log_iloscMatchy = level->log_zmatchowaneChipsy = 0;
  level->log_lastTileBrakeTime = 0;
  log_matches4 = log_matches5 = log_matches6 = log_matchesMore = 0;
  bylOstatniTiles = 0;
  for (const auto& cd : bonusList) cd->ileRazy = 0;
  // Must come before RandomNextCoinTile, which draws from this list. The pointers are not owning;
  // the level keeps the cells alive.
  for (const auto& cell : level->tile)
    if (cell && cell->creator) CreatorsList.push_back(cell.get());
  RandomNextCoinTile();
}

void TM3Game::setLevelPosition(float x, float y) {
  if (level) level->setPosition(x, y);
}

// Lookups.

TileDataPtr TM3Game::getTileData(int id) const {
  for (const auto& td : tilesList)
    if (td->id == id) return td;
  return nullptr;
}

ChipDataPtr TM3Game::getChipData(int id) const {
  for (const auto& cd : chipsList)
    if (cd->id == id) return cd;
  return nullptr;
}

ChipDataPtr TM3Game::getBonusChipData(int id) const {
  for (const auto& cd : bonusList)
    if (cd->id == id) return cd;
  return nullptr;
}

std::shared_ptr<TM3FrameData> TM3Game::getFrameData(int id) const { return GetFrameData(frameList, id); }

std::shared_ptr<TM3FrameData> TM3Game::getFrameDataByDir(int dx, int dy, const std::string& typ) const {
  return GetFrameDataByDir(frameList, dx, dy, typ);
}

// Answers from the flags raised by the last chip pass and does not scan the board. They are
// cleared at the start of update(), so in the passes before the chip pass the answer is 0.
int TM3Game::isBonusType(const std::string& kind) const {
  const std::string k = UpperCase(kind);
  if (k == PowerUpKind::CROSSFIRE) return isCrossFire;
  if (k == PowerUpKind::BOMB) return isBomb;
  return 0;
}

// As isBonusType, but chips with id 101 (crossfire) and 104 (bomb) do not count.
int TM3Game::isBonusType2(const std::string& kind) const {
  const std::string k = UpperCase(kind);
  if (k == PowerUpKind::CROSSFIRE) return isCrossFire2;
  if (k == PowerUpKind::BOMB) return isBomb2;
  return 0;
}

std::string TM3Game::getRandomBonusType() const {
  if (bonusyByType.empty()) return "";
  return bonusyByType[Rand(1, static_cast<int>(bonusyByType.size())) - 1];
}

ChipDataPtr TM3Game::getRandomBonus() const {
  if (!level || level->availableBonus.empty()) return nullptr;
  return level->availableBonus[Rand(1, static_cast<int>(level->availableBonus.size())) - 1];
}

ChipDataPtr TM3Game::getRandomBonus1() const {
  static constexpr int ids[4] = {101, 104, 107, 110};
  return getBonusChipData(ids[Rand(0, 3)]);
}

namespace {
// A cell without a dim is given as 0, 0, and ch is null when the cell holds no chip, which can
// happen for getChainDim.
DimPtr dimOfCell(const TTile& cell) {
  auto d = NewDim(cell.dim ? static_cast<int>(cell.dim->x) : 0, cell.dim ? static_cast<int>(cell.dim->y) : 0);
  d->ch = cell.chip;
  return d;
}
}  // namespace

DimPtr TM3Game::getBonusTypeDim(const std::string& kind) const {
  if (!level) return nullptr;
  const std::string k = UpperCase(kind);
  for (const auto& cell : level->tile)
    if (cell && cell->chip && cell->chip->cd && UpperCase(cell->chip->cd->typ) == k) return dimOfCell(*cell);
  return nullptr;
}

// Chips of the board.

std::vector<ChipPtr> TM3Game::getAllChips() const {
  std::vector<ChipPtr> out;
  if (!level) return out;
  for (const auto& cell : level->tile)
    if (cell && cell->chip) out.push_back(cell->chip);
  return out;
}

// A coin replaces an ordinary chip at rest: never a puzzle chip (its goal would be
// lost), a coin, a chip on the move or in its destruction, or one changing type.
std::vector<ChipPtr> TM3Game::getAllChipsForCoin() const {
  std::vector<ChipPtr> out;
  if (!level) return out;
  for (const auto& cell : level->tile) {
    if (!cell || !cell->chip || cell->chain || cell->chest) continue;
    const ChipPtr& ch = cell->chip;
    if (ch->isBonus() || !ch->cd || ch->cd->puzzleChip || ch->isCoin()) continue;
    if (!ch->state.empty() || ch->docelowyChip || ch->docelowyTile) continue;
    out.push_back(ch);
  }
  return out;
}

std::vector<ChipPtr> TM3Game::getAllChipsLikeThisById(int id) const {
  std::vector<ChipPtr> out;
  for (const auto& ch : getAllChips())
    if (ch->cd && ch->cd->id == id) out.push_back(ch);
  return out;
}

// Draws with replacement, so one chip may come back several times and n may exceed the number of
// candidates. No candidates gives an empty list.
std::vector<ChipPtr> TM3Game::getRandomChips(int n) const {
  std::vector<ChipPtr> candidates, out;
  if (!level) return out;
  for (const auto& cell : level->tile)
    if (cell && cell->chip && cell->chip->cd && cell->chip->cd->proper() && !cell->chain)
      candidates.push_back(cell->chip);
  if (candidates.empty()) return out;
  for (int k = 0; k < n; ++k) out.push_back(candidates[Rand(1, static_cast<int>(candidates.size())) - 1]);
  return out;
}

// The type is compared as a pointer, not by id, so a null type excludes nothing. Repeats are
// possible, as in getRandomChips.
std::vector<ChipPtr> TM3Game::getRandomChipsWithout(int n, const ChipDataPtr& type) const {
  std::vector<ChipPtr> candidates, out;
  for (const auto& ch : getAllChips())
    if (ch->cd && ch->cd != type && !ch->cd->puzzleChip) candidates.push_back(ch);
  if (candidates.empty()) return out;
  for (int k = 0; k < n; ++k) out.push_back(candidates[Rand(1, static_cast<int>(candidates.size())) - 1]);
  return out;
}

// A repeatable tenth of the chips, chosen from the two numbers.
std::vector<ChipPtr> TM3Game::getRandomChipsByDim(int a, int b) const {
  std::vector<ChipPtr> all = getAllChips(), out;
  if (!level) return out;
  const int n = static_cast<int>(all.size());
  for (int i = 1; i <= n / 10; ++i) {
    // With a = b = 0 and 81 chips on a 9 x 9 board, the first round has x = 1 + 1 * 1 = 2 and y =
    // 99, so k = 1 + 80 * 2 / 99 = 2 after truncation, and the second chip is taken. Taken chips
    // leave the list, so none comes twice.
    const int k = rawRand(1, static_cast<int>(all.size()), (a + 1) + (b + 1) * i * i,
                          level->rows + level->cols + n);
    // The factor grows with i * i and can pass y, which puts k beyond the list; that round is then
    // dropped, so fewer than n / 10 chips may come back.
    if (k < 1 || k > static_cast<int>(all.size())) continue;
    out.push_back(all[k - 1]);
    all.erase(all.begin() + (k - 1));
  }
  return out;
}

ChipPtr TM3Game::getRandomChip() const {
  if (!level || level->availableChips.empty()) return nullptr;
  const int n = static_cast<int>(level->availableChips.size());
  int k = Rand(1, n);
  // A GROUP game deals the first five types only.
  if (profileMatchType && profileMatchType() == MatchTypeName::GROUP && n >= 6 && n <= 8)
    k = Rand(1, 5);
  return NewChip(level->availableChips[k - 1]);
}

// Limits the draw to the first five types whenever there are more, whatever the match type. The
// second draw replaces the first, so such a call uses the generator twice.
ChipPtr TM3Game::getRandomChip2() const {
  if (!level || level->availableChips.empty()) return nullptr;
  const int n = static_cast<int>(level->availableChips.size());
  int k = Rand(1, n);
  if (n > 5) k = Rand(1, 5);
  return NewChip(level->availableChips[k - 1]);
}

ChipPtr TM3Game::getRandomChipEditor() const {
  if (!level || level->availableChips.empty()) return nullptr;
  return NewChip(level->availableChips[Rand(1, static_cast<int>(level->availableChips.size())) - 1]);
}

std::vector<ChipPtr> TM3Game::createChipsList() const {
  std::vector<ChipPtr> out;
  for (const auto& ch : getAllChips())
    if (!ch->docelowyChip && ch->state != ChipState::DESTROY) out.push_back(ch);
  return out;
}

// Stricter than createChipsList: the chip must be at rest, not be a puzzle chip, and sit in a cell
// with neither chain nor chest.
std::vector<ChipPtr> TM3Game::createChipsList2() const {
  std::vector<ChipPtr> out;
  if (!level) return out;
  for (const auto& cell : level->tile) {
    if (!cell || !cell->chip || cell->chain || cell->chest) continue;
    const ChipPtr& ch = cell->chip;
    if (ch->state.empty() && !ch->docelowyChip && ch->cd && !ch->cd->puzzleChip) out.push_back(ch);
  }
  return out;
}

ChipPtr TM3Game::getChipByPos(int row, int col) const {
  TTile* cell = level ? level->getTile(row, col) : nullptr;
  return cell && cell->exists() ? cell->chip : nullptr;
}

// Short numbers are accepted too: 4 is looked up as 104. The first such chip in cell order is
// returned.
DimPtr TM3Game::getBonusDim(int id) const {
  if (!level) return nullptr;
  if (id < 100) id += 100;
  for (const auto& cell : level->tile)
    if (cell && cell->chip && cell->chip->cd && cell->chip->cd->id == id) return dimOfCell(*cell);
  return nullptr;
}

// The chain value must match exactly, so n = 0 finds the first cell without a chain.
DimPtr TM3Game::getChainDim(int n) const {
  if (!level) return nullptr;
  for (const auto& cell : level->tile)
    if (cell && cell->chain == n) return dimOfCell(*cell);
  return nullptr;
}

DimPtr TM3Game::getPuzzleDim() const {
  if (!level) return nullptr;
  for (const auto& cell : level->tile)
    if (cell && cell->chip && cell->chip->cd && cell->chip->cd->puzzleChip) return dimOfCell(*cell);
  return nullptr;
}

bool TM3Game::isBonus(int id) const {
  if (id < 100) id += 100;
  return !getAllChipsLikeThisById(id).empty();
}

bool TM3Game::isChain(int n) const {
  if (!level) return false;
  for (const auto& cell : level->tile)
    if (cell && cell->chain == n) return true;
  return false;
}

// The finders.

std::shared_ptr<ChipList> TM3Game::getMatchedChips(TTile* cell) {
  // The finders read their level from one static pointer shared by all searches, so each of these
  // wrappers sets it first. Without that a search could still run on a level bound earlier.
  TM3FinderBase::level = level.get();
  return matchFinder::findMatch(cell);
}

std::shared_ptr<ChipList> TM3Game::getMatchedChipsSwap(TTile* cell) {
  TM3FinderBase::level = level.get();
  return matchFinderS::findMatch(cell);
}

std::shared_ptr<ChipList> TM3Game::getMatchedChipsChain(TTile* cell) {
  TM3FinderBase::level = level.get();
  return matchFinderC::findMatch(cell);
}

std::shared_ptr<ChipList> TM3Game::getMatchedChipsChainSmall(TTile* cell) {
  TM3FinderBase::level = level.get();
  return matchFinderC::findMatchSmall(cell);
}

// The frame: every pass in its fixed order.

void TM3Game::update() {
  if (!level) return;
  // The chip pass only ever raises these flags, so without the reset a bonus that has left the
  // board would still be reported.
  isBomb = isCrossFire = isBomb2 = isCrossFire2 = _isAnyBonus = 0;
  _updateTiles();
  _updateTileSwaps();
  _updateTileChip();
  _updateTileOver();
  _updateFrameAlpha();
  _updateChipFall();
  _updateOverAnim();
  _updatePary();
  _updateChipsGroup();
  _updateChipSIDEFall();
  BoardEffects().UpdateChipFantoms();
  _updateBlysk();
  _updatePoblysk();
  // Runs after _updatePoblysk, so the key takes effect in the next frame, when that pass finds its
  // time already past.
  if (developerMode && KeyHit(66)) poblyskTime = MilliSecs() - 10;
}

void TM3Game::_updateTiles() {
  BoardEffects().UpdateTileParticles();
  _overTile = overTileAnyWithChips = overTileAny = nullptr;
  puzzles = tilesToCollect = isChest = 0;
  for (const auto& cell : level->tile) {
    if (!cell) continue;
    cell->level = level.get();
    cell->update();
    isChest = std::max(isChest, cell->chest);
    if (cell->chip && cell->chip->cd && cell->chip->cd->puzzleChip) puzzles += 1;
    // A cell of type 3 counts double: two cells of type 2 and one of type 3 give 1 + 1 + 2 = 4.
    if (cell->typeId() == 2) tilesToCollect += 1;
    if (cell->typeId() == 3) tilesToCollect += 2;
    if (cell->updateOverAny()) overTileAnyWithChips = cell.get();
  }
  // bylOstatniTiles works as a latch, so the time is noted once, in the first frame with nothing
  // left to collect; setLevel opens it again.
  if (tilesToCollect == 0 && bylOstatniTiles == 0) {
    bylOstatniTiles = 1;
    level->log_lastTileBrakeTime = BoardHost().LevelTime();
  }
}

void TM3Game::_updateTileChip() {
  // Goes from the bottom row up, so the cell below has had its turn before a chip above is asked
  // whether it can go on falling.
  for (int row = level->rows - 1; row >= 0; --row)
    for (int col = 0; col < level->cols; ++col) {
      TTile* cell = level->getTile(row, col);
      if (!cell) continue;
      const std::string e = cell->updateChip();
      if (cell->chip && cell->chip->cd) {
        const TChipData& cd = *cell->chip->cd;
        if (cd.typ == PowerUpKind::CROSSFIRE) {
          isCrossFire = 1;
          if (cd.id != 101) isCrossFire2 = 1;
        }
        if (cd.typ == PowerUpKind::BOMB) {
          isBomb = 1;
          if (cd.id != 104) isBomb2 = 1;
        }
        if (!cd.typ.empty()) _isAnyBonus = 1;
      }
      // A chip at this point of its fall tries straight down first, then sideways, and lands only
      // if neither works. Note that _chipMaySideFallDown carries out the move itself when it
      // answers true.
      if (e == ChipEvent::CHECK_IF_CAN_FALL) {
        if (_chipMayFallDownMore(row, col))
          fallChip(row, col);
        else if (!_chipMaySideFallDown(row, col) && cell->chip)
          cell->chip->setState(ChipState::LAND);
      }
    }
}

void TM3Game::_updateTileOver() {
  overTile = nullptr;
  for (const auto& cell : level->tile) {
    if (!cell) continue;
    cell->level = level.get();
    if (cell->updateOver() && cell->canBeOver()) overTile = cell.get();
  }
  // The last cell that passed the loop wins, but it is kept only if its chip is there and not
  // moving; later passes and callers can rely on that.
  if (overTile && !(overTile->chip && !overTile->chip->isMoving())) overTile = nullptr;
}

void TM3Game::_updateFrameAlpha() {
  const float step = 0.05f * frameFactor;
  // min and max stop the step at the target: from 0.98 towards 1 with a step of 0.05 the result is
  // 1, not 1.03. Once equal, the value stays put.
  rAlpha = rAlpha < dRAlpha ? std::min(dRAlpha, rAlpha + step) : std::max(dRAlpha, rAlpha - step);
  level->setFrameAlpha(rAlpha);
}

void TM3Game::_updateChipFall() {
  for (int row = 0; row < level->rows; ++row)
    for (int col = 0; col < level->cols; ++col) {
      TTile* cell = level->getTile(row, col);
      if (!cell || (cell->chip && cell->chip->_flyingChip)) continue;
      if (_chipMayFallDown(row, col)) fallChip(row, col);
    }
}

void TM3Game::_updateOverAnim() {
  // With a speed of 0.3, a frameFactor of 1 and a last cell of 24, one round takes about 80
  // frames.
  overImgF += overImgAnimSpeed * frameFactor;
  if (overImgF > maxOverImgF) overImgF = 0;
}

// Ends a swap only when both chips have tileP at 1; until then the pair stays listed and is looked
// at again next frame.
void TM3Game::_updatePary() {
  for (auto it = listaPar.begin(); it != listaPar.end();) {
    TM3Para& pair = **it;
    if (pair.c1 && pair.c2 && pair.c1->tileP == 1 && pair.c2->tileP == 1) {
      for (const ChipPtr& ch : {pair.c1, pair.c2}) {
        ch->tileP = 0;
        // The chip already points at its new cell; this sets the link back from the cell and ends
        // the cell's swap. Both chips are done together, so neither cell is left with the other's
        // chip.
        if (ch->tile) {
          ch->tile->chip = ch;
          ch->tile->swap = nullptr;
        }
      }
      it = listaPar.erase(it);
    } else {
      ++it;
    }
  }
}

// Needs the overTile chosen earlier in the same frame. Groups under three chips do not react, and
// bigger groups shake faster: five chips give a speed of 0.5.
void TM3Game::_updateChipsGroup() {
  if (matchType != GROUP || !overTile) return;
  auto group = getMatchedChips(overTile);
  if (!group || group->size() < 3) return;
  TChip::_update_over_Group();
  const float speed = static_cast<float>(group->size()) * 0.1f;
  for (const auto& ch : *group) ch->_update_shaking(speed, 1.0f);
}

void TM3Game::_updateChipSIDEFall() {
  for (int row = 0; row < level->rows; ++row)
    for (int col = 0; col < level->cols; ++col) {
      TTile* cell = level->getTile(row, col);
      if (!cell || (cell->chip && cell->chip->_flyingChip)) continue;
      // The answer is ignored because the call has already moved the chip. This pass follows
      // _updateChipFall, so resting chips that can drop straight have gone first.
      _chipMaySideFallDown(row, col);
    }
}

// blyskA moves towards dBlyskA and is clamped there. Reaching the target from below turns it round
// and counts one pulse in blyski; reaching it from above starts another rise while fewer than two
// are counted, and otherwise sets the next pulse 40 seconds ahead.
void TM3Game::_updateBlysk() {
  const float step = 0.05f * frameFactor;
  const int64_t now = MilliSecs();
  if (blyskA < dBlyskA) {
    blyskA += step;
    if (blyskA >= dBlyskA) {
      blyskA = dBlyskA;
      dBlyskA = dBlyskA == 0 ? 1.0f : 0.0f;
      blyski += 1;
    }
  } else if (blyskA > dBlyskA) {
    blyskA -= step;
    if (blyskA <= dBlyskA) {
      blyskA = dBlyskA;
      if (blyski < 2)
        dBlyskA = 1;
      else
        blyskTime = now + 40000;
    }
  }
  if (now > blyskTime) {
    // An empty grid has no corner cell: no sweep can be running there.
    TTile* corner = level->getTile(level->rows - 1, level->cols - 1);
    // startPoblysk gives the bottom right cell the latest start, so its startBlysk stands for the
    // whole sweep. While that is set, the pulse is put off by 5 seconds; otherwise the far time
    // set here holds until the end of the fall replaces it.
    if (!corner || corner->startBlysk == 0) {
      dBlyskA = dBlyskA == 0 ? 1.0f : 0.0f;
      blyskTime = now + 500000;
    } else {
      blyskTime = now + 5000;
    }
  }
}

void TM3Game::_updatePoblysk() {
  const int64_t now = MilliSecs();
  if (now <= poblyskTime) return;
  poblyskTime = now + 45000;
  // The sweep starts only when the pulse is fully dark and not about to rise. If it is not, this
  // turn is skipped and the next try comes 45 seconds later.
  if (dBlyskA == 0 && blyskA == 0) startPoblysk();
}

void TM3Game::_updateTileOver_EDITOR(int /*flag*/) {
  overTile = nullptr;
  if (!level) return;
  for (const auto& cell : level->tile) {
    if (!cell) continue;
    cell->level = level.get();
    if (cell->updateOver_EDITOR()) overTile = cell.get();
  }
}

// Unlike the other over passes, this returns the first cell hit, without asking for a chip, and
// leaves overTile null. Cells after the hit are not updated.
TTile* TM3Game::_updateTileOver_BEZWZGLEDNIE() {
  overTile = nullptr;
  if (!level) return nullptr;
  for (const auto& cell : level->tile) {
    if (!cell) continue;
    cell->level = level.get();
    if (cell->updateOver()) return cell.get();
  }
  return nullptr;
}

TTile* TM3Game::_updateTileOver_BEZWZGLEDNIE2() {
  overTile = nullptr;
  if (!level) return nullptr;
  for (const auto& cell : level->tile) {
    if (!cell) continue;
    cell->level = level.get();
    if (cell->updateOverAny()) return cell.get();
  }
  return nullptr;
}

// The effects must have finished and each chip must be idle. With no level there are no chips, so
// the effects alone decide.
bool TM3Game::_nothingIsHappening() const {
  if (!BoardEffects().NoOdpady()) return false;
  for (const auto& ch : getAllChips())
    if (!ch->doingNothing()) return false;
  return true;
}

// Falling.

ChipPtr TM3Game::_chipInTile(TTile* cell) const {
  if (cell && cell->exists() && cell->chip && !cell->chip->isMoving()) return cell->chip;
  return nullptr;
}

// For a chip at rest, with an empty state: the cell below must exist, hold no chip and have no
// _odpad. The last row never falls.
bool TM3Game::_chipMayFallDown(int row, int col) const {
  if (!level || row >= level->rows - 1) return false;
  TTile* cell = level->getTile(row, col);
  TTile* below = level->getTile(row + 1, col);
  if (!cell || !below || !cell->chip || !cell->chip->state.empty()) return false;
  if (below->chip || !below->exists() || below->_odpad) return false;
  if (cell->locked()) return false;
  return !cell->chip->_flyingChip && !cell->chip->_odpad;
}

// For a chip already in a fall, so its state is not tested; _chipMayFallDown would refuse it for
// that.
bool TM3Game::_chipMayFallDownMore(int row, int col) const {
  if (!level || row >= level->rows - 1) return false;
  TTile* cell = level->getTile(row, col);
  TTile* below = level->getTile(row + 1, col);
  return cell && below && below->exists() && !below->chip && cell->chip && !cell->locked();
}

bool TM3Game::_chipsMayFallChecking() const {
  if (!level) return false;
  for (int row = level->rows - 1; row >= 0; --row)
    for (int col = 0; col < level->cols; ++col)
      if (_chipMayFallDown(row, col)) return true;
  return false;
}

// Does not check that the cell below is empty and would overwrite its chip, so callers must ask
// one of the two predicates above first.
void TM3Game::fallChip(int row, int col) {
  TTile* cell = level->getTile(row, col);
  TTile* below = level->getTile(row + 1, col);
  if (!cell || !below || !cell->chip) return;
  below->chip = cell->chip;
  below->chip->tile = below;
  cell->chipFallDown();
}

// Side falls, one predicate per condition; each has its own answer for a position
// outside the grid.
bool TM3Game::_sideOpen(int row, int col, int s) const {
  // The level must be set; the caller checks it. For a chip at [2, 3] and s = 1 the target is [3,
  // 4], the side cell is [2, 4], and the cells above are [1, 3] and [1, 4].
  const TLevel& lv = *level;
  const int sc = col + s;
  auto at = [&lv](int r, int c) { return lv.getTile(r, c); };

  auto chipAboveIsOk = [&](int r, int c) {
    TTile* t = at(r, c);
    return r < 0 || !t || !t->chip || t->locked() || t->_odpad;
  };
  auto chipIsFreeUp = [&](int r, int c) {
    if (r - 1 < 0) return true;
    TTile* t = at(r - 1, c);
    return !(t && (t->chip || t->_odpad) && !t->locked());
  };
  auto chipIsFreeUpSide = [&](int r, int c) {
    TTile* t = at(r, c);
    return !t || !t->chip || t->locked() || t->_odpad;
  };
  auto chipIsChained = [&](int r, int c) {
    TTile* t = at(r, c);
    return t && t->locked();
  };
  auto tileIsEmpty = [&](int r, int c) {
    TTile* t = at(r, c);
    return !t || (!t->_odpad && !t->exists());
  };
  auto chipIsFree = [&](int r, int c) {
    TTile* t = at(r, c);
    return t && t->exists() && !t->chip && !t->chest && !t->_odpad;
  };
  // An empty side cell with a creator does not count as free, nor does one holding a loose chip,
  // which could drop into the target itself.
  auto chipIsFreeOnSide = [&](int r, int c) {
    TTile* t = at(r, c);
    if (!t || !t->exists()) return true;
    if (!t->chip && !t->creator) return true;
    return t->chip && (t->locked() || t->_odpad);
  };
  auto tileIsFreeUbove = [&](int r, int c) {
    TTile* t = at(r, c);
    return t && (!t->exists() || t->locked() || t->_odpad);
  };
  auto chipIsAbleToSideFall = [&](int r, int c) {
    TTile* t = at(r, c);
    return t && t->exists() && !t->_odpad && (!t->chip || t->locked()) && tileIsFreeUbove(r - 1, c);
  };

  // True when the side cell is a hole, locked or has an _odpad, so that nothing drops into the
  // target from straight above. The cell above the chip then no longer matters.
  const bool d = chipIsAbleToSideFall(row + 1, sc);
  // On an open board, with [3, 4] empty and no chips at [1, 3], [1, 4] and [2, 4], the chip at [2,
  // 3] may slide. A loose chip at [1, 3] forbids it, unless [2, 4] is a hole, which makes d true.
  return (chipAboveIsOk(row - 1, col) || d) &&
         (chipIsFreeUpSide(row - 1, sc) || chipIsChained(row, sc) || tileIsEmpty(row, sc)) &&
         chipIsFree(row + 1, sc) && (chipIsFreeUp(row, col) || d) && chipIsFreeOnSide(row, sc);
}

// Despite its form as a question this also makes the move, so it must not be called just to look.
// With both sides open one is drawn at random.
bool TM3Game::_chipMaySideFallDown(int row, int col) {
  if (!level) return false;
  TTile* cell = level->getTile(row, col);
  if (!cell || !cell->chip || cell->chip->isMoving()) return false;
  if (!cell->exists() || cell->locked() || cell->_odpad || row >= level->rows - 1) return false;
  const bool right = _sideOpen(row, col, 1), left = _sideOpen(row, col, -1);
  int side = 0;
  if (right && left)
    side = Rand(0, 1) == 1 ? 1 : -1;
  else if (right)
    side = 1;
  else if (left)
    side = -1;
  if (side == 0) return false;
  sideFallChip(row, col, side);
  return true;
}

// The target must be known to be free, since its chip is overwritten.
void TM3Game::sideFallChip(int row, int col, int side) {
  TTile* cell = level->getTile(row, col);
  TTile* target = level->getTile(row + 1, col + side);
  if (!cell || !target || !cell->chip) return;
  target->chip = cell->chip;
  // Holds the chip for the last step, whatever chipSideFallDown does to the cells. Its tile link
  // changes only after that call, whereas fallChip changes it before.
  ChipPtr moving = target->chip;
  cell->chipSideFallDown(side);
  moving->tile = target;
}

// Coins and shine.

void TM3Game::ResetCoin() { nextCoin = MilliSecs() + 25000 + 1000 * Rand(0, 8); }

void TM3Game::GiveRandomCoin(const std::vector<ChipPtr>* exclude) {
  if (!BoardHost().PlayIsNormal()) return;
  ChipDataPtr coin = getChipData(ChipId::COIN);
  if (!coin) return;  // content without a coin: no coins, reported by CheckReferences
  auto list = getAllChipsForCoin();
  // Excluded chips are matched by identity, so another chip of the same type can still become the
  // coin.
  if (exclude)
    std::erase_if(list, [exclude](const ChipPtr& ch) {
      return std::find(exclude->begin(), exclude->end(), ch) != exclude->end();
    });
  if (list.empty()) return;
  list[Rand(1, static_cast<int>(list.size())) - 1]->changeTo(coin, true);
}

void TM3Game::RandomNextCoinTile() {
  // Without creators the old choice stays, which after setLevel is null.
  if (CreatorsList.empty()) return;
  myNextCoinRandomTile = CreatorsList[Rand(1, static_cast<int>(CreatorsList.size())) - 1];
}

// Value and target both go to 0, so the pulse rests until blyskTime, 20 seconds on; any sweep
// under way is cancelled in each cell.
void TM3Game::cleanUpFlashes() {
  blyskTime = MilliSecs() + 20000;
  blyskA = dBlyskA = 0;
  if (!level) return;
  for (const auto& cell : level->tile)
    if (cell) cell->startBlysk = 0, cell->blyskA = cell->dBlyskA = 0;
}

void TM3Game::startPoblysk() {
  if (!level) return;
  const int64_t now = MilliSecs();
  for (const auto& cell : level->tile) {
    if (!cell) continue;
    // The delay grows along the diagonal, so the shine runs from the top left to the bottom right:
    // cell [0, 0] starts after 200 ms, cell [8, 8] after 1800 ms.
    cell->blyskTime = now + (cell->r + cell->c + 2) * 100;
    cell->startBlysk = 1;
  }
}

// Nothing random here: x / y is scaled onto the range and truncated, so equal input gives equal
// output. For 1 to 81 with x = 50 and y = 100 the result is 41. An x above y goes past max, which
// callers must check, and y must not be 0.
int TM3Game::rawRand(int min, int max, double x, double y) {
  return static_cast<int>(min + std::abs(max - min) * x / y);
}
