/*
 * Finds the chips that belong with the chip of one cell. A search copies the grid into nodes,
 * queues the start, then takes nodes from the front of the open list and offers their neighbours
 * to accept(); those that pass join both the list and result. The finders differ in the neighbours
 * they offer and in what they ask of a chip. The chain finder then replaces result by a walk back
 * along the depths. TM3FinderBase::level has to be set before a search.
 */
#include "board/MatchFinders.h"

#include <algorithm>

#include "board/BoardStates.h"
#include "board/TLevel.h"
#include "board/TTile.h"

TLevel* TM3FinderBase::level = nullptr;
std::vector<M3NodePtr> TM3FinderBase::nodes;
std::deque<M3NodePtr> TM3FinderBase::open;
ChipList TM3FinderBase::result;
int TM3FinderBase::sought = 0;
size_t TM3FinderBase::opened = 0;

// True when the cell cannot take part in a match. The null tests come first because the later ones
// read through the pointers. A chip changing its type is refused, since cd still names the old
// type.
bool TM3FinderBase::noTile(TTile* cell) {
  return !cell || !cell->exists() || !cell->chip || cell->chip->docelowyChip || cell->chest != 0;
}

void TM3FinderBase::copyTilesArray() {
  if (!level) {
    nodes.clear();
    return;
  }
  // Every check of every cell copies the grid: the nodes of the last copy are reused,
  // and made afresh only when the board's size changes.
  const size_t count = static_cast<size_t>(level->rows) * level->cols;
  if (nodes.size() != count) {
    nodes.clear();
    nodes.reserve(count);
    for (size_t k = 0; k < count; ++k) nodes.push_back(std::make_shared<TM3Node>());
  }
  size_t k = 0;
  for (int i = 0; i < level->rows; ++i)
    for (int j = 0; j < level->cols; ++j) {
      TM3Node& node = *nodes[k++];
      node = TM3Node{};
      node.r = i;
      node.c = j;
      node.tile = level->getTile(i, j);
      node.chip = node.tile && node.tile->chip && node.tile->chip->cd ? node.tile->chip->cd->id : 0;
      node.a = noTile(node.tile) ? 0 : 1;
    }
}

// The caller must make sure that open is not empty. Taking from the front while take() adds at the
// back makes the search breadth-first, which the chain depths rely on.
M3NodePtr TM3FinderBase::getFirstNode() {
  M3NodePtr first = open.front();
  open.pop_front();
  return first;
}

TM3Node* TM3FinderBase::node(int row, int col) {
  if (!level || !level->inside(row, col)) return nullptr;
  const size_t k = static_cast<size_t>(row) * level->cols + col;
  return k < nodes.size() ? nodes[k].get() : nullptr;
}

TM3Node* TM3FinderBase::accept(int row, int col) {
  TM3Node* nd = node(row, col);
  if (!nd || nd->a != 1 || nd->n != 0 || !nd->tile || nd->tile->chest != 0) return nullptr;
  // Coins never match, not even with each other.
  if (nd->chip == 0 || nd->chip == ChipId::COIN || nd->chip != sought) return nullptr;
  return nd;
}

// Expects a node that passed accept(), which has made sure of its tile and chip. It leaves n
// alone: marking the node as reached is up to the finder.
void TM3FinderBase::take(TM3Node* nd) {
  const size_t k = static_cast<size_t>(nd->r) * level->cols + nd->c;
  open.push_back(nodes[k]);
  ++opened;
  const ChipPtr& chip = nd->tile->chip;
  if (std::find(result.begin(), result.end(), chip) == result.end()) result.push_back(chip);
}

namespace {
bool isPuzzle(TTile* cell) { return cell->chip->cd && cell->chip->cd->puzzleChip; }

// Start of a search: the sought type, a fresh grid copy, the start in the open list.
TM3Node* startSearch(TTile* cell) {
  // The start does not pass through accept(), so a coin can start a search and is then its only
  // result. A null return leaves open and result empty, and the loops then end at once.
  TM3FinderBase::sought = cell->chip->cd ? cell->chip->cd->id : 0;
  TM3FinderBase::copyTilesArray();
  TM3FinderBase::open.clear();
  TM3FinderBase::result.clear();
  TM3FinderBase::opened = 1;
  TM3Node* start = TM3FinderBase::node(cell->r, cell->c);
  if (!start) return nullptr;
  TM3FinderBase::open.push_back(TM3FinderBase::nodes[static_cast<size_t>(cell->r) * TM3FinderBase::level->cols + cell->c]);
  TM3FinderBase::result.push_back(cell->chip);
  return start;
}
}  // namespace

