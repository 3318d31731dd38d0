#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/glyph_atlas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/utf8.h"

namespace velmora {
namespace {
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; }

float Advance(FontStyle style, char32_t c, float fs) {
  return FontLibrary::Metrics(style, c == U'\t' ? U' ' : c).advance * fs * (c == U'\t' ? 4.0f : 1.0f);
}

// Widths of the lines as a label lays them out, and each character's
// kerning against the one before it on its line.
std::vector<float> LineWidths(const std::u32string& codes, FontStyle style, float fs, std::vector<float>* kernBefore) {
  std::vector<float> widths(1, 0.0f);
  if (kernBefore) kernBefore->assign(codes.size(), 0.0f);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const char32_t c = codes[i];
    if (c == U'\n') {
      widths.push_back(0.0f);
    } else if (c != U'\r') {
      const char32_t before = i > 0 ? codes[i - 1] : U'\n';
      const float kern = !IsBlank(c) && !IsBlank(before) ? FontLibrary::Kerning(style, before, c) * fs : 0.0f;
      if (kernBefore) (*kernBefore)[i] = kern;
      widths.back() += kern + Advance(style, c, fs);
    }
  }
  return widths;
}

// Breaks lines at blanks where a line would grow wider than maxWidth; a word
// wider than that keeps a line of its own, and breaks already there stay.
std::u32string Wrap(const std::u32string& codes, FontStyle style, float fs, float maxWidth) {
  std::u32string out = codes;
  float width = 0.0f;
  std::size_t lastBlank = std::u32string::npos;
  float widthAtBlank = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char32_t c = out[i];
    if (c == U'\n') {
      width = 0.0f;
      lastBlank = std::u32string::npos;
      continue;
    }
    const char32_t before = i > 0 ? out[i - 1] : U'\n';
    const float kern = !IsBlank(c) && !IsBlank(before) ? FontLibrary::Kerning(style, before, c) * fs : 0.0f;
    width += kern + Advance(style, c, fs);
    if (c == U' ') {
      lastBlank = i;
      widthAtBlank = width;
    } else if (width > maxWidth && lastBlank != std::u32string::npos) {
      out[lastBlank] = U'\n';
      width -= widthAtBlank;
      lastBlank = std::u32string::npos;
    }
  }
  return out;
}

}  // namespace

// Needed by any setter that can move a glyph. Setting only the vertices dirty would rebuild the
// quads from the old positions.
void Text::MarkLayoutDirty() {
  layoutDirty_ = true;
  LayoutChanges::Note();
  SetVerticesDirty();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  MarkLayoutDirty();
}

void Text::SetFontSize(float size) {
  if (!(size >= 0.0f)) size = 0.0f;  // negative or NaN
  if (size == fontSize_) return;
  fontSize_ = size;
  MarkLayoutDirty();
}

void Text::SetFontStyle(FontStyle style) {
  if (style == style_) return;
  style_ = style;
  MarkLayoutDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  MarkLayoutDirty();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == lineSpacing_) return;
  lineSpacing_ = spacing;
  MarkLayoutDirty();
}

void Text::SetColor(const Color& color) { Graphic::SetColor(color); }

void Text::SetFit(TextFit fit, float minScale) {
  minScale = std::clamp(minScale, 0.1f, 1.0f);
  if (fit == fit_ && minScale == minFitScale_) return;
  fit_ = fit;
  minFitScale_ = minScale;
  MarkLayoutDirty();
}

float Text::laidOutFontSize() {
  ForceMeshUpdate();
  return laidOutSize_;
}

float Text::FitToRect(const Rect& rect, std::u32string& codes) const {
  if (fit_ == TextFit::None || codes.empty() || !(rect.width > 0.0f) || !(rect.height > 0.0f)) return fontSize_;
  const FaceMetrics face = FontLibrary::Face(style_);
  const std::u32string written = codes;
  // In steps of 5 % of the size: few layouts, and sizes that stay apart.
  constexpr float kStep = 0.05f;
  float scale = 1.0f;
  for (;;) {
    const float fs = fontSize_ * scale;
    codes = fit_ == TextFit::WrapThenShrink ? Wrap(written, style_, fs, rect.width) : written;
    const std::vector<float> widths = LineWidths(codes, style_, fs, nullptr);
    const float width = *std::max_element(widths.begin(), widths.end());
    // One line keeps the height its rectangle was made for; more lines must
    // fit in it.
    const float height = static_cast<float>(widths.size() - 1) * face.lineSkip * fs * lineSpacing_ +
                         (face.ascent - face.descent) * fs;
    const bool fits = width <= rect.width && (widths.size() == 1 || height <= rect.height);
    if (fits || scale - kStep < minFitScale_ - 1e-4f) return fs;
    scale -= kStep;
  }
}

void Text::ForceMeshUpdate() {
  // The rectangle is compared here because a resize does not go through this class's setters. The
  // initial layoutRect_ has a negative size.
  if (layoutDirty_ || rectTransform().rect() != layoutRect_) Layout();
}

