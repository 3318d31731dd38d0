#include "library/ui_image_button.h"

#include "library/imported_content_filler.h"

#include <algorithm>

#include "catalogue/picture_difficulty.h"
#include "frame/continue_popup.h"
#include "frame/info_messages.h"
#include "gamescene/player_notice.h"
#include "frame/loading_screen.h"
#include "frame/scene_names.h"
#include "library/milestone_keeper.h"
#include "library/unlock_popup.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "puzzle/painted_count.h"
#include "platform/ui/text.h"
#include "storage/persistent_data.h"
#include "storage/replay_file.h"
#include "storage/storage_layout.h"
#include "storage/storage_errors.h"
#include "platform/core/i18n/translation.h"

namespace velmora {

void UIImageButton::SetData(ImageDataPtr imgData) {
  imageData = std::move(imgData);
  if (!imageData) return;
  PersistentData* storage = PersistentData::Instance();
  if (!storage) {
    Log::Error("The picture tile has no storage to read from");
    return;
  }
  const bool ownFile = !imageData->savePath.empty();
  textureSavePath = ownFile ? imageData->savePath : storage->SAVED_PATH + "/" + imageData->ID + ".jpg";
  if (!ownFile) ReadProgress();
  if (imageData->imageStaus == ImageStaus::NEW) ShowGreyPreview(*storage);
  if (previewImage) previewImage->SetTexture(imageData->previewTexture);
  if (!counted_) ++imageData->shownBy;
  counted_ = true;

  if (imageData->locked) {
    const auto& unlocked = storage->unlockedImages;
    if (std::find(unlocked.begin(), unlocked.end(), imageData->ID) != unlocked.end()) imageData->locked = false;
  }
  if (lockObject) lockObject->SetActive(imageData->locked);
  if (hintLabel) hintLabel->SetText(DifficultyHint(*imageData));
  if (nameLabel) nameLabel->SetText(TrPictureName(imageData->ID, imageData->name));
  ShowDifficulty();
  ShowProgress();
}

void UIImageButton::ShowProgress() {
  const bool finished = IsFinished();
  if (doneMark) doneMark->SetActive(finished);
  const PaintedCount painted = Painted();
  const bool partly = !finished && painted.Started();
  if (progressMark) progressMark->SetActive(partly);
  if (!partly) return;
  if (progressFill)
    progressFill->SetFillAmount(static_cast<float>(painted.painted) / static_cast<float>(painted.paintable));
  if (progressLabel) progressLabel->SetText(painted.PercentText());
}

void UIImageButton::ShowDifficulty() {
  const bool known = !imageData->difficulty.empty();
  if (difficultyBadge) {
    difficultyBadge->gameObject().SetActive(known);
    if (known) difficultyBadge->SetColor(DifficultyColour(DifficultyFromName(imageData->difficulty)));
  }
  if (difficultyLabel) difficultyLabel->SetText(imageData->difficulty);
}

Color UIImageButton::DifficultyColour(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return {0.820f, 0.933f, 0.867f, 1.0f};    // soft green
    case Difficulty::Medium: return {0.992f, 0.902f, 0.757f, 1.0f};  // soft amber
    case Difficulty::Hard: return {0.976f, 0.812f, 0.812f, 1.0f};    // soft red
  }
  return Color::White();
}

void UIImageButton::LetPictureGo(bool keepRaster) {
  if (!imageData || !counted_) return;
  counted_ = false;
  // A picture on two pages keeps its rasters while the other shows it.
  if (--imageData->shownBy > 0) return;
  // Only what can be made again: catalogue pictures of the pack (the drawn
  // cottage and my-works items keep theirs).
  if (keepRaster || !imageData->savePath.empty() || !imageData->decodeTexture) return;
  if (const PersistentData* storage = PersistentData::Instance(); storage && storage->imageData == imageData) return;
  imageData->previewTexture.reset();
  imageData->greyPreview = false;
  imageData->texture.reset();
}

void UIImageButton::ShowGreyPreview(PersistentData& storage) {
  if (!imageData->greyPreview || !imageData->previewTexture) {
    if (!imageData->Texture()) return;
    imageData->previewTexture = storage.ConstructPreviewTex(*imageData->texture);
    imageData->greyPreview = true;
  }
  // A catalogue picture that is not being played is decoded again from
  // the pack when it is opened; the tile needs only its preview.
  if (imageData->decodeTexture && imageData->savePath.empty() && storage.imageData != imageData)
    imageData->texture.reset();
}

