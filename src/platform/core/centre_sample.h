#pragma once

#include <cstdint>

namespace velmora {

// The source index of the centre of target cell i when n source cells map
// onto m: the point sample the image decoders scale pictures down with.
inline int CentreSample(int i, int m, int n) {
  return static_cast<int>(((2 * int64_t{i} + 1) * n) / (2 * int64_t{m}));
}

}  // namespace velmora
