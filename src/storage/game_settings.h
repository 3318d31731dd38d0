#pragma once

#include <cstdint>
#include <filesystem>

namespace velmora {

// The player's choices on the settings card. They live in the integer
// settings store beside the tool counts ("MagicFill", "FloodFill"), one key
// each, 1 for on; a missing key reads as the default below.
struct GameSettings {
  bool sound = true;
  bool vibration = true;
  // After a colour is finished, select the next one by itself.
  bool autoNext = true;
  // How the selected colour's unpainted cells are marked: stripes, which
  // read without telling colours apart, instead of a tint ("Highlight" 1).
  bool stripes = false;
  // No animated zooms and no sparks.
  bool reduceMotion = false;

  static constexpr const char* kSoundKey = "Sound";
  static constexpr const char* kVibrationKey = "Vibration";
  static constexpr const char* kAutoNextKey = "AutoNext";
  static constexpr const char* kHighlightKey = "Highlight";
  static constexpr const char* kReduceMotionKey = "ReduceMotion";

  bool operator==(const GameSettings&) const = default;

  // The settings of the current data folder. Read from the file once and
  // kept: painting asks for them on every cell. A changed data folder
  // (tests, --data-dir) is read anew.
  static const GameSettings& Current();
  // Stores every choice and makes it current. False (logged) when the file
  // could not be written; the choices still hold for this run.
  static bool Store(const GameSettings& settings);
  // Forgets the kept copy, so the next Current() reads the file.
  static void Forget();
};

}  // namespace velmora
