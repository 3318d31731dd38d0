#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "library/image_data.h"
#include "platform/scene/component.h"

namespace velmora {

class RectTransform;
class UIImageButton;

// A category page: tiles of one catalogue category in a scrolling
// container, created a batch at a time. Showing the page adds the first
// batch; each time the last tile is scrolled above the bottom marker the
// next batch follows.
class ImageContentFiller : public Component {
 public:
  std::string categoryName;                  // set in the scene
  Ref<RectTransform> content;                // set in the scene; tiles are its children
  std::vector<Ref<UIImageButton>> uIImageButtons;
  int32_t maxToLoad = 12;                    // set in the scene

  // Set in the scene: the marker near the bottom of the visible area.
  void SetBottomPoint(Ref<RectTransform> marker) { bottomPoint = marker; }
  // Set in the scene, optional: the page shows this list instead of a
  // catalogue category (the search's matches).
  const ImageDataCategory* ownCategory = nullptr;

  // Removes every tile and loads the first batch of the list now: a page
  // whose list changed order (new matches of a search).
  void ShowFromStart();

  // How many pages on each side of the one on screen keep their tiles;
  // pages farther away let them go, with the decoded pictures and previews
  // no other tile shows (made again from the pack when shown), and start
  // again from their top when shown.
  static constexpr int kPagesKeptBeside = 1;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Ref<RectTransform> bottomPoint;
  std::optional<ImageDataCategory> category;

  void Refresh();
  // Pages among this one's siblings farther than kPagesKeptBeside.
  void ReleaseDistantPages();
  // Removes every tile, scrolled back to the top. With keepPictures, the
  // pictures no other tile shows let their rasters go, except those named.
  void RemoveTiles(const std::unordered_set<std::string>* keepPictures);
  void LoadImages(int32_t from);
  bool HasTileFor(const std::string& id) const;
};

}  // namespace velmora
