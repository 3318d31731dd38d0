#pragma once

#include "frame/popup.h"

namespace velmora {

// The menu's "About" card: how to play and whose work the pictures and
// fonts are, with their licences. Its text and close control are set in
// the scene.
class AboutPopup : public Popup<AboutPopup> {};

// The credits the card shows, one line each.
namespace Credits {
inline constexpr const char* kPictures =
    "Pictures: made from Noto Color Emoji, \u00a9 Google Inc., Apache License 2.0.";
inline constexpr const char* kClipArt = "Clip-art pictures: Openclipart, public domain dedication.";
inline constexpr const char* kEmojiFont = "Noto Color Emoji font: SIL Open Font License 1.1.";
inline constexpr const char* kEmojiList = "Emoji names and groups: Unicode\u00ae emoji data, Unicode License.";
inline constexpr const char* kTextFont = "Text: DejaVu Sans fonts, Bitstream Vera licence.";
}  // namespace Credits

}  // namespace velmora
