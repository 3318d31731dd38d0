/*
 * SDL's audio thread pulls the sound: the device callback finds the player through a small holder
 * and has its Mixer write the samples, while Play only hands a sound to that same Mixer.
 * OpenSdlSound opens the device paused, builds the player from the rate and channel count SDL
 * granted, puts it in the holder and then unpauses.
 */
#include "platform/sdl/sdl_sound.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_player.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

class SdlSound : public SoundPlayer {
 public:
  SdlSound(SDL_AudioDeviceID device, int rate, int channels)
      : device_(device), channels_(channels), mixer_(std::make_unique<Mixer>(rate)) {}
  ~SdlSound() override {
    // Closing the device ends the callbacks, so it comes before mixer_, which they use, is
    // destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void Start() { SDL_PauseAudioDevice(device_, 0); }
  void Play(Sound sound) override { mixer_->Play(sound); }

  static void Fill(void* self, Uint8* stream, int bytes) {
    auto* sound = static_cast<SdlSound*>(self);
    // A frame is one sample per channel: 8192 bytes in stereo are 8192 / 4 / 2 = 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / sound->channels_;
    sound->mixer_->Mix(reinterpret_cast<float*>(stream), frames, sound->channels_);
  }

 private:
  SDL_AudioDeviceID device_;
  int channels_;
  std::unique_ptr<Mixer> mixer_;
};

}  // namespace

std::shared_ptr<SoundPlayer> OpenSdlSound() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No sound: the audio system is not available (") + SDL_GetError() + ")");
    return nullptr;
  }
  // The device is opened before the player exists, so its callback starts
  // only once the player is in place (the device stays paused until then).
  struct Holder {
    SdlSound* sound = nullptr;
  };
  auto holder = std::make_shared<Holder>();
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;  // the browser's audio takes floats only
  want.channels = 2;
  want.samples = 1024;
  want.callback = [](void* user, Uint8* stream, int bytes) {
    const auto* h = static_cast<const Holder*>(user);
    if (h->sound) {
      SdlSound::Fill(h->sound, stream, bytes);
    } else {
      SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
    }
  };
  want.userdata = holder.get();
  SDL_AudioSpec have{};
  // Only rate and channel count may differ from the request; SDL converts any other format, so
  // Fill can rely on floats.
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0) {
    Log::Info(std::string("No sound: no audio device (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The deleter's copy of holder keeps it alive until the destructor has closed the device, whose
  // callback reads it through a raw pointer.
  auto sound = std::shared_ptr<SdlSound>(new SdlSound(device, have.freq, have.channels > 0 ? have.channels : 1),
                                         [holder](SdlSound* s) { delete s; });
  SDL_LockAudioDevice(device);
  holder->sound = sound.get();
  SDL_UnlockAudioDevice(device);
  sound->Start();
  return sound;
}

}  // namespace velmora
