#include "library/image_content_filler.h"

#include "platform/core/log.h"
#include "platform/ui/layout.h"
#include "tests/library/library_fixture.h"

namespace velmora::testing {
namespace {

// A page 1000 units high with its bottom marker at its bottom edge and
// tiles 100 units high in one column from its top: the 10th tile is the
// last one above the marker until the content scrolls.
class CategoryPageTest : public LibraryTest {
 protected:
  static constexpr float kTile = 100.0f;

  void SetUp() override {
    menu = [this](Scene& scene) {
      GameObject* root = scene.CreateRoot("Page");
      RectTransform::Ensure(*root).SetSizeDelta({1000.0f, 1000.0f});
      page = root->AddComponent<ImageContentFiller>();
      page->categoryName = categoryName;
      page->maxToLoad = maxToLoad;
      RectTransform& content = Widgets::MakeRect(*root, "Content");
      content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
      content.SetPivot({0.5f, 1.0f});
      content.SetSizeDelta({0.0f, 0.0f});
      auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
      grid->cellSize = {kTile, kTile};
      grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
      grid->constraintCount = 1;
      page->content = &content;
      RectTransform& marker = Widgets::MakeRect(*root, "BottomPoint", {10.0f, 10.0f});
      marker.Place({0.5f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f});
      page->SetBottomPoint(&marker);
    };
  }
  void Category(const std::vector<std::string>& ids, bool addPictures = true) {
    holder.categories.push_back({"Flowers", ids});
    if (addPictures)
      for (const auto& id : ids) AddPicture(id);
  }
  static std::vector<std::string> Numbered(int n) {
    std::vector<std::string> ids;
    for (int i = 0; i < n; ++i) ids.push_back("p" + std::to_string(i));
    return ids;
  }
  // The picture IDs of the tiles, in the page's order; checks that the
  // container's children are the same tiles in the same order.
  std::vector<std::string> TileIds() {
    std::vector<std::string> ids;
    GameObject& content = page->content->gameObject();
    std::vector<GameObject*> shownChildren;
    for (std::size_t i = 0; i < content.childCount(); ++i)
      if (content.child(i)->activeSelf()) shownChildren.push_back(content.child(i));
    EXPECT_EQ(shownChildren.size(), page->uIImageButtons.size());
    for (std::size_t i = 0; i < page->uIImageButtons.size(); ++i) {
      UIImageButton* tile = page->uIImageButtons[i].get();
      if (!tile) {
        ADD_FAILURE() << "tile " << i << " is gone";
        continue;
      }
      ids.push_back(tile->imageData->ID);
      if (i < shownChildren.size()) {
        EXPECT_EQ(&tile->gameObject(), shownChildren[i]) << "child " << i;
      }
    }
    return ids;
  }
  // Scrolls the content up by whole tiles and runs a frame.
  void ScrollTiles(int tiles) {
    RectTransform& content = *page->content;
    content.SetAnchoredPosition(content.anchoredPosition() + Vector2{0.0f, tiles * kTile});
    Frames();
  }

  std::string categoryName = "Flowers";
  int32_t maxToLoad = 12;
  Ref<ImageContentFiller> page;
};

TEST_F(CategoryPageTest, TilesComeABatchAtATimeAsTheLastOneIsScrolledAboveTheMarker) {
  Category(Numbered(30));
  OpenMenu();
  std::vector<std::string> expected = Numbered(30);
  EXPECT_EQ(TileIds(), std::vector<std::string>(expected.begin(), expected.begin() + 12));
  Frames(3);
  EXPECT_EQ(TileIds().size(), 12u) << "the 12th tile is still below the marker";

  ScrollTiles(3);  // the 12th tile now lies above the bottom edge
  EXPECT_EQ(TileIds(), std::vector<std::string>(expected.begin(), expected.begin() + 24));
  ScrollTiles(12);
  EXPECT_EQ(TileIds(), expected);
  ScrollTiles(6);
  ScrollTiles(1);
  EXPECT_EQ(TileIds(), expected) << "once every picture has a tile nothing more is made";
}

TEST_F(CategoryPageTest, IdsMissingFromTheCatalogueAreSkippedWithoutUsingTheBudget) {
  maxToLoad = 2;
  Category({"a", "ghost", "b", "c"}, false);
  AddPicture("c");
  AddPicture("a");
  AddPicture("b");
  OpenMenu();
  // Two tiles fit above the marker, so the second batch follows at once.
  EXPECT_EQ(TileIds(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(CategoryPageTest, ABudgetOfZeroStillMakesOneTilePerStep) {
  maxToLoad = 0;
  Category(Numbered(14));
  OpenMenu();
  // One tile at the refresh, then one per frame while the last is above the marker.
  const std::size_t shown = TileIds().size();
  EXPECT_GE(shown, 1u);
  EXPECT_LE(shown, 4u);
  Frames(20);
  EXPECT_EQ(TileIds().size(), 11u) << "ten tiles fill the page, the 11th lies below the marker";
}

TEST_F(CategoryPageTest, ShowingThePageAgainMakesNoDuplicatesAndDropsOnlyRemovedPictures) {
  Category(Numbered(6));
  OpenMenu();
  ASSERT_EQ(TileIds(), Numbered(6));
  GameObject& pageObject = page->gameObject();
  pageObject.SetActive(false);
  Frames();
  pageObject.SetActive(true);
  Frames(2);
  EXPECT_EQ(TileIds(), Numbered(6));

  auto& ids = holder.GetCategory("Flowers")->imageIDs;
  ids = {"p0", "p2", "p3", "p5"};
  pageObject.SetActive(false);
  pageObject.SetActive(true);
  Frames(2);
  EXPECT_EQ(TileIds(), (std::vector<std::string>{"p0", "p2", "p3", "p5"}));
}

TEST_F(CategoryPageTest, AnEmptyCategoryLeavesThePageEmpty) {
  Category({});
  OpenMenu();
  Frames(3);
  EXPECT_TRUE(TileIds().empty());
  EXPECT_EQ(page->content->gameObject().childCount(), 0u);
}

TEST_F(CategoryPageTest, AMissingCategoryIsReportedAndNothingIsMade) {
  categoryName = "flowers";  // the category is "Flowers"
  Category(Numbered(3));
  LogCapture log;
  OpenMenu();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "flowers"));
  EXPECT_EQ(page->content->gameObject().childCount(), 0u);
}

}  // namespace
}  // namespace velmora::testing