void UIImageButton::OnDestroy() {
  if (imageData && counted_) --imageData->shownBy;
}

PaintedCount UIImageButton::Painted() const {
  if (!imageData || !imageData->completedData) return {};
  if (!imageData->texture) return storedPainted;
  return CountPainted(*imageData->texture, *imageData->completedData);
}

bool UIImageButton::IsFinished() const {
  const PersistentData* storage = PersistentData::Instance();
  const bool finishedNow = storage && !storage->COMPLETED_PATH.empty() &&
                           textureSavePath.rfind(storage->COMPLETED_PATH + "/", 0) == 0;
  if (finishedNow) return true;
  const PaintedCount painted = Painted();
  if (painted.Finished()) return true;
  // A catalogue picture finished at once (its finished copy is in Completed
  // under a new name) or finished and then deleted: the milestone book
  // remembers it, unless it is being painted again.
  if (!imageData || !imageData->savePath.empty() || imageData->ID.empty() || painted.Started()) return false;
  const MilestoneBook* book = MilestoneKeeper::Book();
  return book && book->HasFinished(imageData->ID);
}

std::string UIImageButton::DifficultyHint(const ImageData& picture) {
  if (picture.cells <= 0) return {};
  const std::string cells = std::to_string(picture.cells);
  std::string hint = cells + "\u00d7" + cells;
  if (picture.colours > 0) {
    const std::string colours = std::to_string(picture.colours);
    hint += " \u00b7 " + FormatText(TrPlural("%d colour", "%d colours", static_cast<uint64_t>(picture.colours)), {colours});
  }
  return hint;
}

void UIImageButton::StartFresh() {
  storedPainted = {};
  imageData->imageStaus = ImageStaus::NEW;
  imageData->completedData.reset();
}

void UIImageButton::ReadProgress() {
  PersistentData* storage = PersistentData::Instance();
  progressUnreadable = false;
  if (!Files::Exists(textureSavePath)) {
    // The record outlives its tiles: progress deleted since the last visit
    // must not be offered again from memory.
    StartFresh();
    return;
  }
  try {
    ImportedTextureData stored = storage->GetTextureFromFile(textureSavePath);
    imageData->completedData = stored.completedData;
    imageData->previewTexture = stored.previewTex;
    imageData->greyPreview = false;
    imageData->imageStaus = ImageStaus::IN_PROGRESS;
    storedPainted = stored.tex ? CountPainted(*stored.tex, stored.completedData) : PaintedCount{};
    // A catalogue picture is always played from the catalogue's raster.
    if (stored.tex) stored.tex->Release();
    return;
  } catch (const FileNotFoundError&) {
    StartFresh();
    return;
  } catch (const FileReadError& e) {
    // Not damage: the file may read again later, and a save must not replace it.
    Log::Error("The progress of \"" + imageData->ID + "\" cannot be read; it is kept and not opened: " + e.what());
  } catch (const StorageError& e) {
    // Damaged: kept under another name so the next save does not destroy it.
    const std::filesystem::path aside = StorageLayout::SetAsideProgressFile(textureSavePath);
    if (!aside.empty()) {
      Log::Warning("The progress of \"" + imageData->ID + "\" is damaged (" + e.what() + "); kept as " +
                   aside.string() + ", the picture starts afresh");
      TellPlayer(InfoMessages::kProgressDamaged);
      StartFresh();
      return;
    }
    Log::Error("The progress of \"" + imageData->ID + "\" is damaged and cannot be moved aside; it is kept and not opened: " +
               e.what());
  }
  progressUnreadable = true;
  StartFresh();
}

void UIImageButton::OnPointerClick(PointerEventData&) {
  if (!imageData) return;
  if (progressUnreadable) {
    ReadProgress();  // it may read now
    if (progressUnreadable) {
      TellPlayer(InfoMessages::kProgressNotReadable);
      return;
    }
    // The retry may have put the stored coloured preview in the record, while the view still shows
    // the one set when the read failed.
    if (previewImage) previewImage->SetTexture(imageData->previewTexture);
  }
  if (imageData->locked)
    ShowUnlockPanel();
  else
    LoadImage();
}

void UIImageButton::ShowUnlockPanel() {
  UnlockPopup* popup = UnlockPopup::Instance();
  if (!popup) {
    Log::Error("There is no unlock popup for \"" + imageData->ID + "\"");
    return;
  }
  // The reward may come after the tile is gone, so the action holds a Ref and does nothing when it
  // yields no tile.
  Ref<UIImageButton> self = this;
  popup->Show(previewImage ? previewImage->texture() : imageData->previewTexture, [self] {
    if (UIImageButton* tile = self.get()) tile->UnlockImage();
  });
}

