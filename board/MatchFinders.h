#pragma once
// The match finders, one per match mode, and the walk that orders a chain:
// matchFinder (GROUP: the connected same-type group over four neighbours),
// matchFinderS (SWAP: the vertical and horizontal runs of three or more through a
// cell), matchFinderC (CHAIN: the chips reachable over eight neighbours, reduced by
// astarFinder to one path from the farthest chip back to the start).
// They keep their working data in class-wide variables: a search is not re-entrant,
// and each call replaces the previous call's data.
#include <deque>
#include <memory>
#include <vector>

#include "board/TChip.h"

class TLevel;
class TTile;

// One grid position of a search copy.
class TM3Node {
 public:
  int a = 1;  // may take part
  int n = 0;  // reached (CHAIN: breadth-first depth; -1 the start during the walk)
  TTile* tile = nullptr;
  int chip = 0;  // type id of the cell's chip, 0 without
  int allready = 0;
  int r = 0, c = 0;
};
using M3NodePtr = std::shared_ptr<TM3Node>;
using ChipList = std::vector<ChipPtr>;

// What the three finders share: the grid copy, the open list and the result.
class TM3FinderBase {
 public:
  static TLevel* level;
  static std::vector<M3NodePtr> nodes;
  static std::deque<M3NodePtr> open;
  static ChipList result;
  static int sought;
  // Nodes the last search put in the open list, the start included.
  static size_t opened;

  static bool noTile(TTile* cell);
  static void copyTilesArray();
  static M3NodePtr getFirstNode();
  static TM3Node* node(int row, int col);
  // The common acceptance of a neighbour; the finders add their own condition.
  static TM3Node* accept(int row, int col);
  static void take(TM3Node* node);
};

class matchFinder : public TM3FinderBase {
 public:
  // Null when the cell cannot take part; empty for a puzzle chip.
  static std::shared_ptr<ChipList> findMatch(TTile* cell);
  static void addM3Node(int row, int col);
  static void createMatchList();
};

class matchFinderS : public TM3FinderBase {
 public:
  static std::shared_ptr<ChipList> findMatch(TTile* cell);
  static ChipList findMatchV(TTile* cell);
  static ChipList findMatchH(TTile* cell);
  static void addM3Node(int row, int col);
  static void createMatchListV();
  static void createMatchListH();

 private:
  static void _start(TTile* cell);
};

class matchFinderC : public TM3FinderBase {
 public:
  static TM3Node* startNode;
  static TM3Node* deepestNode;

  static std::shared_ptr<ChipList> findMatch(TTile* cell);
  // Stops as soon as three connected chips are known; builds no path.
  static std::shared_ptr<ChipList> findMatchSmall(TTile* cell);
  static void addM3Node(int row, int col, int depth);
  static void createMatchList();
  static bool createMatchListSmall();
  static void countNewMatchList();

 private:
  static void _start(TTile* cell);
  static void _offerNeighbours(const TM3Node& from);
};

// Walks from the deepest node back to the start along the breadth-first depths.
class astarFinder {
 public:
  static std::vector<M3NodePtr>* nodes;
  static TM3Node* from;
  static TM3Node* to;
  static int rows, cols;
  static std::vector<TM3Node*> route;
  static bool done;
  static TM3Node* current;

  static ChipList findRoute(std::vector<M3NodePtr>& grid, TM3Node* fromNode, TM3Node* toNode,
                            int rowCount, int colCount, TLevel* level);
  static TM3Node* checkNode(int rowStep, int colStep);
  static ChipList recountRoute();
};
