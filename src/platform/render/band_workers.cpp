#include "platform/render/band_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>

#include "platform/core/threads.h"
#include "platform/core/usable_cpus.h"

namespace velmora::BandWorkers {
namespace {

// A build without threads (the browser build) draws every band on the
// calling thread.
constexpr bool kThreadsAvailable = velmora::Threads::kAvailable;

constexpr int kDefaultMaximum = 4;
constexpr int kMaximum = 16;

using Job = std::function<void(int band, int slot)>;

// Threads kept waiting between frames; each frame wakes them once.
class Pool {
 public:
  // Slot 0 is the thread that calls Run, so 4 threads means starting three, with slots 1 to 3.
  // They start in the body, once the members they use are initialised.
  explicit Pool(int threads) : threads_(threads) {
    for (int slot = 1; slot < threads; ++slot) workers_.emplace_back([this, slot] { Loop(slot); });
  }
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }
  int threads() const { return threads_; }

  void Run(int bands, const Job& job) {
    {
      std::lock_guard lock(mutex_);
      job_ = &job;
      bands_ = bands;
      // Relaxed is enough, because the mutex already orders this store before the workers' reads.
      next_.store(0, std::memory_order_relaxed);
      // Every worker counts, even one that finds no band left: none may still be reading job_ or
      // bands_ when the next job is set.
      busy_ = static_cast<int>(workers_.size());
      ++generation_;
    }
    wake_.notify_all();
    Work(0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
  }

 private:
  void Loop(int slot) {
    uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        // Comparing generations lets a worker that was not yet waiting at the notification still
        // take the job, and stops it from taking the same job twice.
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
      }
      Work(slot);
      std::lock_guard lock(mutex_);
      if (--busy_ == 0) done_.notify_one();
    }
  }
  void Work(int slot) {
    // Each fetch_add hands out a different band. Every thread overshoots once to learn that it is
    // done: 3 bands on 2 threads leave the counter at 5.
    for (int band = next_.fetch_add(1); band < bands_; band = next_.fetch_add(1)) (*job_)(band, slot);
  }

  const int threads_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  bool stopping_ = false;
  uint64_t generation_ = 0;
  int busy_ = 0;
  const Job* job_ = nullptr;
  int bands_ = 0;
  std::atomic<int> next_{0};
};

// The CPUs the process may use (its affinity, a control group's quota), at
// most kDefaultMaximum, unless VELMORA_RENDER_THREADS names a count.
int DefaultThreads() {
  if (!kThreadsAvailable) return 1;
  if (const char* wanted = std::getenv("VELMORA_RENDER_THREADS"); wanted && *wanted) {
    const int count = std::atoi(wanted);
    if (count > 0) return std::min(count, kMaximum);
  }
  // Read once: the files of the control groups are not read every frame.
  static const int usable = UsableCpus::Count();
  return std::clamp(usable, 1, kDefaultMaximum);
}

struct Workers {
  std::mutex using_;  // held by the caller whose frame the pool draws
  int wanted = 0;     // 0: the default
  std::unique_ptr<Pool> pool;
};
Workers& TheWorkers() {
  static Workers workers;
  return workers;
}

#if VELMORA_HAS_THREADS
// A forked child has none of the parent's threads: it leaves the parent's
// pool behind, untouched (its locks may be held), and starts its own.
void ForgetPoolInChild() { static_cast<void>(TheWorkers().pool.release()); }
#endif

int Wanted(const Workers& w) { return kThreadsAvailable && w.wanted > 0 ? w.wanted : DefaultThreads(); }

}  // namespace

int Threads() { return Wanted(TheWorkers()); }

void SetThreads(int threads) {
  Workers& w = TheWorkers();
  std::lock_guard lock(w.using_);
  w.wanted = std::clamp(threads, 0, kMaximum);
  // Destroying the pool joins its threads; the next Run that needs a pool starts one of the new
  // size.
  if (w.pool && w.pool->threads() != Wanted(w)) w.pool.reset();
}

void Run(int bands, const std::function<void(int band, int slot)>& draw) {
  Workers& w = TheWorkers();
  std::unique_lock lock(w.using_, std::try_to_lock);
  if (bands <= 1 || !lock.owns_lock() || Wanted(w) <= 1) {
    for (int band = 0; band < bands; ++band) draw(band, 0);
    return;
  }
#if VELMORA_HAS_THREADS
  if (!w.pool) {
    static const bool watchingForks = pthread_atfork(nullptr, nullptr, ForgetPoolInChild) == 0;
    static_cast<void>(watchingForks);
    w.pool = std::make_unique<Pool>(Wanted(w));
  }
  w.pool->Run(bands, draw);
#endif
}

}  // namespace velmora::BandWorkers
