#pragma once

namespace velmora::PuzzleSettings {

// Steps per colour channel in the game scene's colour reduction: each
// channel of a paintable pixel becomes one of 0, 1/8, ..., 8/8, so a picture
// has at most 9 x 9 x 9 = 729 palette entries.
inline constexpr float kColorReduceFactor = 8.0f;

}  // namespace velmora::PuzzleSettings
