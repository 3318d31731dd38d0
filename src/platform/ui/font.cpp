#include "platform/ui/font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/scene/layout_changes.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/glyph_rasterizer.h"

namespace velmora {
namespace {

constexpr int kMeasureSize = 64;
constexpr int kAtlasStart = 512;
constexpr int kAtlasMax = 2048;
// Glyphs are drawn from the nearest of these sizes: every pixel size up
// to 16, where a fraction of a pixel of scaling blurs thin strokes most.
constexpr int kPixelSizes[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 28,
                               30, 32, 36, 40, 44, 48, 52, 56, 64, 72, 80, 88, 96, 112, 128};

// Unhinted strokes of small text cover two pixels partly instead of one
// fully, which reads as faint. Below kDarkenUpTo pixels the coverage is
// lifted (a = 1 - (1 - a)^k, k falling to 1 at that size), as text
// renderers darken stems at small sizes; edges keep their order and full
// coverage stays full.
constexpr int kDarkenUpTo = 16;
constexpr float kDarkenMostAt8 = 1.8f;

// Looks up coverage in one table per pixel size, all computed on the first call. At 12 pixels
// share is 0.5 and k is 1.4, so coverage 128 becomes 159; at 8 and below k stays at 1.8. The last
// table, for 16, has k = 1 and changes nothing, which is why larger sizes can be clamped to it.
const std::array<uint8_t, 256>& StemDarkening(int pixelSize) {
  static const auto tables = [] {
    std::array<std::array<uint8_t, 256>, kDarkenUpTo + 1> t{};
    for (int size = 0; size <= kDarkenUpTo; ++size) {
      const float share = std::clamp(static_cast<float>(kDarkenUpTo - size) / static_cast<float>(kDarkenUpTo - 8), 0.0f, 1.0f);
      const float k = 1.0f + (kDarkenMostAt8 - 1.0f) * share;
      for (int a = 0; a < 256; ++a) {
        const float lifted = 1.0f - std::pow(1.0f - static_cast<float>(a) / 255.0f, k);
        t[size][a] = static_cast<uint8_t>(std::lround(std::clamp(lifted, 0.0f, 1.0f) * 255.0f));
      }
    }
    return t;
  }();
  return tables[static_cast<std::size_t>(std::clamp(pixelSize, 0, kDarkenUpTo))];
}

const char* FileName(FontStyle style) { return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"; }

// Holds the state shared by Fonts, FontLibrary and the atlases. In the two-element arrays index 0
// is the regular style and 1 is bold.
struct Library {
  // Declared first so that it outlives the faces it opened.
  std::unique_ptr<GlyphRasterizer> rasterizer;
  std::filesystem::path folder;
  bool folderChosen = false;
  bool reportedMissing = false;
  // Faces by style and pixel size; nullptr when the file cannot be opened.
  std::map<std::pair<int, int>, std::unique_ptr<FontFace>> fonts;
  std::unordered_map<char32_t, GlyphMetrics> metrics[2];
  std::unordered_map<uint64_t, float> kerning[2];  // by (left << 32 | right)
  bool faceKnown[2] = {false, false};
  FaceMetrics face[2];
  std::map<std::pair<int, int>, std::unique_ptr<GlyphAtlas>> atlases;

  ~Library() { Forget(); }

  std::filesystem::path Folder() {
    if (!folderChosen) {
      folderChosen = true;
      if (const char* env = std::getenv("VELMORA_FONT_DIR"); env && *env)
        folder = env;
      else
        folder = "/usr/share/fonts/truetype/dejavu";
    }
    return folder;
  }

  void ReportMissing(const std::string& reason) {
    // Forget clears the flag, so a new folder or rasteriser can report its own failure once.
    if (!reportedMissing) Log::Error("Text cannot be drawn: " + reason);
    reportedMissing = true;
  }

  const FontFace* Font(FontStyle style, int size) {
    const auto key = std::make_pair(static_cast<int>(style), size);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    if (!rasterizer) {
      ReportMissing("no glyph rasteriser is installed");
      // The null is stored too, so a failed open is not retried for each glyph; only Forget lets
      // it be tried again.
      return (fonts[key] = nullptr).get();
    }
    const std::filesystem::path file = Folder() / FileName(style);
    std::string error;
    std::unique_ptr<FontFace> font = rasterizer->Open(file, size, false, error);
    if (!font && style == FontStyle::Bold) {
      // Bold falls back to the regular face rather than showing nothing.
      std::string regularError;
      font = rasterizer->Open(Folder() / FileName(FontStyle::Normal), size, true, regularError);
    }
    if (!font) ReportMissing("the font " + file.string() + " cannot be opened (" + error + ")");
    return (fonts[key] = std::move(font)).get();
  }

  void Forget() {
    // Every label measures anew with the new fonts.
    LayoutChanges::Note();
    // Atlases hold plain pointers to the faces, so they go before the fonts do.
    atlases.clear();
    fonts.clear();
    for (auto& m : metrics) m.clear();
    for (auto& k : kerning) k.clear();
    faceKnown[0] = faceKnown[1] = false;
    reportedMissing = false;
  }
};

Library& Lib() {
  static Library library;
  return library;
}

}  // namespace

namespace Fonts {
// Only the regular file is checked, because bold can fall back to it. The folder is kept even when
// this returns false, and the error_code overload reports a bad path without throwing.
bool SetDirectory(const std::filesystem::path& folder) {
  Library& lib = Lib();
  lib.Forget();
  lib.folder = folder;
  lib.folderChosen = true;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(folder / FileName(FontStyle::Normal), ec)) {
    Log::Error("No font in " + folder.string() + ": " + FileName(FontStyle::Normal) + " is missing");
    return false;
  }
  return true;
}
std::filesystem::path directory() { return Lib().Folder(); }
bool Available() { return Lib().Font(FontStyle::Normal, kMeasureSize) != nullptr; }
}  // namespace Fonts

namespace FontLibrary {

void SetRasterizer(std::unique_ptr<GlyphRasterizer> rasterizer) {
  Library& lib = Lib();
  // The old faces are destroyed while the rasteriser that opened them still exists; swapping first
  // would break that order.
  lib.Forget();
  lib.rasterizer = std::move(rasterizer);
}

bool Ready() { return Fonts::Available(); }

const GlyphMetrics& Metrics(FontStyle style, char32_t code) {
  auto& table = Lib().metrics[style == FontStyle::Bold ? 1 : 0];
  if (auto it = table.find(code); it != table.end()) return it->second;
  GlyphMetrics m;
  if (const FontFace* font = Lib().Font(style, kMeasureSize)) {
    const bool provided = font->Provides(code);
    // Once per character and style (the table keeps it): a text the font
    // cannot draw, as a translation in a script the font lacks would be.
    if (!provided && code > U' ') {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
      Log::Warning(std::string("The font has no glyph for ") + name + "; it shows as ?");
    }
    const char32_t shown = provided ? code : U'?';
    if (const std::optional<GlyphBox> box = font->Box(shown)) {
      const float s = 1.0f / static_cast<float>(kMeasureSize);
      m = {box->minX * s, box->maxX * s, box->minY * s, box->maxY * s, box->advance * s,
           box->maxX > box->minX && box->maxY > box->minY};
    }
  }
  return table[code] = m;
}

float Kerning(FontStyle style, char32_t left, char32_t right) {
  auto& table = Lib().kerning[style == FontStyle::Bold ? 1 : 0];
  // The order counts: 'A' then 'V' gives 0x4100000056, while 'V' then 'A' gives 0x5600000041.
  const uint64_t pair = static_cast<uint64_t>(left) << 32 | right;
  if (auto it = table.find(pair); it != table.end()) return it->second;
  float k = 0.0f;
  if (const FontFace* font = Lib().Font(style, kMeasureSize))
    k = static_cast<float>(font->Kerning(left, right)) / static_cast<float>(kMeasureSize);
  return table[pair] = k;
}

FaceMetrics Face(FontStyle style) {
  Library& lib = Lib();
  const int i = style == FontStyle::Bold ? 1 : 0;
  if (!lib.faceKnown[i]) {
    if (const FontFace* font = lib.Font(style, kMeasureSize)) {
      const float s = 1.0f / static_cast<float>(kMeasureSize);
      lib.face[i] = {font->ascent() * s, font->descent() * s, font->lineSkip() * s};
      lib.faceKnown[i] = true;
    }
  }
  return lib.face[i];
}

// Picks the first size no more than half a pixel below the em: 16.4 gives 16, 16.6 gives 18, and
// anything above 128.5 gives 128.
int PixelSizeFor(float emPixels) {
  for (int size : kPixelSizes)
    if (static_cast<float>(size) >= emPixels - 0.5f) return size;
  return kPixelSizes[std::size(kPixelSizes) - 1];
}

GlyphAtlas& Atlas(FontStyle style, int pixelSize) {
  auto& slot = Lib().atlases[{static_cast<int>(style), pixelSize}];
  if (!slot) slot = std::make_unique<GlyphAtlas>(style, pixelSize);
  return *slot;
}

void CommitAtlases() {
  for (auto& [key, atlas] : Lib().atlases) atlas->Commit();
}

}  // namespace FontLibrary

GlyphAtlas::GlyphAtlas(FontStyle style, int pixelSize) : style_(style), pixelSize_(pixelSize) {
  font_ = Lib().Font(style, pixelSize);
  Reset(kAtlasStart);
}

GlyphAtlas::~GlyphAtlas() = default;

// Starts over with a blank raster. Rectangles returned before are void, since slots_ is emptied,
// and the higher generation tells labels to ask again.
void GlyphAtlas::Reset(int size) {
  raster_ = Raster::Create(size, size, PixelFormat::RGBA32);
  raster_->SetFilterMode(FilterMode::Bilinear);
  slots_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
  pending_ = true;
}

// Places boxes left to right on a shelf as tall as its tallest box. In a 512 raster with shelfX_
// at 500, a box 20 wide opens a new shelf above the current one. On false, x and y are untouched
// and Find resets the raster.
bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
  const int size = raster_->width();
  if (shelfX_ + w > size) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (w > size || shelfY_ + h > size) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

Rect GlyphAtlas::Find(char32_t code) {
  if (auto it = slots_.find(code); it != slots_.end()) return it->second;
  Rect slot;
  if (!font_) return slots_[code] = slot;
  const char32_t shown = font_->Provides(code) ? code : U'?';
  const GlyphCoverage glyph = font_->Render(shown);
  // Crop to the ink so the quad laid out from the glyph's box maps onto it.
  const auto coverage = [&](int x, int y) { return glyph.alpha[static_cast<std::size_t>(y) * glyph.width + x]; };
  // The box starts inside out, so a glyph without ink leaves x1 at -1, skips the packing and is
  // stored with width 0.
  int x0 = glyph.width, y0 = glyph.height, x1 = -1, y1 = -1;
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width; ++x)
      if (coverage(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= x0) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    int px = 0, py = 0;
    // One pixel of clear border keeps neighbours out of filtered samples.
    while (!Pack(w + 2, h + 2, px, py)) {
      if (raster_->width() >= kAtlasMax) {
        Reset(kAtlasMax);
      } else {
        // Growing starts the packing over with a larger raster.
        Reset(raster_->width() * 2);
        return Find(code);
      }
    }
    const std::array<uint8_t, 256>& darken = StemDarkening(pixelSize_);
    // Taken only after packing, because Reset replaces the raster and its bytes.
    uint8_t* bytes = raster_->MutableRawBytes().data();
    const int stride = raster_->width() * 4;
    // With h = 10 and py = 0, bitmap row 0 lands on raster row 10 and row 9 on raster row 1;
    // raster row 0 stays clear as the border.
    for (int row = 0; row < h; ++row) {
      // Bitmap rows run top-down; raster rows bottom-up.
      const int ty = py + 1 + (h - 1 - row);
      for (int col = 0; col < w; ++col) {
        uint8_t* p = bytes + ty * stride + (px + 1 + col) * 4;
        p[0] = p[1] = p[2] = 255;
        p[3] = darken[coverage(x0 + col, y0 + row)];
      }
    }
    slot = {static_cast<float>(px + 1), static_cast<float>(py + 1), static_cast<float>(w), static_cast<float>(h)};
    pending_ = true;
  }
  return slots_[code] = slot;
}

void GlyphAtlas::Commit() {
  if (!pending_) return;
  pending_ = false;
  raster_->Apply();
}

}  // namespace velmora
