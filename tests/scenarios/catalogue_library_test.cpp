// The full catalogue in the menu: pictures decoded only as their tiles
// appear, 12 tiles a step while the player scrolls a real category, tabs
// for every category, the cottage alone when the asset is missing, and
// grey previews that keep the pictures recognisable.
#include <gtest/gtest.h>

#include <set>

#include "app/scenes/catalogue_content.h"
#include "app/scenes/library_ui.h"
#include "catalogue/catalogue_pack.h"
#include "library/catalogue_asset.h"
#include "library/image_content_filler.h"
#include "library/image_data_holder.h"
#include "library/ui_image_button.h"
#include "platform/core/log.h"
#include "platform/scene/depth_first.h"
#include "storage/persistent_data.h"
#include "tests/scenarios/app_session.h"

namespace velmora::testing {
namespace {

class CatalogueLibraryTest : public AppSessionTest {
 protected:
  const CataloguePack& Pack() {
    const CatalogueAsset* asset = PersistentData::Instance()->gameObject().GetComponent<CatalogueAsset>();
    EXPECT_TRUE(asset && asset->pack);
    return *asset->pack;
  }
  ImageContentFiller& Filler(const std::string& page) {
    GameObject* object = engine.activeScene().Find(page + "Page");
    EXPECT_NE(object, nullptr) << page;
    return *object->GetComponent<ImageContentFiller>();
  }
  int TileCount(const std::string& page) { return static_cast<int>(Filler(page).uIImageButtons.size()); }
  // Pictures that had a tile anywhere in the menu at a call of this: on any
  // page (a picture can be in two categories) or as the picture of the day.
  // Pages far from the one shown let their tiles go; their pictures count.
  int DistinctShownPictures() {
    for (const auto& root : engine.activeScene().roots())
      VisitDepthFirst(*root, [&](GameObject& object) {
        if (const UIImageButton* tile = object.GetComponent<UIImageButton>(); tile && tile->imageData)
          shownIds_.insert(tile->imageData->ID);
      });
    return static_cast<int>(shownIds_.size());
  }
  // A sideways swipe along the tab track, right to left.
  void SwipeTabs() {
    const Rect track = RectTransform::Of(*engine.activeScene().Find("TabScroll"))->ScreenRect(nullptr);
    const std::string y = std::to_string(static_cast<int>(960.0f - track.center().y));
    Run("down 480 " + y + "\nmove 300 " + y + "\nmove 60 " + y + "\nup 60 " + y + "\nwait 20\n");
  }
  void SwipeTabsBack() {
    const Rect track = RectTransform::Of(*engine.activeScene().Find("TabScroll"))->ScreenRect(nullptr);
    const std::string y = std::to_string(static_cast<int>(960.0f - track.center().y));
    Run("down 60 " + y + "\nmove 240 " + y + "\nmove 480 " + y + "\nup 480 " + y + "\nwait 20\n");
  }
  // One upward swipe over the tile grid, then a moment for it to settle.
  void Swipe() { Run("down 270 800\nmove 270 650\nmove 270 500\nmove 270 350\nup 270 350\nwait 40\n"); }

