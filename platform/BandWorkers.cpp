#include "platform/BandWorkers.h"

#include <sched.h>

#include <algorithm>

int UsableProcessors() {
  // The processors this process may run on (affinity, cpusets), not all the machine has.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

TBandWorkers& TBandWorkers::get() {
  // Four threads in all at most: past that the bands are too few to share out well.
  static TBandWorkers workers(std::clamp(UsableProcessors(), 1, 4));
  return workers;
}

TBandWorkers::TBandWorkers(int threads) {
  for (int i = 1; i < threads; ++i) pool.emplace_back([this] { _serve(); });
}

TBandWorkers::~TBandWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (std::thread& t : pool) t.join();
}

void TBandWorkers::_take() {
  for (int i = next.fetch_add(1); i < jobCount; i = next.fetch_add(1)) (*job)(i);
}

void TBandWorkers::_serve() {
  long seen = 0;
  for (;;) {
    {
      // Asleep until the next round: a thread that spins between frames costs a share
      // of a core for nothing while the game idles.
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [&] { return stopping || round != seen; });
      if (stopping) return;
      seen = round;
    }
    _take();
    std::lock_guard<std::mutex> lock(mutex);
    if (--busy == 0) finished.notify_one();
  }
}

void TBandWorkers::run(int count, const std::function<void(int)>& work) {
  if (count <= 0) return;
  if (pool.empty() || count == 1) {
    for (int i = 0; i < count; ++i) work(i);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    job = &work;
    jobCount = count;
    next = 0;
    busy = static_cast<int>(pool.size());
    ++round;
  }
  wake.notify_all();
  _take();
  std::unique_lock<std::mutex> lock(mutex);
  finished.wait(lock, [&] { return busy == 0; });
  job = nullptr;
}
