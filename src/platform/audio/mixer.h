#pragma once

#include <array>
#include <mutex>
#include <vector>

#include "platform/audio/sound_names.h"

namespace velmora {

// A small mixer for the game's few short sounds: each sound is one clip of
// mono samples; Play starts a voice of it, Mix adds every playing voice
// into an output buffer and ends the voices that ran out. At most
// kMaxVoices play at once (a new one takes the place of the oldest). Play
// runs on the game's thread and Mix on the audio device's, so both lock.
class Mixer {
 public:
  static constexpr int kMaxVoices = 8;

  // Makes every clip with SoundSynth at `sampleRate`.
  explicit Mixer(int sampleRate);

  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& clip(Sound sound) const { return clips_[static_cast<std::size_t>(sound)]; }

  void Play(Sound sound, float gain = 1.0f);
  // Writes `frames` frames of `channels` interleaved float samples (the
  // same mono mix in each channel), limited to [-1, 1].
  void Mix(float* out, int frames, int channels);
  int playingVoices();

 private:
  struct Voice {
    const std::vector<float>* clip = nullptr;
    std::size_t position = 0;
    float gain = 1.0f;
    unsigned long started = 0;
  };

  int sampleRate_;
  std::array<std::vector<float>, kAllSounds.size()> clips_;
  std::mutex lock_;
  std::vector<Voice> voices_;
  unsigned long started_ = 0;
};

}  // namespace velmora
