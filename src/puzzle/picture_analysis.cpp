#include "puzzle/picture_analysis.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

#include "puzzle/color_reduction.h"
#include "puzzle/palette_index.h"
#include "puzzle/raster_bytes.h"

namespace velmora {
namespace {

using ColorReduction::PixelKind;

// What every channel byte turns into: its channel value, its reduced value
// and a small id that is equal for bytes whose reduced values are the same
// float, so a reduced colour is named by three ids.
struct ChannelTable {
  std::array<float, 256> channel{};
  std::array<float, 256> reduced{};
  std::array<uint16_t, 256> reducedId{};
  std::array<bool, 256> reducedFinite{};
  int distinctReduced = 0;

  explicit ChannelTable(float factor) {
    std::array<uint32_t, 256> bitsOfId{};
    for (int b = 0; b < 256; ++b) {
      channel[b] = ByteToChannel(static_cast<unsigned char>(b));
      reduced[b] = ColorReduction::ReduceValue(channel[b], factor);
      reducedFinite[b] = std::isfinite(reduced[b]);
      uint32_t bits;
      std::memcpy(&bits, &reduced[b], sizeof bits);
      int id = 0;
      while (id < distinctReduced && bitsOfId[id] != bits) ++id;
      if (id == distinctReduced) bitsOfId[distinctReduced++] = bits;
      reducedId[b] = static_cast<uint16_t>(id);
    }
  }
};

// Remembers, for each reduced colour met so far, the palette entry the
// search gave and the colour's bytes on the grey layer. Once the linear
// search has answered for a colour, later searches for the same colour give
// the same answer: the entries before it still differ and the entries after
// it come later. So one search per distinct colour is enough.
class ReducedColorMemo {
 public:
  struct Answer {
    int32_t entry = kUnknown;
    RasterBytes::PixelBytes shown{};
  };

  explicit ReducedColorMemo(int distinct) : distinct_(static_cast<uint32_t>(distinct)) {
    const int64_t keys = int64_t{distinct} * distinct * distinct;
    if (keys <= kFlatLimit) flat_.resize(static_cast<std::size_t>(keys));
  }

  uint32_t Key(uint16_t r, uint16_t g, uint16_t b) const {
    return (static_cast<uint32_t>(r) * distinct_ + g) * distinct_ + b;
  }

  // The answer slot of a key; its entry is kUnknown until filled in.
  Answer& At(uint32_t key) { return flat_.empty() ? sparse_[key] : flat_[key]; }

  static constexpr int32_t kUnknown = -1;

 private:
  static constexpr int64_t kFlatLimit = int64_t{1} << 18;
  uint32_t distinct_;
  std::vector<Answer> flat_;
  std::unordered_map<uint32_t, Answer> sparse_;
};

}  // namespace

PictureAnalysis AnalyzePicture(const Raster& source, float colorReduceFactor, Raster* grey, std::size_t maxColors) {
  using RasterBytes::PixelBytes;
  const int width = source.width();
  const int height = source.height();
  const ChannelTable table(colorReduceFactor);
  ReducedColorMemo memo(table.distinctReduced);
  PaletteIndex index;

  PictureAnalysis out;
  out.numberMatrix.reserve(static_cast<std::size_t>(width));

  const auto bytes = source.RawBytes();
  const int bpp = BytesPerPixel(source.format());
  const RasterBytes::ChannelOffsets at = RasterBytes::OffsetsOf(source.format());

  // Grey layer pixels are encoded once per distinct colour and then copied.
  const bool writeGrey = grey && grey->width() == width && grey->height() == height;
  const PixelFormat greyFormat = grey ? grey->format() : PixelFormat::ARGB32;
  std::optional<RasterBytes::PixelWriter> greyOut;
  if (writeGrey) greyOut.emplace(*grey);
  const PixelBytes clear = RasterBytes::Encode(greyFormat, Color::Clear());
  const PixelBytes white = RasterBytes::Encode(greyFormat, Color::White());
  const PixelBytes black = RasterBytes::Encode(greyFormat, Color::Black());

  for (int x = 0; x < width; ++x) {
    auto& column = out.numberMatrix.emplace_back(static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
      const uint8_t* p = bytes.data() + (static_cast<std::size_t>(y) * width + x) * bpp;
      const Color pixel(table.channel[p[at.r]], table.channel[p[at.g]], table.channel[p[at.b]],
                        at.a < 0 ? 1.0f : table.channel[p[at.a]]);
      int32_t code = 0;
      PixelBytes shown{};
      switch (ColorReduction::Classify(pixel)) {
        case PixelKind::Paintable: {
          const bool finite = table.reducedFinite[p[at.r]] && table.reducedFinite[p[at.g]] &&
                              table.reducedFinite[p[at.b]];
          ReducedColorMemo::Answer fresh;
          ReducedColorMemo::Answer& answer =
              finite ? memo.At(memo.Key(table.reducedId[p[at.r]], table.reducedId[p[at.g]],
                                        table.reducedId[p[at.b]]))
                     : fresh;
          if (answer.entry == ReducedColorMemo::kUnknown) {
            // A colour with a non-finite channel equals nothing, not even
            // itself, so it is never remembered: each such pixel gets here
            // and starts its own entry.
            const Color reduced(table.reduced[p[at.r]], table.reduced[p[at.g]],
                                table.reduced[p[at.b]], 1.0f);
            answer.entry = index.Find(reduced);
            if (answer.entry < 0) {
              if (out.colors.size() >= maxColors)
                throw TooManyColorsError("the picture has more than " + std::to_string(maxColors) + " colours");
              answer.entry = static_cast<int32_t>(out.colors.size());
              out.colors.push_back(
                  std::make_shared<ColorData>(ColorData{reduced, 0, answer.entry}));
              index.Add(reduced, answer.entry);
            }
            answer.shown = RasterBytes::Encode(greyFormat, reduced);
          }
          ++out.colors[static_cast<std::size_t>(answer.entry)]->count;
          code = answer.entry + 1;
          shown = answer.shown;
          break;
        }
        case PixelKind::Transparent:
          code = NumberCode::Transparent;
          shown = clear;
          break;
        case PixelKind::White:
          code = NumberCode::White;
          shown = white;
          break;
        case PixelKind::Black:
          code = NumberCode::Black;
          shown = black;
          break;
      }
      column[static_cast<std::size_t>(y)] = code;
      if (greyOut) greyOut->Put(x, y, shown);
    }
  }
  return out;
}

}  // namespace velmora
