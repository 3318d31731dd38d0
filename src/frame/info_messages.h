#pragma once

namespace velmora {

// Every message the app shows through the info box, in one place. Each
// feature shows its own message; none is built from parts.
namespace InfoMessages {
// No rewarded video was ready when the player asked for one.
inline constexpr const char* kAdNotReady =
    "We are sorry, there was a problem loading the ad. Please check your internet connection.";
// A rewarded video for the flood fill was watched to the end.
inline constexpr const char* kFloodFillAdded = "Successfully added 1 Flood Fill";
// A rewarded video for the magic fill was watched to the end.
inline constexpr const char* kMagicFillAdded = "Successfully added 1 Magic Fill";
// The gallery reported the finished picture as saved.
inline constexpr const char* kSavedToAlbum = "File saved to album Velmora";
// The menu's info button: how the game is played.
inline constexpr const char* kHowToPlay =
    "Pick a picture, choose a colour from the palette and tap the pixels that carry its number.";
}  // namespace InfoMessages

}  // namespace velmora
