#include "puzzle/picture_analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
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
  bool allFinite = true;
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
      allFinite = allFinite && reducedFinite[b];
    }
  }
};

// Whether an opaque pixel whose channel bytes add up to `sum` is paintable,
// without its brightness: the brightness ((r + g) + b) / 3 of channels k/255
// is within a few float steps of sum / 765, so every sum from 9 to 756 lies
// clearly inside the paintable band (0.01, 0.99) and every other one needs
// the exact test.
inline bool ClearlyPaintableOpaque(int sum) { return sum >= 9 && sum <= 756; }

// The reduced colours met in the picture, each once ("slots"), numbered as
// the row-major pass meets them; slots 0, 1 and 2 stand for the clear, white
// and black pixels. A reduced colour is named by its three channel ids; a
// colour with a non-finite channel equals nothing, not even itself, so each
// such pixel gets a slot of its own.
class ReducedColorSlots {
 public:
  static constexpr uint32_t kClear = 0, kWhite = 1, kBlack = 2, kFirstColour = 3;

  struct Slot {
    uint8_t r = 0, g = 0, b = 0;  // channel bytes of one pixel that shows it
    // Its first pixel column by column: the leftmost column it is in, and
    // the lowest row there (the first met, as rows go up).
    uint32_t firstX = UINT32_MAX, firstY = 0;
    // Its pixels, counted apart by x mod 4 so that neighbours of one colour
    // do not wait on each other's count.
    std::array<uint32_t, 4> counts{};

    void Meet(int x, int y) {
      if (static_cast<uint32_t>(x) < firstX) firstX = static_cast<uint32_t>(x), firstY = static_cast<uint32_t>(y);
      ++counts[static_cast<std::size_t>(x & 3)];
    }
    uint32_t count() const { return counts[0] + counts[1] + counts[2] + counts[3]; }
  };

  // At most maxColors colour slots are made; the next one is refused.
  ReducedColorSlots(int distinct, std::size_t maxColors)
      : distinct_(static_cast<uint32_t>(distinct)), maxColors_(maxColors), slots_(kFirstColour) {
    const int64_t keys = int64_t{distinct} * distinct * distinct;
    if (keys <= kFlatLimit) flat_.assign(static_cast<std::size_t>(keys), kNone);
  }

  // The key of the reduced colour of channel ids (r, g, b).
  uint32_t Key(uint16_t rId, uint16_t gId, uint16_t bId) const {
    return (static_cast<uint32_t>(rId) * distinct_ + gId) * distinct_ + bId;
  }
  // The slot of a reduced colour, made on first use from one pixel's bytes.
  uint32_t For(uint32_t key, uint8_t r, uint8_t g, uint8_t b) {
    if (!flat_.empty()) {
      const uint32_t known = flat_[key];
      return known != kNone ? known : (flat_[key] = Make(r, g, b));
    }
    uint32_t& slot = sparse_.try_emplace(key, kNone).first->second;
    if (slot == kNone) slot = Make(r, g, b);
    return slot;
  }
  uint32_t Make(uint8_t r, uint8_t g, uint8_t b) {
    if (slots_.size() - kFirstColour >= maxColors_)
      throw TooManyColorsError("the picture has more than " + std::to_string(maxColors_) + " colours");
    slots_.push_back(Slot{r, g, b});
    return static_cast<uint32_t>(slots_.size() - 1);
  }
  Slot& operator[](uint32_t slot) { return slots_[slot]; }
  // The slot of each key of a flat table (kNone: not met yet), or nullptr
  // when the keys are too many for one and For looks them up.
  const uint32_t* flatSlots() const { return flat_.empty() ? nullptr : flat_.data(); }
  static constexpr uint32_t kNone = UINT32_MAX;
  uint32_t size() const { return static_cast<uint32_t>(slots_.size()); }

 private:
  static constexpr int64_t kFlatLimit = int64_t{1} << 18;
  uint32_t distinct_;
  std::size_t maxColors_;
  std::vector<uint32_t> flat_;
  std::unordered_map<uint32_t, uint32_t> sparse_;
  std::vector<Slot> slots_;
};

