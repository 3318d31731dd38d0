#pragma once

#include <cstdint>

// Values of painting and of the view camera that every game scene shares.
// Fields that a scene may change start from these.
namespace velmora::PaintingSettings {

// Markers in the painting pool; a batch of painted pixels is committed to
// the coloured layer at the latest when the pool wraps.
inline constexpr int32_t kPoolSize = 100;
// A release within this time after the press is a tap.
inline constexpr float kTapWindowSeconds = 0.2f;
// A press held this long within HoldStillPixels of its position turns
// into drag painting.
inline constexpr float kHoldStillSeconds = 0.5f;
// A finger never holds perfectly still: on a screen of more than one pixel
// per point the press may wander kHoldStillPoints. A mouse on a screen of
// one pixel per point holds still within kHoldStillPixels.
inline constexpr float kHoldStillPixels = 1.0f;
inline constexpr float kHoldStillPoints = 4.0f;
// A release within the tap window that moved this far from its press is the
// end of a flick (a pan), not a tap: it shows no wrong-colour mark.
inline constexpr float kTapSlopPoints = 8.0f;
inline float HoldStillPixels(float pixelsPerPoint) {
  return pixelsPerPoint > 1.0f ? kHoldStillPoints * pixelsPerPoint : kHoldStillPixels;
}

// The closest zoom shows a picture W pixels wide at an orthographic size of
// kMinScaleWidth / W world units.
inline constexpr float kMinScaleWidth = 160.0f;
// Closest and farthest zoom until the picture is known.
inline constexpr float kDefaultMinScale = 2.0f;
inline constexpr float kDefaultMaxScale = 5.0f;
// Multiplier of the pinch zoom.
inline constexpr float kDefaultPinchSpeed = 1.0f;
// The pinch reaches its zoom point once the finger spread has grown by two
// tenths of the screen width.
inline constexpr int kZoomPanDivisor = 10;
// Lerp fraction per second of the zoom buttons' animated zoom.
inline constexpr float kDefaultAutomaticZoomSpeed = 4.0f;

// The number layer fades over a band of sizes derived from this divisor.
inline constexpr float kFadeBandDivisor = 44.0f;

// Desktop mouse wheel: each step away from the user multiplies the
// orthographic size by this factor (towards the user by its inverse).
inline constexpr float kWheelZoomStep = 0.9f;

}  // namespace velmora::PaintingSettings