// GROUP.

std::shared_ptr<ChipList> matchFinder::findMatch(TTile* cell) {
  if (noTile(cell) || !level) return nullptr;
  if (isPuzzle(cell)) return std::make_shared<ChipList>();
  if (!startSearch(cell)) return nullptr;
  createMatchList();
  return std::make_shared<ChipList>(result);
}

void matchFinder::addM3Node(int row, int col) {
  // Taken is reached: a node waiting in the open list must not be taken again by its
  // other neighbours, or the list grows exponentially with a one-type region.
  if (TM3Node* nd = accept(row, col)) {
    nd->n = 1;
    take(nd);
  }
}

void matchFinder::createMatchList() {
  while (!open.empty()) {
    M3NodePtr nd = getFirstNode();
    nd->n = 1;
    addM3Node(nd->r - 1, nd->c);
    addM3Node(nd->r, nd->c - 1);
    addM3Node(nd->r, nd->c + 1);
    addM3Node(nd->r + 1, nd->c);
  }
}

// SWAP.

void matchFinderS::_start(TTile* cell) { startSearch(cell); }

// The node is marked only when it leaves the list, unlike in the group search. Along a single line
// that is enough, because it is offered from one side only before that.
void matchFinderS::addM3Node(int row, int col) {
  TM3Node* nd = accept(row, col);
  // A chip sliding on its own, flying, changing or being destroyed ends a run; a
  // falling chip and a chip being swapped do not.
  if (nd && !nd->tile->chip->isMovingCheckSwap()) take(nd);
}

void matchFinderS::createMatchListV() {
  while (!open.empty()) {
    M3NodePtr nd = getFirstNode();
    nd->n = 1;
    addM3Node(nd->r - 1, nd->c);
    addM3Node(nd->r + 1, nd->c);
  }
}

void matchFinderS::createMatchListH() {
  while (!open.empty()) {
    M3NodePtr nd = getFirstNode();
    nd->n = 1;
    addM3Node(nd->r, nd->c - 1);
    addM3Node(nd->r, nd->c + 1);
  }
}

ChipList matchFinderS::findMatchV(TTile* cell) {
  _start(cell);
  createMatchListV();
  return result;
}

ChipList matchFinderS::findMatchH(TTile* cell) {
  _start(cell);
  createMatchListH();
  return result;
}

// The two runs share the start chip: 3 vertical and 4 horizontal give 3 + 4 - 1 = 6 chips. With 2
// and 3 only the horizontal run is left; with neither the list is empty, not null.
std::shared_ptr<ChipList> matchFinderS::findMatch(TTile* cell) {
  if (noTile(cell) || !level) return nullptr;
  if (isPuzzle(cell)) return std::make_shared<ChipList>();
  ChipList v = findMatchV(cell);
  if (v.size() < 3) v.clear();
  ChipList h = findMatchH(cell);
  if (h.size() < 3) h.clear();
  auto out = std::make_shared<ChipList>(v);
  for (const auto& chip : h)
    if (std::find(out->begin(), out->end(), chip) == out->end()) out->push_back(chip);
  result = *out;
  return out;
}

// CHAIN.

TM3Node* matchFinderC::startNode = nullptr;
TM3Node* matchFinderC::deepestNode = nullptr;

void matchFinderC::_start(TTile* cell) {
  startNode = deepestNode = startSearch(cell);
  // Depth 1, since 0 stands for not reached; the neighbours become 2.
  if (startNode) startNode->n = 1;
}

void matchFinderC::addM3Node(int row, int col, int depth) {
  TM3Node* nd = accept(row, col);
  // Stricter than the swap search: a chip in any state, even falling, stays out of the chain. The
  // start itself is not tested.
  if (!nd || !nd->tile->chip->state.empty()) return;
  take(nd);
  if (nd != startNode) {
    nd->n = depth + 1;
    // Strictly greater, so of several nodes at the greatest depth the first one reached stays, and
    // the order in _offerNeighbours() settles the tie.
    if (!deepestNode || nd->n > deepestNode->n) deepestNode = nd;
  }
}

