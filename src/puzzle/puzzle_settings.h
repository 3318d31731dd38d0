#pragma once

namespace velmora::PuzzleSettings {

// Steps per colour channel in the game scene's colour reduction: each
// channel of a paintable pixel becomes one of 0, 1/32, ..., 32/32. Fine
// enough that the palette of a converted photo (snapped to these steps by
// the import) keeps its shades: at 8 steps a slate grey could only become a
// blue or a plain grey.
inline constexpr float kColorReduceFactor = 32.0f;

}  // namespace velmora::PuzzleSettings
