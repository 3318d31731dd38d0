/*
 * Draws UUIDs and integers from one process-wide 64-bit Mersenne Twister, guarded by a mutex. Seed
 * restarts that engine, so it affects both Uuid4 and Range.
 */
#include "platform/core/random.h"

#include <cstdio>
#include <mutex>
#include <random>

namespace velmora::Random {
namespace {

struct Generator {
  std::mutex mutex;
  std::mt19937_64 engine{std::random_device{}()};
};

Generator& Shared() {
  static Generator generator;
  return generator;
}

}  // namespace

std::string Uuid4() {
  Generator& gen = Shared();
  uint64_t hi, lo;
  {
    // Both halves are drawn under one lock, so no other thread's draw falls between them.
    std::lock_guard lock(gen.mutex);
    hi = gen.engine();
    lo = gen.engine();
  }
  // The low 16 bits of hi print as the third group, so abcd becomes 4bcd; the fourth group comes
  // to start with 8, 9, a or b.
  hi = (hi & ~0xF000ULL) | 0x4000ULL;                          // version 4
  lo = (lo & ~0xC000000000000000ULL) | 0x8000000000000000ULL;  // RFC 4122 variant
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx",
                static_cast<unsigned>(hi >> 32), static_cast<unsigned>((hi >> 16) & 0xFFFF),
                static_cast<unsigned>(hi & 0xFFFF), static_cast<unsigned>(lo >> 48),
                static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFULL));
  return text;
}

int32_t Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  Generator& gen = Shared();
  std::lock_guard lock(gen.mutex);
  // The distribution includes its upper bound, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int64_t> dist(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
  return static_cast<int32_t>(dist(gen.engine));
}

void Seed(uint64_t seed) {
  Generator& gen = Shared();
  std::lock_guard lock(gen.mutex);
  gen.engine.seed(seed);
}

}  // namespace velmora::Random
