#include "gamescene/finish_screen.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "frame/info_messages.h"
#include "gamescene/game_scene_manager.h"
#include "gamescene/player_notice.h"
#include "gamescene/replay_gif.h"
#include "gamescene/shared_file_names.h"
#include "import/texture_scale.h"
#include "painting/game_manager.h"
#include "platform/core/image_codec.h"
#include "platform/core/log.h"
#include "platform/device/gallery.h"
#include "platform/device/share_sheet.h"
#include "platform/scene/engine.h"
#include "puzzle/texture_manager.h"
#include "storage/persistent_data.h"

namespace velmora {

void FinishScreen::ShowPreview(RasterPtr preview) {
  SkipReplay();
  timeLapse_ = TimeLapse();
  Image* image = finishImage.get();
  if (image == nullptr) {
    if (preview) preview->Release();
    return;
  }
  if (const RasterPtr& shown = image->texture(); shown && shown != preview) shown->Release();
  image->SetTexture(std::move(preview));
}

void FinishScreen::PlayReplay(const TextureManager& model) {
  const RasterPtr preview = ShownRaster();
  if (!preview) return;
  if (model.paintingRecord.empty()) {
    Log::Info("Nothing was painted, so the finish screen shows the picture without a replay");
    return;
  }
  if (const std::string mismatch = FindRecordMismatch(model.paintingRecord, model.numberMatrix, model.fillMatrix);
      !mismatch.empty()) {
    Log::Warning("The painting record does not fit the picture (" + mismatch + "); showing it without a replay");
    return;
  }
  std::vector<Color> shades;
  std::vector<Color> colors;
  for (std::size_t i = 0; i < model.colors.size(); ++i) {
    shades.push_back(model.UnpaintedShade(static_cast<int32_t>(i)));
    colors.push_back(model.colors[i]->color);
  }
  timeLapse_ = TimeLapse(*preview, model.paintingRecord, shades);
  if (TimeLapsePlayer* player = timeLapsePlayer.get(); player && !timeLapse_.empty())
    player->Play(timeLapse_, preview, std::move(colors));
}

void FinishScreen::SkipReplay() {
  if (TimeLapsePlayer* player = timeLapsePlayer.get()) player->Skip();
}

void FinishScreen::OnDestroy() {
  SkipReplay();
  if (Image* image = finishImage.get(); image && image->texture()) image->texture()->Release();
}

std::string FinishScreen::ProgressPath() {
  if (const GameSceneManager* scene = GameSceneManager::Instance(); scene && !scene->openedPath().empty())
    return scene->openedPath();
  const PersistentData* storage = PersistentData::Instance();
  return storage ? storage->textureSavePath : std::string();
}

RasterPtr FinishScreen::ShownRaster() const {
  const Image* image = finishImage.get();
  if (image == nullptr) return nullptr;
  RasterPtr raster = image->texture();
  if (!raster || raster->released() || raster->width() < 1 || raster->height() < 1) return nullptr;
  return raster;
}

void FinishScreen::CloseFinishScreen() {
  const GameManager* game = GameManager::Instance();
  GameSceneManager* scene = GameSceneManager::Instance();
  if (game && game->isGameFinished && scene) {
    scene->BackButton();
    return;
  }
  gameObject().SetActive(false);
  // Opening the panel saved the progress, which takes the highlight off
  // the grey layer; the player goes on with the colour still selected.
  if (TextureManager* model = TextureManager::Instance()) model->HighlightColor(model->activeColorIndex);
}

void FinishScreen::ConfirmFinishScreen() {
  if (GameSceneManager* scene = GameSceneManager::Instance()) scene->BackButton();
}

void FinishScreen::Save() {
  SkipReplay();
  const RasterPtr raster = ShownRaster();
  if (!raster) {
    Log::Error("There is no finished picture to save to the gallery");
    TellPlayer(InfoMessages::kSaveToAlbumFailed);
    return;
  }
  std::vector<uint8_t> png;
  try {
    raster->SetFilterMode(FilterMode::Point);
    TextureScale::Point(*raster, kGallerySize, kGallerySize);
    png = ImageCodec::EncodePng(*raster);
  } catch (const std::exception& e) {
    Log::Error(std::string("The finished picture could not be prepared for the gallery: ") + e.what());
  }
  if (png.empty()) {
    TellPlayer(InfoMessages::kSaveToAlbumFailed);
    return;
  }
  Gallery& gallery = engine().services().Get<Gallery>();
  const bool album = gallery.KeepsAlbums();
  gallery.SaveImageToGallery(
      std::move(png), kAlbum, album ? kFileName : SharedFileNames::Picture(ProgressPath()),
      [album] { TellPlayer(album ? InfoMessages::kSavedToAlbum : InfoMessages::kDownloaded); },
      [](const std::string& reason) {
        Log::Error("The gallery could not save the finished picture: " + reason);
        TellPlayer(InfoMessages::kSaveToAlbumFailed);
      });
}

std::vector<uint8_t> FinishScreen::EncodeReplay() const {
  if (timeLapse_.empty()) return {};
  try {
    return ReplayGif::Encode(timeLapse_);
  } catch (const std::exception& e) {
    Log::Error(std::string("The replay could not be made into a GIF: ") + e.what());
    return {};
  }
}

void FinishScreen::SaveReplay() {
  SkipReplay();
  if (timeLapse_.empty()) {
    TellPlayer(InfoMessages::kNoReplay);
    return;
  }
  std::vector<uint8_t> gif = EncodeReplay();
  if (gif.empty()) {
    TellPlayer(InfoMessages::kReplaySaveFailed);
    return;
  }
  Gallery& gallery = engine().services().Get<Gallery>();
  const bool album = gallery.KeepsAlbums();
  gallery.SaveImageToGallery(
      std::move(gif), kAlbum, album ? ReplayGif::kFileName : SharedFileNames::Replay(ProgressPath()),
      [album] { TellPlayer(album ? InfoMessages::kReplaySavedToAlbum : InfoMessages::kReplayDownloaded); },
      [](const std::string& reason) {
        Log::Error("The gallery could not save the replay: " + reason);
        TellPlayer(InfoMessages::kReplaySaveFailed);
      });
}

void FinishScreen::Share() {
  SkipReplay();
  ShareRequest request;
  const RasterPtr raster = ShownRaster();
  PersistentData* storage = PersistentData::Instance();
  if (!raster || storage == nullptr) {
    Log::Error("There is no finished picture to share");
    TellPlayer(InfoMessages::kShareFailed);
    return;
  }
  try {
    storage->SaveTextureForShare(*raster);
  } catch (const std::exception& e) {
    Log::Error(std::string("The finished picture could not be written for sharing: ") + e.what());
    TellPlayer(InfoMessages::kShareFailed);
    return;
  }
  request.AddFile(storage->SHARE_PATH, kShareType, SharedFileNames::Picture(ProgressPath()));
  // The replay comes along when there is one; without it the picture is
  // still shared.
  if (const std::vector<uint8_t> gif = EncodeReplay(); !gif.empty()) {
    try {
      storage->SaveReplayForShare(gif);
      request.AddFile(storage->SHARE_REPLAY_PATH, ReplayGif::kMimeType, SharedFileNames::Replay(ProgressPath()));
    } catch (const std::exception& e) {
      Log::Error(std::string("The replay could not be written for sharing: ") + e.what());
    }
  }
  request.SetTitle(kShareTitle);
  request.SetOnDownloaded([] { TellPlayer(InfoMessages::kDownloaded); });
  if (!engine().services().Get<ShareSheet>().Open(request)) TellPlayer(InfoMessages::kShareFailed);
}

}  // namespace velmora
