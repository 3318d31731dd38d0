#include "app/scenes/catalogue_content.h"

#include <string>

#include "app/asset_folder.h"
#include "app/scenes/library_ui.h"
#include "app/scenes/sample_picture.h"
#include "catalogue/catalogue_pack.h"
#include "catalogue/picture_difficulty.h"
#include "library/catalogue_asset.h"
#include "library/catalogue_loader.h"
#include "library/daily_picture.h"
#include "library/seasons.h"
#include "platform/core/log.h"
#include "puzzle/picture_analysis.h"
#include "puzzle/puzzle_settings.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

constexpr const char* kPopular = "Popular";

ImageDataPtr Cottage() {
  auto record = std::make_shared<ImageData>();
  record->ID = kSamplePictureId;
  record->texture = MakeSamplePicture();
  record->texture->SetFilterMode(FilterMode::Point);
  record->cells = record->texture->width();
  const PictureAnalysis analysis = AnalyzePicture(*record->texture, PuzzleSettings::kColorReduceFactor, nullptr);
  record->colours = static_cast<int32_t>(analysis.colors.size());
  record->name = "Cottage";
  record->difficulty = std::string(DifficultyName(DifficultyOf(EffortOfNumbers(analysis.numberMatrix.ToColumns()))));
  return record;
}

}  // namespace

std::filesystem::path CatalogueFolder() { return AssetFolder() / "catalogue"; }

std::unique_ptr<ImageDataHolder> MakeCatalogue(const std::shared_ptr<const CataloguePack>& pack) {
  auto holder = std::make_unique<ImageDataHolder>();
  holder->uiImageTemplate = LibraryUi::CatalogueTileTemplate();
  holder->imageDatas.push_back(Cottage());
  if (pack) AddCataloguePictures(*holder, pack);
  // Looked up after the pack's pictures are added, so a Popular category they bring is reused and
  // its IDs move behind the cottage.
  ImageDataCategory* popular = holder->GetCategory(kPopular);
  if (!popular) {
    holder->categories.insert(holder->categories.begin(), {kPopular, {}});
    popular = &holder->categories.front();
  }
  popular->imageIDs.insert(popular->imageIDs.begin(), kSamplePictureId);
  return holder;
}

std::shared_ptr<const CataloguePack> OpenCatalogueOrLog(const std::filesystem::path& folder) {
  try {
    return CataloguePack::Open(folder);
  } catch (const CatalogueError& e) {
    Log::Error(std::string("The library shows only the cottage: ") + e.what());
    return nullptr;
  }
}

void LoadCatalogue(GameObject& storageObject, PersistentData& storage, const std::filesystem::path& folder) {
  const std::shared_ptr<const CataloguePack> pack = OpenCatalogueOrLog(folder);
  auto* asset = storageObject.AddComponent<CatalogueAsset>();
  asset->holder = MakeCatalogue(pack);
  asset->pack = pack;
  asset->holder->dailyPool = DailyPicture::BuildPool(*asset->holder);
  AddSeasonalCollections(*asset->holder);
  // "New" keeps the asset's order, newest first, from launch to launch.
  storage.imageDataHolder = asset->holder.get();
  asset->BringIdsUpToDate();  // now, or in its creation step when a scene builder holds it back
}

}  // namespace velmora
