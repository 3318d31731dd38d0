#pragma once

#include <string>
#include <vector>

#include "platform/core/vector.h"
#include "platform/ui/graphic.h"

namespace velmora {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold };

// What a label does with text too large for its rectangle (translations
// run longer than the English they replace).
enum class TextFit {
  None,            // spills out, as written
  Shrink,          // one line: a smaller size, until it is as wide as the rectangle
  WrapThenShrink,  // lines broken at blanks to the width; smaller while the lines are too tall
};

// Per character of a laid-out label. Every character (blanks and line
// breaks too) owns one quad of four consecutive vertices in its mesh, in the
// order BL, TL, TR, BR; the quad of a blank has zero size. Corners are in
// the label's local units.
struct TextCharacterInfo {
  char32_t character = 0;
  int meshIndex = 0;
  int vertexIndex = 0;  // first of the quad's four vertices in meshInfo[meshIndex]
  Vector3 bottomLeft;
  Vector3 topLeft;
  Vector3 topRight;
  Vector3 bottomRight;
  int lineNumber = 0;
  bool isVisible = false;  // has a glyph to draw
};

// A run of characters between blanks (spaces, tabs, line breaks).
struct TextWordInfo {
  int firstCharacterIndex = 0;
  int lastCharacterIndex = 0;
  int characterCount = 0;
};

// The vertices of one mesh of a label; positions may be changed and then
// pushed to the display with Text::UpdateVertexData.
struct TextMeshInfo {
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  int vertexCount = 0;
};

struct TextInfo {
  int characterCount = 0;
  std::vector<TextCharacterInfo> characterInfo;
  int wordCount = 0;
  std::vector<TextWordInfo> wordInfo;
  int lineCount = 0;
  std::vector<TextMeshInfo> meshInfo;  // one mesh per label
};

// A text label: UTF-8 text in one line per '\n' (wrapped and made smaller
// only as its TextFit allows, never truncated), DejaVu Sans or DejaVu Sans
// Bold at fontSize local units (the em height), aligned in the element's
// rectangle. Layout is cached: a label
// whose text, size, style, alignment and rectangle did not change is not
// laid out again; a colour change only recolours the vertices.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  FontStyle fontStyle() const { return style_; }
  void SetFontStyle(FontStyle style);
  bool bold() const { return style_ == FontStyle::Bold; }
  void SetBold(bool bold) { SetFontStyle(bold ? FontStyle::Bold : FontStyle::Normal); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  TextFit fit() const { return fit_; }
  // minScale: the smallest share of fontSize a fitting label is drawn at.
  void SetFit(TextFit fit, float minScale = 0.55f);
  // The size the last layout drew at: fontSize, or less where it was fitted.
  float laidOutFontSize();
  // Line height as a multiple of the font's line height.
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  void SetColor(const Color& color) override;
  // A one-line label that is wider than its rectangle is cut short with
  // "…" when laid out; text() keeps the whole text.
  bool ellipsis() const { return ellipsis_; }
  void SetEllipsis(bool ellipsis);

  // Lays the label out now if anything changed since the last layout. After
  // it, textInfo() describes the quads.
  void ForceMeshUpdate();
  TextInfo& textInfo() { return info_; }
  const TextInfo& textInfo() const { return info_; }
  // Pushes the (changed) vertex positions of textInfo().meshInfo to the
  // display; they stay until the label is laid out again.
  void UpdateVertexData();

  // Size of the laid-out text in local units (lays out when needed).
  float preferredWidth();
  float preferredHeight();

  // How many times this label was laid out (the cache is tested with it).
  int layoutCount() const { return layoutCount_; }

  std::shared_ptr<const Raster> mainTexture() const override;

 public:
  bool HasContent() const override { return !text_.empty(); }

 protected:
  void PopulateMesh(UIMesh& mesh, float pixelSize) override;
  bool MeshOutdated(float pixelSize) const override;

 private:
  void Layout();
  void MarkLayoutDirty();
  // The size and the characters (with the breaks that wrapping added) that
  // keep the text inside rect as the fit allows.
  float FitToRect(const Rect& rect, std::u32string& codes) const;

  std::string text_;
  float fontSize_ = 36.0f;
  FontStyle style_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  TextFit fit_ = TextFit::None;
  float minFitScale_ = 0.55f;
  float laidOutSize_ = 0.0f;  // 0 before the first layout
  bool ellipsis_ = false;

  bool layoutDirty_ = true;
  // The local rectangle of the last layout (a new size or pivot lays out again).
  Rect layoutRect_{0.0f, 0.0f, -1.0f, -1.0f};
  int layoutCount_ = 0;
  TextInfo info_;
  float preferredWidth_ = 0.0f;
  float preferredHeight_ = 0.0f;
  int atlasPixelSize_ = 0;
  uint64_t atlasGeneration_ = 0;
  // The pixel size the quads were built for when they show one atlas texel
  // per screen pixel (small sizes), else 0.
  float texelExactPixelSize_ = 0.0f;
};

}  // namespace velmora
