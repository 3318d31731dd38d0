#pragma once

#include <optional>
#include <string>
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

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Ref<RectTransform> bottomPoint;
  std::optional<ImageDataCategory> category;

  void Refresh();
  void LoadImages(int32_t from);
  bool HasTileFor(const std::string& id) const;
};

}  // namespace velmora