// Leaves layoutDirty_ alone, so the caller's edited positions are not overwritten by a fresh
// layout.
void Text::UpdateVertexData() { SetVerticesDirty(); }

float Text::preferredWidth() {
  ForceMeshUpdate();
  return preferredWidth_;
}

float Text::preferredHeight() {
  ForceMeshUpdate();
  return preferredHeight_;
}

void Text::SetEllipsis(bool ellipsis) {
  if (ellipsis_ == ellipsis) return;
  ellipsis_ = ellipsis;
  MarkLayoutDirty();
}

namespace {

// The line cut short with a trailing ellipsis until its advances fit the
// width (kerning only ever narrows a line of this font by a little).
std::u32string FitWithEllipsis(std::u32string line, FontStyle style, float fontSize, float width) {
  const auto advance = [&](char32_t c) { return FontLibrary::Metrics(style, c).advance * fontSize; };
  float total = 0.0f;
  for (const char32_t c : line) total += advance(c);
  if (total <= width || line.empty()) return line;
  const float room = width - advance(U'\u2026');
  while (!line.empty() && total > room) {
    total -= advance(line.back());
    line.pop_back();
  }
  while (!line.empty() && IsBlank(line.back())) line.pop_back();
  return line + U'\u2026';
}

}  // namespace

void Text::Layout() {
  const Rect r = rectTransform().rect();
  std::u32string codes = DecodeUtf8(text_);
  const FaceMetrics face = FontLibrary::Face(style_);
  const float fs = FitToRect(r, codes);
  if (ellipsis_ && r.width > 0.0f && codes.find(U'\n') == std::u32string::npos)
    codes = FitWithEllipsis(std::move(codes), style_, fs, r.width);
  const float lineHeight = face.lineSkip * fs * lineSpacing_;

  // Widths of the lines, for the horizontal alignment, and each
  // character's kerning against the one before it on its line.
  std::vector<float> kernBefore;
  const std::vector<float> lineWidths = LineWidths(codes, style_, fs, &kernBefore);
  const int lineCount = codes.empty() ? 0 : static_cast<int>(lineWidths.size());
  const float blockHeight =
      lineCount == 0 ? 0.0f : static_cast<float>(lineCount - 1) * lineHeight + (face.ascent - face.descent) * fs;

  const int column = static_cast<int>(alignment_) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(alignment_) / 3;     // 0 upper, 1 middle, 2 lower
  const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + blockHeight * 0.5f : r.yMin() + blockHeight;
  auto lineStart = [&](int line) {
    const float w = lineWidths[static_cast<std::size_t>(line)];
    return column == 0 ? r.xMin() : column == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
  };

  info_ = TextInfo{};
  info_.characterCount = static_cast<int>(codes.size());
  info_.characterInfo.resize(codes.size());
  info_.lineCount = lineCount;
  info_.meshInfo.resize(1);
  TextMeshInfo& meshInfo = info_.meshInfo[0];
  meshInfo.vertices.resize(codes.size() * 4);
  meshInfo.colors.assign(codes.size() * 4, Color::White());
  meshInfo.vertexCount = static_cast<int>(codes.size() * 4);

  int line = 0;
  float penX = lineStart(0);
  float baseline = top - face.ascent * fs;
  int wordStart = -1;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const char32_t c = codes[i];
    TextCharacterInfo& ci = info_.characterInfo[i];
    ci.character = c;
    ci.meshIndex = 0;
    ci.vertexIndex = static_cast<int>(i * 4);
    ci.lineNumber = line;
    const GlyphMetrics& m = FontLibrary::Metrics(style_, c == U'\t' ? U' ' : c);
    penX += kernBefore[i];
    ci.isVisible = !IsBlank(c) && m.hasInk;
    if (ci.isVisible) {
      ci.bottomLeft = {penX + m.minX * fs, baseline + m.minY * fs, 0};
      ci.topLeft = {penX + m.minX * fs, baseline + m.maxY * fs, 0};
      ci.topRight = {penX + m.maxX * fs, baseline + m.maxY * fs, 0};
      ci.bottomRight = {penX + m.maxX * fs, baseline + m.minY * fs, 0};
    } else {
      ci.bottomLeft = ci.topLeft = ci.topRight = ci.bottomRight = {penX, baseline, 0};
    }
    meshInfo.vertices[i * 4 + 0] = ci.bottomLeft;
    meshInfo.vertices[i * 4 + 1] = ci.topLeft;
    meshInfo.vertices[i * 4 + 2] = ci.topRight;
    meshInfo.vertices[i * 4 + 3] = ci.bottomRight;

    if (c == U'\n') {
      ++line;
      penX = lineStart(line);
      baseline -= lineHeight;
    } else if (c != U'\r') {
      penX += m.advance * fs * (c == U'\t' ? 4.0f : 1.0f);
    }

    if (IsBlank(c)) {
      if (wordStart >= 0) {
        info_.wordInfo.push_back({wordStart, static_cast<int>(i) - 1, static_cast<int>(i) - wordStart});
        wordStart = -1;
      }
    } else if (wordStart < 0) {
      wordStart = static_cast<int>(i);
    }
  }
  if (wordStart >= 0)
    info_.wordInfo.push_back(
        {wordStart, static_cast<int>(codes.size()) - 1, static_cast<int>(codes.size()) - wordStart});
  info_.wordCount = static_cast<int>(info_.wordInfo.size());

  preferredWidth_ = lineCount == 0 ? 0.0f : *std::max_element(lineWidths.begin(), lineWidths.end());
  preferredHeight_ = static_cast<float>(lineCount) * lineHeight;
  layoutRect_ = r;
  laidOutSize_ = fs;
  layoutDirty_ = false;
  ++layoutCount_;
  SetVerticesDirty();
}

