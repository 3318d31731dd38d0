/*
 * Turns palette-index pictures into a looping GIF held in memory. The constructor writes the
 * header, colour table and loop block, AddFrame compares each picture with the previous one and
 * hands the changed rectangle to PutFrame, and Finish closes the stream and gives up the bytes.
 * giflib delivers its output through a callback into File, whose gif pointer doubles as the sign
 * that the writer is still open. Quantize stands apart and prepares a palette and indices for
 * true-colour pixels.
 */
#include "platform/core/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace velmora {

// giflib keeps a pointer to this object as its user data, so it must stay at one address; the
// writer holds it by unique_ptr.
struct GifWriter::File {
  GifFileType* gif = nullptr;
  std::vector<uint8_t> bytes;

  // Returning the full length tells giflib the write succeeded; a different count would be taken
  // as a failed write.
  static int Output(GifFileType* gif, const GifByteType* data, int length) {
    auto* self = static_cast<File*>(gif->UserData);
    self->bytes.insert(self->bytes.end(), data, data + length);
    return length;
  }
  void Check(int status, const char* step) const {
    if (status == GIF_OK) return;
    throw std::runtime_error(std::string("GIF ") + step + " failed: " + GifErrorString(gif->Error));
  }
  // Closing can still write through Output. The destructor body runs before the members are
  // destroyed, so bytes is alive for that.
  ~File() {
    int error = 0;
    if (gif) EGifCloseFile(gif, &error);
  }
};

GifWriter::GifWriter(int width, int height, std::vector<Rgb> colors)
    : file_(std::make_unique<File>()), width_(width), height_(height), colorCount_(colors.size()) {
  if (width < 1 || height < 1 || width > 65535 || height > 65535)
    throw std::invalid_argument("a GIF of " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixels is not possible");
  if (colors.size() > kMaxColors)
    throw std::invalid_argument("a GIF holds at most 255 colours besides clear, not " + std::to_string(colors.size()));

  // The colour table's size is a power of two that leaves room for clear.
  int bits = 1;
  while ((std::size_t{1} << bits) < colors.size() + 1) ++bits;
  // Four colours plus clear need 5 entries, so bits becomes 3 and the table has 8. The full 255
  // colours plus clear fill exactly 256, at 8 bits.
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  if (map == nullptr) throw std::runtime_error("GIF colour table could not be made");
  for (int i = 0; i < map->ColorCount; ++i) {
    // Entries past the given colours, the clear one included, are filled with black.
    const Rgb c = static_cast<std::size_t>(i) < colors.size() ? colors[i] : Rgb{};
    map->Colors[i] = {c.r, c.g, c.b};
  }

  int error = 0;
  file_->gif = EGifOpen(file_.get(), &File::Output, &error);
  if (file_->gif == nullptr) {
    GifFreeMapObject(map);
    throw std::runtime_error(std::string("GIF could not be started: ") + GifErrorString(error));
  }
  // Transparency and the loop block are extensions of the 89a format, so the version is set before
  // the header is written.
  EGifSetGifVersion(file_->gif, true);
  const int status = EGifPutScreenDesc(file_->gif, width, height, bits, 0, map);
  // giflib has made its own copy of the table. Freeing ours before the check avoids a leak when
  // Check throws.
  GifFreeMapObject(map);
  file_->Check(status, "screen");

  // Loop for ever (the NETSCAPE2.0 application block, count 0).
  static const GifByteType kLoop[3] = {1, 0, 0};
  file_->Check(EGifPutExtensionLeader(file_->gif, APPLICATION_EXT_FUNC_CODE), "loop");
  file_->Check(EGifPutExtensionBlock(file_->gif, 11, "NETSCAPE2.0"), "loop");
  file_->Check(EGifPutExtensionBlock(file_->gif, 3, kLoop), "loop");
  file_->Check(EGifPutExtensionTrailer(file_->gif), "loop");
  // The picture starts out entirely clear, so the first frame goes through the same comparison as
  // later ones and stores just its coloured area.
  previous_.assign(static_cast<std::size_t>(width) * height, clearIndex());
}

GifWriter::~GifWriter() = default;

void GifWriter::AddFrame(std::span<const uint8_t> indices, int delayCentiseconds) {
  if (!file_->gif) throw std::invalid_argument("the GIF is finished");
  if (indices.size() != previous_.size())
    throw std::invalid_argument("a frame of " + std::to_string(indices.size()) + " indices for a " +
                                std::to_string(width_) + " x " + std::to_string(height_) + " GIF");
  const uint8_t clear = clearIndex();
  // The bounds start inverted, so the first changed pixel sets all of them, and right stays -1
  // when nothing changed.
  int left = width_, right = -1, top = height_, bottom = -1;
  for (int y = 0; y < height_; ++y) {
    const uint8_t* now = indices.data() + static_cast<std::size_t>(y) * width_;
    const uint8_t* before = previous_.data() + static_cast<std::size_t>(y) * width_;
    if (std::equal(now, now + width_, before)) continue;
    for (int x = 0; x < width_; ++x) {
      if (now[x] == before[x]) continue;
      // Checking changed pixels is enough, since an unchanged one equals a value accepted earlier.
      // These throws come before previous_ is touched, so a refused frame leaves the comparison
      // picture as it was.
      if (now[x] > clear) throw std::invalid_argument("index " + std::to_string(now[x]) + " is not a colour");
      // In a stored frame the clear index means "keep what is there", so it has no way to erase a
      // colour.
      if (now[x] == clear) throw std::invalid_argument("a pixel cannot turn clear in a later frame");
      left = std::min(left, x);
      right = std::max(right, x);
    }
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) {
    // Nothing changed: one kept pixel holds the frame's time.
    const uint8_t keep = clear;
    PutFrame(0, 0, 1, 1, std::span(&keep, 1), delayCentiseconds);
    return;
  }
  // Both bounds are inclusive: changes in columns 3 to 5 give a width of 3.
  const int w = right - left + 1;
  const int h = bottom - top + 1;
  rect_.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const std::size_t row = static_cast<std::size_t>(top + y) * width_ + left;
    for (int x = 0; x < w; ++x) {
      const uint8_t now = indices[row + x];
      // Unchanged pixels are clear here, which keeps the previous frame's.
      rect_[static_cast<std::size_t>(y) * w + x] = now == previous_[row + x] ? clear : now;
    }
  }
  // Must follow the loop above, which still needs the old picture for its comparison.
  std::copy(indices.begin(), indices.end(), previous_.begin());
  PutFrame(left, top, w, h, rect_, delayCentiseconds);
}

