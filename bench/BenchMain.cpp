// The benchmark runner: works inside the assembled game folder, headless, with its own
// save folder, so nothing here touches a player's saves.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
  if (chdir(LUMBRISE_GAME_DIR) != 0) {
    std::fprintf(stderr, "bench: no game folder %s\n", LUMBRISE_GAME_DIR);
    return 1;
  }
  char folderTemplate[] = "/tmp/lumbrise-bench-XXXXXX";
  const char* home = mkdtemp(folderTemplate);
  if (!home) return 1;
  setenv("XDG_DATA_HOME", home, 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("LUMBRISE_HEADLESS", "1", 1);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return 0;
}
