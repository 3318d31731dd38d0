#pragma once

#include <string_view>
#include <vector>

#include "app/scenes/scenes.h"

namespace velmora {

class Engine;

// Everything a run of the game needs on an engine before Boot: the scenes,
// the singleton pass, the UI event system, the fonts, and the desktop's
// gallery, share sheet and rewarded videos where the run provided none.
void SetUpGameEngine(Engine& engine, const SceneOptions& options = {});

// The game's own command line: the first form opens the window, the second
// runs without one.
inline constexpr std::string_view kWindowUsage =
    "velmora [--data-dir DIR] [--lang CODE] [--date YYYY-MM-DD] [--debug-overlay] [--import FILE] [--fake-camera]";
inline constexpr std::string_view kHeadlessUsage =
    "velmora [--data-dir DIR] [--lang CODE] [--date YYYY-MM-DD[THH:MM[:SS]]] [--debug-overlay] [--import FILE]"
    " [--fake-camera] --headless [--screen WxH]"
    " [--dt SECONDS] [--pictures-dir DIR] [--sound-log FILE] [--script FILE | --frames N]";

// Runs the game's command line (after any tool subcommand has been ruled out).
// Returns the process status: 0 done, 1 the run could not start, 2 a bad
// argument or a script line that is malformed or cannot run.
int RunGameCommandLine(const std::vector<std::string_view>& args);

}  // namespace velmora
