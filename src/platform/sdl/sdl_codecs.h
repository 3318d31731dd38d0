#pragma once

namespace velmora {

// Installs SDL_image as the image codec and SDL_ttf as the glyph rasteriser
// for the whole process. The app and the test and benchmark programs call it
// once at start, before anything decodes a picture or lays out text.
void InstallSdlCodecs();

}  // namespace velmora