// Each channel byte's share of a reduced colour's key.
struct KeyParts {
  std::array<uint32_t, 256> red{}, green{}, blue{};
  KeyParts(const ChannelTable& table, const ReducedColorSlots& slots) {
    for (int b = 0; b < 256; ++b) {
      red[b] = slots.Key(table.reducedId[b], 0, 0);
      green[b] = slots.Key(0, table.reducedId[b], 0);
      blue[b] = slots.Key(0, 0, table.reducedId[b]);
    }
  }
};

// The slots of one row of pixels of kBpp bytes with the channels at the
// given offsets (kA < 0: opaque).
template <int kBpp, int kR, int kG, int kB, int kA>
void SlotsOfRow(const uint8_t* p, int width, int y, uint32_t* row, const ChannelTable& table, const KeyParts& keys,
                ReducedColorSlots& slots) {
  const uint32_t* flat = table.allFinite ? slots.flatSlots() : nullptr;
  for (int x = 0; x < width; ++x, p += kBpp) {
    const uint8_t r = p[kR], g = p[kG], b = p[kB], a = kA < 0 ? uint8_t{255} : p[kA < 0 ? 0 : kA];
    // The common case: an opaque pixel clearly inside the paintable band
    // whose colour was met before.
    if (a == 255 && flat != nullptr && ClearlyPaintableOpaque(r + g + b)) {
      const uint32_t key = keys.red[r] + keys.green[g] + keys.blue[b];
      const uint32_t known = flat[key];
      const uint32_t slot = known != ReducedColorSlots::kNone ? known : slots.For(key, r, g, b);
      row[x] = slot;
      slots[slot].Meet(x, y);
      continue;
    }
    uint32_t slot = ReducedColorSlots::kClear;
    const Color pixel(table.channel[r], table.channel[g], table.channel[b], table.channel[a]);
    switch (ColorReduction::Classify(pixel)) {
      case PixelKind::Paintable:
        if (table.reducedFinite[r] && table.reducedFinite[g] && table.reducedFinite[b])
          slot = slots.For(keys.red[r] + keys.green[g] + keys.blue[b], r, g, b);
        else
          slot = slots.Make(r, g, b);
        break;
      case PixelKind::Transparent: slot = ReducedColorSlots::kClear; break;
      case PixelKind::White: slot = ReducedColorSlots::kWhite; break;
      case PixelKind::Black: slot = ReducedColorSlots::kBlack; break;
    }
    row[x] = slot;
    slots[slot].Meet(x, y);
  }
}

}  // namespace