 private:
  std::set<std::string> shownIds_;
};

TEST_F(CatalogueLibraryTest, TheMenuDecodesOnlyThePicturesOfItsTiles) {
  ReachMenu();
  Frames(3);
  EXPECT_GE(Pack().index().pictures.size(), 1500u);
  // The cottage is drawn in code; every other tile decoded its own picture.
  EXPECT_GT(DistinctShownPictures(), 1);
  EXPECT_EQ(Pack().decodeCount(), DistinctShownPictures() - 1);
}

TEST_F(CatalogueLibraryTest, ScrollingARealCategoryCreatesTwelveTilesAStepToItsEnd) {
  ReachMenu();
  // The first page's tiles, once it has loaded the batches its screen
  // holds: it lets them go when Animals, far from it, is shown.
  Frames(20);
  DistinctShownPictures();
  Run("tap @AnimalsTab\nwait 3\n");
  const std::size_t size = PersistentData::Instance()->imageDataHolder->GetCategory("Animals")->imageIDs.size();
  ASSERT_GE(size, 30u);
  std::vector<int> counts = {TileCount("Animals")};
  for (int swipe = 0; swipe < 30 && counts.back() < static_cast<int>(size); ++swipe) {
    Swipe();
    const int now = TileCount("Animals");
    EXPECT_EQ(Pack().decodeCount(), DistinctShownPictures() - 1) << "one decode per picture shown, none more";
    if (now != counts.back()) counts.push_back(now);
  }
  ASSERT_EQ(counts.back(), static_cast<int>(size)) << "scrolled to the end";
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const int expected = std::min<int>(static_cast<int>((i + 1) * 12), static_cast<int>(size));
    // A step may bring two batches when both fit above the marker at once.
    EXPECT_EQ(counts[i] % 12 == 0 || counts[i] == static_cast<int>(size), true) << counts[i];
    EXPECT_GE(counts[i], expected) << "step " << i;
  }
  EXPECT_GE(counts.size(), 3u) << "several steps";
  Swipe();
  EXPECT_EQ(TileCount("Animals"), static_cast<int>(size)) << "nothing more at the end";
  // The tiles are the category's pictures in its order.
  const auto& ids = PersistentData::Instance()->imageDataHolder->GetCategory("Animals")->imageIDs;
  const auto& tiles = Filler("Animals").uIImageButtons;
  for (std::size_t i = 0; i < size; ++i) EXPECT_EQ(tiles[i]->imageData->ID, ids[i]);
}

TEST_F(CatalogueLibraryTest, APageFarFromTheOneShownLetsItsTilesAndPicturesGoAndStartsAgainWhenShown) {
  ReachMenu();
  ImageDataHolder& catalogue = *PersistentData::Instance()->imageDataHolder;
  Run("tap @AnimalsTab\nwait 3\n");
  for (int swipe = 0; swipe < 3; ++swipe) Swipe();
  const auto& animals = catalogue.GetCategory("Animals")->imageIDs;
  ASSERT_GT(TileCount("Animals"), 24);
  // The Animals pictures no other page shows.
  std::vector<ImageDataPtr> ownPictures;
  for (const Ref<UIImageButton>& tile : Filler("Animals").uIImageButtons)
    if (tile->imageData->shownBy == 1) ownPictures.push_back(tile->imageData);
  ASSERT_GT(ownPictures.size(), 20u);
  for (const ImageDataPtr& picture : ownPictures) {
    ASSERT_NE(picture->previewTexture, nullptr) << picture->ID;
    EXPECT_EQ(picture->texture, nullptr) << picture->ID << ": a tile needs only the grey preview until it is opened";
  }
  const int decodes = Pack().decodeCount();

  // Flags is many tabs away: Animals lets everything go; its neighbours' pages keep their tiles.
  for (int i = 0; i < 8; ++i) SwipeTabs();
  Run("tap @FlagsTab\nwait 3\n");
  EXPECT_EQ(TileCount("Animals"), 0);
  for (const ImageDataPtr& picture : ownPictures) {
    EXPECT_EQ(picture->texture, nullptr) << picture->ID;
    EXPECT_EQ(picture->previewTexture, nullptr) << picture->ID;
    EXPECT_EQ(picture->shownBy, 0) << picture->ID;
  }
  EXPECT_FALSE(Filler("Flags").uIImageButtons.empty());

  // Back on Animals: it starts again at its top, its previews made again from the pack.
  for (int i = 0; i < 8; ++i) SwipeTabsBack();
  Run("tap @AnimalsTab\nwait 3\n");
  ASSERT_GE(TileCount("Animals"), 12);
  const auto& tiles = Filler("Animals").uIImageButtons;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(tiles[i]->imageData->ID, animals[i]);
    EXPECT_NE(tiles[i]->imageData->previewTexture, nullptr) << animals[i];
  }
  EXPECT_GT(Pack().decodeCount(), decodes) << "decoded again from the pack";
}

