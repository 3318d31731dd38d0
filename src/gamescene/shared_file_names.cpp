/*
 * Builds file names from the last part of a progress path.
 */
#include "gamescene/shared_file_names.h"

#include <filesystem>

namespace velmora::SharedFileNames {
namespace {

std::string Stem(const std::string& progressPath) {
  // Only the last extension goes: "a.b.json" gives "a.b".
  std::string stem = std::filesystem::path(progressPath).stem().string();
  // Works byte by byte, so a character stored as two bytes becomes two dashes.
  for (char& c : stem) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    if (!plain) c = '-';
  }
  return stem.empty() ? "velmora-picture" : "velmora-" + stem;
}

}  // namespace

std::string Picture(const std::string& progressPath) { return Stem(progressPath) + ".png"; }

std::string Replay(const std::string& progressPath) { return Stem(progressPath) + "-replay.gif"; }

}  // namespace velmora::SharedFileNames
