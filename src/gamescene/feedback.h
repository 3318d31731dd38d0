#pragma once

#include <cstdint>
#include <vector>

#include "frame/singleton.h"
#include "platform/audio/sound_names.h"

namespace velmora {

// What the player hears and feels while colouring: a soft tick for each
// painted cell (at most one a frame while dragging), a bonk for a tap on
// another colour, two notes for a finished colour, a sweep for a fill tool,
// a chime under the finished picture's time-lapse; a very short vibration
// pulse for a painted cell (at most one per kPulseSeconds) and patterns for
// a finished colour and picture. Each as the settings allow (sound,
// vibration). Plays through the run's SoundPlayer and Vibrator; a run
// without them stays silent and still.
class Feedback : public SceneSingleton<Feedback> {
 public:
  static constexpr double kPulseSeconds = 0.05;
  static constexpr int kPulseMilliseconds = 12;
  static const std::vector<int> kColourDonePattern;
  static const std::vector<int> kFinishPattern;

  // Each reaches the scene's Feedback, when there is one.
  static void ColourDone();
  static void PictureFinished();

 protected:
  // Listens to painting: painted cells, wrong taps, fill tools.
  void Start() override;
  void Update() override;

 private:
  void CellPainted();
  void Play(Sound sound);
  void Vibrate(const std::vector<int>& pattern);

  // Events while the scene starts (a continued picture restoring its
  // cells) make no sound.
  bool ready_ = false;
  int64_t paintFrame_ = -1;
  double lastPulse_ = -1.0;
};

}  // namespace velmora
