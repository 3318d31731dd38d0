#include "app/game_runner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/asset_folder.h"
#include "app/scenes/scenes.h"
#include "frame/language_setting.h"
#include "frame/singleton_execution_manager.h"
#include "platform/core/clock.h"
#include "platform/audio/sound_player.h"
#include "platform/core/files.h"
#include "platform/core/i18n/languages.h"
#include "platform/core/number_text.h"
#include "platform/core/printable.h"
#include "platform/core/stop_signals.h"
#include "platform/core/usage_text.h"
#include "platform/device/camera_desktop.h"
#include "platform/device/device_services.h"
#include "platform/device/gallery_desktop.h"
#include "platform/device/gallery_fake.h"
#include "platform/device/gallery_picker_desktop.h"
#include "platform/device/share_sheet_fake.h"
#include "platform/device/video_capture_fake.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/scene/engine.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/event_system.h"
#include "platform/ui/font.h"

namespace velmora {
namespace {

void PrintUsage() { std::fputs(UsageText({kWindowUsage, kHeadlessUsage}).c_str(), stderr); }

struct Options {
  bool headless = false;
  int width = 540;
  int height = 960;
  float dt = 1.0f / 60.0f;
  std::string script;
  int frames = 120;
  SceneOptions scenes;
  std::string importFile;  // answers the first gallery pick
  std::string picturesDir;  // a headless run saves into this real pictures folder
  bool fakeCamera = false;  // the camera films a made-up landscape instead of /dev/video*
  std::string soundLog;     // a headless run writes the sounds it would play here
  std::optional<DateAndTime> date;  // the day the game takes as today
};

// The desktop's gallery picker and camera; returns the picker so that
// files dropped on the window can answer a pick.
std::shared_ptr<DesktopGalleryPicker> ProvideDesktopPhotoSources(ServiceRegistry& services, const Options& o) {
  DesktopGalleryPicker::Options gallery;
  gallery.useFileChooser = !o.headless;
  auto picker = std::make_shared<DesktopGalleryPicker>(gallery);
  // importFile is empty unless --import was given, so this call also passes empty paths.
  picker->OfferFile(o.importFile);
  services.Provide<GalleryPicker>(picker);
  // Frames of headless runs take no real time: their camera is read, without
  // blocking, once a frame instead of on a thread.
  const std::shared_ptr<VideoDeviceIo> video =
      o.fakeCamera ? FakeVideoDevice::Landscape(!o.headless) : VideoDeviceIo::Libv4l2();
  services.Provide<DeviceCamera>(std::make_shared<DesktopCamera>("/dev", video, !o.headless));
  return picker;
}

// --date: a headless run starts on that day and time and lets its game
// time pass; the window moves the system's local date by whole days, so
// its day still turns at the real local midnight.
void ProvideClock(Engine& engine, const Options& o) {
  if (!o.date) return;
  if (o.headless) {
    engine.services().Provide<Clock>(std::make_shared<SetClock>(o.date->date, o.date->secondsIntoDay,
                                                               [&engine] { return engine.time().time; }));
    return;
  }
  const int64_t shift = o.date->date.DayNumber() - SystemClock::SystemToday().DayNumber();
  engine.services().Provide<Clock>(std::make_shared<SystemClock>(shift));
}

// "en, de, fr, ...": the codes --lang takes.
std::string LanguageCodes() {
  std::string codes;
  for (const Language& l : Languages()) codes += (codes.empty() ? "" : ", ") + std::string(l.code);
  return codes;
}

// A script is a few thousand short lines at most.
constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;

// Accepts times above 0 and up to 10 seconds and leaves out untouched on failure: 0.5 passes,
// while 0, -1 and 11 are refused.
bool ParseSeconds(std::string_view s, float& out) {
  float seconds = 0.0f;
  if (!ParseFiniteFloat(s, seconds) || !(seconds > 0.0f) || seconds > 10.0f) return false;
  out = seconds;
  return true;
}

int RunHeadless(Engine& engine, const Options& o) {
  std::vector<ScriptCommand> commands;
  if (!o.script.empty()) {
    const Files::FileRead script = Files::ReadFile(o.script, kMaxScriptBytes);
    if (!script.ok()) {
      std::fprintf(stderr, "velmora: cannot read the script: %s\n", Printable(script.error).c_str());
      return 2;
    }
    ParsedScript parsed = ParseScript(script.text());
    if (parsed.error) {
      std::fprintf(stderr, "velmora: %s:%d: %s\n", Printable(o.script).c_str(), parsed.error->line,
                   Printable(parsed.error->message).c_str());
      return 2;
    }
    commands = std::move(parsed.commands);
  }
  try {
    // Scripted runs keep off the desktop: no opener, and no pictures folder
    // unless one is named, which then gets the real saves.
    ServiceRegistry& services = engine.services();
    if (o.picturesDir.empty())
      services.Provide<Gallery>(std::make_shared<FakeGallery>());
    else
      services.Provide<Gallery>(std::make_shared<DesktopGallery>(o.picturesDir));
    services.Provide<ShareSheet>(std::make_shared<FakeShareSheet>());
    // Headless runs are silent; a sound log records what would have played.
    if (!o.soundLog.empty())
      services.Provide<SoundPlayer>(
          std::make_shared<SoundLog>(o.soundLog, [&engine] { return engine.time().frameCount; }));
    HeadlessBackend backend(engine, o.width, o.height);
    StopSignals::Install();
    if (!engine.Boot(kSplashScene)) return 1;
    if (o.script.empty()) {
      for (int i = 0; i < o.frames && !engine.quitRequested(); ++i) {
        if (StopSignals::Requested()) {
          engine.Suspend();
          break;
        }
        engine.Step(o.dt);
      }
      std::printf("Velmora: stopped in scene %s\n", engine.activeScene().name().c_str());
      return 0;
    }
    ScriptError error;
    const int status = RunScript(backend, commands, o.dt, &error);
    if (status != 0)
      std::fprintf(stderr, "velmora: %s:%d: %s\n", Printable(o.script).c_str(), error.line,
                   Printable(error.message).c_str());
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora: cannot run headless: %s\n", e.what());
    return 1;
  }
}

}  // namespace

void SetUpGameEngine(Engine& engine, const SceneOptions& options) {
  const std::filesystem::path fonts = AssetFolder() / "fonts";
  std::error_code ec;
  // An installed copy without the build's assets uses the system's fonts.
  if (std::filesystem::exists(fonts / "DejaVuSans.ttf", ec)) Fonts::SetDirectory(fonts);
  LanguageSetting::Start(AssetFolder() / "locale", options.language);
  RegisterScenes(engine, options);
  SingletonExecutionManager::Install(engine);
  EventSystem::Install(engine);
  ProvideDeviceDefaults(engine.services());
}

int RunGameCommandLine(const std::vector<std::string_view>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    auto value = [&]() -> std::string_view {
      if (i + 1 >= args.size()) return {};
      return args[++i];
    };
    auto fail = [&](const std::string& message) {
      std::fprintf(stderr, "velmora: %s\n", message.c_str());
      PrintUsage();
      return 2;
    };
    if (arg == "--data-dir") {
      const auto dir = value();
      if (dir.empty()) return fail("--data-dir needs a folder");
      DataFolder::Override(std::filesystem::path(dir));
    } else if (arg == "--lang") {
      const auto code = value();
      if (!IsLanguage(code)) return fail("--lang needs one of " + LanguageCodes());
      o.scenes.language = std::string(code);
    } else if (arg == "--debug-overlay") {
      o.scenes.debugOverlay = true;
    } else if (arg == "--import") {
      o.importFile = std::string(value());
      if (o.importFile.empty()) return fail("--import needs a picture file");
    } else if (arg == "--pictures-dir") {
      o.picturesDir = std::string(value());
      if (o.picturesDir.empty()) return fail("--pictures-dir needs a folder");
    } else if (arg == "--sound-log") {
      o.soundLog = std::string(value());
      if (o.soundLog.empty()) return fail("--sound-log needs a file");
    } else if (arg == "--fake-camera") {
      o.fakeCamera = true;
    } else if (arg == "--date") {
      o.date = ParseDateAndTime(value());
      if (!o.date) return fail("--date needs a day as YYYY-MM-DD, optionally with a time THH:MM[:SS]");
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--screen") {
      if (!ParseScreenSize(value(), o.width, o.height))
        return fail("--screen needs WxH of 1 to " + std::to_string(kLargestScreenSide) +
                    " pixels a side, for example 1080x1920");
    } else if (arg == "--dt") {
      if (!ParseSeconds(value(), o.dt)) return fail("--dt needs a frame time in seconds, above 0 and at most 10");
    } else if (arg == "--script") {
      o.script = std::string(value());
      if (o.script.empty()) return fail("--script needs a file");
    } else if (arg == "--frames") {
      const auto n = value();
      const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), o.frames);
      if (n.empty() || ec != std::errc() || end != n.data() + n.size() || o.frames < 0 || o.frames > kMaxWaitFrames)
        return fail("--frames needs a whole number of frames, 0 to " + std::to_string(kMaxWaitFrames));
    } else if (arg == "--help" || arg == "-h") {
      PrintUsage();
      return 0;
    } else {
      return fail("unknown argument '" + std::string(arg) + "'");
    }
  }
  if (!o.headless &&
      (!o.script.empty() || o.width != 540 || o.height != 960 || !o.picturesDir.empty() || !o.soundLog.empty()))
    std::fprintf(stderr,
                 "velmora: --script, --screen, --pictures-dir and --sound-log apply to --headless runs; opening the "
                 "window\n");

  Engine engine;
  o.scenes.backgroundWork = !o.headless;  // headless frames take no real time
  ProvideClock(engine, o);
  SetUpGameEngine(engine, o.scenes);
  const std::shared_ptr<DesktopGalleryPicker> gallery = ProvideDesktopPhotoSources(engine.services(), o);
  if (o.headless) return RunHeadless(engine, o);
  if (!engine.Boot(kSplashScene)) return 1;
  WindowOptions window;
  window.onFileDropped = [gallery](const std::string& path) { gallery->OfferFile(path); };
  return RunWindow(engine, window);
}

}  // namespace velmora
