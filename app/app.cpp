/*
 * Decides what one process run does: a tool when the first argument names one, otherwise the game.
 * RunApp does the process-wide setup first, then hands over to RunCommandLine, which passes the
 * tools the standard streams and returns their status unchanged. That status travels back through
 * RunApp to its caller.
 */
#include "app/app.h"

#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_icon.h"
#include "app/catalogue_command.h"
#include "app/game_runner.h"
#include "app/scenes/catalogue_content.h"
#include "app/scenes/scenes.h"
#include "frame/singleton_execution_manager.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "import/convert_command.h"
#include "platform/sdl/sdl_codecs.h"
#include "puzzle/analyze_command.h"
#include "storage/progress_summary_command.h"

namespace velmora {
namespace {

void PrintUsage() {
  std::fprintf(stderr,
               "usage: velmora [--data-dir DIR] [--debug-overlay] [--headless [--screen WxH] [--dt SECONDS] [--script FILE]]\n"
               "       velmora analyze IMAGE [--reduce F]\n"
               "       velmora inspect FILE\n"
               "       velmora convert PHOTO --grid N [--colours K | --levels F] [--crop X,Y,SIZE] -o OUT.png\n"
               "       velmora icon OUT.png [--size N]\n"
               "       velmora catalogue [--export ID OUT.png]\n");
}

}  // namespace

namespace {

// Tools get the words after their own name, the game gets those after the program's: `velmora icon
// a.png` calls RunIconCommand with {"a.png"}, while `velmora --headless` gives the game
// {"--headless"}. The argc test comes first in each condition, so argv[1] is read only when it
// exists.
int RunCommandLine(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "analyze")
    return RunAnalyzeCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  if (argc >= 2 && std::string_view(argv[1]) == "convert")
    return RunConvertCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  if (argc >= 2 && std::string_view(argv[1]) == "icon")
    return RunIconCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  if (argc >= 2 && std::string_view(argv[1]) == "catalogue")
    return RunCatalogueCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr, CatalogueFolder());
  if (argc >= 2 && std::string_view(argv[1]) == "inspect")
    return RunInspectCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);

  // Help is caught here only as the first word; later in the line it reaches the tool or the
  // game's own parser.
  if (argc >= 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    PrintUsage();
    return 0;
  }
  return RunGameCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
}

}  // namespace

int RunApp(int argc, char** argv) {
  Files::IgnoreFileSizeLimitSignal();
  InstallSdlCodecs();
  // Each command turns running out of memory on a picture into its own
  // message; this catches whatever else runs out, so no command or game run
  // ends on an uncaught exception.
  try {
    return RunCommandLine(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "velmora: there is not enough memory to go on\n");
    return 1;
  }
}

}  // namespace velmora
