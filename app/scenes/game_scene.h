#pragma once

#include "platform/core/raster.h"

namespace velmora {

class Scene;

// The colouring scene "SampleScene": the picture's three layers, the number
// labels and the painting markers over one square in world space under an
// orthographic view camera, and above it the screen UI (back control, zoom
// buttons, the palette: a strip scrolling sideways below the picture, or a
// column scrolling up and down beside it on a landscape screen).
namespace GameScene {

// Side of the picture's square in world units. At the farthest zoom
// (orthographic size 5, ten units of screen height) it fits the width of a
// 9:16 portrait screen with a small margin.
inline constexpr float kPictureSide = 5.4f;
// Where the view camera starts: a little below the picture's centre, so
// that at the farthest zoom the picture sits between the top bar and the
// palette.
inline constexpr float kCameraStartY = -0.4f;

// Builds the scene around `picture` (nullptr: the built-in sample picture).
// A picture handed over by storage replaces it when the scene starts.
void Build(Scene& scene, RasterPtr picture);

}  // namespace GameScene

}  // namespace velmora
