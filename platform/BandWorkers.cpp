#include "platform/BandWorkers.h"

#include <algorithm>
#include <chrono>

TBandWorkers& TBandWorkers::get() {
  // Four threads in all at most: past that the bands are too few to share out well.
  static TBandWorkers workers(
      static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)));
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
    // Frames come every few milliseconds: stay awake a little while for the next round,
    // since waking a sleeping thread costs more than the game's work between two rounds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
    while (round.load() == seen && !stopping.load() && std::chrono::steady_clock::now() < until)
      std::this_thread::yield();
    {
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
