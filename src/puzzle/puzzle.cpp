/*
 * Keeps the state of a picture being coloured and turns it into pixels. Start installs a palette
 * and a grid of codes, and Fill then moves the state forward one cell at a time, keeping the
 * filled flags, the remaining counts and the record in step. WriteHighlight and Preview only read
 * that state and write encoded pixels into a raster. Throughout, code k stands for palette entry k
 * - 1, and codes below 1 belong to no entry.
 */
#include "puzzle/puzzle.h"

#include <algorithm>
#include <utility>

#include "puzzle/color_reduction.h"
#include "puzzle/raster_bytes.h"

namespace velmora {

void Puzzle::Start(std::vector<ColorDataPtr> palette, NumberGrid codes) {
  // The entries are shared pointers, so the counts that Fill lowers change for everyone else
  // holding the same ColorData.
  colors = std::move(palette);
  numbers = std::move(codes);
  // Sized from the member, not the parameter, whose contents have been moved away by now.
  filled.assign(numbers.width(), numbers.height(), false);
  record.Clear();
}

int32_t Puzzle::EntryAt(PixelPosition cell) const {
  if (!numbers.contains(cell.x, cell.y)) return -1;
  const int32_t code = numbers[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)];
  // Code 5 gives entry 4; 0 and the negative special codes all give -1.
  return code >= 1 ? code - 1 : -1;
}

FillOutcome Puzzle::Fill(PixelPosition cell, int32_t entry, int64_t frame, bool recordIt) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= colors.size() || !Contains(cell)) return FillOutcome::Nothing;
  const auto x = static_cast<std::size_t>(cell.x);
  const auto y = static_cast<std::size_t>(cell.y);
  // Entry 4 is accepted only on a cell with code 5. Refusing a filled cell keeps a repeated fill
  // from lowering the count twice or recording the cell again.
  if (filled[x][y] || numbers[x][y] != entry + 1) return FillOutcome::Nothing;
  ColorData& data = *colors[static_cast<std::size_t>(entry)];
  --data.count;
  filled[x][y] = true;
  if (recordIt) record.Record(cell, entry, frame);
  if (data.count > 0) return FillOutcome::Filled;
  // Completion is judged by the palette's counts, not by scanning the grid, and only when this
  // entry has just run out. With counts 0 and 3 left the colour is finished; with 0 and 0 the
  // picture is.
  const bool cellsLeft =
      std::any_of(colors.begin(), colors.end(), [](const ColorDataPtr& c) { return c->count > 0; });
  return cellsLeft ? FillOutcome::ColourFinished : FillOutcome::PictureFinished;
}

Color Puzzle::TrueColor(PixelPosition cell) const {
  if (!numbers.contains(cell.x, cell.y)) return Color::Clear();
  const int32_t k = numbers[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)];
  if (k == NumberCode::Transparent) return Color::Clear();
  if (k == NumberCode::Black) return Color::Black();
  // Black and Transparent are negative too, so they must be tested before this line, which takes
  // every other negative code as white.
  if (k < 0) return Color::White();
  if (k >= 1 && static_cast<std::size_t>(k - 1) < colors.size()) return colors[k - 1]->color;
  return Color::Clear();
}

Color Puzzle::UnpaintedShade(int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= colors.size()) return Color::Clear();
  const float m = ColorReduction::GreyLevel(colors[index]->color);
  return Color(m, m, m, 0.5f);
}

namespace {

// The area both grids and a raster of `width` x `height` cover.
struct Overlap {
  int columns;
  int rows;
};

// Taking the smallest of the three sizes lets the loops index both grids and the raster without a
// bounds test per cell, which PixelWriter::Put leaves to its caller.
Overlap OverlapOf(const NumberGrid& numbers, const FillGrid& filled, int width, int height) {
  return {std::min({width, static_cast<int>(numbers.width()), static_cast<int>(filled.width())}),
          std::min({height, static_cast<int>(numbers.height()), static_cast<int>(filled.height())})};
}

}  // namespace

