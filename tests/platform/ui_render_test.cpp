/*
 * Draws small scenes and compares single pixels of the finished frame with the colours expected
 * there. Each test builds elements under the screen canvas or a world canvas, places them in
 * pixels, steps a frame and samples it with At and ColorNear. Changes to an element show only
 * after the next Frame(), so every edit is followed by one before sampling. The renderer's upload,
 * batch and triangle counts describe the latest frame, which lets tests check the cost of drawing
 * as well as the picture.
 */
#include "platform/core/image_codec.h"
#include "support/temp_dir.h"
#include "ui_test_fixture.h"

namespace velmora::testing {
namespace {

// Pixels are read back from the software-rendered frame; PixelAt counts
// rows from the top like a screenshot, screen positions count from the bottom.
class RenderTest : public UiTest {
 protected:
  // Flips the row, since callers count from the bottom: on the 960-pixel screen yUp = 220 reads
  // row 739. Fractions are cut off, not rounded.
  Color At(float x, float yUp) { return backend().PixelAt(static_cast<int>(x), height_ - 1 - static_cast<int>(yUp)); }
};

// The panel covers columns 100 to 149 and rows 200 to 239: the lower and left edges belong to it,
// the upper and right ones do not.
TEST_F(RenderTest, TintedPanelIsDrawnWhereItsRectangleIs) {
  Image& panel = Widgets::MakePanel(canvas(), "Panel", {0.2f, 0.4f, 0.8f, 1});
  Place(panel.rectTransform(), 100, 200, 50, 40);
  Frame();
  EXPECT_TRUE(ColorNear(At(125, 220), {0.2f, 0.4f, 0.8f, 1}));
  EXPECT_TRUE(ColorNear(At(100, 200), {0.2f, 0.4f, 0.8f, 1}));  // its lower-left pixel
  EXPECT_TRUE(ColorNear(At(99, 220), Theme::kBackground));
  EXPECT_TRUE(ColorNear(At(125, 240), Theme::kBackground));      // just above its top edge
}

// With a radius of 20 the arc's centre is (120, 120). Pixel (101, 101) is about 27 away from it
// and stays empty, while at x = 120 the arc has ended and the bottom edge is straight.
TEST_F(RenderTest, RoundedCornersLeaveTheCornerEmpty) {
  Image& panel = Widgets::MakePanel(canvas(), "Card", Color::Black(), 20);
  Place(panel.rectTransform(), 100, 100, 200, 100);
  Frame();
  EXPECT_TRUE(ColorNear(At(101, 101), Theme::kBackground));
  EXPECT_TRUE(ColorNear(At(200, 150), Color::Black()));
  EXPECT_TRUE(ColorNear(At(120, 101), Color::Black(), 0.05f));  // the straight edge is filled
}

TEST_F(RenderTest, GroupAlphaBlendsAndHidesTheSubtree) {
  Image& panel = Widgets::MakePanel(canvas(), "Panel", Color::Black());
  Place(panel.rectTransform(), 0, 0, 100, 100);
  auto* group = panel.gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  Frame();
  const Color bg = Theme::kBackground;
  // Black at half alpha over the background leaves half of each background channel; the frame
  // itself stays opaque.
  EXPECT_TRUE(ColorNear(At(50, 50), {bg.r * 0.5f, bg.g * 0.5f, bg.b * 0.5f, 1}, 0.02f));
  group->alpha = 0;
  Frame();
  EXPECT_TRUE(ColorNear(At(50, 50), bg));
}

// The bar fills from the left: a quarter of 200 pixels ends at x = 50, so 40 is inside and 60
// outside.
TEST_F(RenderTest, FillAmountDrawsPartOfABar) {
  Image& bar = Widgets::MakePanel(canvas(), "Bar", Color::Black());
  Place(bar.rectTransform(), 0, 0, 200, 20);
  bar.SetType(ImageType::Filled);
  bar.SetFillAmount(0.25f);
  Frame();
  EXPECT_TRUE(ColorNear(At(40, 10), Color::Black()));
  EXPECT_TRUE(ColorNear(At(60, 10), Theme::kBackground));
  bar.SetFillAmount(1.5f);  // clamped: full
  Frame();
  EXPECT_TRUE(ColorNear(At(195, 10), Color::Black()));
  bar.SetFillAmount(-0.2f);  // clamped: empty
  Frame();
  EXPECT_TRUE(ColorNear(At(5, 10), Theme::kBackground));
}

TEST_F(RenderTest, RasterImageShowsItsPixelsBottomRowFirst) {
  auto raster = Raster::Create(2, 2, PixelFormat::ARGB32);
  raster->SetPixel(0, 0, {1, 0, 0, 1});  // bottom-left red
  raster->SetPixel(1, 1, {0, 0, 1, 1});  // top-right blue
  raster->SetPixel(1, 0, {0, 1, 0, 1});
  raster->SetPixel(0, 1, {1, 1, 1, 1});
  raster->Apply();
  // A white panel colour leaves the picture's own colours unchanged.
  Image& image = Widgets::MakePanel(canvas(), "Picture", Color::White());
  image.SetTexture(raster);
  Place(image.rectTransform(), 0, 0, 100, 100);
  Frame();
  // Each picture pixel covers 50 x 50 on screen, and the samples are taken in the middle of these
  // cells.
  EXPECT_TRUE(ColorNear(At(25, 25), {1, 0, 0, 1}));
  EXPECT_TRUE(ColorNear(At(75, 75), {0, 0, 1, 1}));
  EXPECT_TRUE(ColorNear(At(75, 25), {0, 1, 0, 1}));
}

// Every picture pixel covers its own cell on screen, up to the last column
// and row (a 40 x 30 picture at 10 screen pixels per picture pixel).
TEST_F(RenderTest, PicturePixelsMapOntoTheirCellsExactly) {
  auto raster = Raster::Create(40, 30, PixelFormat::ARGB32);
  // Red grows with the column and green with the row, while blue flips between direct neighbours.
  // A shift by one column or row therefore changes blue by a full 1.0, far beyond the tolerance of
  // 0.02.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) raster->SetPixel(x, y, {x / 39.0f, y / 29.0f, (x + y) % 2 ? 1.0f : 0.0f, 1});
  raster->Apply();
  Image& image = Widgets::MakePanel(canvas(), "Picture", Color::White());
  image.SetTexture(raster);
  Place(image.rectTransform(), 20, 100, 400, 300);
  Frame();
  // The first entry names the pair type for the whole list. The four corners come first, then one
  // pixel from the interior.
  for (auto [x, y] : {std::pair{0, 0}, {39, 29}, {39, 0}, {0, 29}, {17, 11}}) {
    SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
    // Samples near opposite corners of the cell. Pixel (39, 29) is read at (411, 391) and (419,
    // 398), just inside the picture's end at (420, 400).
    EXPECT_TRUE(ColorNear(At(20 + 10 * x + 1, 100 + 10 * y + 1), raster->GetPixel(x, y)));
    EXPECT_TRUE(ColorNear(At(20 + 10 * x + 9, 100 + 10 * y + 8), raster->GetPixel(x, y)));
  }
}

TEST_F(RenderTest, TextureIsUploadedOnlyWhenTheRasterWasApplied) {
  auto raster = Raster::Create(4, 4, PixelFormat::RGBA32);
  raster->Fill({1, 0, 0, 1});
  raster->Apply();
  Image& image = Widgets::MakePanel(canvas(), "Picture", Color::White());
  image.SetTexture(raster);
  Place(image.rectTransform(), 0, 0, 40, 40);
  Frame();
  // Other textures may be uploaded in the first frame too, so this is only a lower bound; from the
  // next frame on the counts are exact.
  const int first = backend().renderer().stats().textureUploads;
  EXPECT_GE(first, 1);
  Frame();
  EXPECT_EQ(backend().renderer().stats().textureUploads, 0);
  // A picture pixel is 10 screen pixels wide, so the sample at (5, 5) lies in this one.
  raster->SetPixel(0, 0, {0, 1, 0, 1});  // written, not applied: not shown yet
  Frame();
  EXPECT_EQ(backend().renderer().stats().textureUploads, 0);
  EXPECT_TRUE(ColorNear(At(5, 5), {1, 0, 0, 1}));
  raster->Apply();
  Frame();
  EXPECT_EQ(backend().renderer().stats().textureUploads, 1);
  EXPECT_TRUE(ColorNear(At(5, 5), {0, 1, 0, 1}));
  // The image has to let go of the raster as well as the test's own pointer, or the raster would
  // live on and its texture with it.
  image.SetTexture(nullptr);
  raster.reset();
  Frame(2);
  EXPECT_EQ(backend().renderer().stats().texturesAlive, 0);  // the texture went with its raster
}

// The dots form a 10 x 10 grid at a spacing of 20, so dot 37 sits at (140, 60). Two triangles for
// each quad make 200, which leaves no room for extra geometry.
TEST_F(RenderTest, ElementsWithTheSameTextureShareOneBatch) {
  for (int i = 0; i < 100; ++i) {
    Image& dot = Widgets::MakePanel(canvas(), "Dot", {0.5f, 0.5f, 0.5f, 1});
    Place(dot.rectTransform(), static_cast<float>(i % 10) * 20, static_cast<float>(i / 10) * 20, 10, 10);
  }
  Frame();
  EXPECT_EQ(backend().renderer().stats().batches, 1);
  EXPECT_EQ(backend().renderer().stats().triangles, 200);
}

// The screen centre is (270, 480), so the marker first covers x = 270 to 370. Moving the camera
// one unit right shifts it by 100 pixels to 170 to 270. Empty areas take the camera's background
// colour here, not the theme's.
TEST_F(RenderTest, WorldSpaceQuadsFollowTheCamera) {
  GameObject* camObject = engine().CreateObject("Camera");
  Transform& eye = Transform::Ensure(*camObject);
  auto* camera = camObject->AddComponent<Camera>();
  camera->orthographicSize = 4.8f;  // 100 pixels per unit on a 960-pixel screen
  GameObject* world = engine().CreateObject("Picture");
  Widgets::MakeWorldCanvas(*world, camera);
  Image& marker = Widgets::MakePanel(*world, "Marker", {1, 0, 0, 1}, 0, {1, 1});
  marker.rectTransform().SetPivot({0, 0});  // covers (0, 0) .. (1, 1)
  Frame();
  // World (0.5, 0.5) is 50 pixels right of and above the screen centre.
  EXPECT_TRUE(ColorNear(At(270 + 50, 480 + 50), {1, 0, 0, 1}));
  EXPECT_TRUE(ColorNear(At(270 - 10, 480 + 50), camera->backgroundColor));
  eye.SetLocalPosition({1, 0, 0});  // the view moves right: the quad moves left
  Frame();
  EXPECT_TRUE(ColorNear(At(270 - 50, 480 + 50), {1, 0, 0, 1}));
  EXPECT_TRUE(ColorNear(At(270 + 50, 480 + 50), camera->backgroundColor));
  // Screen-space UI is drawn above the world.
  Image& overlay = Widgets::MakePanel(canvas(), "Overlay", {0, 0, 1, 1});
  // Placed over the red marker, which covers (220, 530) at this point; blue there proves the order
  // of drawing.
  Place(overlay.rectTransform(), 200, 500, 50, 50);
  Frame();
  EXPECT_TRUE(ColorNear(At(220, 530), {0, 0, 1, 1}));
}

TEST_F(RenderTest, LabelGlyphsAreDrawnInTheTextColour) {
  Text& label = Widgets::MakeLabel(canvas(), "Label", "WWWW", 60, Color::Black(), TextAnchor::MiddleCenter);
  Place(label.rectTransform(), 0, 400, 540, 100);
  Frame();
  int dark = 0;
  // Row 450 is the middle of the label, where the strokes of all four letters cross it.
  for (int x = 0; x < 540; ++x)
    if (At(static_cast<float>(x), 450).r < 0.3f) ++dark;
  EXPECT_GT(dark, 20);
  label.SetColor({1, 1, 1, 0});  // clear: nothing drawn
  Frame();
  dark = 0;
  for (int x = 0; x < 540; ++x)
    if (At(static_cast<float>(x), 450).r < 0.3f) ++dark;
  EXPECT_EQ(dark, 0);
}

TEST_F(RenderTest, ScreenshotHoldsTheFramePixels) {
  Image& panel = Widgets::MakePanel(canvas(), "Panel", {0.9f, 0.1f, 0.3f, 1});
  Place(panel.rectTransform(), 0, 0, 270, 480);  // lower-left quarter
  Frame();
  TempDir dir;
  std::string error;
  ASSERT_TRUE(backend().SaveScreenshot(dir.path() / "frame.png", &error)) << error;
  RasterPtr png = ImageCodec::DecodeFile(dir.path() / "frame.png", 0, &error);
  // Stops here if decoding failed, because the checks below read through the pointer.
  ASSERT_NE(png, nullptr) << error;
  EXPECT_EQ(png->width(), 540);
  EXPECT_EQ(png->height(), 960);
  // Decoded rasters have row 0 at the bottom, like the screen.
  EXPECT_TRUE(ColorNear(png->GetPixel(10, 10), {0.9f, 0.1f, 0.3f, 1}));
  EXPECT_TRUE(ColorNear(png->GetPixel(530, 950), Theme::kBackground));
  EXPECT_TRUE(ColorNear(backend().ReadFrame()->GetPixel(10, 10), {0.9f, 0.1f, 0.3f, 1}));
  // A failed save returns false and names the path in the error text.
  EXPECT_FALSE(backend().SaveScreenshot("/nonexistent/dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent/dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace velmora::testing
