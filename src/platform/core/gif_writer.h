#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace velmora {

// Writes an animated GIF (with giflib) into memory, frame by frame. Every
// frame is a full picture of palette indices; each one after the first is
// stored as the rectangle of pixels that changed, the others in it marked
// to keep the previous frame, so a picture that changes little stays small.
class GifWriter {
 public:
  struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
  };
  // At most this many colours; the index after the last colour is clear.
  static constexpr std::size_t kMaxColors = 255;

  // A width x height animation (1 to 65535 each) with these colours, played
  // in a loop. Throws std::invalid_argument for a bad size or too many
  // colours, std::runtime_error when giflib fails.
  GifWriter(int width, int height, std::vector<Rgb> colors);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // The index that marks a clear pixel.
  uint8_t clearIndex() const { return static_cast<uint8_t>(colorCount_); }

  // Adds a frame of width x height indices, row 0 at the top, shown for
  // `delayCentiseconds`. A clear pixel must stay clear in later frames: the
  // frames build on each other. Throws std::invalid_argument for a wrong
  // size, an unknown index or a pixel that turns clear, std::runtime_error
  // when giflib fails.
  void AddFrame(std::span<const uint8_t> indices, int delayCentiseconds);
  // Ends the file and returns its bytes; the writer takes no frames after.
  std::vector<uint8_t> Finish();

  int frameCount() const { return frames_; }

  // Picks at most `maxColors` colours for `pixels` (giflib's median cut)
  // and returns each pixel's index into `palette`.
  static std::vector<uint8_t> Quantize(std::span<const Rgb> pixels, std::size_t maxColors, std::vector<Rgb>& palette);

 private:
  void PutFrame(int left, int top, int width, int height, std::span<const uint8_t> indices, int delay);

  struct File;
  std::unique_ptr<File> file_;
  int width_;
  int height_;
  std::size_t colorCount_;
  int frames_ = 0;
  std::vector<uint8_t> previous_;
  std::vector<uint8_t> rect_;
};

}  // namespace velmora