void matchFinderC::_offerNeighbours(const TM3Node& from) {
  const int r = from.r, c = from.c, d = from.n;
  addM3Node(r - 1, c - 1, d);
  addM3Node(r - 1, c, d);
  addM3Node(r - 1, c + 1, d);
  addM3Node(r, c - 1, d);
  addM3Node(r, c + 1, d);
  addM3Node(r + 1, c - 1, d);
  addM3Node(r + 1, c, d);
  addM3Node(r + 1, c + 1, d);
}

void matchFinderC::createMatchList() {
  while (!open.empty()) {
    M3NodePtr nd = getFirstNode();
    _offerNeighbours(*nd);
  }
}

bool matchFinderC::createMatchListSmall() {
  while (!open.empty()) {
    M3NodePtr nd = getFirstNode();
    _offerNeighbours(*nd);
    // Tested once all eight neighbours of a node have been offered, so result can hold up to nine
    // chips, not just three.
    if (result.size() > 2) return true;
  }
  return false;
}

void matchFinderC::countNewMatchList() {
  result = astarFinder::findRoute(nodes, deepestNode, startNode, level->rows, level->cols, level);
}

std::shared_ptr<ChipList> matchFinderC::findMatch(TTile* cell) {
  if (noTile(cell) || !level) return nullptr;
  if (isPuzzle(cell)) return std::make_shared<ChipList>();
  _start(cell);
  if (!startNode) return nullptr;
  createMatchList();
  countNewMatchList();
  return std::make_shared<ChipList>(result);
}

std::shared_ptr<ChipList> matchFinderC::findMatchSmall(TTile* cell) {
  if (noTile(cell) || !level) return nullptr;
  _start(cell);
  if (!startNode) return nullptr;
  createMatchListSmall();
  return std::make_shared<ChipList>(result);
}

// The path walk.

std::vector<M3NodePtr>* astarFinder::nodes = nullptr;
TM3Node* astarFinder::from = nullptr;
TM3Node* astarFinder::to = nullptr;
int astarFinder::rows = 0;
int astarFinder::cols = 0;
std::vector<TM3Node*> astarFinder::route;
bool astarFinder::done = false;
TM3Node* astarFinder::current = nullptr;

// In a row of four chips started at one end the depths are 1, 2, 3, 4. The start's 1 becomes -1,
// and the walk goes 4, 3, 2, -1 and stops with four chips. A lone chip gives a list of one. The
// walk changes n and allready, so one grid copy serves one walk.
ChipList astarFinder::findRoute(std::vector<M3NodePtr>& grid, TM3Node* fromNode, TM3Node* toNode,
                                int rowCount, int colCount, TLevel* /*level*/) {
  nodes = &grid;
  from = fromNode;
  to = toNode;
  rows = rowCount;
  cols = colCount;
  route.clear();
  done = false;
  current = from;
  if (!from || !to) return {};
  to->n = -1;
  // The first node is used as soon as it is on the route, or a sideways step along
  // equal depths could come back to it and list its chip twice.
  from->allready = 1;
  route.push_back(current);
  // The first step that qualifies wins, straight ones before diagonals. A straight neighbour of
  // equal depth is thus taken before a diagonal one nearer the start, and the path can be longer
  // than the shortest way.
  static constexpr int steps[8][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
  while (!done) {
    if (current->n == -1) {
      done = true;
      break;
    }
    TM3Node* next = nullptr;
    for (const auto& step : steps)
      if ((next = checkNode(step[0], step[1]))) break;
    if (!next) break;  // nothing qualifies: the walk ends where it is
    current = next;
    route.push_back(current);
  }
  return recountRoute();
}

// Accepts a node one depth down, one at the same depth, or the start. Depths never rise and an
// accepted node is marked as used, so the walk has to end.
TM3Node* astarFinder::checkNode(int rowStep, int colStep) {
  const int r = current->r + rowStep, c = current->c + colStep;
  if (r < 0 || c < 0 || r >= rows || c >= cols) return nullptr;
  TM3Node* nd = (*nodes)[static_cast<size_t>(r) * cols + c].get();
  if (nd->n == 0 || nd->allready != 0) return nullptr;
  if (nd->n != current->n - 1 && nd->n != -1 && nd->n != current->n) return nullptr;
  nd->allready = 1;
  return nd;
}

ChipList astarFinder::recountRoute() {
  ChipList chips;
  for (TM3Node* nd : route)
    if (nd->tile && nd->tile->chip) chips.push_back(nd->tile->chip);
  return chips;
}
