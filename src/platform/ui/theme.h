#pragma once

#include "platform/core/color.h"

namespace velmora {

// The app's calm, light look: one place for the colours and measures the
// scenes use (units of a 1080 x 1920 reference canvas).
namespace Theme {
inline constexpr Color kBackground{0.965f, 0.957f, 0.941f, 1.0f};   // warm off-white
inline constexpr Color kSurface{1.0f, 1.0f, 1.0f, 1.0f};            // panels and cards
inline constexpr Color kSurfaceMuted{0.925f, 0.918f, 0.902f, 1.0f}; // inactive chips, tracks
inline constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.08f};
inline constexpr Color kScrim{0.12f, 0.12f, 0.14f, 0.45f};          // behind popups
inline constexpr Color kAccent{0.392f, 0.486f, 0.910f, 1.0f};       // soft blue
inline constexpr Color kAccentSoft{0.886f, 0.906f, 0.984f, 1.0f};
inline constexpr Color kPositive{0.290f, 0.690f, 0.525f, 1.0f};
inline constexpr Color kWarning{0.937f, 0.561f, 0.369f, 1.0f};
inline constexpr Color kText{0.161f, 0.169f, 0.200f, 1.0f};
inline constexpr Color kTextMuted{0.478f, 0.490f, 0.529f, 1.0f};
inline constexpr Color kOnAccent{1.0f, 1.0f, 1.0f, 1.0f};

inline constexpr float kRadiusSmall = 16.0f;
inline constexpr float kRadius = 28.0f;
inline constexpr float kRadiusLarge = 44.0f;
inline constexpr float kSpacing = 24.0f;
inline constexpr float kSpacingSmall = 12.0f;
inline constexpr float kTextBody = 40.0f;
inline constexpr float kTextSmall = 32.0f;
inline constexpr float kTextTitle = 64.0f;
inline constexpr float kTextDisplay = 120.0f;
inline constexpr float kButtonHeight = 128.0f;
}  // namespace Theme

}  // namespace velmora
