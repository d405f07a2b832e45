#pragma once
// A possible move found by the moves-left search: the two cells of a swap (in CHAIN
// and GROUP both are the start cell), its value and the chips it would match; it also
// carries the fade of a hint that shows it.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/TChip.h"

class TTile;

class TMatchInfo {
 public:
  virtual ~TMatchInfo() = default;

  TTile* tile1 = nullptr;
  TTile* tile2 = nullptr;
  int maxMatch = 0;
  std::vector<ChipPtr> zaznaczone;
  float a = 0;
  float da = 1;

  // Fades in, and out from half a second before the end time.
  virtual void update(int64_t endTime);
};
using MatchInfoPtr = std::shared_ptr<TMatchInfo>;
