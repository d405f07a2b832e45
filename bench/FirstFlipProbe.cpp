// Preloaded into the game by the start-up benchmark. On the first presented frame it
// writes the monotonic clock (nanoseconds) to the file named by LUMBRISE_FLIP_PROBE_OUT,
// and at exit the number of frames presented and the process's peak resident memory in
// kilobytes (VmHWM: the game's own, unlike a child's ru_maxrss, which also counts what
// the parent held when it forked). Every call passes on to SDL unchanged.
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct SDL_Renderer;

namespace {
using PresentFn = void (*)(SDL_Renderer*);
long presented = 0;

void note(const char* mode, long long value) {
  const char* out = std::getenv("LUMBRISE_FLIP_PROBE_OUT");
  if (!out || !*out) return;
  if (FILE* f = std::fopen(out, mode)) {
    std::fprintf(f, "%lld\n", value);
    std::fclose(f);
  }
}

void noteFirstFlip() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  note("w", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

long long PeakKilobytes() {
  long long kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atoll(line + 6);
    std::fclose(f);
  }
  return kb;
}

struct NoteAtExit {
  ~NoteAtExit() {
    if (!presented) return;
    note("a", presented);
    note("a", PeakKilobytes());
  }
} noteAtExit;
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto next = reinterpret_cast<PresentFn>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  if (presented++ == 0) noteFirstFlip();
  if (next) next(renderer);
}