void Puzzle::WriteHighlight(Raster& grey, int32_t index) const {
  using RasterBytes::PixelBytes;
  // What each palette entry's unfilled cells become: its own grey at half
  // opacity, or opaque middle grey for the highlighted entry.
  const PixelFormat format = grey.format();
  std::vector<PixelBytes> shades(colors.size());
  for (std::size_t i = 0; i < colors.size(); ++i)
    shades[i] = RasterBytes::Encode(format, UnpaintedShade(static_cast<int32_t>(i)));
  // Replaces the shade computed above; an index of -1 or past the palette leaves every entry with
  // its own grey.
  if (index >= 0 && static_cast<std::size_t>(index) < shades.size())
    shades[index] = RasterBytes::Encode(format, Color(0.5f, 0.5f, 0.5f, 1.0f));

  const Overlap area = OverlapOf(numbers, filled, grey.width(), grey.height());
  const RasterBytes::PixelWriter out(grey);
  for (int x = 0; x < area.columns; ++x) {
    const auto codes = numbers[static_cast<std::size_t>(x)];
    const auto done = filled[static_cast<std::size_t>(x)];
    for (int y = 0; y < area.rows; ++y) {
      // Codes below 1 (special cells) wrap to large entry numbers.
      const auto entry = static_cast<std::size_t>(static_cast<uint32_t>(codes[y]) - 1u);
      // Code 3 becomes entry 2, while code 0 becomes 4294967295, so one comparison rejects special
      // and out-of-palette codes alike. Filled cells keep the pixels they already have.
      if (entry < shades.size() && !done[y]) out.Put(x, y, shades[entry]);
    }
  }
}

RasterPtr Puzzle::Preview(int width, int height, const Raster* grey) const {
  using RasterBytes::PixelBytes;
  RasterPtr preview = Raster::Create(width, height, PixelFormat::RGBA32);
  preview->SetFilterMode(FilterMode::Point);

  // Unfilled cells show the grey layer: copy all of it in memory order
  // first (without a grey layer of the right size they stay clear) ...
  if (grey && grey->width() == width && grey->height() == height)
    RasterBytes::CopyAsRgba32(*grey, preview->MutableRawBytes().data());

  // ... then the special cells and the filled ones get their own colours.
  std::vector<PixelBytes> trueColors(colors.size());
  // Encoded once per entry, so a filled cell costs a byte copy instead of a colour conversion.
  for (std::size_t i = 0; i < colors.size(); ++i)
    trueColors[i] = RasterBytes::Encode(PixelFormat::RGBA32, colors[i]->color);
  const PixelBytes clear = RasterBytes::Encode(PixelFormat::RGBA32, Color::Clear());
  const PixelBytes black = RasterBytes::Encode(PixelFormat::RGBA32, Color::Black());
  const PixelBytes white = RasterBytes::Encode(PixelFormat::RGBA32, Color::White());
  const RasterBytes::PixelWriter out(*preview);
  const Overlap area = OverlapOf(numbers, filled, width, height);
  for (int x = 0; x < area.columns; ++x) {
    const auto codes = numbers[static_cast<std::size_t>(x)];
    const auto done = filled[static_cast<std::size_t>(x)];
    for (int y = 0; y < area.rows; ++y) {
      // The special codes are tested before the filled flag, so those cells get their colour even
      // though Fill never marks them. An unfilled cell with any other code matches no branch and
      // keeps the grey copied earlier.
      const int32_t k = codes[y];
      if (k == NumberCode::Transparent)
        out.Put(x, y, clear);
      else if (k == NumberCode::Black)
        out.Put(x, y, black);
      else if (k == NumberCode::White)
        out.Put(x, y, white);
      else if (done[y])
        out.Put(x, y,
                k >= 1 && static_cast<std::size_t>(k - 1) < trueColors.size()
                    ? trueColors[k - 1]
                    : RasterBytes::Encode(PixelFormat::RGBA32, TrueColor({x, y})));
    }
  }
  // The copy and the writer put bytes straight into the raster, so this comes once, after the last
  // write.
  preview->Apply();
  return preview;
}

}  // namespace velmora
