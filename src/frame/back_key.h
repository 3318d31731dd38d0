#pragma once

namespace velmora {

class Engine;

// The back key (Escape) in every scene closes the popup on top first.
namespace BackKey {

// True in a frame in which the back key was pressed.
bool Pressed(Engine& engine);

// Hides the shown popup that is drawn on top in the active scene (the one
// on the highest canvas, the last drawn among equals). False when no
// popup is shown.
bool HideTopPopup(Engine& engine);
// Whether a popup is shown in the active scene.
bool TopPopupShown(Engine& engine);

}  // namespace BackKey

}  // namespace velmora
