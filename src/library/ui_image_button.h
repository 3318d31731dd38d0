#pragma once

#include <string>

#include "catalogue/picture_difficulty.h"
#include "library/image_data.h"
#include "puzzle/painted_count.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

namespace velmora {

class PersistentData;

class Image;
class ImportedContentFiller;
class Text;

// One tile of the picture library: the picture's preview, a lock overlay
// while it is locked, and a tap that opens it in the game scene (or offers
// to unlock it first).
class UIImageButton : public Component, public IPointerClickHandler {
 private:
  Ref<Image> previewImage;

 public:
  ImageDataPtr imageData;

 private:
  std::string textureSavePath;
  bool progressUnreadable = false;  // the progress file is there but could not be read
  bool counted_ = false;  // counted in imageData->shownBy
  // Counted from the progress file when it is read, from the file's own
  // picture: a catalogue picture's raster is decoded only when it opens.
  PaintedCount storedPainted;

 public:
  Ref<GameObject> lockObject;  // set in the template
  // Shown on a finished picture: every paintable cell painted, a picture
  // the player finished now, or a catalogue picture the milestone book
  // knows as finished and not begun again. Set in the template; optional.
  Ref<GameObject> doneMark;
  Ref<Text> hintLabel;         // set in the template: the picture's cells and colours
  Ref<Text> nameLabel;         // set in the template, optional: the picture's name
  // Set in the template, optional: the difficulty's badge and its word.
  Ref<Image> difficultyBadge;
  Ref<Text> difficultyLabel;
  // Shown on a picture begun but not finished: a thin bar filled by the
  // painted share and its per cent. Set in the template; optional.
  Ref<GameObject> progressMark;
  Ref<Image> progressFill;
  Ref<Text> progressLabel;

  // Set in the template: the image view that shows the preview.
  void SetPreviewImage(Ref<Image> image) { previewImage = image; }

  // Binds the tile to a picture once, right after it is created. A catalogue
  // picture with a progress file in Saved shows that file's coloured preview
  // and is offered to be continued. A damaged progress file is moved aside
  // (the player is told) and the picture starts fresh; one that exists but
  // cannot be read is kept, and the tile opens nothing until it can be.
  void SetData(ImageDataPtr imgData);

  // Bound to a delete control of my-works tiles: removes the tile's progress
  // file and the tile.
  void DeleteTexture();

  void OnPointerClick(PointerEventData& event) override;

 protected:
  void OnDestroy() override;

 public:

  // "32×32 · 14 colours"; empty when the picture's size is not known.
  static std::string DifficultyHint(const ImageData& picture);
  // The badge's colour for each difficulty.
  static Color DifficultyColour(Difficulty difficulty);

  // The tile of a page far from the one on screen goes: a catalogue
  // picture no other tile shows lets its decoded raster and preview go,
  // unless keepRaster (a picture of the page shown next) or it is being
  // played. A new tile makes them again: the raster from the pack, a grey
  // preview from it or a coloured one read again from the progress file.
  void LetPictureGo(bool keepRaster);

  const std::string& savePath() const { return textureSavePath; }
  // How much of the tile's picture its stored flags paint.
  PaintedCount Painted() const;
  bool IsFinished() const;
  // The My works page that lists this tile; nullptr for a library tile.
  const ImportedContentFiller* WorksPage() const;
  bool progressIsUnreadable() const { return progressUnreadable; }

 private:
  void ShowUnlockPanel();
  void UnlockImage();
  void LoadImage();
  void LoadScene();
  void ReadProgress();
  // The grey preview of a picture without progress, made from its raster
  // unless it is there already; a catalogue picture then lets the raster go.
  void ShowGreyPreview(PersistentData& storage);
  void ShowDifficulty();
  void StartFresh();
  void ShowProgress();
};

}  // namespace velmora
