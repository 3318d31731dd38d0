/*
 * Checks when the renderer may show its last frame again and when it must draw a new one. The
 * fixture builds a small screen and draws it once; tests then change something or nothing, run
 * another frame and read the reuse flag along with the pixels. Screenshots taken from a kept frame
 * must match a fresh drawing. A second group checks that the clear colour still shows wherever a
 * backdrop panel does not fully cover the screen.
 */
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "platform/core/image_codec.h"
#include "support/temp_dir.h"
#include "ui_test_fixture.h"

namespace velmora::testing {
namespace {

// A screen with a label, a picture and a clipped panel, as most frames have.
class KeptFrameTest : public UiTest {
 protected:
  // Ends with one drawn frame, so a test that changes nothing finds its next frame reused. The
  // picture covers 20 to 120 on both axes, which makes (70, 70) its centre.
  void SetUp() override {
    UiTest::SetUp();
    picture = Raster::Create(2, 2);
    picture->Fill({0.1f, 0.6f, 0.2f, 1});
    picture->Apply();
    image = &Widgets::MakePanel(canvas(), "Picture", Color::White());
    image->SetTexture(picture);
    Place(image->rectTransform(), 20, 20, 100, 100);
    label = &Widgets::MakeLabel(canvas(), "Label", "Kept 123", 40, Color::Black());
    Place(label->rectTransform(), 20, 600, 400, 80);
    RectTransform& mask = Widgets::MakeRect(canvas(), "Mask");
    Place(mask, 200, 300, 100, 100);
    mask.gameObject().AddComponent<RectMask2D>();
    clipped = &Widgets::MakePanel(mask.gameObject(), "Clipped", {0.8f, 0.2f, 0.2f, 1});
    Place(clipped->rectTransform(), 0, 0, 200, 50);  // reaches past the mask on the right
    maskRect = &mask;
    Frame();
  }
  // Takes y counted up from the bottom, as Place does, while the backend counts rows from the top:
  // on a screen 960 high, yUp 70 reads row 889.
  Color At(float x, float yUp) { return backend().PixelAt(static_cast<int>(x), height_ - 1 - static_cast<int>(yUp)); }
  bool Reused() { return backend().renderer().stats().reused; }