bool Text::MeshOutdated(float pixelSize) const {
  if (pixelSize <= 0.0f) return false;
  const float drawnSize = laidOutSize_ > 0.0f && !layoutDirty_ ? laidOutSize_ : fontSize_;
  const int size = FontLibrary::PixelSizeFor(drawnSize / pixelSize);
  if (size != atlasPixelSize_ || FontLibrary::Atlas(style_, size).generation() != atlasGeneration_) return true;
  // Texel-exact quads are as large as the screen pixels they cover.
  return FontLibrary::DrawnTexelExact(size) && pixelSize != texelExactPixelSize_;
}

std::shared_ptr<const Raster> Text::mainTexture() const {
  // Zero means that no mesh has been built yet, so no atlas has been chosen.
  if (atlasPixelSize_ == 0) return nullptr;
  return FontLibrary::Atlas(style_, atlasPixelSize_).raster();
}

void Text::PopulateMesh(UIMesh& mesh, float pixelSize) {
  ForceMeshUpdate();
  const float drawnSize = laidOutSize_;
  const float emPixels = pixelSize > 0.0f ? drawnSize / pixelSize : drawnSize;
  const int size = FontLibrary::PixelSizeFor(emPixels);
  GlyphAtlas& atlas = FontLibrary::Atlas(style_, size);
  if (info_.meshInfo.empty()) {
    mesh.Clear();
    return;
  }
  const std::vector<Vector3>& vertices = info_.meshInfo[0].vertices;
  const bool texelExact = pixelSize > 0.0f && FontLibrary::DrawnTexelExact(size);
  // Local units per atlas texel.
  const float unitsPerTexel = texelExact ? pixelSize : drawnSize / static_cast<float>(size);
  // Adding a glyph may start the atlas over; then every uv is fetched again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const uint64_t generation = atlas.generation();
    mesh.Clear();
    const float inv = 1.0f / static_cast<float>(atlas.raster()->width());
    for (std::size_t i = 0; i < info_.characterInfo.size(); ++i) {
      const TextCharacterInfo& ci = info_.characterInfo[i];
      if (!ci.isVisible) continue;
      const Rect slot = atlas.Find(ci.character);
      if (slot.width <= 0.0f) continue;
      // The quad shows the glyph's bitmap with the clear texel around it,
      // centred on the laid-out ink box; each texel is the em's share of
      // the bitmap's size, and for small text exactly one screen pixel,
      // which renderers place on whole pixels. A quad that its label
      // collapsed (a character put away) stays collapsed.
      const Vector2 uv0{(slot.x - 1.0f) * inv, (slot.y - 1.0f) * inv};
      const Vector2 uv1{(slot.xMax() + 1.0f) * inv, (slot.yMax() + 1.0f) * inv};
      const std::size_t v = i * 4;
      const Vector3 lo = vertices[v + 0], hi = vertices[v + 2];
      const bool shown = hi.x > lo.x && hi.y > lo.y;
      const float halfW = shown ? 0.5f * (slot.width + 2.0f) * unitsPerTexel : 0.0f;
      const float halfH = shown ? 0.5f * (slot.height + 2.0f) * unitsPerTexel : 0.0f;
      const float cx = 0.5f * (lo.x + hi.x), cy = 0.5f * (lo.y + hi.y);
      const Vector3 bl{cx - halfW, cy - halfH, lo.z}, tr{cx + halfW, cy + halfH, hi.z};
      // Per-vertex colours (white unless a caller recoloured glyphs) tint
      // the label's own colour.
      const std::vector<Color>& colors = info_.meshInfo[0].colors;
      const auto colorAt = [&](std::size_t k) { return k < colors.size() ? colors[k] : Color::White(); };
      mesh.AddQuad({bl, colorAt(v + 0), {uv0.x, uv0.y}}, {{bl.x, tr.y, bl.z}, colorAt(v + 1), {uv0.x, uv1.y}},
                   {tr, colorAt(v + 2), {uv1.x, uv1.y}}, {{tr.x, bl.y, bl.z}, colorAt(v + 3), {uv1.x, uv0.y}});
    }
    if (generation == atlas.generation()) break;
  }
  atlasPixelSize_ = size;
  atlasGeneration_ = atlas.generation();
  texelExactPixelSize_ = texelExact ? pixelSize : 0.0f;
}

}  // namespace velmora
