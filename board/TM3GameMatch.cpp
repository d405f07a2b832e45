/*
 * Turns the player's mouse into swaps, chains or group clicks, as matchType selects in
 * controlGame, and resolves the matches that follow. In SWAP mode swapChips exchanges the chips at
 * once and records them in swapsList, and _updateTileSwaps judges the pair when both slides are
 * over, sending it back if nothing came of it. CHAIN mode collects chips in zaznaczone while the
 * button is held and resolves them on release. The three modes share the coin rule, the counters
 * and the ghosts: a match below the mode's bonus length is destroyed, and a longer one is gathered
 * into a single cell.
 */
#include <algorithm>
#include <cmath>

#include "board/BoardSound.h"
#include "board/BoardStates.h"
#include "board/TBoardEffects.h"
#include "board/TBoardHost.h"
#include "board/TM3Game.h"
#include "framework/Paths.h"
#include "framework/TMouse.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Random.h"

namespace {
bool contains(const std::vector<ChipPtr>& list, const ChipPtr& chip) {
  return std::find(list.begin(), list.end(), chip) != list.end();
}
// Zero counts as positive; getTileByMousePosition only passes the larger offset of a real drag,
// which is never zero.
int sign(int v) { return v < 0 ? -1 : 1; }
}  // namespace

// Directions.

int TM3Game::getKierunek(float x, float y) {
  if (x == 0 && y < 0) return 1;
  if (x > 0 && y < 0) return 2;
  if (x > 0 && y == 0) return 3;
  if (x > 0 && y > 0) return 4;
  if (x == 0 && y > 0) return 5;
  if (x < 0 && y > 0) return 6;
  if (x < 0 && y == 0) return 7;
  return 0;
}

// The step from b to a, columns as x and rows as y. For a at column 3 and b at column 2 of one row
// it is (1, 0), which getKierunek turns into 3, to the right.
DimPtr TM3Game::getTilesVector(const TTile* a, const TTile* b) {
  return NewDim(a->c - b->c, a->r - b->r);
}

std::string_view TM3Game::directionState(int kierunek) {
  // The order must match the numbers of getKierunek, with up-left first at index 0.
  static constexpr std::string_view states[8] = {
      ChipState::MOVE_LEFT_UP,    ChipState::MOVE_UP,   ChipState::MOVE_RIGHT_UP,
      ChipState::MOVE_RIGHT,      ChipState::MOVE_RIGHT_DOWN, ChipState::MOVE_DOWN,
      ChipState::MOVE_LEFT_DOWN,  ChipState::MOVE_LEFT};
  return states[std::clamp(kierunek, 0, 7)];
}

// Shared match bookkeeping.

void TM3Game::_coinRule(const std::vector<ChipPtr>& match) {
  if (MilliSecs() <= nextCoin) return;
  ResetCoin();
  GiveRandomCoin(&match);
}

void TM3Game::_resolveMatchCounters(int length, bool countLengths) {
  // A match of 3 has no length counter of its own and shows only in the totals below; 7 and longer
  // share one counter.
  if (countLengths) {
    if (length == 4) log_matches4 += 1;
    if (length == 5) log_matches5 += 1;
    if (length == 6) log_matches6 += 1;
    if (length > 6) log_matchesMore += 1;
  }
  level->log_iloscMatchy += 1;
  level->log_zmatchowaneChipsy += length;
}

// Destroys the match except for the chip that stays, and makes a ghost of each chip, the staying
// one included. A ghost that could not be created is left out, so the result may be shorter than
// the match.
std::vector<std::shared_ptr<TChipFantom>> TM3Game::_makeGhosts(const std::vector<ChipPtr>& chips,
                                                                const ChipPtr& stays) {
  std::vector<std::shared_ptr<TChipFantom>> ghosts;
  for (const auto& e : chips) {
    if (e != stays) e->destroy(0);
    if (auto ghost = BoardEffects().CreateChipFantom(*e)) ghosts.push_back(ghost);
  }
  return ghosts;
}

void TM3Game::_moveFantomsToOne(const std::vector<std::shared_ptr<TChipFantom>>& ghosts, TTile* cell) {
  BoardSound::playCreateBonus();
  if (!cell) return;
  // The chip that gathers the ghosts goes back to idle, so a state left from its slide does not
  // linger.
  if (cell->chip) cell->chip->setState(ChipState::IDLE);
  for (const auto& ghost : ghosts) BoardEffects().SendFantomTo(*ghost, *cell, static_cast<int>(ghosts.size()));
  if (cell->dim && cell->chip && cell->chip->cd)
    BoardEffects().EmitChangeGlow(cell->dim->x, cell->dim->y, cell->chip->cd->getRGB());
}

