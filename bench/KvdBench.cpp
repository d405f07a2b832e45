// The configuration format on a large generated document: parsing text in memory,
// loading and saving a file, and writing the text alone (MB/s of document text).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "framework/TKvdFile.h"
#include "platform/Files.h"

namespace {
// About 4 MB shaped like the game's own files: groups of level-like records, each with
// number and string entries, arrays, row strings and a nested group.
const std::string& LargeDocument() {
  // Built on the first call and kept, so the benchmarks share one text and call this before their
  // timed loops.
  static const std::string text = [] {
    std::string t;
    for (int g = 0; g < 7000; ++g) {
      const std::string n = std::to_string(g);
      t += "record" + n + " {\n\tdata {\n";
      t += "\t\tdims = 8, 10\n\t\ttime = " + n + ", 720\n\t\tscore = " + std::to_string(g * 37) + "\n";
      t += "\t\tmatchType = \"SWAP\"\n\t\tname = \"Record number " + n + " of the generated set\"\n";
      t += "\t\tavailableChips = \"1 2 3 4 5 6\"\n\t\tposition = 0.25, -13.5, " + n + ".75\n";
      // The product is taken before the remainder: record 10 writes powerUp3 = 2, from 30 % 7.
      for (int k = 0; k < 6; ++k) t += "\t\tpowerUp" + std::to_string(k) + " = " + std::to_string(k * g % 7) + "\n";
      t += "\t}\n\trows {\n";
      for (int r = 0; r < 8; ++r)
        t += "\t\trow" + std::to_string(r) + " = \"" + std::to_string(r + 1) + " 2 3 4 5 6 1 2 3 4\"\n";
      t += "\t}\n}\n";
    }
    return t;
  }();
  return text;
}

// An unset or empty variable falls back to /tmp. Both file benchmarks use this one path and
// overwrite what the other left.
std::string ScratchPath() {
  const char* home = std::getenv("XDG_DATA_HOME");
  return std::string(home && *home ? home : "/tmp") + "/bench-document.dat";
}

void KvdParse(benchmark::State& state) {
  const std::string& text = LargeDocument();
  for (auto _ : state) {
    // A new file object each pass keeps groups from piling up; its destruction falls inside the
    // timed loop too.
    TKvdFile file;
    file.loadFromText(text, "generated");
    benchmark::DoNotOptimize(file._grupa);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.counters["document_MB"] = static_cast<double>(text.size()) / 1e6;
}

void KvdLoadFile(benchmark::State& state) {
  const std::string& text = LargeDocument();
  const std::string path = ScratchPath();
  // Written before timing starts, so loading does not depend on the save benchmark having run.
  SaveFileBytes(path, text);
  for (auto _ : state) benchmark::DoNotOptimize(LoadKvdFile(path));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void KvdWriteText(benchmark::State& state) {
  TKvdFile file;
  file.loadFromText(LargeDocument(), "generated");
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out;
    // Joins the top-level groups in memory, which leaves the disk out of the figure that
    // KvdSaveFile includes.
    for (const auto& group : file._grupa->_listaGrup) out += group->save("");
    // Every pass writes the same groups, so the last size serves for all of them: 10 passes count
    // as 10 times bytes.
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void KvdSaveFile(benchmark::State& state) {
  TKvdFile file;
  file.loadFromText(LargeDocument(), "generated");
  const std::string path = ScratchPath();
  for (auto _ : state) benchmark::DoNotOptimize(file.save(path));
  std::string written;
  // The saved size is known only once the file exists, so it is read back after the loop, outside
  // the timing. This counts the bytes really on disk, which need not equal the generated text's
  // length.
  LoadFileBytes(path, written);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(written.size()));
}
}  // namespace

BENCHMARK(KvdParse)->Unit(benchmark::kMillisecond);
BENCHMARK(KvdLoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(KvdWriteText)->Unit(benchmark::kMillisecond);
BENCHMARK(KvdSaveFile)->Unit(benchmark::kMillisecond);
