#pragma once

#include "frame/popup.h"
#include "platform/core/i18n/translation.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace velmora {

// The menu's "About" card: how to play and whose work the pictures and
// fonts are, with their licences. Its text and close control are set in
// the scene. Where storage may be cleared by the browser, the card also
// says whether the browser agreed to keep the player's works.
class AboutPopup : public Popup<AboutPopup> {
 public:
  Ref<Text> storageNote;  // hidden where there is nothing to say

  static constexpr const char* kStorageKept = "This browser keeps your works: it will not clear them to free space.";
  static constexpr const char* kStorageMayBeCleared =
      "This browser may clear your works to free space. Adding Velmora to the home screen helps keep them.";
  static constexpr const char* kStorageNotAsked = "Your works are kept in this browser's storage.";

 protected:
  void OnEnable() override;
};

// The credits the card shows, one line each.
namespace Credits {
inline constexpr const char* kPictures =
    N_("Pictures: made from Noto Color Emoji, \u00a9 Google Inc., Apache License 2.0.");
inline constexpr const char* kClipArt = N_("Clip-art pictures: Openclipart, public domain dedication.");
inline constexpr const char* kEmojiOne =
    N_("EmojiOne pictures: made from EmojiOne's drawings, \u00a9 Ranks.com Inc., CC BY-SA 4.0.");
inline constexpr const char* kStamps =
    N_("Stamp pictures: made from Tux Paint's stamps, \u00a9 Bill Kendrick and others, GNU GPL 2 or later.");
inline constexpr const char* kEmojiFont = N_("Noto Color Emoji font: SIL Open Font License 1.1.");
inline constexpr const char* kEmojiList = N_("Emoji names and groups: Unicode\u00ae emoji data, Unicode License.");
inline constexpr const char* kPictureNames =
    N_("Picture names in other languages: Unicode CLDR emoji annotations, Unicode License.");
inline constexpr const char* kTextFont = N_("Text: DejaVu Sans fonts, Bitstream Vera licence.");
}  // namespace Credits

}  // namespace velmora
