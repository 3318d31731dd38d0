/*
 * Builds a page's tiles from progress files. Enabling the page raises its action a frame later;
 * the listing bound to it runs through ListAndPopulate, which reads the files into
 * importedTextures and hands over to PopulateContent. That replaces the old tiles and records with
 * new ones, kept in two vectors that match index by index. Rasters are released explicitly, either
 * when a file is filtered out or when its record is replaced.
 */
#include "library/imported_content_filler.h"

#include "frame/info_messages.h"
#include "frame/personal_utility.h"
#include "gamescene/player_notice.h"
#include "library/ui_image_button.h"
#include "platform/core/log.h"
#include "platform/ui/instantiate.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "puzzle/painted_count.h"
#include "storage/persistent_data.h"
#include "storage/storage_errors.h"

#include <algorithm>
#include <type_traits>

namespace velmora {

void ImportedContentFiller::OnEnable() {
  Ref<ImportedContentFiller> self = this;
  // The page may be gone when the delay ends, so it is looked up again before its action is
  // raised.
  PersonalUtility::DelayByFrames(
      [self] {
        if (ImportedContentFiller* page = self.get()) page->action.Raise();
      },
      1, this);
}

// Accepts a member function of PersistentData or a callable that takes the storage; only the
// matching call is compiled.
template <typename Listing>
void ImportedContentFiller::ListAndPopulate(Listing listing) {
  PersistentData* storage = PersistentData::Instance();
  if (!storage) {
    Log::Error("My works cannot be listed without storage");
    return;
  }
  // A failed listing keeps the tiles of the last one that worked.
  try {
    if constexpr (std::is_member_function_pointer_v<Listing>)
      importedTextures = (storage->*listing)();
    else
      importedTextures = listing(*storage);
  } catch (const FileWriteError& e) {
    // The folders of the data folder cannot be made: nothing can be stored.
    Log::Error(std::string("My works could not be listed: ") + e.what());
    // This failure is also told to the player, while the one below is only logged.
    TellPlayer(InfoMessages::kDataFolderUnusable);
    return;
  } catch (const std::exception& e) {
    Log::Error(std::string("My works could not be listed: ") + e.what());
    return;
  }
  PopulateContent();
}

void ImportedContentFiller::GetAllSavedtextures() { ListAndPopulate(&PersistentData::GetAllSavedTextures); }
void ImportedContentFiller::GetAllCompletedtextures() { ListAndPopulate(&PersistentData::GetCompletedTextures); }
void ImportedContentFiller::GetImportedTextures() { ListAndPopulate(&PersistentData::GetImportedTextures); }

namespace {

// Keeps the files whose painted share passes `keep`, releasing the others' rasters.
template <typename Keep>
std::vector<ImportedTextureData> Filtered(std::vector<ImportedTextureData> files, Keep keep) {
  std::vector<ImportedTextureData> kept;
  for (ImportedTextureData& file : files) {
    // A file without a raster cannot be counted and is dropped.
    const bool wanted = file.tex && keep(CountPainted(*file.tex, file.completedData));
    if (wanted) {
      kept.push_back(std::move(file));
      continue;
    }
    // A dropped file never gets a record, so PopulateContent would have no way to release its
    // rasters later.
    if (file.tex) file.tex->Release();
    if (file.previewTex) file.previewTex->Release();
  }
  return kept;
}

}  // namespace

void ImportedContentFiller::GetInProgressTextures() {
  ListAndPopulate([](PersistentData& storage) {
    // With 10 paintable cells, files with 1 to 9 painted pass; 0 and 10 do not.
    return Filtered(storage.GetAllSavedTextures(),
                    [](const PaintedCount& count) { return count.Started() && !count.Finished(); });
  });
}

void ImportedContentFiller::GetFinishedTextures() {
  ListAndPopulate([](PersistentData& storage) {
    std::vector<ImportedTextureData> files = storage.GetCompletedTextures();
    // Files from the completed listing are taken as they are, without counting cells; only the
    // saved ones are filtered, and they follow after.
    for (ImportedTextureData& file :
         Filtered(storage.GetAllSavedTextures(), [](const PaintedCount& count) { return count.Finished(); }))
      files.push_back(std::move(file));
    return files;
  });
}

void ImportedContentFiller::ShowEmptyNoteWhenEmpty() {
  const bool anyShown = std::any_of(uIImageButtons.begin(), uIImageButtons.end(), [](const Ref<UIImageButton>& tile) {
    // A hidden tile counts as gone even while its object still exists.
    return tile != nullptr && tile->gameObject().activeSelf();
  });
  if (emptyNote) emptyNote->SetActive(!anyShown);
}

void ImportedContentFiller::PopulateContent() {
  for (std::size_t i = 0; i < uIImageButtons.size(); ++i) {
    // The record is found by the tile's index, not through the tile, so the rasters of a tile that
    // is already destroyed are released too.
    if (i < records_.size() && records_[i]) {
      if (records_[i]->previewTexture) records_[i]->previewTexture->Release();
      if (records_[i]->texture) records_[i]->texture->Release();
    }
    // A tile deleted through its delete control is already gone.
    if (UIImageButton* tile = uIImageButtons[i].get()) {
      tile->gameObject().SetActive(false);
      engine().Destroy(&tile->gameObject());
    }
  }
  uIImageButtons.clear();
  records_.clear();

  if (content) {
    for (ImportedTextureData& file : importedTextures) {
      auto record = std::make_shared<ImageData>();
      record->texture = file.tex;
      record->locked = false;
      record->imageStaus = ImageStaus::IN_PROGRESS;
      record->savePath = file.path;
      record->previewTexture = file.previewTex;
      record->completedData = file.completedData;
      UIImageButton* tile = Instantiate<UIImageButton>(imageButtonTemplate, content->gameObject());
      if (!tile) {
        Log::Error("The my-works tile template has no picture button");
        break;
      }
      tile->gameObject().SetName("Work:" + std::filesystem::path(file.path).filename().string());
      tile->SetData(record);
      // Tile and record are added together, and only once the tile exists; a gap in either vector
      // would make the next rebuild pair them wrongly.
      uIImageButtons.push_back(tile);
      records_.push_back(record);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  }
  // The records now hold what the tiles need, so the page does not keep the file list as well.
  importedTextures.clear();
  if (emptyNote) emptyNote->SetActive(uIImageButtons.empty());
}

}  // namespace velmora
