/*
 * Clips are built once in the constructor and then only read; a voice is a pointer to one of them
 * plus a read position. Play appends voices, Mix advances and drops them, and both hold the same
 * lock.
 */
#include "platform/audio/mixer.h"

#include <algorithm>

#include "platform/audio/sound_synth.h"

namespace velmora {

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {
  for (Sound sound : kAllSounds) clips_[static_cast<std::size_t>(sound)] = SoundSynth::Make(sound, sampleRate);
  // Play never goes beyond this size, so adding a voice does not allocate while the lock is held.
  voices_.reserve(kMaxVoices);
}

void Mixer::Play(Sound sound, float gain) {
  const std::vector<float>& samples = clips_[static_cast<std::size_t>(sound)];
  if (samples.empty()) return;
  std::lock_guard<std::mutex> guard(lock_);
  if (static_cast<int>(voices_.size()) >= kMaxVoices) {
    const auto oldest = std::min_element(voices_.begin(), voices_.end(),
                                         [](const Voice& a, const Voice& b) { return a.started < b.started; });
    voices_.erase(oldest);
  }
  voices_.push_back({&samples, 0, gain, ++started_});
}

void Mixer::Mix(float* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  std::fill(out, out + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), 0.0f);
  std::lock_guard<std::mutex> guard(lock_);
  for (Voice& voice : voices_) {
    const std::vector<float>& samples = *voice.clip;
    // Cannot wrap below zero: Play skips empty clips, and each Mix drops the voices that reached
    // their end.
    const std::size_t left = samples.size() - voice.position;
    const std::size_t count = std::min<std::size_t>(left, static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < count; ++i) {
      const float value = samples[voice.position + i] * voice.gain;
      for (int c = 0; c < channels; ++c) out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] += value;
    }
    voice.position += count;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->size(); });
  // Limits the finished sum, not each voice: samples of 0.7 and 0.6 add up to 1.3 and are written
  // as 1.
  for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels); ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int Mixer::playingVoices() {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<int>(voices_.size());
}

}  // namespace velmora
