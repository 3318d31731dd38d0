/*
 * Checks text from its bytes to the drawn quads: decoding, layout into characters, words and
 * lines, kerning, alignment, atlas bitmaps and the mesh handed to the renderer. Labels are laid
 * out either by ForceMeshUpdate or during a frame, and textInfo() then holds the result. Its
 * vertices can be edited in place, and UpdateVertexData carries the edits into the mesh that
 * mesh() returns. Layout counts show which changes cause a new layout. The font folder is shared
 * by all labels, so it must be set before glyphs can be visible.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/utf8.h"
#include "ui_test_fixture.h"

namespace velmora::testing {
namespace {

class TextTest : public UiTest {
 protected:
  // The box is 400 x 100 units with its lower-left corner at (50, 400). Labels made in the same
  // test lie on top of each other, which does not matter to the layout checks.
  Text& Label(const std::string& text, float size = 40, TextAnchor alignment = TextAnchor::LowerLeft) {
    Text& label = Widgets::MakeLabel(canvas(), "Label", text, size, Theme::kText, alignment, {400, 100});
    Place(label.rectTransform(), 50, 400, 400, 100);
    return label;
  }
};

// Blanks count as characters but belong to no word, and the trailing one does not open a fourth.
// The table holds first index, last index and length: "12" runs from 4 to 5.
TEST_F(TextTest, CharactersWordsAndQuadsOfAColumnLabel) {
  Text& label = Label("3 k 12 ");
  label.ForceMeshUpdate();
  const TextInfo& info = label.textInfo();
  ASSERT_EQ(info.characterCount, 7);
  ASSERT_EQ(info.wordCount, 3);
  const int expectedWords[3][3] = {{0, 0, 1}, {2, 2, 1}, {4, 5, 2}};
  for (int w = 0; w < 3; ++w) {
    EXPECT_EQ(info.wordInfo[w].firstCharacterIndex, expectedWords[w][0]);
    EXPECT_EQ(info.wordInfo[w].lastCharacterIndex, expectedWords[w][1]);
    EXPECT_EQ(info.wordInfo[w].characterCount, expectedWords[w][2]);
  }
  const std::u32string codes = U"3 k 12 ";
  float previousRight = -1e9f;
  // previousRight starts far to the left so that the first glyph passes, and blanks leave it
  // unchanged.
  for (int i = 0; i < 7; ++i) {
    const TextCharacterInfo& c = info.characterInfo[i];
    EXPECT_EQ(c.character, codes[i]);
    EXPECT_EQ(c.meshIndex, 0);
    // Blanks take four vertices too, so a character's index alone gives its place: the 1 at index
    // 4 starts at vertex 16.
    ASSERT_EQ(c.vertexIndex, 4 * i);
    const auto& v = info.meshInfo[0].vertices;
    // The quad's four vertices are the corners BL, TL, TR, BR.
    EXPECT_EQ(v[c.vertexIndex + 0], c.bottomLeft);
    EXPECT_EQ(v[c.vertexIndex + 1], c.topLeft);
    EXPECT_EQ(v[c.vertexIndex + 3], c.bottomRight);
    if (codes[i] == U' ') {
      EXPECT_FALSE(c.isVisible);
      EXPECT_EQ(c.bottomLeft, c.topRight);  // a blank's quad has no size
      continue;
    }
    EXPECT_TRUE(c.isVisible);
    EXPECT_GT(c.topLeft.y, c.bottomLeft.y);
    EXPECT_GT(c.bottomRight.x, c.bottomLeft.x);
    EXPECT_FLOAT_EQ(c.topLeft.x, c.bottomLeft.x);
    // One unit of slack allows neighbouring quads to overlap slightly.
    EXPECT_GT(c.bottomLeft.x, previousRight - 1.0f);  // glyphs run left to right
    previousRight = c.bottomRight.x;
  }
  // Digits are about 0.73 em tall in DejaVu Sans.
  const TextCharacterInfo& three = info.characterInfo[0];
  // At size 40 the accepted height is between 27.2 and 31.2 units.
  EXPECT_NEAR((three.topLeft.y - three.bottomLeft.y) / 40.0f, 0.73f, 0.05f);
}

TEST_F(TextTest, QuadsScaleWithTheFontSize) {
  Text& small = Label("12", 10);
  Text& large = Label("12", 40);
  small.ForceMeshUpdate();
  large.ForceMeshUpdate();
  const auto& a = small.textInfo().characterInfo[1];
  const auto& b = large.textInfo().characterInfo[1];
  EXPECT_NEAR((b.bottomRight.x - b.bottomLeft.x) / (a.bottomRight.x - a.bottomLeft.x), 4.0f, 1e-3);
  EXPECT_NEAR(large.preferredWidth() / small.preferredWidth(), 4.0f, 1e-3);
}

// Pairs the font kerns sit closer than their advances; the line's width
// and the glyphs after the pair follow, and a blank between them stops it.
TEST_F(TextTest, KernedPairsSitCloserAndTheLineWidthFollows) {
  // Font metrics and kerning are given for size 1 and multiplied up. At 64 the pair moves by more
  // than a unit, far above the tolerance of 0.01, so a missing kern cannot slip through.
  const float size = 64;
  const float advanceT = FontLibrary::Metrics(FontStyle::Normal, U'T').advance * size;
  const float advanceO = FontLibrary::Metrics(FontStyle::Normal, U'o').advance * size;
  const float kern = FontLibrary::Kerning(FontStyle::Normal, U'T', U'o') * size;
  ASSERT_LT(kern, -1.0f) << "DejaVu Sans kerns T and o";
  EXPECT_EQ(FontLibrary::Kerning(FontStyle::Normal, U'1', U'2'), 0.0f) << "digits keep their even widths";

  Text& kerned = Label("To", size);
  Text& apart = Label("T o", size);
  kerned.ForceMeshUpdate();
  apart.ForceMeshUpdate();
  EXPECT_NEAR(kerned.preferredWidth(), advanceT + advanceO + kern, 0.01f);
  const auto& pair = kerned.textInfo().characterInfo;
  const float oLeft = FontLibrary::Metrics(FontStyle::Normal, U'o').minX * size;
  // Compares ink edges, not pen positions. The pen reaches the o after the T's advance plus the
  // kern, and each glyph's ink starts at its own minX from the pen, hence the difference of the
  // two.
  EXPECT_NEAR(pair[1].bottomLeft.x - pair[0].bottomLeft.x,
              advanceT + kern + oLeft - FontLibrary::Metrics(FontStyle::Normal, U'T').minX * size, 0.01f);
  const float blank = FontLibrary::Metrics(FontStyle::Normal, U' ').advance * size;
  EXPECT_NEAR(apart.preferredWidth(), advanceT + blank + advanceO, 0.01f) << "no kerning across a blank";
}

// Centring leaves half of the spare width on each side. The tolerances of 4 and 6 units cover the
// gap between the pen and the ink at the ends of the line, because the alignment works on
// advances.
TEST_F(TextTest, AlignmentPlacesTheLineInTheRectangle) {
  Text& centred = Label("Velmora", 40, TextAnchor::MiddleCenter);
  centred.ForceMeshUpdate();
  const Rect r = centred.rectTransform().rect();
  const auto& chars = centred.textInfo().characterInfo;
  // The pen runs from the line's start to its end over the advances.
  EXPECT_NEAR(chars.front().bottomLeft.x - r.xMin(), (r.width - centred.preferredWidth()) * 0.5f, 4.0f);
  Text& right = Label("Velmora", 40, TextAnchor::UpperRight);
  right.ForceMeshUpdate();
  EXPECT_LE(right.textInfo().characterInfo.back().bottomRight.x, r.xMax() + 0.01f);
  EXPECT_GT(right.textInfo().characterInfo.back().bottomRight.x, r.xMax() - 6.0f);
  EXPECT_LE(right.textInfo().characterInfo.front().topLeft.y, r.yMax());
}

// The line break keeps an entry of its own at index 2, so index 3 is the c. Lines are numbered
// from 0 and go downwards, to smaller y.
TEST_F(TextTest, LineBreaksStartNewLinesAndEndWords) {
  Text& label = Label("ab\ncd");
  label.ForceMeshUpdate();
  const TextInfo& info = label.textInfo();
  EXPECT_EQ(info.lineCount, 2);
  EXPECT_EQ(info.wordCount, 2);
  EXPECT_EQ(info.characterInfo[3].lineNumber, 1);
  EXPECT_LT(info.characterInfo[3].bottomLeft.y, info.characterInfo[0].bottomLeft.y);
  EXPECT_NEAR(info.characterInfo[3].bottomLeft.x, info.characterInfo[0].bottomLeft.x, 1.0f);
}

// Only a change that can move glyphs within the rectangle may cost a layout: new text, weight or
// size of the rectangle. Repeated text, a new colour or a new position must not.
TEST_F(TextTest, UnchangedLabelIsNotLaidOutAgain) {
  Text& label = Label("Hello");
  Frame(3);
  EXPECT_EQ(label.layoutCount(), 1);
  label.SetText("Hello");               // the same text
  label.SetColor({1, 0, 0, 1});         // only recolours
  label.rectTransform().SetAnchoredPosition({60, 410});  // moving keeps the layout
  Frame(3);
  EXPECT_EQ(label.layoutCount(), 1);
  label.SetText("Hello!");
  Frame(2);
  EXPECT_EQ(label.layoutCount(), 2);
  label.SetBold(true);
  // The first call lays out the bold text; the second finds nothing changed and must not add to
  // the count.
  label.ForceMeshUpdate();
  label.ForceMeshUpdate();
  EXPECT_EQ(label.layoutCount(), 3);
  label.rectTransform().SetSizeDelta({500, 100});  // a new rectangle lays out again
  Frame();
  EXPECT_EQ(label.layoutCount(), 4);
}

// The text has four characters and so 16 laid-out vertices, the k at 8 to 11. The drawn mesh
// leaves the blanks out, which puts the k at 4 to 7. A new layout would overwrite the edited
// vertices, so the count must stay at 1.
TEST_F(TextTest, MovedVerticesArePushedToTheDisplayAndKept) {
  Text& label = Label("7 k ");
  label.ForceMeshUpdate();
  TextInfo& info = label.textInfo();
  auto& vertices = info.meshInfo[0].vertices;
  const Vector3 shift{100, 50, 0};
  for (int k = 0; k < 4; ++k) vertices[k] = vertices[k] + shift;       // the 7 moves
  for (int k = 0; k < 4; ++k) vertices[8 + k] = Vector3{0, 0, 0};     // the k collapses
  const Vector3 movedBL = vertices[0];
  label.UpdateVertexData();
  Frame();
  const UIMesh& drawn = label.mesh(1.0f);
  ASSERT_EQ(drawn.vertices.size(), 8u);  // two visible glyphs
  // A drawn glyph quad is its laid-out quad widened by the clear texel
  // around the ink (under 1.5 units at this size).
  auto nearMoved = [&](Vector3 p) {
    // The lower-left corner is widened down and to the left, so the drawn point may lie below the
    // edited one but never above it.
    return p.x <= movedBL.x && p.x > movedBL.x - 1.5f && p.y <= movedBL.y && p.y > movedBL.y - 1.5f;
  };
  EXPECT_TRUE(nearMoved(drawn.vertices[0].position));
  for (int k = 4; k < 8; ++k) EXPECT_EQ(drawn.vertices[k].position, (Vector3{0, 0, 0}));
  // Further frames without any change must keep the edit.
  Frame(2);
  EXPECT_TRUE(nearMoved(label.mesh(1.0f).vertices[0].position));
  EXPECT_EQ(label.layoutCount(), 1);
}

// Small text is drawn one atlas texel to a screen pixel, so renderers
// can place its bitmaps on whole pixels; larger text scales its bitmaps.
TEST_F(TextTest, SmallTextShowsOneTexelPerScreenPixel) {
  Text& label = Label("Animals", Theme::kTextSmall);
  struct Case {
    float pixelSize;  // canvas units per screen pixel
    bool texelExact;
  };
  for (const Case c : {Case{3.0f, true}, Case{2.0f, true}, Case{32.0f / 9.4f, true}, Case{0.5f, false}}) {
    const UIMesh& drawn = label.mesh(c.pixelSize);
    ASSERT_EQ(drawn.vertices.size(), 7u * 4u);
    // Dividing by the units per pixel gives the text's size on screen, from which the atlas size
    // is chosen.
    const int atlasSize = FontLibrary::PixelSizeFor(Theme::kTextSmall / c.pixelSize);
    // Texture coordinates run from 0 to 1 across the atlas, so its width turns a difference in u
    // into texels.
    const float texelsPerUnit = static_cast<float>(FontLibrary::Atlas(FontStyle::Normal, atlasSize).raster()->width());
    for (std::size_t q = 0; q < drawn.vertices.size(); q += 4) {
      const UIVertex& bl = drawn.vertices[q];
      const UIVertex& tr = drawn.vertices[q + 2];
      const float pixelsWide = (tr.position.x - bl.position.x) / c.pixelSize;
      const float texelsWide = (tr.uv.x - bl.uv.x) * texelsPerUnit;
      if (c.texelExact) {
        EXPECT_NEAR(pixelsWide, texelsWide, 0.01f) << "glyph " << q / 4 << " at " << c.pixelSize;
      } else {
        // Here the bitmap is stretched by the wanted size over the atlas size: 60 pixels from a
        // 40-pixel atlas would give 1.5 screen pixels per texel.
        EXPECT_NEAR(pixelsWide / texelsWide, Theme::kTextSmall / c.pixelSize / static_cast<float>(atlasSize), 0.01f);
      }
    }
  }
}

// The one-pixel stems of small glyphs (labels from 9 px up) come out
// solid: at least three quarters covered somewhere, not two faint
// half-covered columns.
TEST_F(TextTest, StemsOfSmallGlyphsAreSolid) {
  for (const int size : {9, 10, 11, 12, 13, 14, 15, 16}) {
    GlyphAtlas& atlas = FontLibrary::Atlas(FontStyle::Normal, size);
    for (const char32_t code : {U'l', U'i', U'I'}) {
      const Rect slot = atlas.Find(code);
      // Without a slot the loops below would read nothing and blame the stem.
      ASSERT_GT(slot.width, 0.0f);
      const Raster& raster = *atlas.raster();
      int strongest = 0;
      // Searches the slot for its highest coverage, kept in the fourth byte of each pixel. The
      // limit of 190 out of 255 is just under three quarters.
      for (int y = static_cast<int>(slot.y); y < static_cast<int>(slot.yMax()); ++y)
        for (int x = static_cast<int>(slot.x); x < static_cast<int>(slot.xMax()); ++x)
          strongest = std::max<int>(strongest, raster.RawBytes()[(static_cast<std::size_t>(y) * raster.width() + x) * 4 + 3]);
      EXPECT_GE(strongest, 190) << "'" << static_cast<char>(code) << "' at " << size << " px";
    }
  }
}

TEST_F(TextTest, EmptyAndUnknownCharactersDoNotBreakLayout) {
  Text& empty = Label("");
  empty.ForceMeshUpdate();
  EXPECT_EQ(empty.textInfo().characterCount, 0);
  EXPECT_EQ(empty.preferredHeight(), 0.0f);
  // The literal is split because "\xffb" would be read as one longer hex escape. The byte 0xFF
  // never occurs in UTF-8 and becomes a single replacement character, so a and b keep their places
  // around it.
  Text& odd = Label("a\xff" "b");
  odd.ForceMeshUpdate();
  EXPECT_EQ(odd.textInfo().characterCount, 3);
  EXPECT_EQ(odd.textInfo().characterInfo[1].character, U'\uFFFD');
  // A negative size is raised to 0, and the frame below must get through with such a label.
  odd.SetFontSize(-5);
  EXPECT_EQ(odd.fontSize(), 0.0f);
  Frame();
}

// The first line covers sequences of one to four bytes. In the overlong and surrogate cases every
// rejected byte yields its own replacement, and decoding goes on with the x that follows.
TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xa8"), U"a\u00e9\u20ac\U0001F3A8");
  EXPECT_EQ(DecodeUtf8("\xc3"), U"\uFFFD");                 // cut short
  EXPECT_EQ(DecodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD");        // overlong
  EXPECT_EQ(DecodeUtf8("\xed\xa0\x80x"), U"\uFFFD\uFFFD\uFFFDx");  // surrogate
}

// Without fonts the characters are still counted but none is visible.
TEST(FontsTest, MissingFolderIsReportedAndLabelsStillLayOut) {
  // Capturing has to start before the folder is set, since the error is logged during that call.
  LogCapture log;
  EXPECT_FALSE(Fonts::SetDirectory("/nonexistent/fonts"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DejaVuSans.ttf"));
  Engine engine;
  auto* label = engine.CreateObject("Label")->AddComponent<Text>();
  label->SetText("12");
  label->ForceMeshUpdate();
  EXPECT_EQ(label->textInfo().characterCount, 2);
  EXPECT_FALSE(label->textInfo().characterInfo[0].isVisible);
  // Puts the real folder back, because the setting outlives this test and its engine.
  EXPECT_TRUE(Fonts::SetDirectory(std::filesystem::path(VELMORA_ASSET_DIR) / "fonts"));
  EXPECT_TRUE(Fonts::Available());
}

}  // namespace
}  // namespace velmora::testing
