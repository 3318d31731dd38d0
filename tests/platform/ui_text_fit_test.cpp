// Labels that fit their text to their rectangle: one line made smaller, or
// lines broken at blanks and made smaller while they are too tall.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/log.h"
#include "ui_test_fixture.h"

namespace velmora::testing {
namespace {

class TextFitTest : public UiTest {
 protected:
  Text& Label(const std::string& text, float width, float height, TextFit fit, float size = 40.0f) {
    Text& label = Widgets::MakeLabel(canvas(), "Label", text, size, Theme::kText, TextAnchor::MiddleCenter,
                                     {width, height});
    Place(label.rectTransform(), 50, 400, width, height);
    label.SetFit(fit);
    return label;
  }
  // The box of the label's glyphs in its own units: {left, bottom, right, top}.
  static std::array<float, 4> InkBox(Text& label) {
    label.ForceMeshUpdate();
    std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const TextCharacterInfo& c : label.textInfo().characterInfo) {
      if (!c.isVisible) continue;
      box = {std::min(box[0], c.bottomLeft.x), std::min(box[1], c.bottomLeft.y), std::max(box[2], c.topRight.x),
             std::max(box[3], c.topRight.y)};
    }
    return box;
  }
  static bool Inside(Text& label) {
    const std::array<float, 4> ink = InkBox(label);
    const Rect r = label.rectTransform().rect();
    return ink[0] >= r.xMin() - 0.5f && ink[2] <= r.xMax() + 0.5f && ink[1] >= r.yMin() - 0.5f &&
           ink[3] <= r.yMax() + 0.5f;
  }
};

TEST_F(TextFitTest, TextThatFitsKeepsItsSizeWhateverTheFit) {
  for (TextFit fit : {TextFit::None, TextFit::Shrink, TextFit::WrapThenShrink}) {
    Text& label = Label("Keep", 400, 100, fit);
    EXPECT_FLOAT_EQ(label.laidOutFontSize(), 40.0f);
    EXPECT_EQ(label.textInfo().lineCount, 1);
  }
}

TEST_F(TextFitTest, ShrinkMakesOneLongLineAsWideAsTheRectangle) {
  const std::string text = "Weitermalen, bitte";
  Text& spilling = Label(text, 300, 80, TextFit::None);
  EXPECT_FALSE(Inside(spilling)) << "the fixture's text is wider than its label";
  Text& shrunk = Label(text, 300, 80, TextFit::Shrink);
  EXPECT_LT(shrunk.laidOutFontSize(), 40.0f);
  EXPECT_GT(shrunk.laidOutFontSize(), 40.0f * 0.55f) << "this one fits before the smallest size";
  EXPECT_EQ(shrunk.textInfo().lineCount, 1);
  EXPECT_TRUE(Inside(shrunk));
  EXPECT_FLOAT_EQ(shrunk.fontSize(), 40.0f) << "the size asked for stays";
  EXPECT_EQ(shrunk.text(), text) << "the text stays as set";
}

TEST_F(TextFitTest, ShrinkStopsAtItsSmallestScale) {
  Text& label = Label("A text far too long for a label this narrow", 100, 80, TextFit::Shrink);
  label.SetFit(TextFit::Shrink, 0.8f);
  EXPECT_NEAR(label.laidOutFontSize(), 40.0f * 0.8f, 1e-3f);
}

TEST_F(TextFitTest, WrapBreaksAtBlanksToTheWidthBeforeItShrinks) {
  Text& label = Label("Pictures you begin to colour wait for you here.", 420, 200, TextFit::WrapThenShrink);
  EXPECT_FLOAT_EQ(label.laidOutFontSize(), 40.0f) << "two or three lines fit without shrinking";
  EXPECT_GE(label.textInfo().lineCount, 2);
  EXPECT_TRUE(Inside(label));
  // The breaks took the place of blanks: as many characters as written.
  const auto& characters = label.textInfo().characterInfo;
  EXPECT_EQ(characters.size(), std::string("Pictures you begin to colour wait for you here.").size());
  EXPECT_EQ(std::count_if(characters.begin(), characters.end(), [](const TextCharacterInfo& c) { return c.character == U'\n'; }),
            label.textInfo().lineCount - 1);

  Text& tight = Label("Pictures you begin to colour wait for you here.", 420, 60, TextFit::WrapThenShrink);
  EXPECT_LT(tight.laidOutFontSize(), 40.0f) << "lines taller than the label make it smaller";
  EXPECT_TRUE(Inside(tight));
}

TEST_F(TextFitTest, ANewRectangleFitsTheTextAgain) {
  Text& label = Label("Bibliothek und Galerie", 600, 80, TextFit::Shrink);
  EXPECT_FLOAT_EQ(label.laidOutFontSize(), 40.0f);
  Place(label.rectTransform(), 50, 400, 400, 80);
  EXPECT_LT(label.laidOutFontSize(), 40.0f);
  EXPECT_TRUE(Inside(label));
}

TEST_F(TextFitTest, ACharacterTheFontLacksIsLoggedOnceAndDrawnAsAQuestionMark) {
  LogCapture log;
  Text& label = Label("\xF0\x9F\xA6\x8A\xF0\x9F\xA6\x8A", 400, 100, TextFit::None);  // two foxes: DejaVu Sans has no emoji
  label.ForceMeshUpdate();
  std::size_t warnings = 0;
  for (const LogCapture::Line& line : log.lines()) warnings += line.message.find("U+1F98A") != std::string::npos;
  EXPECT_EQ(warnings, 1u);
  EXPECT_TRUE(label.textInfo().characterInfo[0].isVisible) << "the question mark stands in";
}

}  // namespace
}  // namespace velmora::testing
