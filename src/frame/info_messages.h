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
// Where there is no album (the browser), the finished picture or the
// replay was downloaded as a file.
inline constexpr const char* kDownloaded = "Downloaded";
inline constexpr const char* kReplayDownloaded = "Replay downloaded";
// The finished picture could not be handed to the gallery, or the gallery
// could not write it.
inline constexpr const char* kSaveToAlbumFailed =
    "The picture could not be saved to the album Velmora. Please try again.";
// The finished picture could not be handed to another app.
inline constexpr const char* kShareFailed = "The picture could not be shared on this device.";
// The gallery reported the replay GIF as saved.
inline constexpr const char* kReplaySavedToAlbum = "Replay saved to album Velmora";
// The replay GIF could not be made, handed to the gallery, or written there.
inline constexpr const char* kReplaySaveFailed =
    "The replay could not be saved to the album Velmora. Your picture is safe; please try again.";
// The picture was finished without painting anything, so there is no replay.
inline constexpr const char* kNoReplay = "There is no replay of this picture yet: paint a few pixels first.";
// The progress file could not be written; the picture stays as it is.
inline constexpr const char* kProgressNotSaved =
    "Your progress could not be saved. Nothing is lost while the picture stays open; please try again.";
// The browser could not keep the saved files in its storage; they stay in
// memory while the page is open.
inline constexpr const char* kStorageNotKept =
    "Your progress could not be kept in this browser's storage. Nothing is lost while this page stays open.";
// A picture's progress file is there but could not be read (permission, I/O
// error); the picture is not opened, so the file is not replaced.
inline constexpr const char* kProgressNotReadable =
    "The progress of this picture cannot be read right now. It is kept as it is; please try again later.";
// A picture's progress file was damaged; it was renamed and kept, and the
// picture starts afresh.
inline constexpr const char* kProgressDamaged =
    "The earlier progress of a picture was damaged. It has been kept aside, and the picture starts afresh.";
// The streak and milestones file was damaged; it was renamed and kept, and
// the counts start again (the pictures' progress is not touched).
inline constexpr const char* kMilestonesDamaged =
    "Your streak and milestones could not be read, so they start again. Your pictures and their progress are safe.";
// The data folder is not a folder or cannot be created.
inline constexpr const char* kDataFolderUnusable =
    "Your progress cannot be stored: the game's data folder cannot be used. Please check that it is a folder you can write to.";
// The photo picked for import could not be read as a picture, or is larger
// than a picture may be.
inline constexpr const char* kPhotoNotReadable =
    "This photo could not be opened. Please choose another picture (PNG or JPEG, up to 64 megapixels).";
// The photo picked for import has more pixels than a picture may have.
inline constexpr const char* kPhotoTooManyPixels =
    "This photo is too large to open (up to 64 megapixels). Please choose a smaller photo.";
// The photo's file is larger than a picture file may be.
inline constexpr const char* kPhotoFileTooLarge =
    "This photo's file is too large to open (up to 96 MB). Please choose a smaller photo.";
// A JPEG that is decoded whole (progressive, or its colours in separate
// scans) needs more memory than a picture may use; {megapixels} is the most
// such a JPEG may have.
inline constexpr const char* kPhotoTooLargeForItsKind =
    "This photo is too large to open (a JPEG of this kind is limited to about {megapixels} megapixels). Please "
    "choose a smaller photo.";
// The device ran out of memory while opening the photo.
inline constexpr const char* kPhotoOutOfMemory =
    "There is not enough memory to open this photo. Please close other apps or choose a smaller photo.";
// A watched video unlocked a picture but the unlock list could not be
// written: the picture stays unlocked for this run and the next unlock
// writes the list again.
inline constexpr const char* kUnlockNotSaved =
    "The picture is unlocked, but this device could not store it. It stays unlocked until the game closes; tap it to "
    "open it.";
// The camera button was pressed on a device without a camera.
inline constexpr const char* kNoCamera = "No camera found. Pick a photo from the gallery instead.";
// A catalogue picture whose stored image cannot be decoded.
inline constexpr const char* kPictureNotReadable =
    "This picture cannot be opened: the game's picture files are damaged. Reinstalling the game repairs them.";
// The camera was there but took no photo.
inline constexpr const char* kCameraFailed = "The camera could not take a photo. Please try again.";
// The menu's info button: how the game is played.
inline constexpr const char* kHowToPlay =
    "Pick a picture, choose a colour from the palette and tap the pixels that carry its number.";
}  // namespace InfoMessages

}  // namespace velmora
