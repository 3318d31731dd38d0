/*
 * Shows picture files as tiles and answers with the one tapped. Open lists the files and builds
 * the tiles; Update then asks the loader for previews of tiles in view and puts finished ones on
 * their tiles. Files, tiles and request flags share one index, which also travels through the
 * loader, so they have to be rebuilt together. Pick ends the round by clearing the tiles and
 * running the callback.
 */
#include "import/photo_picker.h"

#include <utility>

#include "import/picture_files.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/theme.h"
#include "platform/ui/widgets.h"

namespace velmora {

void PhotoPicker::Open(PickCallback picked) {
  picked_ = std::move(picked);
  ClearTiles();
  files_ = ListPictureFiles(folders.empty() ? PictureFolders() : folders);
  // A new loader for each opening, so previews asked for under an earlier list cannot land on this
  // list's indices.
  loader_ = std::make_unique<ThumbnailLoader>(kPreviewSize, backgroundLoading);
  // Has to follow ClearTiles, which empties the flags.
  requested_.assign(files_.size(), false);
  shown_ = 0;
  unreadable_ = 0;
  if (emptyNote) emptyNote->gameObject().SetActive(files_.empty());
  if (content) {
    const Ref<PhotoPicker> self(this);
    for (const std::filesystem::path& file : files_) {
      Button& tile = Widgets::MakeButton(content->gameObject(), "PhotoTile", "", Widgets::ButtonStyle::Secondary);
      Image& preview = Widgets::MakePanel(tile.gameObject(), "Preview", Theme::kSurface);
      // Lets a tap on the picture reach the button beneath it.
      preview.raycastTarget = false;
      preview.SetPreserveAspect(true);
      preview.rectTransform().StretchToParent(12.0f, 64.0f, 12.0f, 12.0f);
      Text& name = Widgets::MakeLabel(tile.gameObject(), "Name", file.filename().string(), Theme::kTextSmall * 0.75f,
                                      Theme::kTextMuted);
      name.rectTransform().Place({0.5f, 0.0f}, {0.0f, 8.0f}, {260.0f, 52.0f});
      tile.onClick.Subscribe([self, path = file.string()] {
        if (self) self->Pick(path);
      });
      tiles_.push_back({&preview, file});
    }
    // Lays the tiles out now, because the visibility test in Update compares their screen
    // rectangles.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  }
  ShowPopup();
}

void PhotoPicker::Pick(const std::string& path) {
  HidePopup();
  ClearTiles();
  // picked_ is emptied before the call, so a second Pick finds nothing to run, and a callback that
  // opens the picker again keeps its new callback.
  if (PickCallback picked = std::exchange(picked_, nullptr)) picked(path);
}

// Drops the loader first, then releases the preview textures. The preview is a child of its tile's
// button, so it is the parent that is destroyed; with destroyTiles false the textures are still
// released.
void PhotoPicker::ClearTiles(bool destroyTiles) {
  loader_.reset();
  for (Tile& tile : tiles_) {
    if (!tile.preview) continue;
    if (const RasterPtr& raster = tile.preview->texture()) raster->Release();
    if (GameObject* button = tile.preview->gameObject().parent(); button && destroyTiles) engine().Destroy(button);
  }
  tiles_.clear();
  requested_.clear();
}

void PhotoPicker::RequestVisiblePreviews() {
  if (!viewport || !loader_) return;
  const Rect view = viewport->ScreenRect(nullptr);
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    if (requested_[i] || !tiles_[i].preview) continue;
    const Rect r = RectTransform::Of(tiles_[i].preview->gameObject())->ScreenRect(nullptr);
    // Two rectangles overlap when each starts before the other ends, on both axes. Touching edges
    // do not count: a tile starting at x = 100 is outside a view from 0 to 100.
    const bool visible = r.x < view.x + view.width && r.x + r.width > view.x && r.y < view.y + view.height &&
                         r.y + r.height > view.y;
    if (!visible) continue;
    // The flag is never cleared while the list stands, so a tile that scrolls away and back is not
    // loaded twice.
    requested_[i] = true;
    loader_->Request(static_cast<int>(i), tiles_[i].path);
  }
}

void PhotoPicker::Update() {
  RequestVisiblePreviews();
  if (!loader_) return;
  for (auto& [index, raster] : loader_->TakeReady()) {
    if (index < 0 || index >= static_cast<int>(tiles_.size()) || !tiles_[static_cast<std::size_t>(index)].preview)
      continue;
    if (!raster) {
      // Marked, so the player sees it before picking it (which says why).
      MarkUnreadable(*tiles_[static_cast<std::size_t>(index)].preview);
      continue;
    }
    tiles_[static_cast<std::size_t>(index)].preview->SetTexture(raster);
    tiles_[static_cast<std::size_t>(index)].preview->SetColor(Color::White());
    ++shown_;
  }
}

void PhotoPicker::MarkUnreadable(Image& preview) {
  preview.SetColor(Theme::kSurfaceMuted);
  Text& mark = Widgets::MakeLabel(preview.gameObject(), "UnreadableMark", "Cannot be opened", Theme::kTextSmall * 0.7f,
                                  Theme::kText);
  mark.rectTransform().StretchToParent(8.0f, 8.0f, 8.0f, 8.0f);
  ++unreadable_;
}

void PhotoPicker::OnDestroy() {
  ClearTiles(false);  // the tiles go with the picker
  Popup<PhotoPicker>::OnDestroy();
}

}  // namespace velmora
