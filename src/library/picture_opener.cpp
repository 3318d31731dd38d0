/*
 * Reads a picture's stored progress and starts the game scene with it. ReadProgress fills the
 * record's status, flags and preview, and Open later looks only at that status to decide whether
 * to ask. The direct route and both answers set inProgress first and then end in LoadGameScene,
 * which leaves the picture, raster and save path in storage before the scene changes.
 */
#include "library/picture_opener.h"

#include "frame/continue_popup.h"
#include "frame/loading_screen.h"
#include "frame/scene_names.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "storage/persistent_data.h"
#include "storage/storage_errors.h"

namespace velmora::PictureOpener {
namespace {

// A record's own path wins; otherwise ID "cat7" gives SAVED_PATH/cat7.jpg.
std::string SavePathOf(const ImageData& picture, const PersistentData& storage) {
  if (!picture.savePath.empty()) return picture.savePath;
  return storage.SAVED_PATH + "/" + picture.ID + ".jpg";
}

void LoadGameScene(const ImageDataPtr& picture) {
  PersistentData* storage = PersistentData::Instance();
  if (!storage) return;
  if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(0.0f);
  storage->imageData = picture;
  storage->AssignMainTexture(picture->texture, SavePathOf(*picture, *storage));
  if (Engine* engine = Engine::Current()) engine->LoadScene(SceneNames::kGame);
}

}  // namespace

void ReadProgress(ImageData& picture) {
  PersistentData* storage = PersistentData::Instance();
  if (!storage) return;
  const std::string path = SavePathOf(picture, *storage);
  if (!picture.savePath.empty() || !Files::Exists(path)) return;
  try {
    // The record is changed only after the read has returned, so a throw here leaves it as it was.
    ImportedTextureData stored = storage->GetTextureFromFile(path);
    picture.completedData = stored.completedData;
    picture.previewTexture = stored.previewTex;
    picture.imageStaus = ImageStaus::IN_PROGRESS;
    // The catalogue's own raster is played; the stored copy is not needed.
    if (stored.tex) stored.tex->Release();
  } catch (const StorageError& e) {
    Log::Warning("The progress of \"" + picture.ID + "\" cannot be read and starts over: " + e.what());
  }
}

void Open(const ImageDataPtr& picture) {
  PersistentData* storage = PersistentData::Instance();
  if (!picture || !storage) return;
  ContinuePopup* question = ContinuePopup::Instance();
  if (picture->imageStaus == ImageStaus::IN_PROGRESS && question) {
    // Storage is looked up again inside each answer, because the answer comes after this call has
    // returned.
    question->Open(
        [picture] {
          if (PersistentData* s = PersistentData::Instance()) s->inProgress = true;
          LoadGameScene(picture);
        },
        [picture] {
          if (PersistentData* s = PersistentData::Instance()) s->inProgress = false;
          LoadGameScene(picture);
        });
    return;
  }
  // Also reached by a picture in progress when there is no popup to ask with; it then opens like
  // the second answer.
  storage->inProgress = false;
  LoadGameScene(picture);
}

}  // namespace velmora::PictureOpener
