#include "gamescene/finish_screen.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "frame/fading_notice.h"
#include "frame/info_messages.h"
#include "gamescene/feedback.h"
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
#include "puzzle/painted_count.h"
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
  if (Image* big = revealImage.get()) big->SetTexture(preview);
  image->SetTexture(std::move(preview));
}

std::string FinishScreen::TitleFor(const TextureManager& model) {
  int64_t paintable = 0;
  int64_t painted = 0;
  const std::size_t width = std::min(model.numberMatrix.width(), model.fillMatrix.width());
  const std::size_t height = std::min(model.numberMatrix.height(), model.fillMatrix.height());
  for (std::size_t x = 0; x < width; ++x)
    for (std::size_t y = 0; y < height; ++y)
      if (model.numberMatrix[x][y] >= 1) {
        ++paintable;
        painted += model.fillMatrix[x][y] ? 1 : 0;
      }
  if (painted == paintable) return "Picture finished";
  if (painted == 0) return "Nothing painted";
  return "Finished at " + PaintedPercentText(painted, paintable);
}

void FinishScreen::PlayReplay(const TextureManager& model, bool fullScreen) {
  const auto showCard = [this] {
    revealing_ = false;
    if (GameObject* layer = reveal.get()) layer->SetActive(false);
    if (GameObject* face = card.get()) face->SetActive(true);
  };
  const RasterPtr preview = ShownRaster();
  if (!preview) return showCard();
  if (model.paintingRecord.empty()) {
    Log::Info("Nothing was painted, so the finish screen shows the picture without a replay");
    return showCard();
  }
  if (const std::string mismatch = FindRecordMismatch(model.paintingRecord, model.numberMatrix, model.fillMatrix);
      !mismatch.empty()) {
    Log::Warning("The painting record does not fit the picture (" + mismatch + "); showing it without a replay");
    return showCard();
  }
  std::vector<Color> shades;
  std::vector<Color> colors;
  for (std::size_t i = 0; i < model.colors.size(); ++i) {
    shades.push_back(model.UnpaintedShade(static_cast<int32_t>(i)));
    colors.push_back(model.colors[i]->color);
  }
  timeLapse_ = TimeLapse(*preview, model.paintingRecord, shades);
  if (timeLapse_.empty()) return showCard();
  StartTimeLapse(fullScreen && revealImage && reveal && card, std::move(colors));
}

void FinishScreen::Replay() {
  if (timeLapse_.empty()) {
    TellPlayer(InfoMessages::kNoReplay);
    return;
  }
  SkipReplay();
  StartTimeLapse(revealImage && reveal && card, colors_);
}

void FinishScreen::StartTimeLapse(bool fullScreen, std::vector<Color> colors) {
  colors_ = colors;
  TimeLapsePlayer* player = timeLapsePlayer.get();
  if (!player) return;
  if (GameObject* layer = reveal.get()) layer->SetActive(fullScreen);
  if (GameObject* face = card.get()) face->SetActive(!fullScreen);
  if (GameObject* hint = skipHint.get()) hint->SetActive(fullScreen);
  revealing_ = fullScreen;
  player->image = fullScreen ? revealImage : finishImage;
  player->Play(timeLapse_, ShownRaster(), std::move(colors));
  // The chime rings under the full-screen reveal.
  if (fullScreen) Feedback::PictureFinished();
}

void FinishScreen::Update() {
  const TimeLapsePlayer* player = timeLapsePlayer.get();
  if (revealing_ && (!player || !player->painting())) EndReveal();
}

void FinishScreen::EndReveal() {
  revealing_ = false;
  if (GameObject* hint = skipHint.get()) hint->SetActive(false);
  // The reveal stays under the card, showing the finished picture.
  if (Image* big = revealImage.get(); big && finishImage) big->SetTexture(finishImage->texture());
  if (GameObject* face = card.get()) face->SetActive(true);
}

void FinishScreen::SkipReplay() {
  if (TimeLapsePlayer* player = timeLapsePlayer.get()) player->Skip();
  if (revealing_) EndReveal();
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
  // A released or zero-sized raster counts as none, so callers have only null to test for.
  if (!raster || raster->released() || raster->width() < 1 || raster->height() < 1) return nullptr;
  return raster;
}

void FinishScreen::CloseFinishScreen() {
  // The close control, Escape and Done are one way out: a finished picture,
  // also one finished now, is left for where it was opened from.
  if (GameSceneManager* scene = GameSceneManager::Instance()) scene->BackButton();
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
      [album] { FadingNotice::Tell(album ? InfoMessages::kSavedToAlbum : InfoMessages::kDownloaded); },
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
      [album] { FadingNotice::Tell(album ? InfoMessages::kReplaySavedToAlbum : InfoMessages::kReplayDownloaded); },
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
  request.SetOnDownloaded([] { FadingNotice::Tell(InfoMessages::kDownloaded); });
  if (!engine().services().Get<ShareSheet>().Open(request)) TellPlayer(InfoMessages::kShareFailed);
}

}  // namespace velmora
