#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/sound_names.h"

namespace velmora {

// Where the game's sounds go: the audio device of a window or a browser
// page, or a log of what would have played. A run without one (headless,
// or no audio device) is silent. A service of the engine's registry.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void Play(Sound sound) = 0;
};

// Writes one line per sound, "FRAME NAME", FRAME the frame in which it
// played (given by `frame`). Lines are flushed as they are written.
class SoundLog : public SoundPlayer {
 public:
  // Throws std::runtime_error when the file cannot be opened for writing.
  SoundLog(const std::filesystem::path& file, std::function<int64_t()> frame);
  ~SoundLog() override;
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  void Play(Sound sound) override;

 private:
  std::FILE* out_ = nullptr;
  std::function<int64_t()> frame_;
};

}  // namespace velmora
