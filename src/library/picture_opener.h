#pragma once

#include "library/image_data.h"

namespace velmora {

// Opens a catalogue picture in the game scene the way a picture tile does:
// a picture with a progress file in the Saved folder is offered to be
// continued or started over; either way it is played from its own raster
// and saved back to the same file.
namespace PictureOpener {

// Sets the picture's save path in storage and, when a readable progress
// file exists there, marks it in progress with the stored flags and preview.
// A damaged progress file is logged and the picture starts fresh.
void ReadProgress(ImageData& picture);

// Asks to continue or start over when the picture is in progress, then
// hands it to storage and loads the game scene behind the loading overlay.
void Open(const ImageDataPtr& picture);

}  // namespace PictureOpener
}  // namespace velmora
