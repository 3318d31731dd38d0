// Feeds arbitrary bytes to the bounded picture decoder (PNG and JPEG)
// through the codec's own checks, as the import, the editor, the picker and
// the commands decode: fitted into 64 x 64, and whole when small. Any input
// must end in a raster of the asked size or a clean refusal with a reason;
// the EXIF segment found must lie inside the bytes and start as EXIF does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "platform/core/image_backend.h"
#include "platform/core/image_codec.h"
#include "platform/core/image_header.h"
#include "platform/sdl/bounded_image_decoder.h"

namespace {

// Only the row-by-row decoder; a whole-picture decode is not what the game uses.
class BoundedOnly final : public velmora::ImageBackend {
 public:
  bool Decode(std::span<const uint8_t>, const std::function<void(const velmora::PixelRows&)>&,
              std::string& error) const override {
    error = "not used";
    return false;
  }
  velmora::RasterPtr DecodeScaled(std::span<const uint8_t> bytes, const velmora::ImageHeader& header, int width,
                                  int height, std::size_t workingBytes, std::string& error) const override {
    return velmora::DecodeImageInto(bytes, header, width, height, workingBytes, &error);
  }
  std::vector<uint8_t> EncodePng(const velmora::PixelRows&, velmora::PixelFormat) const override { return {}; }
};

void Check(std::span<const uint8_t> bytes, int maxSize, uint64_t maxPixels) {
  std::string error;
  velmora::ImageCodec::Refusal refusal;
  const velmora::RasterPtr raster = velmora::ImageCodec::Decode(bytes, maxSize, &error, maxPixels, &refusal);
  if (!raster) {
    if (error.empty() || refusal.reason == velmora::ImageCodec::Refusal::Reason::None) std::abort();
    return;
  }
  if (raster->width() < 1 || raster->height() < 1 || raster->width() > maxSize || raster->height() > maxSize)
    std::abort();
  if (raster->RawBytes().size() != static_cast<std::size_t>(raster->width()) * raster->height() * 4) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::ImageCodec::SetBackend(std::make_shared<BoundedOnly>());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  // Fitted, as import and the picker decode; and a small picture whole.
  Check(bytes, 64, velmora::kMaxImagePixels);
  Check(bytes, 256, 256 * 256);
  const std::span<const uint8_t> exif = velmora::JpegExifSegment(bytes);
  if (!exif.empty()) {
    if (exif.data() < data || exif.data() + exif.size() > data + size || exif.size() > 65533) std::abort();
    if (std::memcmp(exif.data(), "Exif\0\0", 6) != 0) std::abort();
  }
  return 0;
}
