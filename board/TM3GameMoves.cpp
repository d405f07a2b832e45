/*
 * Searches the board for possible moves. For the current matchType, one family of methods stops at
 * the first move found and answers yes or no, while the other scans on and returns the most
 * valuable move as a TMatchInfo. Both swap searches share one walk over neighbouring cells and one
 * scoring method, which exchanges chips on the live board for a moment and puts them back.
 * getMatchPair turns the best swap into two positions.
 */
#include "board/TM3Game.h"

// Whether the player has a move left, and the best one (hints, tutorial arrows).

bool TM3Game::_MatchLeft_short() {
  if (matchType == SWAP) return _MatchLeft_SWAP_short();
  if (matchType == CHAIN) return _MatchLeft_CHAIN_short();
  if (matchType == GROUP) return _MatchLeft_CLICK_short();
  return false;
}

MatchInfoPtr TM3Game::_noMatchLeft() {
  if (matchType == SWAP) return _noMatchLeft_SWAP();
  if (matchType == CHAIN) return _noMatchLeft_CHAIN();
  if (matchType == GROUP) return _noMatchLeft_CLICK();
  // An unknown matchType gives null, while a search that finds nothing gives an info with maxMatch
  // 0 and null tiles.
  return nullptr;
}

// Exchanges only the cells' pointers; each chip's own tile link is left as it was, so the exchange
// must be undone before play goes on.
void TM3Game::_swapForMoment(TTile* a, TTile* b) {
  ChipPtr ca = a->chip;
  a->chip = b->chip;
  b->chip = ca;
}

// The worth of swapping two cells: the lines of three or more it makes in each of them.
int TM3Game::_swapValue(TTile* first, TTile* second) {
  if (first->locked() || second->locked() || !first->chip || !second->chip) return 0;
  _swapForMoment(first, second);
  auto lx = getMatchedChipsSwap(first);
  const int x = lx ? static_cast<int>(lx->size()) : 0;
  auto ly = getMatchedChipsSwap(second);
  const int y = ly ? static_cast<int>(ly->size()) : 0;
  _swapForMoment(second, first);
  // Matches shorter than three count as nothing: 4 and 2 give 4, 3 and 5 give 8.
  return (x > 2 ? x : 0) + (y > 2 ? y : 0);
}

namespace {
// Every candidate swap in search order: right neighbour, then lower neighbour.
template <typename Fn>
bool forEachSwap(TLevel& lv, Fn visit) {
  for (int i = 0; i < lv.rows; ++i)
    for (int j = 0; j < lv.cols; ++j) {
      TTile* cell = lv.getTile(i, j);
      if (!cell || !cell->exists()) continue;
      // Looking only right and down meets each neighbouring pair once, from its left or upper
      // cell.
      if (TTile* right = lv.getTile(i, j + 1); right && visit(cell, right)) return true;
      if (TTile* below = lv.getTile(i + 1, j); below && visit(cell, below)) return true;
    }
  return false;
}
}  // namespace

bool TM3Game::_MatchLeft_SWAP_short() {
  if (!level) return false;
  return forEachSwap(*level, [this](TTile* a, TTile* b) { return _swapValue(a, b) > 0; });
}

MatchInfoPtr TM3Game::_noMatchLeft_SWAP() {
  auto info = std::make_shared<TMatchInfo>();
  if (!level) return info;
  forEachSwap(*level, [this, &info](TTile* a, TTile* b) {
    const int value = _swapValue(a, b);
    if (value > info->maxMatch) {
      info->maxMatch = value;
      info->tile1 = a;
      info->tile2 = b;
    }
    // False keeps the walk going to the last pair; the strict test above keeps the first of equal
    // values.
    return false;
  });
  return info;
}

bool TM3Game::_MatchLeft_CLICK_short() {
  if (!level) return false;
  for (const auto& cell : level->tile) {
    if (!cell || !cell->exists()) continue;
    auto list = getMatchedChips(cell.get());
    if (list && list->size() >= 3) return true;
  }
  return false;
}

MatchInfoPtr TM3Game::_noMatchLeft_CLICK() {
  auto info = std::make_shared<TMatchInfo>();
  if (!level) return info;
  for (const auto& cell : level->tile) {
    if (!cell || !cell->exists()) continue;
    auto list = getMatchedChips(cell.get());
    // The size must beat the best so far, so sizes 3, 5, 5 keep the first 5.
    if (!list || list->size() < 3 || static_cast<int>(list->size()) <= info->maxMatch) continue;
    info->maxMatch = static_cast<int>(list->size());
    info->tile1 = info->tile2 = cell.get();
    info->zaznaczone = *list;
  }
  return info;
}

// Puzzle chips never join a chain, so three of them together are no move left.
bool TM3Game::_MatchLeft_CHAIN_short() {
  if (!level) return false;
  for (const auto& cell : level->tile) {
    if (!cell || !cell->exists()) continue;
    if (cell->chip && cell->chip->cd && cell->chip->cd->puzzleChip) continue;
    auto list = getMatchedChipsChainSmall(cell.get());
    if (list && list->size() >= 3) return true;
  }
  return false;
}

MatchInfoPtr TM3Game::_noMatchLeft_CHAIN() {
  auto info = std::make_shared<TMatchInfo>();
  if (!level) return info;
  for (const auto& cell : level->tile) {
    if (!cell || !cell->exists() || cell->chest) continue;
    auto list = getMatchedChipsChain(cell.get());
    if (!list || list->size() < 3 || static_cast<int>(list->size()) <= info->maxMatch) continue;
    info->maxMatch = static_cast<int>(list->size());
    info->tile1 = info->tile2 = cell.get();
    info->zaznaczone = *list;
  }
  return info;
}

M3ParaPtr TM3Game::getMatchPair() {
  // Uses the swap search whatever matchType is; with no move, both positions in the returned pair
  // stay null.
  MatchInfoPtr best = _noMatchLeft_SWAP();
  auto pair = std::make_shared<TM3Para>();
  auto at = [](TTile* t) {
    return t && t->dim ? NewDim(static_cast<int>(t->dim->x), static_cast<int>(t->dim->y)) : nullptr;
  };
  pair->d1 = at(best->tile1);
  pair->d2 = at(best->tile2);
  return pair;
}
