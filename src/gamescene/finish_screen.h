#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamescene/time_lapse.h"
#include "gamescene/time_lapse_player.h"
#include "platform/core/raster.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"

namespace velmora {

// The panel shown when a picture is finished. A picture finished by its
// last cell (or watched again) first plays its time-lapse full screen, the
// reveal, with the chime; a tap skips it; then the card comes over it: the
// coloured preview, its title, and controls to save it to the gallery,
// share it, watch it again, and leave. Finished now, the card shows at once
// and plays the time-lapse in its preview.
class TextureManager;
class Text;

class FinishScreen : public Component {
 public:
  static constexpr const char* kAlbum = "Velmora";
  static constexpr const char* kFileName = "image.png";
  static constexpr const char* kShareType = "image/png";
  static constexpr const char* kShareTitle = "Velmora";
  static constexpr int kGallerySize = 256;

  // Shows the finished picture.
  Ref<Image> finishImage;
  // Plays the painting of the picture in finishImage or revealImage.
  Ref<TimeLapsePlayer> timeLapsePlayer;
  // The card, the full-screen reveal under it and the reveal's picture.
  Ref<GameObject> card;
  Ref<GameObject> reveal;
  Ref<Image> revealImage;
  // "Tap to skip" under the reveal's picture, shown while the time-lapse plays there.
  Ref<GameObject> skipHint;
  // The card's title: what became of the picture.
  Ref<Text> title;

  // Shows `preview` in finishImage and takes it over; the raster shown
  // before is released.
  void ShowPreview(RasterPtr preview);
  // Plays how the model's picture was painted, from grey to the preview
  // shown, then a burst of its colours: full screen before the card shows
  // when `fullScreen`, else in the card's preview. Without a usable record
  // the preview simply stays (the reason is logged) and the card shows.
  void PlayReplay(const TextureManager& model, bool fullScreen = false);
  // The card's Replay: the time-lapse again, full screen.
  void Replay();
  // A tap on the picture: the time-lapse jumps to its end (and the card
  // shows).
  void SkipReplay();
  // True while the full-screen time-lapse plays before the card.
  bool revealing() const { return revealing_; }
  // "Picture finished" when every cell is painted, else what share of it.
  static std::string TitleFor(const TextureManager& model);
  // The time-lapse of the picture shown (empty without one).
  const TimeLapse& timeLapse() const { return timeLapse_; }

  // Like Done and Escape: back to where the picture was opened.
  void CloseFinishScreen();
  // Back to the menu.
  void ConfirmFinishScreen();
  // Resizes the shown raster in place to 256 x 256, encodes it as PNG and
  // asks the gallery to keep it as "image.png" in the album "Velmora";
  // where there is no album, to download it as "velmora-<name>.png".
  // The player hears when it is kept or when it could not be.
  void Save();
  // Saves the time-lapse as an animated GIF ("replay.gif") in the album
  // "Velmora"; an earlier file is never replaced.
  void SaveReplay();
  // Writes the shown raster (PNG) and the replay (GIF) for sharing and opens
  // the share sheet with both; without a replay, with the picture alone.
  void Share();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // The raster shown, when there is one that holds pixels.
  RasterPtr ShownRaster() const;
  // The progress file the picture shown was opened with; its name names
  // the files handed out (a finish-now's new file is only a number).
  static std::string ProgressPath();
  // The replay GIF's bytes; empty (with the reason logged) when it cannot
  // be made.
  std::vector<uint8_t> EncodeReplay() const;

  // Starts the time-lapse in `target` (full screen or the card's preview).
  void StartTimeLapse(bool fullScreen, std::vector<Color> colors);
  void EndReveal();

  TimeLapse timeLapse_;
  std::vector<Color> colors_;
  bool revealing_ = false;
};

}  // namespace velmora
