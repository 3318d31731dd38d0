/*
 * Brings a photo from the gallery or the camera into the import editor. Both entry points prepare
 * the callbacks, then open an in-game view or start a request on the device service, and Update
 * polls both services. The photo routes meet in OnPhotoSelected, where an empty path stands for a
 * cancel and anything else is decoded, stored and followed by the scene change. The loading
 * overlay is raised before a request, so a route that ends without a scene change has to close it.
 */
#include "import/import_sources.h"

#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "frame/loading_screen.h"
#include "frame/scene_names.h"
#include "import/camera_view.h"
#include "import/photo_file.h"
#include "import/photo_picker.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

void ShowLoading() {
  if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(0.0f);
}

void CloseLoading() {
  if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Close();
}

}  // namespace

void ImportSources::MakeCallbacks() {
  // Both callbacks are made in the same call, so testing one covers the other.
  if (galleryCallback_) return;
  // The lambdas test this Ref on each call, so an answer that comes after the component is gone
  // does nothing.
  const Ref<ImportSources> self(this);
  galleryCallback_ = [self](const std::string& path) {
    if (self) self->OnPhotoSelected(path);
  };
  cameraCallback_ = [self](const std::string& path) {
    if (!self) return;
    self->OnPhotoSelected(path);
    DeviceCamera* camera = self->engine().services().Find<DeviceCamera>();
    // An empty path comes from a cancel as well as from a failure; LastRequestFailed tells them
    // apart, so a plain cancel shows no message. OnPhotoSelected has already run by now and closed
    // the overlay.
    if (path.empty() && camera && camera->LastRequestFailed()) {
      if (InfoBox* box = InfoBox::Instance()) box->Show(InfoMessages::kCameraFailed);
    }
  };
}

void ImportSources::OpenGallery() {
  MakeCallbacks();
  ShowLoading();
  GalleryPicker* gallery = engine().services().Find<GalleryPicker>();
  if (gallery == nullptr) {
    Log::Warning("This device has no gallery to pick a photo from");
    // Takes the cancel route, which closes the overlay raised above.
    OnPhotoSelected({});
    return;
  }
  if (gallery->NeedsInGamePicker()) {
    // With no picker in the scene, control falls through to the device request below.
    if (PhotoPicker* picker = PhotoPicker::Instance()) {
      CloseLoading();  // the picker is the screen now
      const Ref<ImportSources> self(this);
      picker->Open([self](const std::string& path) {
        if (!self) return;
        // The overlay was closed for the picker, so it is raised again only when there is a photo
        // to decode.
        if (!path.empty()) ShowLoading();
        self->OnPhotoSelected(path);
      });
      return;
    }
  }
  gallery->GetImageFromGallery(galleryCallback_, "", kImageMime);
}

void ImportSources::OpenCamera() {
  MakeCallbacks();
  DeviceCamera* camera = engine().services().Find<DeviceCamera>();
  if (camera == nullptr || !camera->HasCamera()) {
    // Said instead of a silent cancel; nothing else changes.
    Log::Info("No camera found; the player is pointed to the gallery");
    if (InfoBox* box = InfoBox::Instance()) box->Show(InfoMessages::kNoCamera);
    return;
  }
  // A camera without a screen of its own shows its live view in the game.
  std::string error;
  std::unique_ptr<CameraFeed> feed = camera->OpenFeed(&error);
  // No feed with an error is a failed start; no feed and no error leads on to TakePicture.
  if (!feed && !error.empty()) {
    Log::Warning("The camera did not start: " + error);
    if (InfoBox* box = InfoBox::Instance()) box->Show(InfoMessages::kCameraFailed);
    return;
  }
  if (CameraView* view = CameraView::Instance(); feed && view) {
    const Ref<ImportSources> self(this);
    view->Open(std::move(feed), [self](const std::string& path) {
      if (!self) return;
      if (!path.empty()) ShowLoading();
      // MakeCallbacks ran at the top of OpenCamera, so the callback is set, and both camera routes
      // report failures alike.
      self->cameraCallback_(path);
    });
    return;
  }
  ShowLoading();
  camera->TakePicture(cameraCallback_, kMaxPhotoSize, true, PreferredCamera::Default);
}

void ImportSources::Update() {
  const ServiceRegistry& services = engine().services();
  if (GalleryPicker* gallery = services.Find<GalleryPicker>()) gallery->Poll();
  if (DeviceCamera* camera = services.Find<DeviceCamera>()) camera->Poll();
}

void ImportSources::OnPhotoSelected(const std::string& path) {
  if (path.empty()) {
    CloseLoading();
    return;
  }
  PersistentData* storage = PersistentData::Instance();
  std::string error;
  ImageCodec::Refusal refusal;
  RasterPtr photo = DecodeImportPhoto(path, &error, nullptr, &refusal);
  if (!photo || photo->width() < 1 || photo->height() < 1 || storage == nullptr) {
    Log::Warning("Could not open the photo " + path + ": " + (storage ? error : "there is no storage"));
    CloseLoading();
    if (InfoBox* box = InfoBox::Instance()) box->Show(RefusedPhotoMessage(refusal));
    return;
  }
  photo->SetFilterMode(FilterMode::Point);
  storage->AssignMainTexture(photo, "");
  // The overlay stays up; the import editor closes it once its previews exist.
  engine().LoadScene(SceneNames::kImport);
}

}  // namespace velmora