// SWAP.

int TM3Game::_isMatch(TTile* cell) {
  if (!level || !cell) return 0;
  auto found = getMatchedChipsSwap(cell);
  if (!found || found->size() < 3) return 0;
  const std::vector<ChipPtr> list = *found;  // the finder's list is replaced by the next search
  const int length = static_cast<int>(list.size());
  _coinRule(list);
  _resolveMatchCounters(length, true);
  level->highestMatch = std::max(level->highestMatch, length);
  for (const auto& e : list) e->giveResource(0);
  ChipPtr s = cell->chip;
  if (length < settings->swap_bonusMatch) {
    for (const auto& e : list) e->destroy(0);
  } else {
    if (s && s->tile) {
      // The chip in the cell is spared by _makeGhosts, so its cell is told of the match and its
      // score is given here by hand.
      s->tile->matchHere(true);
      s->giveScore();
    }
    auto ghosts = _makeGhosts(list, s);
    _moveFantomsToOne(ghosts, cell);
  }
  matcheSamoistne += 1;
  matcheDzwieki += 1;
  // Counts the matches since the last swap made by dragging. The eighth brings a random bonus chip
  // and starts the count again.
  if (matcheSamoistne > 7) {
    matcheSamoistne = 0;
    createBonus1();
  }
  return length;
}

// Landing chips resolve by themselves only in SWAP mode; in the other modes a match needs the
// player.
int TM3Game::_isLandedMatch(TTile* cell) { return matchType == SWAP ? _isMatch(cell) : 0; }

void TM3Game::_flushMouse() { FlushMouse(); }

void TM3Game::controlGame(int skip) {
  if (skip != 0 || !level) return;
  if (matchType == SWAP) _control_SWAP();
  if (matchType == CHAIN) _control_CHAIN();
  if (matchType == GROUP) _control_CLICK();
}

// Handles both ways to swap: a press goes to clickTile for swapping by two clicks, and holding the
// button starts a drag. A non-null swapDim means that a drag is under way; releasing the button
// ends it.
void TM3Game::_control_SWAP() {
  TMouse* m = GetMouse();
  if (!m) return;
  if (!overTile) _lastOver = nullptr;
  if (m->leftPressed && overTile) {
    clickTile(overTile);
    mx = m->x;
    my = m->y;
    _lastOver = overTile;
  }
  if (!swapDim && m->leftHolded) {
    if (overTile || _lastOver) {
      swapDim = NewDim(m->x, m->y);
      // The cell that was pressed takes precedence over the one now under the mouse, so a drag
      // that has already slipped onto a neighbour still starts from the right cell.
      swapTile = _lastOver ? _lastOver : overTile;
    }
  } else if (swapDim && m->leftHolded) {
    TTile* target = getTileByMousePosition();
    // Only a swap that really starts counts: a drag toward a chained cell is no swap.
    if (target && target != swapTile && _chipsMayBeSwaped(swapTile, target) &&
        swapChips(swapTile, target)) {
      matcheSamoistne = 0;
      matcheDzwieki = 0;
      swapsCount += 1;
      overTilePom = target;
      overTile = nullptr;
      // The mouse is flushed after the swap so that the same press does not go on to start
      // another.
      _flushMouse();
      mx = m->x;
      my = m->y;
    }
  } else if (!m->leftHolded) {
    swapDim = nullptr;
    swapTile = nullptr;
  }
}

TTile* TM3Game::getTileByMousePosition() const {
  TMouse* m = GetMouse();
  if (!m || !swapDim || !swapTile) return nullptr;
  const int dx = m->x - static_cast<int>(swapDim->x), dy = m->y - static_cast<int>(swapDim->y);
  // Movement of up to 8 pixels on both axes is no drag yet. Beyond that the larger axis decides,
  // and a tie counts as vertical: an offset of (9, -12) means the cell above.
  if (std::abs(dx) <= 8 && std::abs(dy) <= 8) return nullptr;
  if (std::abs(dx) > std::abs(dy)) return getChipByPositionVector(swapTile, sign(dx), 0);
  return getChipByPositionVector(swapTile, 0, sign(dy));
}

TTile* TM3Game::getChipByPositionVector(TTile* cell, int colStep, int rowStep) const {
  if (!cell || !level) return nullptr;
  TTile* t = level->getTile(cell->r + rowStep, cell->c + colStep);
  return t && t->chip && !t->chest ? t : nullptr;
}

