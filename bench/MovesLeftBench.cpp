// The moves-left search on a full board in each match mode: the quick any-move check
// and the full best-move search, on a played board and on one with no move at all.
#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"

namespace {
enum class Search { ANY_MOVE, BEST_MOVE };

void MovesLeft(benchmark::State& state, const char* mode, bool dead, Search search) {
  BenchWorld& w = BenchWorld::get();
  w.load(dead ? BenchWorld::deadBoard() : BenchWorld::playedBoard(11), mode);
  state.SetLabel(w.board()._MatchLeft_short() ? "moves left" : "no move");
  for (auto _ : state) {
    if (search == Search::ANY_MOVE)
      benchmark::DoNotOptimize(w.board()._MatchLeft_short());
    else
      benchmark::DoNotOptimize(w.board()._noMatchLeft());
  }
}

const bool registered = [] {
  for (const char* mode : {"SWAP", "CHAIN", "GROUP"})
    for (bool dead : {false, true})
      for (Search search : {Search::ANY_MOVE, Search::BEST_MOVE}) {
        const std::string name = std::string(search == Search::ANY_MOVE ? "AnyMoveLeft/" : "BestMove/") + mode +
                                 (dead ? "/dead_board" : "/played_board");
        benchmark::RegisterBenchmark(name.c_str(), MovesLeft, mode, dead, search)->Unit(benchmark::kMicrosecond);
      }
  return true;
}();
}  // namespace
