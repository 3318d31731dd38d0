/*
 * Runs BreakLines at font size 40 and checks its result against widths measured apart from it, by
 * adding up the font's own glyph advances. The font directory is set before each test because that
 * measurement needs the metrics. The result is then cut at its line breaks, so that each piece can
 * be measured and the text put together again.
 */
#include "frame/line_breaks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/utf8.h"

namespace velmora::testing {
namespace {

class LineBreaksTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Fonts::SetDirectory(std::filesystem::path(VELMORA_ASSET_DIR) / "fonts")); }
  static float Width(const std::string& line, float size = 40.0f) {
    float w = 0.0f;
    // Walks code points, not bytes: the é of "numéro" takes two bytes in UTF-8 but has one
    // advance.
    for (char32_t c : DecodeUtf8(line)) w += FontLibrary::Metrics(FontStyle::Normal, c).advance * size;
    return w;
  }
  static std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    // An empty text gives no line here, and a break at the very end adds no empty line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(LineBreaksTest, BreaksAtBlanksSoEveryLineFitsAndNoWordIsLost) {
  const std::string text = "We are sorry, there was a problem loading the ad. Please check your internet connection.";
  const float width = 600.0f;
  const std::string broken = BreakLines(text, width, 40.0f, FontStyle::Normal);
  const auto lines = Split(broken);
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(Width(lines[i]), width) << lines[i];
    if (i + 1 < lines.size()) {
      // Greedy: the next line's first word would not have fitted.
      const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
      EXPECT_GT(Width(lines[i] + " " + next), width) << lines[i];
    }
    // One blank goes back in for each break, so the comparison below holds only if a break
    // replaces exactly one blank and leaves the words alone.
    joined += (i ? " " : "") + lines[i];
  }
  EXPECT_EQ(joined, text);
}

TEST_F(LineBreaksTest, KeepsWhatNeedsNoBreaking) {
  const struct {
    std::string text;
    float width;
    std::string expected;
  } cases[] = {
      {"Successfully added 1 Flood Fill", 2000.0f, "Successfully added 1 Flood Fill"},
      {"two\nlines", 2000.0f, "two\nlines"},
      {"", 100.0f, ""},
      {"Unbreakable", 10.0f, "Unbreakable"},  // a word wider than the line keeps its own line
      {"a  b", 2000.0f, "a  b"},
      {" leading", 2000.0f, " leading"},
      {"no width given", 0.0f, "no width given"},
  };
  // A width of 0 sets no limit: that text comes back whole, not one word per line.
  for (const auto& c : cases) EXPECT_EQ(BreakLines(c.text, c.width, 40.0f, FontStyle::Normal), c.expected) << c.text;
}

TEST_F(LineBreaksTest, ExistingLineBreaksStartNewLinesAndWideWordsStandAlone) {
  EXPECT_EQ(BreakLines("Couleur par\nnuméro", 2000.0f, 40.0f, FontStyle::Normal), "Couleur par\nnuméro");
  // The one extra unit lets "wide" fit but leaves no room for a blank and a second word.
  EXPECT_EQ(BreakLines("wide wide", Width("wide") + 1.0f, 40.0f, FontStyle::Normal), "wide\nwide");
}

}  // namespace
}  // namespace velmora::testing
