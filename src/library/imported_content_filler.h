#pragma once

#include <string>
#include <vector>

#include "library/image_data.h"
#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "storage/progress_file.h"

namespace velmora {

class RectTransform;
class UIImageButton;

// A my-works page: one tile per progress file of the listed folders,
// rebuilt from the files every time the page is shown.
class ImportedContentFiller : public Component {
 public:
  Ref<RectTransform> content;  // set in the scene
  std::vector<ImportedTextureData> importedTextures;
  std::vector<Ref<UIImageButton>> uIImageButtons;
  Prefab imageButtonTemplate;  // set in the scene
  Event<> action;              // set in the scene: one of the listings below
  Ref<GameObject> emptyNote;   // set in the scene: shown while the page has no tiles

  // Saved, then Imported.
  void GetAllSavedtextures();
  void GetAllCompletedtextures();
  void GetImportedTextures();
  // "In progress": the Saved, then Imported files with at least one painted
  // cell and not every paintable cell painted.
  void GetInProgressTextures();
  // "Finished": the Completed files, then the Saved and Imported files
  // whose every paintable cell is painted.
  void GetFinishedTextures();
  // Shows the empty note when no tile of the page is left shown (a tile
  // deleted its work).
  void ShowEmptyNoteWhenEmpty();

 protected:
  void OnEnable() override;

 private:
  std::vector<ImageDataPtr> records_;  // the pictures of uIImageButtons; this page owns them

  template <typename Listing>
  void ListAndPopulate(Listing listing);
  void PopulateContent();
};

}  // namespace velmora
