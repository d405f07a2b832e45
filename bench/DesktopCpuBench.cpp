// Processor time the real game takes on a desktop without a GPU: the game full screen
// at 1920 by 1080 on Xvfb, started on a fresh save folder, on the first screen and on an
// idle level (level 1 in play, nobody touching it). The figure is processor seconds
// (all threads, user and system, from /proc) per second of wall time: 1.0 is one core.
// Skips where Xvfb is not installed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

std::string FindProgram(const std::string& name) {
  for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"})
    if (::access((std::string(dir) + "/" + name).c_str(), X_OK) == 0) return std::string(dir) + "/" + name;
  return "";
}

double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// User and system time of a process and all its threads, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string f;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stod(f);
    if (i == 15) stime = std::stod(f);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& folder,
            int keepFd = -1) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(null, 1);
    dup2(null, 2);
    for (int k = 3; k < 256; ++k)
      if (k != keepFd) close(k);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
}

// Processor time per second of the game between two moments after its start, or -1.
double Measure(const std::string& script, double fromS, double toS, std::string& error) {
  const std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) {
    error = "Xvfb is not installed (tools/deps.sh installs it)";
    return -1;
  }
  char folderTemplate[] = "/tmp/lumbrise-desktop-XXXXXX";
  const char* made = mkdtemp(folderTemplate);
  if (!made) return -1;
  const std::string root = made, game = root + "/game";
  fs::create_directories(game);
  for (const auto& e : fs::directory_iterator(LUMBRISE_GAME_DIR))
    fs::create_symlink(e.path(), game + "/" + e.path().filename().string());
  std::ofstream(game + "/noLogo.txt").close();
  std::ofstream(root + "/script.txt") << script;

  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t server = Spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1080x24", "-nolisten",
                              "tcp"},
                             {}, "/", fds[1]);
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  double result = -1;
  if (number.empty()) {
    error = "Xvfb did not start";
  } else {
    // A fresh save folder: the game starts full screen at the desktop's size.
    const pid_t player =
        Spawn({LUMBRISE_EXE},
              {"DISPLAY=:" + number, "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + root + "/home", "HOME=" + root,
               "LUMBRISE_SCRIPT=" + root + "/script.txt"},
              game);
    const double start = WallSeconds();
    auto sleepUntil = [&](double s) {
      while (WallSeconds() - start < s) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    sleepUntil(fromS);
    const double cpu0 = CpuSeconds(player), wall0 = WallSeconds();
    sleepUntil(toS);
    const double cpu1 = CpuSeconds(player), wall1 = WallSeconds();
    if (cpu0 >= 0 && cpu1 >= 0)
      result = (cpu1 - cpu0) / (wall1 - wall0);
    else
      error = "the game ended early";
    Stop(player);
  }
  Stop(server);
  fs::remove_all(root);
  return result;
}

void Run(benchmark::State& state, const std::string& script, double fromS, double toS) {
  double sum = 0;
  int n = 0;
  for (auto _ : state) {
    std::string error;
    const double cores = Measure(script, fromS, toS, error);
    if (cores < 0) {
      state.SkipWithError(error.empty() ? "no measurement" : error.c_str());
      return;
    }
    state.SetIterationTime(toS - fromS);
    sum += cores;
    ++n;
  }
  state.counters["cpu_cores"] = n ? sum / n : 0;
}

// The main menu, from its fourth second to its eighth.
void DesktopFirstScreen(benchmark::State& state) { Run(state, "", 4, 8); }
// A new player's way to level 1 as the mouse takes it: PLAY, timed play, the hero, the
// first cut-scene clicked through, Play on the map. The level has flown in and shows its
// first tip well before the twentieth second; from there nobody touches it.
std::string ToLevelOne() {
  std::string s = "@410 move 100 527\n@415 click 1\n@475 move 382 390\n@480 click 1\n"
                  "@555 move 370 400\n@560 click 1\n@620 move 512 384\n";
  for (int k = 0; k < 12; ++k) s += "@" + std::to_string(640 + 15 * k) + " click 1\n";
  return s + "@880 move 895 722\n@890 click 1\n@1000 move 1000 100\n";
}
void DesktopIdleLevel(benchmark::State& state) { Run(state, ToLevelOne(), 20, 28); }
}  // namespace

BENCHMARK(DesktopFirstScreen)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(DesktopIdleLevel)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
