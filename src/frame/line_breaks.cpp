#include "frame/line_breaks.h"

#include "platform/ui/glyph_atlas.h"
#include "platform/ui/utf8.h"

namespace velmora {
namespace {

// Width of a run of text without blanks as a label lays it out: the
// advances and the kerning of each pair.
float RunWidth(std::string_view run, float fontSize, FontStyle style) {
  float width = 0.0f;
  char32_t before = 0;
  for (char32_t c : DecodeUtf8(run)) {
    if (before) width += FontLibrary::Kerning(style, before, c) * fontSize;
    width += FontLibrary::Metrics(style, c).advance * fontSize;
    before = c;
  }
  return width;
}

}  // namespace

std::string BreakLines(std::string_view text, float maxWidth, float fontSize, FontStyle style) {
  if (maxWidth <= 0.0f || !FontLibrary::Ready()) return std::string(text);
  // Blanks and line breaks are single bytes in UTF-8 and never part of a
  // longer sequence, so the text can be cut at them byte by byte.
  const float blank = RunWidth(" ", fontSize, style);
  std::string out;
  out.reserve(text.size());
  float lineWidth = 0.0f;
  bool firstOnLine = true;
  std::size_t i = 0;
  while (i <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(" \n", i), text.size());
    const std::string_view word = text.substr(i, end - i);
    const float wordWidth = RunWidth(word, fontSize, style);
    if (!firstOnLine && lineWidth > 0.0f && lineWidth + blank + wordWidth > maxWidth) {
      out.push_back('\n');
      lineWidth = 0.0f;
      firstOnLine = true;
    }
    if (!firstOnLine) {
      out.push_back(' ');
      lineWidth += blank;
    }
    out.append(word);
    lineWidth += wordWidth;
    firstOnLine = false;
    if (end == text.size()) break;
    if (text[end] == '\n') {
      out.push_back('\n');
      lineWidth = 0.0f;
      firstOnLine = true;
    }
    i = end + 1;
  }
  return out;
}

}  // namespace velmora
