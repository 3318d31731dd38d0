#include "app/app.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenes/scenes.h"
#include "frame/singleton_execution_manager.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace velmora {
namespace {

void PrintUsage() {
  std::fprintf(stderr,
               "usage: velmora [--data-dir DIR] [--headless] [--frames N]\n");
}

}  // namespace

int RunApp(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  bool headless = true;  // the desktop window arrives with the UI toolkit
  int frames = 120;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto arg = args[i];
    auto value = [&](std::string_view flag) -> const char* {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "velmora: %.*s needs a value\n", static_cast<int>(flag.size()), flag.data());
        return nullptr;
      }
      return argv[1 + ++i];
    };
    if (arg == "--data-dir") {
      const char* dir = value(arg);
      if (!dir) return 2;
      DataFolder::Override(dir);
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--frames") {
      const char* n = value(arg);
      if (!n) return 2;
      frames = std::atoi(n);
    } else if (arg == "--help" || arg == "-h") {
      PrintUsage();
      return 0;
    } else {
      std::fprintf(stderr, "velmora: unknown argument '%.*s'\n", static_cast<int>(arg.size()), arg.data());
      PrintUsage();
      return 2;
    }
  }

  Engine engine;
  RegisterScenes(engine);
  SingletonExecutionManager::Install(engine);
  if (!engine.Boot(kSplashScene)) return 1;
  if (headless) std::printf("Velmora: running %s headless for %d frames (no window yet)\n", kSplashScene, frames);
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.Step(1.0f / 60.0f);
  std::printf("Velmora: stopped in scene %s\n", engine.activeScene().name().c_str());
  return 0;
}

}  // namespace velmora
