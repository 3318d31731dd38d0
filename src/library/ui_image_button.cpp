#include "library/ui_image_button.h"

#include <algorithm>

#include "frame/continue_popup.h"
#include "frame/loading_screen.h"
#include "frame/scene_names.h"
#include "library/unlock_popup.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "storage/persistent_data.h"
#include "storage/replay_file.h"
#include "storage/storage_errors.h"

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
  if (imageData->imageStaus == ImageStaus::NEW && imageData->texture)
    imageData->previewTexture = storage->ConstructPreviewTex(*imageData->texture);
  if (previewImage) previewImage->SetTexture(imageData->previewTexture);

  if (imageData->locked) {
    const auto& unlocked = storage->unlockedImages;
    if (std::find(unlocked.begin(), unlocked.end(), imageData->ID) != unlocked.end()) imageData->locked = false;
  }
  if (lockObject) lockObject->SetActive(imageData->locked);
}

void UIImageButton::ReadProgress() {
  PersistentData* storage = PersistentData::Instance();
  if (!Files::Exists(textureSavePath)) {
    // The record outlives its tiles: progress deleted since the last visit
    // must not be offered again from memory.
    imageData->imageStaus = ImageStaus::NEW;
    imageData->completedData.reset();
    return;
  }
  try {
    ImportedTextureData stored = storage->GetTextureFromFile(textureSavePath);
    imageData->completedData = stored.completedData;
    imageData->previewTexture = stored.previewTex;
    imageData->imageStaus = ImageStaus::IN_PROGRESS;
    // A catalogue picture is always played from the catalogue's raster.
    if (stored.tex) stored.tex->Release();
  } catch (const StorageError& e) {
    // The rest of the page still loads; the next save replaces the file.
    Log::Warning("The progress of \"" + imageData->ID + "\" cannot be read and starts over: " + e.what());
    imageData->imageStaus = ImageStaus::NEW;
    imageData->completedData.reset();
  }
}

void UIImageButton::OnPointerClick(PointerEventData&) {
  if (!imageData) return;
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
  Ref<UIImageButton> self = this;
  popup->Show(previewImage ? previewImage->texture() : imageData->previewTexture, [self] {
    if (UIImageButton* tile = self.get()) tile->UnlockImage();
  });
}

void UIImageButton::UnlockImage() {
  if (PersistentData* storage = PersistentData::Instance()) storage->SaveUnlockedImages(imageData->ID);
  if (UnlockPopup* popup = UnlockPopup::Instance()) popup->HidePopup();
  imageData->locked = false;
  if (lockObject) lockObject->SetActive(false);
  LoadImage();
}

void UIImageButton::LoadImage() {
  PersistentData* storage = PersistentData::Instance();
  if (!storage) return;
  // A catalogue picture whose progress was deleted while its tile was shown
  // starts fresh instead of offering progress that is gone.
  if (imageData->imageStaus == ImageStaus::IN_PROGRESS && imageData->savePath.empty() &&
      !Files::Exists(textureSavePath)) {
    imageData->imageStaus = ImageStaus::NEW;
    imageData->completedData.reset();
    if (imageData->texture) imageData->previewTexture = storage->ConstructPreviewTex(*imageData->texture);
    if (previewImage) previewImage->SetTexture(imageData->previewTexture);
  }
  ContinuePopup* question = ContinuePopup::Instance();
  if (imageData->imageStaus == ImageStaus::IN_PROGRESS && question) {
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

void UIImageButton::LoadScene() {
  PersistentData* storage = PersistentData::Instance();
  if (!storage) return;
  if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(0.0f);
  storage->imageData = imageData;
  storage->AssignMainTexture(imageData->texture, textureSavePath);
  engine().LoadScene(SceneNames::kGame);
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
}

}  // namespace velmora
