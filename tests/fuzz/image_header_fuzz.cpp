// Feeds arbitrary bytes to the picture header check. Any input must end in a
// header or a clean refusal; a header that is accepted must declare a size
// the budget allows and a layout the decoders read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/core/image_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  std::string error;
  const auto header = velmora::ReadImageHeader(bytes, &error);
  if (!header) {
    if (error.empty()) std::abort();
    if (velmora::CheckImageHeader(bytes, nullptr)) std::abort();
    return 0;
  }
  if (header->width < 1 || header->height < 1) std::abort();
  if (header->format == velmora::ImageHeader::Format::Jpeg && header->components != 1 && header->components != 3 &&
      header->components != 4)
    std::abort();
  const auto checked = velmora::CheckImageHeader(bytes, &error);
  if (static_cast<bool>(checked) != (header->pixels() <= velmora::kMaxImagePixels)) std::abort();
  return 0;
}
