#pragma once

namespace velmora::PuzzleSettings {

// Steps per colour channel in the game scene's colour reduction: each
// channel of a paintable pixel becomes one of 0, 1/64, ..., 64/64. The
// import snaps a photo's palette to these steps, so the puzzle shows exactly
// the preview's colours; in dark tones one step of 1/32 is a visible jump
// (about CIEDE2000 2), which made dim and night photos blotchy. 64 is the
// finest count whose steps the reduction keeps exactly, and every 1/32 step
// is one of them, so pictures made on 1/32 steps show as before.
inline constexpr float kColorReduceFactor = 64.0f;

}  // namespace velmora::PuzzleSettings