TEST_F(CatalogueLibraryTest, EveryCategoryHasATabAndThePicturesAreEnough) {
  ReachMenu();
  ImageDataHolder& catalogue = *PersistentData::Instance()->imageDataHolder;
  ASSERT_GE(catalogue.categories.size(), 14u);  // at least 12 besides "Popular" and "New"
  std::set<std::string> ids;
  for (const ImageDataCategory& category : catalogue.categories) {
    EXPECT_NE(engine.activeScene().Find(LibraryUi::TabName(category.Name) + "Tab"), nullptr) << category.Name;
    if (category.Name != "Popular" && category.Name != "New") ids.insert(category.imageIDs.begin(), category.imageIDs.end());
  }
  EXPECT_GE(ids.size(), 1500u);
  EXPECT_GE(catalogue.GetCategory("Popular")->imageIDs.size(), 50u);
  EXPECT_EQ(catalogue.GetCategory("Popular")->imageIDs.front(), "sample-cottage");
}

TEST_F(CatalogueLibraryTest, TheTabsScrollSidewaysToTheLastCategory) {
  ReachMenu();
  GameObject* flags = engine.activeScene().Find("FlagsTab");
  ASSERT_NE(flags, nullptr);
  const Rect track = RectTransform::Of(*engine.activeScene().Find("TabScroll"))->ScreenRect(nullptr);
  EXPECT_GT(RectTransform::Of(*flags)->ScreenRect(nullptr).x, track.x + track.width) << "beyond the track at first";
  for (int i = 0; i < 8; ++i) SwipeTabs();
  const Rect moved = RectTransform::Of(*flags)->ScreenRect(nullptr);
  EXPECT_LE(moved.x + moved.width, track.x + track.width + 1.0f) << "the last tab came into the track";
  Run("tap @FlagsTab\nwait 3\n");
  EXPECT_TRUE(engine.activeScene().Find("FlagsPage")->activeSelf());
  EXPECT_FALSE(engine.activeScene().Find("PopularPage")->activeSelf());
  EXPECT_FALSE(Filler("Flags").uIImageButtons.empty());
}

TEST_F(CatalogueLibraryTest, GreyPreviewsSpreadOverFiveLevelsForPicturesOfFiveColoursOrMore) {
  ReachMenu();
  int checked = 0;
  for (const CataloguePictureEntry& picture : Pack().index().pictures) {
    if (picture.colours < 5) continue;
    const RasterPtr preview = PersistentData::Instance()->ConstructPreviewTex(*Pack().Decode(picture));
    EXPECT_EQ(preview->filterMode(), FilterMode::Point) << "crisp when enlarged";
    std::set<uint8_t> greys;
    const std::span<const uint8_t> bytes = preview->RawBytes();
    for (std::size_t i = 0; i < bytes.size(); i += 4)
      if (bytes[i] != 0) greys.insert(bytes[i + 1]);  // ARGB: an opaque pixel's red is its grey
    EXPECT_GE(greys.size(), 5u) << picture.id;
    ++checked;
  }
  EXPECT_GT(checked, 1000);
}

TEST(MissingCatalogueTest, TheLibraryKeepsTheCottageAndTheErrorIsLogged) {
  TempDir empty;
  LogCapture log;
  const std::shared_ptr<const CataloguePack> pack = OpenCatalogueOrLog(empty.path());
  EXPECT_EQ(pack, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "missing"));
  const std::unique_ptr<ImageDataHolder> catalogue = MakeCatalogue(pack);
  ASSERT_EQ(catalogue->imageDatas.size(), 1u);
  EXPECT_EQ(catalogue->imageDatas[0]->ID, "sample-cottage");
  ASSERT_EQ(catalogue->categories.size(), 1u);
  EXPECT_EQ(catalogue->GetCategory("Popular")->imageIDs, std::vector<std::string>{"sample-cottage"});
}

}  // namespace
}  // namespace velmora::testing
