#pragma once

namespace velmora {

class TextureManager;

// The game scene's side of the picture hand-over through PersistentData.
// Both do nothing when there is no storage component.

// Makes the picture storage holds the puzzle's picture; without one the
// puzzle keeps the picture set in the scene.
void TakeHandedOverPicture(TextureManager& puzzle);

// When storage says the picture is continued, re-marks the filled flags
// saved in its record (imageData.completedData).
void RestoreHandedOverProgress(TextureManager& puzzle);

}  // namespace velmora
