#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/popup.h"
#include "import/thumbnail_loader.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace velmora {

// The game's own photo picker, for desktops without a file chooser: the
// picture files of the pictures and home folders as tiles whose previews
// load only once they scroll into view. A tap answers with the file, the
// close control with an empty path.
class PhotoPicker : public Popup<PhotoPicker> {
 public:
  using PickCallback = std::function<void(const std::string& path)>;

  Ref<RectTransform> content;   // the grid the tiles go into
  Ref<RectTransform> viewport;  // the visible part of the scrolling grid
  Ref<Text> emptyNote;          // shown when there is nothing to pick
  std::vector<std::filesystem::path> folders;  // empty: PictureFolders()
  bool backgroundLoading = true;
  static constexpr int kPreviewSize = 160;

  // Lists the folders and shows the picker; `picked` runs once.
  void Open(PickCallback picked);
  // Answers with path (empty: cancelled) and hides the picker.
  void Pick(const std::string& path);

  const std::vector<std::filesystem::path>& files() const { return files_; }
  int requestedPreviews() const { return static_cast<int>(std::count(requested_.begin(), requested_.end(), true)); }
  int shownPreviews() const { return shown_; }
  // Files whose preview could not be made: their tiles say "Cannot be opened".
  int unreadablePreviews() const { return unreadable_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct Tile {
    Ref<Image> preview;
    std::filesystem::path path;
  };
  void ClearTiles(bool destroyTiles = true);
  void RequestVisiblePreviews();
  void MarkUnreadable(Image& preview);

  PickCallback picked_;
  std::vector<std::filesystem::path> files_;
  std::vector<Tile> tiles_;
  std::vector<bool> requested_;
  int shown_ = 0;
  int unreadable_ = 0;
  std::unique_ptr<ThumbnailLoader> loader_;
};

}  // namespace velmora