void UIImageButton::UnlockImage() {
  PersistentData* storage = PersistentData::Instance();
  const bool stored = storage && storage->SaveUnlockedImages(imageData->ID);
  if (UnlockPopup* popup = UnlockPopup::Instance()) popup->HidePopup();
  imageData->locked = false;
  if (lockObject) lockObject->SetActive(false);
  if (!stored) {
    // Told here, in the menu, where the message can be read: the picture
    // opens from its tile, now unlocked.
    TellPlayer(InfoMessages::kUnlockNotSaved);
    return;
  }
  LoadImage();
}

void UIImageButton::LoadImage() {
  PersistentData* storage = PersistentData::Instance();
  if (!storage) return;
  if (!imageData->Texture()) {
    TellPlayer(InfoMessages::kPictureNotReadable);
    return;
  }
  // A catalogue picture whose progress was deleted while its tile was shown
  // starts fresh instead of offering progress that is gone.
  if (imageData->imageStaus == ImageStaus::IN_PROGRESS && imageData->savePath.empty() &&
      !Files::Exists(textureSavePath)) {
    imageData->imageStaus = ImageStaus::NEW;
    imageData->completedData.reset();
    imageData->greyPreview = false;
    ShowGreyPreview(*storage);
    if (previewImage) previewImage->SetTexture(imageData->previewTexture);
  }
  ContinuePopup* question = ContinuePopup::Instance();
  const PaintedCount painted = Painted();
  // A finished work of My works is watched again, never asked about.
  if (WorksPage() && imageData->imageStaus == ImageStaus::IN_PROGRESS && IsFinished()) {
    storage->inProgress = true;
    storage->openFinished = true;
    LoadScene();
    return;
  }
  // A file without a painted cell has nothing to continue: no question.
  if (imageData->imageStaus == ImageStaus::IN_PROGRESS && imageData->completedData && !painted.Started()) {
    storage->inProgress = true;
    LoadScene();
    return;
  }
  if (imageData->imageStaus == ImageStaus::IN_PROGRESS && question) {
    question->SetNote(painted.Finished() ? Tr(ContinuePopup::kFinishedNote)
                                         : ContinuePopup::PartNote(painted.PercentText()));
    Ref<UIImageButton> self = this;
    auto openWith = [self](bool resume) {
      UIImageButton* tile = self.get();
      PersistentData* s = PersistentData::Instance();
      if (!tile || !s) return;
      s->inProgress = resume;
      tile->LoadScene();
    };
    question->Open([openWith] { openWith(true); }, [openWith] { openWith(false); });
    return;
  }
  storage->inProgress = false;
  LoadScene();
}

// Callers must set inProgress first; the record, raster and path are stored here before the scene
// load is requested.
void UIImageButton::LoadScene() {
  PersistentData* storage = PersistentData::Instance();
  if (!storage) return;
  if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(0.0f);
  storage->imageData = imageData;
  storage->AssignMainTexture(imageData->Texture(), textureSavePath);
  engine().LoadScene(SceneNames::kGame);
}

const ImportedContentFiller* UIImageButton::WorksPage() const {
  for (const GameObject* above = gameObject().parent(); above; above = above->parent())
    if (const ImportedContentFiller* page = above->GetComponent<ImportedContentFiller>()) return page;
  return nullptr;
}

void UIImageButton::DeleteTexture() {
  if (!imageData) return;
  if (!imageData->savePath.empty() && Files::Exists(imageData->savePath) && !Files::Delete(imageData->savePath)) {
    Log::Error("Could not delete \"" + imageData->savePath + "\"");
    return;  // the tile stays, so nothing looks deleted that is not
  }
  if (!imageData->savePath.empty() && !ReplayFile::DeleteFor(imageData->savePath))
    Log::Warning("Could not delete the replay of \"" + imageData->savePath + "\"");
  if (imageData->texture) imageData->texture->Release();
  if (imageData->previewTexture) imageData->previewTexture->Release();
  gameObject().SetActive(false);
  engine().Destroy(&gameObject());
  // The page that listed the work says at once when it was the last one.
  for (GameObject* above = gameObject().parent(); above; above = above->parent())
    if (ImportedContentFiller* page = above->GetComponent<ImportedContentFiller>()) {
      page->ShowEmptyNoteWhenEmpty();
      break;
    }
}

}  // namespace velmora