bool TM3Game::_chipsMayBeSwaped(TTile* a, TTile* b) const {
  if (!a || !b || !a->chip || !b->chip) return false;
  const int dr = std::abs(a->r - b->r), dc = std::abs(a->c - b->c);
  // The sum is 1 only for cells that share a side, so diagonal neighbours are refused. An empty
  // state means the chip is at rest.
  if (dr + dc != 1) return false;
  return a->chip->state.empty() && b->chip->state.empty();
}

bool TM3Game::_canSwap(TTile* a, TTile* b) const {
  return a && b && (std::abs(a->r - b->r) == 1 || std::abs(a->c - b->c) == 1);
}

// Starts a swap and returns 1, or returns 0 and changes nothing when a chip is missing or moving
// or a cell is chained. The cells own their new chips at once; the direction states only make the
// chips slide there.
int TM3Game::swapChips(TTile* a, TTile* b) {
  if (!a || !b || !a->chip || !b->chip) return 0;
  if (a->chip->isMoving() || b->chip->isMoving() || a->chain || b->chain) return 0;
  // Held in local pointers, because the first setChip already replaces the chip of cell a.
  ChipPtr ca = a->chip, cb = b->chip;
  a->setChip(cb);
  b->setChip(ca);
  a->swap = b;
  b->swap = a;
  auto pair = std::make_shared<TPara>();
  pair->c1 = ca;
  pair->c2 = cb;
  swapsList.push_back(pair);
  // Each vector points the way its chip travels: when b lies to the right of a, ca gets (1, 0) and
  // moves right while cb moves left.
  auto ab = getTilesVector(b, a), ba = getTilesVector(a, b);
  ca->setState(directionState(getKierunek(ab->x, ab->y)));
  cb->setState(directionState(getKierunek(ba->x, ba->y)));
  pickedTile = nullptr;
  return 1;
}

// Slides a fruitless pair back. No new pair is recorded, so the way back is not judged as another
// swap.
void TM3Game::reverse(TTile* a, TTile* b) {
  if (!a || !b || !a->chip || !b->chip) return;
  ChipPtr ca = a->chip, cb = b->chip;
  a->setChip(cb);
  b->setChip(ca);
  ca->reversing = 1;
  cb->reversing = 1;
  auto ab = getTilesVector(b, a), ba = getTilesVector(a, b);
  ca->setState(directionState(getKierunek(ab->x, ab->y)));
  cb->setState(directionState(getKierunek(ba->x, ba->y)));
}

// The first click picks a cell. A second click on the same cell fires its bonus, if it has one,
// and drops the pick; on a neighbour at rest it tries the swap; anywhere else it moves the pick.
void TM3Game::clickTile(TTile* cell) {
  // Forgets an older pick once, so this click counts as a first one.
  if (noClick) {
    pickedTile = nullptr;
    noClick = 0;
  }
  if (pickedTile) {
    if (cell == pickedTile) {
      if (cell->haveBonus()) cell->destroyChip();
      pickedTile = nullptr;
      return;
    }
    if (_chipsMayBeSwaped(cell, pickedTile)) {
      swapChips(cell, pickedTile);
      return;
    }
  }
  pickedTile = cell;
}

bool TM3Game::_isSwap(const TChip* chip) const {
  for (const auto& pair : swapsList)
    if (pair->c1.get() == chip || pair->c2.get() == chip) return true;
  return false;
}

void TM3Game::_removePair(const TChip* chip) {
  for (auto it = swapsList.begin(); it != swapsList.end(); ++it)
    if ((*it)->c1.get() == chip || (*it)->c2.get() == chip) {
      swapsList.erase(it);
      return;
    }
}

void TM3Game::_updateTileSwaps() {
  // No offset is left, so the chip has reached its cell.
  auto still = [](const ChipPtr& c) { return c->adx == 0 && c->adY == 0; };
  const auto pairs = swapsList;  // resolving a pair may change the list
  for (const auto& pair : pairs) {
    ChipPtr c1 = pair->c1, c2 = pair->c2;
    if (c1->isMoving() && c2->isMoving() && still(c1) && still(c2)) {
      // Both slides are over and neither cell matched when its chip arrived.
      const bool m = (c1->tile && _isMatch(c1->tile)) || (c2->tile && _isMatch(c2->tile)) ||
                     c1->isBonus() || c2->isBonus();
      if (m) {
        if (c1->isBonus()) c1->destroy(0);
        if (c2->isBonus()) c2->destroy(0);
      } else {
        BoardSound::playBadMatch();
        reverse(c1->tile, c2->tile);
      }
      std::erase(swapsList, pair);
    } else {
      if (developerMode && KeyHit(68))
        for (TTile* t : {c1->tile, c2->tile})
          if (t) t->oznaczony = t->oznacz = 1;
      // A chip being destroyed will not finish its slide, so the pair would wait forever; the
      // offsets are cleared and the pair is dropped.
      if (c1->state == ChipState::DESTROY || c2->state == ChipState::DESTROY) {
        c1->adx = c1->adY = c2->adx = c2->adY = 0;
        std::erase(swapsList, pair);
      }
    }
  }
}

