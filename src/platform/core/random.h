#pragma once

#include <cstdint>
#include <string>

namespace velmora::Random {

// A version-4 UUID as 36 lower-case characters, e.g. "0f8fad5b-d9cb-469f-a165-70867728950e".
std::string Uuid4();

// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when
// the range is empty.
int32_t Range(int32_t minInclusive, int32_t maxExclusive);

// Re-seeds the shared generator (tests use it for repeatable runs).
void Seed(uint64_t seed);

}  // namespace velmora::Random
