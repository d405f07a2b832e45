#pragma once
// Chip pairs. TPara: the two chips of a swap in progress. TM3Para: two chips that
// exchange cells by flying (a shuffle), or the two positions of a suggested swap.
#include <memory>

#include "framework/TDim.h"

class TChip;

class TPara {
 public:
  std::shared_ptr<TChip> c1, c2;
};

class TM3Para {
 public:
  std::shared_ptr<TChip> c1, c2;
  DimPtr d1, d2;
};
using ParaPtr = std::shared_ptr<TPara>;
using M3ParaPtr = std::shared_ptr<TM3Para>;