void GifWriter::PutFrame(int left, int top, int width, int height, std::span<const uint8_t> indices, int delay) {
  GraphicsControlBlock control{};
  // The finished frame stays on the canvas; without this mode the clear pixels of the next frame
  // would have nothing to show through to.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  // The delay is a 16-bit field in the file.
  control.DelayTime = std::clamp(delay, 0, 65535);
  control.TransparentColor = clearIndex();
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  file_->Check(EGifPutExtension(file_->gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), "frame");
  file_->Check(EGifPutImageDesc(file_->gif, left, top, width, height, false, nullptr), "frame");
  // EGifPutLine takes a pointer to writable pixels, so each row is copied out of the const input.
  std::vector<GifPixelType> line(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(y) * width, width, line.begin());
    file_->Check(EGifPutLine(file_->gif, line.data(), width), "frame");
  }
  ++frames_;
}

std::vector<uint8_t> GifWriter::Finish() {
  if (!file_->gif) throw std::invalid_argument("the GIF is finished");
  int error = 0;
  GifFileType* gif = file_->gif;
  // Cleared before closing, so the destructor does not close the same file again even if this
  // throws.
  file_->gif = nullptr;
  if (EGifCloseFile(gif, &error) != GIF_OK)
    throw std::runtime_error(std::string("GIF could not be finished: ") + GifErrorString(error));
  // Taken only after the close, which writes the end of the file.
  return std::move(file_->bytes);
}

std::vector<uint8_t> GifWriter::Quantize(std::span<const Rgb> pixels, std::size_t maxColors, std::vector<Rgb>& palette) {
  palette.clear();
  if (pixels.empty()) return {};
  std::vector<GifByteType> r(pixels.size()), g(pixels.size()), b(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    r[i] = pixels[i].r;
    g[i] = pixels[i].g;
    b[i] = pixels[i].b;
  }
  // giflib asks for a power of two; take the largest one that fits.
  int size = 1;
  while (static_cast<std::size_t>(size) * 2 <= std::min<std::size_t>(maxColors, 256)) size *= 2;
  // With maxColors 100 the size is 64, and with 255 it is 128. Zero still gives one colour.
  std::vector<GifColorType> map(static_cast<std::size_t>(size));
  std::vector<uint8_t> out(pixels.size());
  // The pixels are passed as one row, as their layout does not affect the choice of colours.
  // giflib updates size to the number it really used, which the palette loop relies on.
  if (GifQuantizeBuffer(static_cast<unsigned>(pixels.size()), 1, &size, r.data(), g.data(), b.data(), out.data(),
                        map.data()) != GIF_OK)
    throw std::runtime_error("the colours could not be reduced for the GIF");
  for (int i = 0; i < size; ++i) palette.push_back({map[i].Red, map[i].Green, map[i].Blue});
  return out;
}

}  // namespace velmora