 public:  // for the change cases
  using UiTest::Place;
  RasterPtr picture;
  // These raw pointers refer to widgets that live under the canvas; the fixture does not free
  // them.
  Image* image = nullptr;
  Text* label = nullptr;
  Image* clipped = nullptr;
  RectTransform* maskRect = nullptr;
};

// The size check has to come first, since the length for memcmp is taken from the first raster
// alone. Both rasters must also share a pixel format, which is not compared.
bool SamePixels(const Raster& a, const Raster& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.RawBytes().data(), b.RawBytes().data(), a.RawBytes().size()) == 0;
}

TEST_F(KeptFrameTest, AnUnchangedFrameIsNotDrawnAgain) {
  EXPECT_FALSE(Reused());  // the first frame is drawn
  // Holds the pixels of the drawn frame, to show after three reused frames that the picture is
  // still the same.
  const RasterPtr first = backend().ReadFrame();
  const int batches = backend().renderer().stats().batches;
  for (int i = 0; i < 3; ++i) {
    Frame();
    SCOPED_TRACE(i);
    EXPECT_TRUE(Reused());
    EXPECT_EQ(backend().renderer().stats().batches, batches);  // the kept frame's
    EXPECT_EQ(backend().renderer().stats().textureUploads, 0);
  }
  EXPECT_TRUE(SamePixels(*backend().ReadFrame(), *first));
}

TEST_F(KeptFrameTest, PixelsWrittenButNotAppliedStayHidden) {
  // Fill without Apply leaves the raster's version as it was, so the renderer sees no change and
  // the old green stays on screen.
  picture->Fill({0, 0, 1, 1});
  Frame();
  EXPECT_TRUE(Reused());
  EXPECT_TRUE(ColorNear(At(70, 70), {0.1f, 0.6f, 0.2f, 1}));
}

// A change, a pixel that shows it, and the colour expected there after it.
struct Redraw {
  std::string name;
  std::function<void(KeptFrameTest&)> change;
  // Counted up from the bottom, as At expects.
  Vector2 at;
  Color expected;
};

// GoogleTest finds this by the argument's type and prints the case name; without it a failure
// would dump the raw bytes of the struct.
void PrintTo(const Redraw& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds just the parameter, because the fixture already brings the Test base
// that TestWithParam would add a second time.
class KeptFrameRedrawTest : public KeptFrameTest, public ::testing::WithParamInterface<Redraw> {};

TEST_P(KeptFrameRedrawTest, AChangedFrameIsDrawn) {
  // Reuse must be working before the change, or the later check that the frame was not reused
  // would prove nothing.
  Frame();
  ASSERT_TRUE(Reused());
  GetParam().change(*this);
  Frame();
  EXPECT_FALSE(Reused());
  EXPECT_TRUE(ColorNear(At(GetParam().at.x, GetParam().at.y), GetParam().expected));
  Frame();
  EXPECT_TRUE(Reused());  // and kept again from then on
}

// The probe points are chosen to show the change. In ElementMoved, x 200 is outside the old span
// of 20 to 120 and in the middle of the new one, 150 to 250. In ClipWidened, x 330 lies past the
// mask's old right edge at 300 but inside the panel, which runs from 200 to 400.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptFrameRedrawTest,
    ::testing::Values(
        Redraw{"RasterApplied",
               [](KeptFrameTest& t) {
                 t.picture->Fill({0, 0, 1, 1});
                 t.picture->Apply();
               },
               {70, 70}, {0, 0, 1, 1}},
        Redraw{"ElementMoved", [](KeptFrameTest& t) { t.Place(t.image->rectTransform(), 150, 20, 100, 100); },
               {200, 70}, {0.1f, 0.6f, 0.2f, 1}},
        Redraw{"ColourChanged", [](KeptFrameTest& t) { t.clipped->SetColor({0.2f, 0.2f, 0.9f, 1}); },
               {250, 320}, {0.2f, 0.2f, 0.9f, 1}},
        Redraw{"ClipWidened",
               [](KeptFrameTest& t) { t.maskRect->SetSizeWithCurrentAnchors(Axis::Horizontal, 160); },
               {330, 320}, {0.8f, 0.2f, 0.2f, 1}},
        Redraw{"ElementHidden", [](KeptFrameTest& t) { t.image->gameObject().SetActive(false); }, {70, 70},
               Theme::kBackground}),
    [](const ::testing::TestParamInfo<Redraw>& info) { return info.param.name; });

TEST_F(KeptFrameTest, AScreenshotOfAKeptFrameEqualsAFreshlyDrawnOne) {
  // Makes the frame a reused one, so the screenshot below has to come from kept pixels.
  Frame();
  ASSERT_TRUE(Reused());
  TempDir dir;
  std::string error;
  ASSERT_TRUE(backend().SaveScreenshot(dir.path() / "kept.png", &error)) << error;
  // A second screen draws the same state from nothing.
  HeadlessBackend fresh(engine(), width_, height_);
  fresh.RenderNow();
  EXPECT_FALSE(fresh.renderer().stats().reused);
  EXPECT_TRUE(SamePixels(*backend().ReadFrame(), *fresh.ReadFrame()));
  ASSERT_TRUE(fresh.SaveScreenshot(dir.path() / "fresh.png", &error)) << error;
  // The files are decoded again and compared as pixels, which covers the way through the PNG
  // encoder as well as the frame in memory.
  const RasterPtr kept = ImageCodec::DecodeFile(dir.path() / "kept.png", 0, &error);
  const RasterPtr drawn = ImageCodec::DecodeFile(dir.path() / "fresh.png", 0, &error);
  ASSERT_TRUE(kept && drawn) << error;
  EXPECT_TRUE(SamePixels(*kept, *drawn));
}

TEST_F(KeptFrameTest, AScreenshotAfterAChangeShowsTheNewFrame) {
  Frame();
  clipped->SetColor({0.1f, 0.1f, 0.1f, 1});
  // Draws the new colour; the frame after it is a repeat, so a screenshot of anything older would
  // show the previous red.
  Frame();
  Frame();  // kept
  TempDir dir;
  std::string error;
  ASSERT_TRUE(backend().SaveScreenshot(dir.path() / "frame.png", &error)) << error;
  const RasterPtr png = ImageCodec::DecodeFile(dir.path() / "frame.png", 0, &error);
  ASSERT_NE(png, nullptr) << error;
  // No flip is needed: the decoded raster has row 0 at the bottom, and row 320 falls in the
  // clipped panel, which spans 300 to 350.
  EXPECT_TRUE(ColorNear(png->GetPixel(250, 320), {0.1f, 0.1f, 0.1f, 1}));
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

// A first panel over the whole screen stands in for the clear; where it
// leaves pixels or lets them through, the clear colour must still show.
struct Backdrop {
  // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
  std::string name;
  float height;  // of a panel from the bottom edge, screen is 960
  Color color;
  Color expectedAtTop;
};

void PrintTo(const Backdrop& c, std::ostream* os) { *os << c.name; }

class BackdropTest : public UiTest, public ::testing::WithParamInterface<Backdrop> {};

TEST_P(BackdropTest, TheTopRowShowsThePanelOrTheClearColour) {
  const Backdrop& c = GetParam();
  Image& panel = Widgets::MakePanel(canvas(), "Backdrop", c.color);
  Place(panel.rectTransform(), 0, 0, static_cast<float>(width_), c.height);
  Frame();
  // Row 0 is the top row here, the one a panel that is slightly too short leaves uncovered. Both
  // corners are read.
  EXPECT_TRUE(ColorNear(backend().PixelAt(0, 0), c.expectedAtTop));
  EXPECT_TRUE(ColorNear(backend().PixelAt(width_ - 1, 0), c.expectedAtTop));
  // Once more from a frame of other pixels, as after a change.
  panel.SetColor(Color::Black());
  // This black frame leaves other pixels behind; if the clear were wrongly skipped, they would
  // show through or remain in the top row.
  Frame();
  panel.SetColor(c.color);
  Frame();
  EXPECT_TRUE(ColorNear(backend().PixelAt(width_ / 2, 0), c.expectedAtTop));
}

const Color kDark{0.1f, 0.2f, 0.3f, 1};
// Half panel and half clear colour, the result of drawing kDark at alpha 0.5 over the background.
const Color kBlend{kDark.r * 0.5f + Theme::kBackground.r * 0.5f, kDark.g * 0.5f + Theme::kBackground.g * 0.5f,
                   kDark.b * 0.5f + Theme::kBackground.b * 0.5f, 1};

// The top row runs from 959 to 960 with its centre at 959.5, so a panel ending at 959.4 misses it
// and the clear colour must show.
INSTANTIATE_TEST_SUITE_P(Cases, BackdropTest,
                         ::testing::Values(Backdrop{"Covering", 960, kDark, kDark},
                                           Backdrop{"OneRowShort", 959.4f, kDark, Theme::kBackground},
                                           Backdrop{"Translucent", 960, {kDark.r, kDark.g, kDark.b, 0.5f}, kBlend}),
                         [](const ::testing::TestParamInfo<Backdrop>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::testing
