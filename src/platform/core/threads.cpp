/*
 * Answers 1 without threads, and also when the standard library reports 0 for unknown.
 */
#include "platform/core/threads.h"

#include <algorithm>
#include <thread>

namespace velmora::Threads {

int LogicalProcessors() {
  if constexpr (!kAvailable) return 1;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace velmora::Threads
