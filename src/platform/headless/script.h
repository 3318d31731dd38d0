#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vector.h"

namespace velmora {

class HeadlessBackend;

// A position in a script: screenshot pixels (origin top-left), the centre
// of a picture cell, or the centre of the index-th interactable UI object
// named `object` in reading order; cells and objects are resolved when the
// line runs.
struct ScriptPosition {
  bool cell = false;
  float x = 0.0f;  // screenshot pixels
  float y = 0.0f;
  int cellX = 0;   // cell:X,Y, as written
  int cellY = 0;
  std::string object;  // set for @NAME and @NAME[k]
  int index = 0;
};

// The most frames one wait line may run: about 4.6 hours of game time at
// 60 frames a second, a few minutes of a headless run.
inline constexpr int kMaxWaitFrames = 1'000'000;

struct ScriptCommand {
  enum class Kind { Wait, Down, Move, Up, Tap, Down2, Move2, Up2, Key, Text, Scene, Shot, Dump, Screen };
  Kind kind = Kind::Wait;
  int line = 0;        // 1-based line number in the file
  int frames = 0;      // wait
  int width = 0;       // screen
  int height = 0;
  ScriptPosition position;
  std::string name;    // key name, typed text, scene name, screenshot or dump file
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// One command a line; '#' starts a comment; blank lines are skipped.
//   wait N | down X Y | move X Y | up X Y | tap X Y | down2 X Y | move2 X Y |
//   up2 X Y | key escape | text STRING | scene NAME | shot FILE.png | dump FILE.json |
//   screen WxH
// X Y may be replaced by cell:X,Y, and for down, move, up and tap by @NAME
// or @NAME[k] (k counts from 0; @NAME is @NAME[0]). The whole text is
// checked before anything runs; the first malformed line is reported.
struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;
};
ParsedScript ParseScript(std::string_view text);

// Runs parsed commands on a headless backend with frames of dt seconds.
// Every input line (down, move, up, down2, move2, up2, key) and every scene
// line runs one frame; tap runs two (down, then up); wait N runs N frames;
// screen WxH resizes the screen (a resized or turned window) and runs one;
// shot saves the last frame; dump writes what is on screen as JSON (see
// screen_dump.h). Returns 0 at the end of the script (or when the app ends
// itself), or 2 with *error set for a line that cannot run (an unknown
// scene, an unresolvable cell, no such object on screen, a file that cannot
// be written).
int RunScript(HeadlessBackend& backend, const std::vector<ScriptCommand>& commands, float dt,
              ScriptError* error);

}  // namespace velmora
