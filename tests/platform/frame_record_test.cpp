/*
 * Builds small draw lists and checks when a recorded frame counts as equal to a newly built one,
 * and when only a texture's area needs drawing again. Build turns a FrameSetup into a DrawList;
 * Record stores it with the output size, and Matches or ChangedTextureArea compares a later list
 * with that record. The fixture's two rasters are shared by the lists, so a test can alter a
 * raster after recording and build the same geometry again. The parameterised cases each alter one
 * thing and expect a mismatch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/render/frame_record.h"

namespace velmora::testing {
namespace {

// What a test frame holds: a textured quad (optionally clipped) over an
// untextured triangle, on a clear colour, at an output size.
struct FrameSetup {
  Color clear{0.9f, 0.9f, 0.9f, 1};
  Rect quad{10, 20, 30, 40};
  Color quadColor{1, 0, 0, 1};
  Vector2 uvMax{1, 1};
  // Cuts the quad, which spans x 10 to 40, down to x 10 to 25. The clip is set by default because
  // one of the change cases writes through it without checking for a value.
  std::optional<Rect> clip = Rect{0, 0, 25, 100};
  bool textured = true;
  bool otherTexture = false;
  Vector2 triangleTip{50, 90};
  bool extraQuad = false;
  int width = 200;
  int height = 100;
};

class FrameRecordTest : public ::testing::Test {
 protected:
  // Adds the same items in the same order for equal setups, so two calls differ only through the
  // setup or through what happened to the shared rasters in between.
  DrawList Build(const FrameSetup& setup) const {
    DrawList list;
    list.SetClearColor(setup.clear);
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    const Vertex triangle[3] = {{{0, 0}, grey, {}}, {setup.triangleTip, grey, {}}, {{100, 0}, grey, {}}};
    const uint32_t order[3] = {0, 1, 2};
    list.AddTriangles(nullptr, triangle, order);
    // Set after the triangle has been added, so the clip belongs to the quads that follow and the
    // triangle stays unclipped.
    list.SetClip(setup.clip);
    // With textured off the list gets no raster at all, whatever otherTexture says.
    const RasterPtr texture = !setup.textured ? nullptr : setup.otherTexture ? other : picture;
    list.AddRect(texture, setup.quad, setup.quadColor, {0, 0}, setup.uvMax);
    if (setup.extraQuad) list.AddRect(texture, {0, 0, 5, 5}, setup.quadColor);
    return list;
  }
  // Both rasters have the same size and creation path, so swapping one for the other changes
  // nothing but which raster the quad refers to.
  RasterPtr picture = Raster::Create(4, 4);
  RasterPtr other = Raster::Create(4, 4);
};

TEST_F(FrameRecordTest, AFrameBuiltAgainTheSameWayMatches) {
  FrameRecord record;
  record.Record(Build({}), 200, 100);
  EXPECT_TRUE(record.Matches(Build({}), 200, 100));
  EXPECT_TRUE(record.Matches(Build({}), 200, 100));  // matching does not use the record up
}

TEST_F(FrameRecordTest, NothingMatchesBeforeTheFirstRecordOrAfterForget) {
  FrameRecord record;
  EXPECT_FALSE(record.Matches(Build({}), 200, 100));
  record.Record(Build({}), 200, 100);
  record.Forget();
  EXPECT_FALSE(record.Matches(Build({}), 200, 100));
  record.Record(Build({}), 200, 100);
  EXPECT_TRUE(record.Matches(Build({}), 200, 100));
}

TEST_F(FrameRecordTest, PixelWritesWithoutApplyDoNotChangeTheFrame) {
  // Until Apply the display keeps showing the applied pixels.
  FrameRecord record;
  record.Record(Build({}), 200, 100);
  picture->SetPixel(1, 1, {0, 1, 0, 1});
  EXPECT_TRUE(record.Matches(Build({}), 200, 100));
  picture->Apply();
  EXPECT_FALSE(record.Matches(Build({}), 200, 100));
}

TEST_F(FrameRecordTest, TheRecordKeepsNoRasterAlive) {
  // The weak pointer watches without owning. The list passed to Record is a temporary that is gone
  // by the next statement, so after the reset only the record itself could still hold the raster.
  std::weak_ptr<Raster> watched = picture;
  FrameRecord record;
  record.Record(Build({}), 200, 100);
  picture.reset();
  EXPECT_TRUE(watched.expired());
}

TEST_F(FrameRecordTest, ANewRasterInPlaceOfADeadOneDoesNotMatch) {
  FrameRecord record;
  record.Record(Build({}), 200, 100);
  // Kept for comparison only and not dereferenced after the reset. The allocator may hand the same
  // address out again, which is why an address alone cannot identify a raster.
  const Raster* address = picture.get();
  picture.reset();
  // Whatever address the new raster gets, its version is new.
  picture = Raster::Create(4, 4);
  SCOPED_TRACE(picture.get() == address ? "same address" : "other address");
  EXPECT_FALSE(record.Matches(Build({}), 200, 100));
}

struct Change {
  std::string name;
  std::function<void(FrameSetup&)> setup;               // a change of the drawn geometry or state
  // Defaults to doing nothing, so cases that alter only the setup can leave it out.
  std::function<void(Raster&)> texture = [](Raster&) {};  // or of the texture after recording
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class FrameRecordChangeTest : public FrameRecordTest, public ::testing::WithParamInterface<Change> {};

TEST_P(FrameRecordChangeTest, ADifferentFrameDoesNotMatch) {
  FrameSetup changed;
  GetParam().setup(changed);
  FrameRecord record;
  record.Record(Build({}), 200, 100);
  // Runs between Record and Matches, so the change reaches a raster that the record already knows.
  // The setup change instead goes into the second list.
  GetParam().texture(*picture);
  EXPECT_FALSE(record.Matches(Build(changed), changed.width, changed.height));
}

const auto kKeep = [](FrameSetup&) {};

// Each case differs from the default setup in one respect. RasterApplied writes no pixels first,
// so a bare Apply already has to count as a change. Small steps such as half a pixel or 0.01 of a
// colour channel show that the comparison has no tolerance of that size.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRecordChangeTest,
    ::testing::Values(
        Change{"VertexMovedByHalfAPixel", [](FrameSetup& s) { s.quad.x += 0.5f; }},
        Change{"UntexturedVertexMoved", [](FrameSetup& s) { s.triangleTip.y -= 1; }},
        Change{"VertexColour", [](FrameSetup& s) { s.quadColor.g = 0.01f; }},
        Change{"VertexAlpha", [](FrameSetup& s) { s.quadColor.a = 0.99f; }},
        Change{"TextureCoordinates", [](FrameSetup& s) { s.uvMax = {0.5f, 1}; }},
        Change{"ClipRectangleMoved", [](FrameSetup& s) { s.clip->width = 26; }},
        Change{"ClipRectangleRemoved", [](FrameSetup& s) { s.clip.reset(); }},
        Change{"ClearColour", [](FrameSetup& s) { s.clear.b = 0.8f; }},
        Change{"OutputWidth", [](FrameSetup& s) { s.width = 201; }},
        Change{"OutputHeight", [](FrameSetup& s) { s.height = 99; }},
        Change{"AnotherRaster", [](FrameSetup& s) { s.otherTexture = true; }},
        Change{"TextureRemoved", [](FrameSetup& s) { s.textured = false; }},
        Change{"OneMoreQuad", [](FrameSetup& s) { s.extraQuad = true; }},
        Change{"RasterApplied", kKeep, [](Raster& r) { r.Apply(); }},
        Change{"RasterResized", kKeep, [](Raster& r) { r.Resize(4, 5); }},
        Change{"RasterFilterMode", kKeep, [](Raster& r) { r.SetFilterMode(FilterMode::Bilinear); }},
        Change{"RasterReleased", kKeep, [](Raster& r) { r.Release(); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

// The quad (10, 20, 30 x 40) shows the 4 x 4 picture; its clip keeps x < 25.
TEST_F(FrameRecordTest, OnlyARasterAppliedAgainGivesTheAreaToDrawAgain) {
  // An empty result has two meanings here: nothing changed, or something other than texture
  // contents changed. Matches is what tells the two apart.
  FrameRecord record;
  record.Record(Build({}), 200, 100);
  EXPECT_EQ(record.ChangedTextureArea(Build({}), 200, 100), std::nullopt) << "nothing changed";

  // The quad covers x 10 to 40 and the clip ends at 25, which leaves a width of 15; its height of
  // 40 lies wholly inside the clip.
  picture->Apply();  // all of it: the quad's bounds within its clip
  EXPECT_EQ(record.ChangedTextureArea(Build({}), 200, 100), (Rect{10, 20, 15, 40}));
  // Recording again makes the Apply above part of the known frame, so the next ApplyArea is the
  // single commit since the record.
  record.Record(Build({}), 200, 100);

  // Texels (1, 2) to (1, 2): a quarter of the quad across, half up, a pixel
  // wider on every side.
  picture->ApplyArea({1, 2, 1, 1});
  // A texel covers 30 / 4 = 7.5 by 40 / 4 = 10 pixels, so texel (1, 2) spans x 17.5 to 25 and y 40
  // to 50. One pixel more on each side gives 16.5 to 26 and 39 to 51, and the clip cuts the right
  // edge back to 25.
  EXPECT_EQ(record.ChangedTextureArea(Build({}), 200, 100), (Rect::MinMax(16.5f, 39.0f, 25.0f, 51.0f)));
  // Two commits since the frame: the area of the last one is not all of it.
  picture->ApplyArea({0, 0, 1, 1});
  EXPECT_EQ(record.ChangedTextureArea(Build({}), 200, 100), (Rect{10, 20, 15, 40}));

  struct Case {
    const char* name;
    FrameSetup setup;
  };
  // The picture still has unrecorded commits at this point, so each case combines a texture change
  // with another difference. The other difference wins and no area is given.
  const Case others[] = {
      {"moved", [] { FrameSetup s; s.quad.x = 11; return s; }()},
      {"recoloured", [] { FrameSetup s; s.quadColor = {0, 1, 0, 1}; return s; }()},
      {"another texture", [] { FrameSetup s; s.otherTexture = true; return s; }()},
      {"another clear colour", [] { FrameSetup s; s.clear = {0, 0, 0, 1}; return s; }()},
      {"one more quad", [] { FrameSetup s; s.extraQuad = true; return s; }()},
  };
  for (const Case& c : others)
    EXPECT_EQ(record.ChangedTextureArea(Build(c.setup), 200, 100), std::nullopt) << c.name;
  EXPECT_EQ(record.ChangedTextureArea(Build({}), 300, 100), std::nullopt) << "another output size";
}

}  // namespace
}  // namespace velmora::testing
