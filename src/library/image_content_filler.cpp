/*
 * Shows a list of pictures as tiles, a batch at a time. Enabling the page schedules Refresh for
 * the next frame; it picks the list, drops tiles that left it and calls LoadImages, which Update
 * calls again as the player scrolls down. LoadImages works on the page's own copy of the list, so
 * Refresh has to set that first. The page on screen also empties its distant siblings.
 */
#include "library/image_content_filler.h"

#include <algorithm>
#include <unordered_set>

#include "frame/personal_utility.h"
#include "library/image_data_holder.h"
#include "library/ui_image_button.h"
#include "platform/core/log.h"
#include "platform/ui/instantiate.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

ImageDataHolder* Catalogue() {
  PersistentData* storage = PersistentData::Instance();
  return storage ? storage->imageDataHolder : nullptr;
}

}  // namespace

void ImageContentFiller::OnEnable() {
  // A frame later, when the page it replaced is hidden.
  Ref<ImageContentFiller> self = this;
  // The page is looked up again when the delay ends, because it may have been destroyed in
  // between.
  PersonalUtility::DelayByFrames(
      [self] {
        if (ImageContentFiller* page = self.get()) {
          page->Refresh();
          // A page hidden again within that frame still refreshes, but it must not empty others as
          // if it were the one on screen.
          if (page->gameObject().activeInHierarchy()) page->ReleaseDistantPages();
        }
      },
      1, this);
}

// Positions count only siblings that are category pages. With five pages and the third shown, self
// is 2: pages 0 and 4 are emptied, 1 and 3 keep their tiles.
void ImageContentFiller::ReleaseDistantPages() {
  GameObject* pages = gameObject().parent();
  if (!pages) return;
  int self = -1;
  std::vector<ImageContentFiller*> siblings;
  for (std::size_t i = 0; i < pages->childCount(); ++i) {
    ImageContentFiller* page = pages->child(i)->GetComponent<ImageContentFiller>();
    if (page == this) self = static_cast<int>(siblings.size());
    if (page) siblings.push_back(page);
  }
  // This page's pictures keep their rasters: they are about to be shown.
  std::unordered_set<std::string> shownHere;
  if (category) shownHere.insert(category->imageIDs.begin(), category->imageIDs.end());
  for (int i = 0; i < static_cast<int>(siblings.size()); ++i) {
    ImageContentFiller& page = *siblings[static_cast<std::size_t>(i)];
    if (std::abs(i - self) > kPagesKeptBeside && !page.gameObject().activeInHierarchy()) page.RemoveTiles(&shownHere);
  }
}

void ImageContentFiller::RemoveTiles(const std::unordered_set<std::string>* keepPictures) {
  for (const Ref<UIImageButton>& ref : uIImageButtons)
    if (UIImageButton* tile = ref.get()) {
      if (keepPictures) tile->LetPictureGo(tile->imageData && keepPictures->contains(tile->imageData->ID));
      tile->gameObject().SetActive(false);
      engine().Destroy(&tile->gameObject());
    }
  uIImageButtons.clear();
  if (content) content->SetAnchoredPosition({content->anchoredPosition().x, 0.0f});
}

// The matches' pictures mostly stay from one keystroke to the next: kept.
void ImageContentFiller::ShowFromStart() {
  RemoveTiles(nullptr);
  Refresh();
}

// The list is sought in a fixed order: ownCategory, then a category of this name, then a
// collection, so a category wins over a collection of the same name.
void ImageContentFiller::Refresh() {
  ImageDataHolder* catalogue = Catalogue();
  const ImageDataCategory* found = ownCategory;
  if (!found) found = catalogue ? catalogue->GetCategory(categoryName) : nullptr;
  if (!found && catalogue) found = catalogue->GetCollection(categoryName);
  if (!found) {
    // With no list, LoadImages returns at once, so Update adds nothing either.
    category.reset();
    Log::Error("There is no picture category named \"" + categoryName + "\"");
    return;
  }
  // A copy: later changes to the source list show only after the next Refresh.
  category = *found;

  // Tiles of pictures no longer in the category go; the rest keep their order.
  const auto& ids = category->imageIDs;
  // References whose tile was destroyed elsewhere are erased as well.
  std::erase_if(uIImageButtons, [&](const Ref<UIImageButton>& ref) {
    UIImageButton* tile = ref.get();
    if (!tile) return true;
    const std::string& id = tile->imageData ? tile->imageData->ID : std::string();
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return false;
    tile->gameObject().SetActive(false);
    engine().Destroy(&tile->gameObject());
    return true;
  });
  // Starting at 0 finds every gap in the list. If IDs 0 to 11 already have tiles and maxToLoad is
  // 12, those are passed over and 12 to 23 are created.
  LoadImages(0);
}

bool ImageContentFiller::HasTileFor(const std::string& id) const {
  return std::any_of(uIImageButtons.begin(), uIImageButtons.end(), [&](const Ref<UIImageButton>& ref) {
    const UIImageButton* tile = ref.get();
    return tile && tile->imageData && tile->imageData->ID == id;
  });
}

void ImageContentFiller::LoadImages(int32_t from) {
  ImageDataHolder* catalogue = Catalogue();
  if (!category || !catalogue || !content) return;
  int32_t budget = maxToLoad;
  bool created = false;
  const auto& ids = category->imageIDs;
  for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < ids.size(); ++i) {
    if (HasTileFor(ids[i])) continue;
    ImageDataPtr record = catalogue->GetImageData(ids[i]);
    // An ID without a record is passed over and does not use up the batch.
    if (!record) continue;
    UIImageButton* tile = Instantiate<UIImageButton>(catalogue->uiImageTemplate, content->gameObject());
    if (!tile) {
      Log::Error("The picture tile template has no picture button");
      return;
    }
    tile->gameObject().SetName("Tile:" + record->ID);
    tile->SetData(record);
    uIImageButtons.push_back(tile);
    created = true;
    // Checked after a tile is made, so even a maxToLoad of 0 yields one tile per call.
    if (--budget < 1) break;
  }
  // New tiles get their places now, so the next check sees where they are.
  if (created) LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void ImageContentFiller::Update() {
  if (!content || !bottomPoint) return;
  GameObject& container = content->gameObject();
  if (container.childCount() == 0) return;
  const GameObject* last = container.child(container.childCount() - 1);
  const RectTransform* lastRect = RectTransform::Of(*last);
  if (!lastRect) return;
  // The last tile now lies above the marker. The child count serves as the starting index; if it
  // falls short because IDs without records were passed over, HasTileFor skips the pictures
  // already shown.
  if (bottomPoint->position().y - lastRect->position().y < 0.0f)
    LoadImages(static_cast<int32_t>(container.childCount()));
}

}  // namespace velmora
