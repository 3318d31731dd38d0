/*
 * Encodes a time lapse as an animated GIF whose frames share one palette. The start and end
 * pictures are first reduced to palette indices, and a map from output pixels to source pixels is
 * built once. The frame loop then only switches indices from start to end in the recorded order
 * and spreads them through the map, so no colour is converted per frame.
 */
#include "gamescene/replay_gif.h"

#include <stdexcept>
#include <unordered_map>

#include "import/texture_scale.h"
#include "platform/core/gif_writer.h"

namespace velmora::ReplayGif {
namespace {

using Rgb = GifWriter::Rgb;

// An RGBA32 pixel over white; nullopt-like `clear` for alpha 0.
struct Shown {
  bool clear = false;
  Rgb rgb;
};

// Partly transparent pixels become opaque by blending with white. The 127 rounds to nearest: black
// at alpha 128 gives 32512 / 255 = 127.
Shown OverWhite(const uint8_t* p) {
  const unsigned a = p[3];
  if (a == 0) return {true, {}};
  auto mix = [a](unsigned c) { return static_cast<uint8_t>((c * a + 255u * (255u - a) + 127u) / 255u); };
  return {false, {mix(p[0]), mix(p[1]), mix(p[2])}};
}

uint32_t Key(const Rgb& c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

// Palette indices of every source pixel at the start and at the end.
struct Indexed {
  // Transparent pixels have no entry here; they use the index just past the last colour. That
  // index must fit in a byte too, so kMaxColors may be 255 at most.
  std::vector<Rgb> palette;
  std::vector<uint8_t> start;
  std::vector<uint8_t> end;
};

Indexed IndexColors(const TimeLapse& lapse) {
  const std::size_t count = static_cast<std::size_t>(lapse.width()) * lapse.height();
  // Start pixels fill the first half and end pixels the second, so a single pass finds the colours
  // of both; `place` splits them again.
  std::vector<Shown> shown(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    shown[i] = OverWhite(&lapse.startBytes()[i * 4]);
    shown[count + i] = OverWhite(&lapse.endBytes()[i * 4]);
  }
  Indexed out;
  out.start.resize(count);
  out.end.resize(count);
  auto place = [&](std::size_t i, uint8_t index) { (i < count ? out.start[i] : out.end[i - count]) = index; };

  std::unordered_map<uint32_t, uint8_t> known;
  bool fits = true;
  for (const Shown& s : shown) {
    if (s.clear || known.contains(Key(s.rgb))) continue;
    // Tested before inserting, so exactly kMaxColors different colours still fit and one more
    // leads to the reduction.
    if (known.size() == GifWriter::kMaxColors) {
      fits = false;
      break;
    }
    known.emplace(Key(s.rgb), static_cast<uint8_t>(out.palette.size()));
    out.palette.push_back(s.rgb);
  }
  if (fits) {
    const auto clear = static_cast<uint8_t>(out.palette.size());
    for (std::size_t i = 0; i < shown.size(); ++i) place(i, shown[i].clear ? clear : known.at(Key(shown[i].rgb)));
    return out;
  }
  // Too many colours for one table: reduce them, clear pixels aside.
  std::vector<Rgb> colors(shown.size());
  // Clear pixels stay in the list with a filler colour, so result i still belongs to pixel i;
  // their reduced index is ignored.
  for (std::size_t i = 0; i < shown.size(); ++i) colors[i] = shown[i].rgb;
  const std::vector<uint8_t> reduced = GifWriter::Quantize(colors, GifWriter::kMaxColors, out.palette);
  const auto clear = static_cast<uint8_t>(out.palette.size());
  for (std::size_t i = 0; i < shown.size(); ++i) place(i, shown[i].clear ? clear : reduced[i]);
  return out;
}

// For every pixel of the enlarged picture (rows from the top), the source
// pixel it shows: the point resize applied to a picture of pixel numbers.
std::vector<uint32_t> SourceOfEachPixel(int width, int height, int size) {
  RasterPtr numbers = Raster::Create(width, height, PixelFormat::RGBA32);
  const std::span<uint8_t> bytes = numbers->MutableRawBytes();
  // Each pixel's number is stored in its four channel bytes, lowest first: 70000 becomes 112, 17,
  // 1, 0. This works only with a resize that copies pixels, as blending would mix the numbers.
  for (uint32_t i = 0; i < static_cast<uint32_t>(width) * static_cast<uint32_t>(height); ++i)
    for (int b = 0; b < 4; ++b) bytes[std::size_t{i} * 4 + b] = static_cast<uint8_t>(i >> (8 * b));
  TextureScale::Point(*numbers, size, size);
  const std::span<const uint8_t> scaled = numbers->RawBytes();
  std::vector<uint32_t> source(static_cast<std::size_t>(size) * size);
  for (int row = 0; row < size; ++row) {
    // Turns the rows over: at size 4, output row 0 reads raster row 3.
    const std::size_t from = static_cast<std::size_t>(size - 1 - row) * size;  // raster rows start at the bottom
    for (int x = 0; x < size; ++x) {
      const uint8_t* p = &scaled[(from + x) * 4];
      source[static_cast<std::size_t>(row) * size + x] =
          uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
    }
  }
  numbers->Release();
  return source;
}

}  // namespace

std::vector<uint8_t> Encode(const TimeLapse& lapse, const Options& options) {
  if (lapse.width() < 1 || lapse.height() < 1) throw std::invalid_argument("there is no picture to replay");
  // At least two frames also keeps the divisor `frames - 1` above zero.
  if (options.frames < 2 || options.size < 1) throw std::invalid_argument("a replay GIF needs two frames and a size");
  const Indexed colors = IndexColors(lapse);
  const std::vector<uint32_t> source = SourceOfEachPixel(lapse.width(), lapse.height(), options.size);

  GifWriter gif(options.size, options.size, colors.palette);
  std::vector<uint8_t> now = colors.start;  // each source pixel's index at this frame
  std::vector<uint8_t> frame(source.size());
  const std::size_t steps = lapse.steps();
  std::size_t shown = 0;
  for (int f = 0; f < options.frames; ++f) {
    const bool last = f == options.frames - 1;
    // With 100 steps and 5 frames the targets are 0, 25, 50, 75 and 100, so the first frame is the
    // untouched start.
    const std::size_t target = last ? steps : steps * static_cast<std::size_t>(f) / (options.frames - 1);
    // `shown` carries over between frames, so a step is applied once.
    for (; shown < target; ++shown) now[lapse.order()[shown]] = colors.end[lapse.order()[shown]];
    // Pixels that differ at the end but do not occur in the order get their final colour here.
    if (last) now = colors.end;
    for (std::size_t i = 0; i < source.size(); ++i) frame[i] = now[source[i]];
    gif.AddFrame(frame, last ? options.lastFrameDelay : options.frameDelay);
  }
  return gif.Finish();
}

}  // namespace velmora::ReplayGif
