#pragma once

namespace velmora {

class TextureManager;

// Connects the game scene to the puzzle's events, in the order the scene
// plays them:
//  - starting: the picture storage hands over becomes the puzzle's picture;
//  - analysed: the number labels and the palette buttons are built, then a
//    continued picture's saved flags are restored;
//  - a colour finished: its palette button leaves, a drag under way stays a
//    paint drag, and (unless the picture is finished) the player hears it
//    and the next colour is selected, or none when auto-select is off;
//  - the picture finished: the game is marked finished and the finish
//    screen opens.
// Each step reaches the scene's components when it happens, so a scene
// without one of them skips its step. Called once, before the scene starts.
void ConnectPuzzleToScene(TextureManager& puzzle);

}  // namespace velmora