void TM3Game::matchTilesList(const std::vector<ChipPtr>& chips) {
  if (!level) return;
  const int length = static_cast<int>(chips.size());
  level->highestMatch = std::max(level->highestMatch, length);
  // Runs while the chips are still whole, and only for a list that is long enough to be a match.
  if (length >= 3) _coinRule(chips);
  for (const auto& e : chips) e->destroy(0);
  if (length >= level->collect) createBonus();
}

// Turns a random chip into a random bonus chip, only during normal play. With no candidate chip
// nothing happens.
void TM3Game::createBonus1() {
  if (!BoardHost().PlayIsNormal()) return;
  auto candidates = createChipsList2();
  if (candidates.empty()) return;
  // Rand includes both ends, so 1 to size less 1 covers each index exactly.
  ChipPtr chip = candidates[Rand(1, static_cast<int>(candidates.size())) - 1];
  ChipDataPtr type = getRandomBonus1();
  if (!type) return;  // no bonus record of that id: reported by CheckReferences
  createBonusOnChip(chip, type, true);
  BoardSound::playCreateBonus();
}

void TM3Game::createBonusOnChip(const ChipPtr& chip, const ChipDataPtr& type, bool glow) {
  if (chip) chip->changeTo(type, glow);
}

// CHAIN.

ChipPtr TM3Game::getLastAddedChip() const { return zaznaczone.empty() ? nullptr : zaznaczone.back(); }

// With a single chip this is that chip itself, and null when the chain is empty.
ChipPtr TM3Game::getLastBeforeAddedChip() const {
  return zaznaczone.size() < 2 ? getLastAddedChip() : zaznaczone[zaznaczone.size() - 2];
}

// Diagonal neighbours count here, unlike in a swap. Both chips must share a type id, and puzzle
// chips never join a chain.
bool TM3Game::_canAddToChain(TTile* a, TTile* b) const {
  if (!a || !b || !a->exists() || !b->exists() || !a->chip || !b->chip) return false;
  if (!a->chip->cd || !b->chip->cd || a->chip->cd->puzzleChip || b->chip->cd->puzzleChip) return false;
  const int dr = std::abs(a->r - b->r), dc = std::abs(a->c - b->c);
  if (dr > 1 || dc > 1 || (dr == 0 && dc == 0)) return false;
  return a->chip->cd->id == b->chip->cd->id;
}

// Bridges the cells that a fast mouse jumped over, along one row or column. From column 1 to
// column 4 it returns the chips of columns 1, 2, 3 and 4, both ends included. One gap, one other
// type or one chip already in the chain empties the whole result.
std::vector<ChipPtr> TM3Game::_canAddToChain2(TTile* a, TTile* b) const {
  std::vector<ChipPtr> run;
  if (!a || !b || !a->chip || !b->chip || !a->chip->cd || !b->chip->cd) return run;
  if (a->chip->cd->puzzleChip || b->chip->cd->puzzleChip) return run;
  if (a->r != b->r && a->c != b->c) return run;
  const int id = a->chip->cd->id;
  const int dr = b->r == a->r ? 0 : (b->r > a->r ? 1 : -1);
  const int dc = b->c == a->c ? 0 : (b->c > a->c ? 1 : -1);
  for (int r = a->r, c = a->c;; r += dr, c += dc) {
    TTile* t = level->getTile(r, c);
    if (!t || !t->chip || !t->chip->cd || t->chip->cd->id != id) return {};
    // Cell a is exempt because it holds the last chip of the chain; the caller then skips that
    // chip when adding the run.
    if (t != a && contains(zaznaczone, t->chip)) return {};
    run.push_back(t->chip);
    if (t == b) return run;
  }
}

TTile* TM3Game::_cellOf(const ChipPtr& chip) const { return chip ? chip->tile : nullptr; }

