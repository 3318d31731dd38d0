/*
 * Logs sounds to a file held open for the object's lifetime; a failed open throws, so Play always
 * has a handle.
 */
#include "platform/audio/sound_player.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace velmora {

SoundLog::SoundLog(const std::filesystem::path& file, std::function<int64_t()> frame) : frame_(std::move(frame)) {
  out_ = std::fopen(file.c_str(), "w");
  if (!out_) throw std::runtime_error("cannot write the sound log " + file.string() + ": " + std::strerror(errno));
}

SoundLog::~SoundLog() {
  if (out_) std::fclose(out_);
}

void SoundLog::Play(Sound sound) {
  const std::string_view name = SoundName(sound);
  // The length is passed because a string_view need not be null-terminated. Without a frame
  // callback the number is 0.
  std::fprintf(out_, "%lld %.*s\n", static_cast<long long>(frame_ ? frame_() : 0), static_cast<int>(name.size()),
               name.data());
  std::fflush(out_);
}

}  // namespace velmora