PictureAnalysis AnalyzePicture(const Raster& source, float colorReduceFactor, Raster* grey, std::size_t maxColors) {
  using RasterBytes::PixelBytes;
  const int width = source.width();
  const int height = source.height();
  const ChannelTable table(colorReduceFactor);
  ReducedColorSlots slots(table.distinctReduced, maxColors);
  PictureAnalysis out;

  const auto bytes = source.RawBytes();
  const int bpp = BytesPerPixel(source.format());
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);

  // One pass over the raster in its own (row-major) order: every pixel's
  // slot into a flat grid, and for every slot its pixel count and where a
  // column-by-column scan meets it first.
  std::vector<uint32_t> slotOfPixel(pixels);
  const KeyParts keys(table, slots);
  for (int y = 0; y < height; ++y) {
    const uint8_t* p = bytes.data() + static_cast<std::size_t>(y) * width * bpp;
    uint32_t* row = slotOfPixel.data() + static_cast<std::size_t>(y) * width;
    // The channel offsets of each format, as RasterBytes::OffsetsOf gives them.
    switch (source.format()) {
      case PixelFormat::RGB24: SlotsOfRow<3, 0, 1, 2, -1>(p, width, y, row, table, keys, slots); break;
      case PixelFormat::RGBA32: SlotsOfRow<4, 0, 1, 2, 3>(p, width, y, row, table, keys, slots); break;
      case PixelFormat::ARGB32: SlotsOfRow<4, 1, 2, 3, 0>(p, width, y, row, table, keys, slots); break;
    }
  }

  // The palette: the colours in the order the column-by-column scan first
  // meets them, each looked up in the palette made so far (the first entry
  // that compares equal) or appended, exactly as that scan does pixel by
  // pixel: a colour's answer is settled when it is first met.
  std::vector<uint32_t> order;
  order.reserve(slots.size() - ReducedColorSlots::kFirstColour);
  for (uint32_t s = ReducedColorSlots::kFirstColour; s < slots.size(); ++s) order.push_back(s);
  std::sort(order.begin(), order.end(),
            [&](uint32_t l, uint32_t r) {
              return slots[l].firstX != slots[r].firstX ? slots[l].firstX < slots[r].firstX
                                                        : slots[l].firstY < slots[r].firstY;
            });
  const PixelFormat greyFormat = grey ? grey->format() : PixelFormat::ARGB32;
  std::vector<int32_t> codeOfSlot(slots.size());
  std::vector<PixelBytes> shownOfSlot(slots.size());
  codeOfSlot[ReducedColorSlots::kClear] = NumberCode::Transparent;
  codeOfSlot[ReducedColorSlots::kWhite] = NumberCode::White;
  codeOfSlot[ReducedColorSlots::kBlack] = NumberCode::Black;
  shownOfSlot[ReducedColorSlots::kClear] = RasterBytes::Encode(greyFormat, Color::Clear());
  shownOfSlot[ReducedColorSlots::kWhite] = RasterBytes::Encode(greyFormat, Color::White());
  shownOfSlot[ReducedColorSlots::kBlack] = RasterBytes::Encode(greyFormat, Color::Black());
  PaletteIndex index;
  for (const uint32_t s : order) {
    const ReducedColorSlots::Slot& slot = slots[s];
    const Color reduced(table.reduced[slot.r], table.reduced[slot.g], table.reduced[slot.b], 1.0f);
    int32_t entry = index.Find(reduced);
    if (entry < 0) {
      entry = static_cast<int32_t>(out.colors.size());
      out.colors.push_back(std::make_shared<ColorData>(ColorData{reduced, 0, entry}));
      index.Add(reduced, entry);
    }
    out.colors[static_cast<std::size_t>(entry)]->count += static_cast<int>(slot.count());
    codeOfSlot[s] = entry + 1;
    shownOfSlot[s] = RasterBytes::Encode(greyFormat, reduced);
  }

  // The grey layer in the raster's order, the number codes column by column.
  if (grey && grey->width() == width && grey->height() == height) {
    uint8_t* dst = grey->MutableRawBytes().data();
    if (BytesPerPixel(greyFormat) == 4) {
      for (std::size_t i = 0; i < pixels; ++i, dst += 4) std::memcpy(dst, shownOfSlot[slotOfPixel[i]].data(), 4);
    } else {
      for (std::size_t i = 0; i < pixels; ++i, dst += 3) std::memcpy(dst, shownOfSlot[slotOfPixel[i]].data(), 3);
    }
  }
  // In blocks of columns, so that each row of the grid is read once a block.
  out.numberMatrix.assign(static_cast<std::size_t>(width), static_cast<std::size_t>(height));
  constexpr int kColumnsABlock = 16;
  for (int x0 = 0; x0 < width; x0 += kColumnsABlock) {
    const int x1 = std::min(width, x0 + kColumnsABlock);
    int32_t* columns[kColumnsABlock];
    for (int x = x0; x < x1; ++x) columns[x - x0] = out.numberMatrix[static_cast<std::size_t>(x)].data();
    for (int y = 0; y < height; ++y) {
      const uint32_t* row = slotOfPixel.data() + static_cast<std::size_t>(y) * width;
      for (int x = x0; x < x1; ++x) columns[x - x0][y] = codeOfSlot[row[x]];
    }
  }
  return out;
}

}  // namespace velmora
