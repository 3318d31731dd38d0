// Screenshot checks of the software-rendered frame: every glyph of every
// label leaves ink (a small phone, a phone and a landscape monitor), and
// rounded buttons are drawn without seams along their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "app_session.h"
#include "screen_size_param.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_objects.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"
#include "platform/ui/widgets.h"

namespace velmora::testing {
namespace {

float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class GlyphInkTest : public AppSessionTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  GlyphInkTest() : AppSessionTest({}, GetParam().width, GetParam().height) {}

  // Every visible character of every shown label on screen: the luminance
  // inside its quad must vary (ink over the background).
  // Only glyphs wholly inside `region` (fractions of the screen, from the
  // top-left) count: elsewhere the picture's numbers may lie under the UI.
  void ExpectEveryGlyphInked(int atLeast, Rect region = {0, 0, 1, 1}) {
    int checked = 0;
    CanvasWalker::Walk(engine, GetParam().width, GetParam().height, [&](const GraphicVisit& v) {
      auto* text = dynamic_cast<Text*>(v.graphic);
      // Labels faded below 40 % (numbers of a far zoom) are left out.
      if (!text || v.alpha * text->color().a < 0.4f) return;
      const TextInfo& info = text->textInfo();
      if (info.meshInfo.empty()) return;
      // Where the quads are now (labels may move their characters after layout).
      const std::vector<Vector3>& quads = info.meshInfo[0].vertices;
      for (std::size_t i = 0; i < info.characterInfo.size() && i * 4 + 3 < quads.size(); ++i) {
        const TextCharacterInfo& ci = info.characterInfo[i];
        if (!ci.isVisible) continue;
        const Vector2 a = v.ToScreen(quads[i * 4]), b = v.ToScreen(quads[i * 4 + 2]);
        const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))), x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
        const int top = GetParam().height - static_cast<int>(std::ceil(std::max(a.y, b.y)));
        const int bottom = GetParam().height - static_cast<int>(std::floor(std::min(a.y, b.y)));
        if (x1 <= x0 || bottom <= top) continue;  // a character the label has put away
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        if (x0 < region.xMin() * w || top < region.yMin() * h || x1 > region.xMax() * w || bottom > region.yMax() * h)
          continue;
        if (v.clip && !v.clip->Contains({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f})) continue;
        float lo = 1.0f, hi = 0.0f;
        for (int y = top; y < bottom; ++y)
          for (int x = x0; x < x1; ++x) {
            const float l = Luminance(backend->PixelAt(x, y));
            lo = std::min(lo, l), hi = std::max(hi, l);
          }
        ++checked;
        EXPECT_GT(hi - lo, 0.05f) << "glyph '" << static_cast<char>(ci.character) << "' of \"" << text->text()
                                  << "\" at " << x0 << "," << top << " shows no ink";
      }
    });
    EXPECT_GE(checked, atLeast);
  }
};

TEST_P(GlyphInkTest, EveryLabelOfTheMenuAndTheGameSceneIsInked) {
  ReachMenu();
  Frames(30);
  ExpectEveryGlyphInked(30);  // title, tabs and the bottom bar
  Run("tap @Tile\nwait 40\n");
  ASSERT_EQ(SceneName(), kGameScene);
  ExpectEveryGlyphInked(6);  // the palette's numbers
  Run("tap @ZoomIn\nwait 60\n");
  // The numbers in the middle of the picture.
  ExpectEveryGlyphInked(20, {0.3f, 0.35f, 0.4f, 0.3f});
}

// A small phone (tab labels about 11 px, tile hints 9 px), a phone and a
// landscape monitor.
INSTANTIATE_TEST_SUITE_P(Screens, GlyphInkTest, ::testing::Values(ScreenSize{360, 640}, ScreenSize{540, 960}, ScreenSize{1920, 1080}), Name);

class RoundedButtonSeamTest : public AppSessionTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  RoundedButtonSeamTest() : AppSessionTest({}, GetParam().width, GetParam().height) {}

  // The spread of luminance along a row (or a column) of the frame.
  float Spread(int x0, int y0, int x1, int y1) {
    float lo = 1.0f, hi = 0.0f;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float l = Luminance(backend->PixelAt(x, y));
        lo = std::min(lo, l), hi = std::max(hi, l);
      }
    return hi - lo;
  }
};

TEST_P(RoundedButtonSeamTest, TheFinishCardsDoneButtonHasNoSeamAlongItsEdges) {
  ReachMenu();
  Run("tap @Tile\nwait 40\ntap @FinishNowButton\nwait 5\ntap @FinishButton\nwait 60\n");
  const auto found = FindInteractable(engine, "ConfirmButton");
  ASSERT_EQ(found.size(), 1u);
  const Rect r = found[0].rect;  // from the top-left
  GameObject* button = found[0].object.get();
  ASSERT_NE(button, nullptr);
  // The corner radius in pixels: the button's radius in canvas units times the canvas scale.
  const float scale = r.height / RectTransform::Of(*button)->rect().height;
  const int radius = static_cast<int>(std::ceil(std::min(r.height * 0.5f, Theme::kRadiusLarge * scale)));
  const int left = static_cast<int>(std::ceil(r.x)), right = static_cast<int>(std::floor(r.xMax())) - 1;
  const int top = static_cast<int>(std::ceil(r.y)), bottom = static_cast<int>(std::floor(r.yMax())) - 1;
  // The row just inside the top edge, between the corners.
  EXPECT_LT(Spread(left + radius + 1, top + 1, right - radius - 1, top + 1), 0.02f);
  // The row through the edge itself (partly covered pixels) is even too.
  EXPECT_LT(Spread(left + radius + 1, top, right - radius - 1, top), 0.02f);
  // A row below the corners, from edge to edge but the soft pixel at each
  // end: it crosses the joins of the button's inner pieces.
  const int below = top + radius + 1;
  if (below < bottom - radius) {
    EXPECT_LT(Spread(left + 1, below, left + radius + 4, below), 0.02f);
    EXPECT_LT(Spread(right - radius - 4, below, right - 1, below), 0.02f);
  }
  // The column just inside the left edge, between the corners.
  if (top + radius + 1 < bottom - radius - 1) {
    EXPECT_LT(Spread(left + 1, top + radius + 1, left + 1, bottom - radius - 1), 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, RoundedButtonSeamTest,
                         ::testing::Values(ScreenSize{360, 640}, ScreenSize{540, 960}, ScreenSize{1920, 1080}), Name);

}  // namespace
}  // namespace velmora::testing
