#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vector.h"

namespace velmora {

class HeadlessBackend;

// A position in a script: screenshot pixels (origin top-left) or the centre
// of a picture cell, resolved when the line runs.
struct ScriptPosition {
  bool cell = false;
  float x = 0.0f;
  float y = 0.0f;
};

struct ScriptCommand {
  enum class Kind { Wait, Down, Move, Up, Tap, Down2, Move2, Up2, Key, Scene, Shot };
  Kind kind = Kind::Wait;
  int line = 0;        // 1-based line number in the file
  int frames = 0;      // wait
  ScriptPosition position;
  std::string name;    // key name, scene name or screenshot file
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// One command a line; '#' starts a comment; blank lines are skipped.
//   wait N | down X Y | move X Y | up X Y | tap X Y | down2 X Y | move2 X Y |
//   up2 X Y | key escape | scene NAME | shot FILE.png
// X Y may be replaced by cell:X,Y. The whole text is checked before anything
// runs; the first malformed line is reported.
struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;
};
ParsedScript ParseScript(std::string_view text);

// Runs parsed commands on a headless backend with frames of dt seconds.
// Every input line (down, move, up, down2, move2, up2, key) and every scene
// line runs one frame; tap runs two (down, then up); wait N runs N frames;
// shot saves the last frame. Returns 0 at the end of the script (or when
// the app ends itself), or 2 with *error set for a line that cannot run
// (an unknown scene, an unresolvable cell, a screenshot that cannot be written).
int RunScript(HeadlessBackend& backend, const std::vector<ScriptCommand>& commands, float dt,
              ScriptError* error);

}  // namespace velmora
