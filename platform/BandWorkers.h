#pragma once
// A few threads that share out numbered pieces of work. The software pixel pipeline
// draws a frame's bands of rows on them at once: the bands are disjoint, so the pixels
// are the same whatever thread draws which.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The processors the process may run on (at least 1).
int UsableProcessors();

class TBandWorkers {
 public:
  // The shared pool: as many threads as usable processors, four at most.
  static TBandWorkers& get();
  int threads() const { return static_cast<int>(pool.size()) + 1; }
  ~TBandWorkers();
  TBandWorkers(const TBandWorkers&) = delete;
  TBandWorkers& operator=(const TBandWorkers&) = delete;
  // Calls work(i) for every i in [0, count), shared between the threads and the caller;
  // returns when every call has returned.
  void run(int count, const std::function<void(int)>& work);

 private:
  explicit TBandWorkers(int threads);
  void _serve();
  void _take();
  std::vector<std::thread> pool;
  std::mutex mutex;
  std::condition_variable wake, finished;
  const std::function<void(int)>* job = nullptr;
  int jobCount = 0;
  std::atomic<int> next{0};
  int busy = 0;
  std::atomic<long> round{0};
  std::atomic<bool> stopping{false};
};