// While the button is held the chain grows or shrinks under the mouse; with the button up it is
// resolved if it has three chips or more, and cleared in any case.
void TM3Game::_control_CHAIN() {
  TMouse* m = GetMouse();
  if (!m) return;
  if (zaznaczone.empty() && overTile && m->leftPressed && overTile->chip && overTile->chip->isBonus()) {
    overTile->chip->destroy(0);
    FlushKeys();
    // The press is used up by the bonus chip, so it does not also begin a chain.
    m->clear();
    return;
  }
  if (!m->leftHolded) {
    if (zaznaczone.size() > 2) {
      const std::vector<ChipPtr> chain = zaznaczone;
      const int length = static_cast<int>(chain.size());
      ChipPtr last = chain.back();
      TTile* lastCell = _cellOf(last);
      _coinRule(chain);
      for (const auto& e : chain) e->giveResource(0);
      _resolveMatchCounters(length, true);
      const bool bonus = length >= settings->chain_bonusMatch;
      std::vector<std::shared_ptr<TChipFantom>> ghosts;
      if (!bonus) {
        for (const auto& e : chain) e->destroy(0);
      } else {
        // The last chip of the chain stays as the gathering point and the others go as ghosts to
        // its cell.
        if (lastCell) lastCell->matchHere(true);
        last->generateDestroyParticlesNormal(-1);
        ghosts = _makeGhosts(chain, last);
      }
      level->highestMatch = std::max(level->highestMatch, length);
      if (bonus && lastCell) {
        _moveFantomsToOne(ghosts, lastCell);
        lastCell->matchHere(true);
        if (lastCell->chain) last->destroyChain(0);
      }
      if (lastCell && lastCell->dim)
        BoardEffects().CreateChainCaption(length, lastCell->dim->x, lastCell->dim->y + 31);
    }
    zaznaczone.clear();
    _lastOver = nullptr;
    _lastChip = _lastAdded = nullptr;
    return;
  }
  ChipPtr c = _chipInTile(overTile);
  if (!c) return;
  // Acts only when the mouse reaches another chip, so resting on one does not add or remove it
  // again in each frame.
  if (c != _lastChip) {
    _lastAdded = getLastAddedChip();
    if (contains(zaznaczone, c)) {
      // Going back one step undoes the last link: with A, B, C chained, returning to B removes C.
      if (c == getLastBeforeAddedChip() && _lastChip && _lastChip != c && c->cd && !c->cd->puzzleChip) {
        zaznaczone.pop_back();
        BoardSound::playAddToChain();
      }
    } else if (!_lastAdded) {
      zaznaczone.push_back(c);
      BoardSound::playAddToChain();
    } else if (_canAddToChain(_cellOf(_lastAdded), _cellOf(c))) {
      zaznaczone.push_back(c);
      BoardSound::playAddToChain();
    } else {
      // Not a neighbour of the last chip, so a straight run up to it is tried; an empty run adds
      // nothing.
      for (const auto& e : _canAddToChain2(_cellOf(_lastAdded), _cellOf(c)))
        if (!contains(zaznaczone, e)) zaznaczone.push_back(e);
    }
  }
  _lastChip = c;
}

// GROUP.

void TM3Game::_control_CLICK() {
  TMouse* m = GetMouse();
  if (!m || !overTile || !m->leftPressed || !overTile->chip) return;
  if (overTile->chip->isBonus()) {
    overTile->chip->destroy(0);
    return;
  }
  auto found = getMatchedChips(overTile);
  if (!found || found->size() <= 2) return;
  // Copied because resolving the group may run the finder again, which replaces its list.
  const std::vector<ChipPtr> group = *found;
  const int length = static_cast<int>(group.size());
  _coinRule(group);
  for (const auto& e : group) e->giveResource(0);
  // Group lengths are kept out of the counters by length and enter only the totals.
  _resolveMatchCounters(length, false);
  ChipPtr s = overTile->chip;
  std::vector<std::shared_ptr<TChipFantom>> ghosts;
  if (length < settings->group_bonusMatch) {
    for (const auto& e : group) e->destroy(0);
  } else {
    overTile->matchHere(true);
    s->generateDestroyParticlesNormal(-1);
    ghosts = _makeGhosts(group, s);
  }
  level->highestMatch = std::max(level->highestMatch, length);
  // The ghosts exist only for a group that reached the bonus length, so a smaller group ends
  // without the gathering flight.
  if (!ghosts.empty()) _moveFantomsToOne(ghosts, overTile);
}
