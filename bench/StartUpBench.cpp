// Start-up of the real game executable, headless on SDL's dummy video driver with a
// fresh save folder: from just before the process is started to its first page flip
// (noted by the preloaded flip probe, so the game carries nothing for it), and the game's
// peak resident memory, which the probe reads as the game exits. The game is asked to
// close after its first flip; the whole run and the frames it presents on the way out
// (paced in real time, 60 a second) are shown beside.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {
double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Run {
  double firstFlipMs = -1;  // -1: the game never flipped a page
  double wholeMs = 0;
  double peakMB = 0;
  long flips = 0;
  int reportLines = 0;  // the game's problem reports on its standard output
  bool exitedCleanly = false;
};

int CountReports(const std::string& path) {
  std::ifstream in(path);
  int n = 0;
  for (std::string line; std::getline(in, line);)
    n += line.find("Napotkano problem : ") != std::string::npos || line.find(" >> BLAD! << : ") != std::string::npos;
  return n;
}

Run RunGame() {
  Run run;
  char folderTemplate[] = "/tmp/lumbrise-startup-XXXXXX";
  const char* folder = mkdtemp(folderTemplate);
  if (!folder) return run;
  const std::string root = folder, probeOut = root + "/first-flip", log = root + "/stdout";

  // The environment is built before the fork: only exec-safe calls run in the child.
  std::vector<std::string> vars;
  const std::vector<std::string> own = {
      "LUMBRISE_HEADLESS=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "XDG_DATA_HOME=",
      "LUMBRISE_MAX_FRAMES=", "LUMBRISE_VIRTUAL_CLOCK=", "LD_PRELOAD=", "LUMBRISE_FLIP_PROBE_OUT="};
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    if (std::none_of(own.begin(), own.end(), [&](const std::string& p) { return var.rfind(p, 0) == 0; }))
      vars.push_back(var);
  }
  vars.insert(vars.end(), {"LUMBRISE_HEADLESS=1", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                           "XDG_DATA_HOME=" + root, "LUMBRISE_MAX_FRAMES=1",
                           std::string("LD_PRELOAD=") + LUMBRISE_FLIP_PROBE, "LUMBRISE_FLIP_PROBE_OUT=" + probeOut});
  std::vector<char*> envp;
  for (auto& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string exe = LUMBRISE_EXE;
  char* argv[] = {exe.data(), nullptr};

  const double start = NowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(LUMBRISE_GAME_DIR) != 0) _exit(126);
    if (FILE* out = std::freopen(log.c_str(), "w", stdout)) (void)out;
    if (FILE* err = std::freopen("/dev/null", "w", stderr)) (void)err;
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid) {
    run.wholeMs = NowMs() - start;
    run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  if (std::ifstream in(probeOut); in) {
    long long ns = 0;
    if (in >> ns) run.firstFlipMs = static_cast<double>(ns) / 1e6 - start;
    long long kb = 0;
    in >> run.flips >> kb;
    run.peakMB = static_cast<double>(kb) / 1024.0;
  }
  run.reportLines = CountReports(log);
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return run;
}

void StartUp(benchmark::State& state) {
  double whole = 0, peak = 0, flips = 0;
  int reports = 0;
  for (auto _ : state) {
    const Run run = RunGame();
    if (!run.exitedCleanly || run.firstFlipMs < 0) {
      state.SkipWithError("the game did not start, flip a page and exit cleanly");
      return;
    }
    state.SetIterationTime(run.firstFlipMs / 1e3);
    whole += run.wholeMs;
    flips += static_cast<double>(run.flips);
    peak = std::max(peak, run.peakMB);
    reports += run.reportLines;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["whole_run_ms"] = whole / n;
  state.counters["frames_to_close"] = flips / n;
  state.counters["peak_MB"] = peak;
  state.counters["problem_reports"] = reports;
}
}  // namespace

// The figure is the time to the first flip; a few runs are enough, each is a process.
BENCHMARK(StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
