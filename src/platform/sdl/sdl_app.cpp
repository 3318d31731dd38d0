#include "platform/sdl/sdl_app.h"

#include "platform/audio/sound_player.h"
#include "platform/sdl/sdl_sound.h"

#include <optional>
#include <vector>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/frame_wake.h"
#include "platform/scene/engine.h"
#include "platform/scene/frame_loop.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/window_surface_renderer.h"
#include "platform/ui/canvas_painter.h"

namespace velmora {
namespace {

// The game's key for an SDL key, if it reads that key.
std::optional<Key> KeyOf(SDL_Keycode sym) {
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (sym - SDLK_0));
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (sym - SDLK_KP_1));
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_KP_0: return Key::Digit0;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return Key::Minus;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_f: return Key::F;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    default: return std::nullopt;
  }
}

// Zoom and pan keys act again while held; the others once per press.
bool RepeatsWhenHeld(Key key) {
  return key == Key::Plus || key == Key::Minus || key == Key::Left || key == Key::Right || key == Key::Up ||
         key == Key::Down || key == Key::Backspace;
}


// How the window draws: through SDL's renderer (a GPU) or with the
// software renderer onto the window's surface.
struct WindowOutput {
  Renderer* drawer = nullptr;
  std::function<void(int&, int&)> size;      // in pixels
  std::function<void(bool)> lost;            // render targets (true: all textures) gone
};

// Turns SDL events into the engine's input state, once per frame.
class WindowInput : public FrameSystem {
 public:
  WindowInput(SDL_Window* window, WindowOutput output, const WindowOptions& options)
      : window_(window), output_(std::move(output)), options_(options) {}

  void ReadInput(Engine& engine) override {
    UpdateScale();
    InputState& input = engine.input();
    input.SetScreenSize(pixelWidth_, pixelHeight_);
    input.SetPixelsPerPoint(PixelsPerPoint());
    secondaryDelta_ = {};
    std::vector<Key> keys;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:  // the window closes, or SIGTERM / SIGINT (SDL turns them into this)
          engine.Suspend();
          engine.Quit();
          break;
        case SDL_APP_WILLENTERBACKGROUND:  // a phone puts the app away and may end it there
        case SDL_APP_TERMINATING:
          engine.Suspend();
          break;
        case SDL_KEYDOWN:
          if (const std::optional<Key> key = KeyOf(e.key.keysym.sym); key && (!e.key.repeat || RepeatsWhenHeld(*key)))
            keys.push_back(*key);
          break;
        case SDL_TEXTINPUT:
          if (input.textInputWanted()) input.AddText(e.text.text);
          break;
        case SDL_MOUSEWHEEL:
          if (e.wheel.which != SDL_TOUCH_MOUSEID) input.AddWheel(e.wheel.preciseY);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID) MouseButton(e.button);
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID) {
            const Vector2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (secondaryHeld_) secondaryDelta_ += p - mouse_;
            mouse_ = p;
          }
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
          Finger(e.tfinger);
          break;
        case SDL_RENDER_TARGETS_RESET:
          if (output_.lost) output_.lost(false);
          break;
        case SDL_RENDER_DEVICE_RESET:
          if (output_.lost) output_.lost(true);
          break;
        case SDL_DROPFILE:
          if (e.drop.file) {
            if (options_.onFileDropped) options_.onFileDropped(e.drop.file);
            SDL_free(e.drop.file);
          }
          break;
        default:
          break;
      }
    }
    for (const Key key : keys) input.PressKey(key);
    // The platform's text input (a phone's keyboard in the browser) only
    // while a text field has the focus.
    if (input.textInputWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
      if (input.textInputWanted()) SDL_StartTextInput();
      else SDL_StopTextInput();
    }
    input.SetSecondary(secondaryHeld_, secondaryDelta_);
    WriteTouches(input);
  }

  void Render(Engine& engine) override { CanvasPainter::Render(engine, *output_.drawer); }

 private:
  struct Contact {
    int id = 0;
    Vector2 position;
    Vector2 framePosition;  // position reported last frame
    bool began = false;     // not reported yet
    bool up = false;        // lifted; reported once as ended
  };

  void UpdateScale() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    output_.size(pw, ph);
    windowPixels_ = WindowPixels::For(ww, wh, pw, ph);
    pixelWidth_ = windowPixels_.pixelWidth;
    pixelHeight_ = windowPixels_.pixelHeight;
  }

  // A point is a CSS pixel in the browser (the window's own points there)
  // and 1/160 inch on a desktop display whose density SDL knows.
  float PixelsPerPoint() const {
    float ratio = windowPixels_.pixelsPerPointX;
#ifndef __EMSCRIPTEN__
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
      ratio = std::max(ratio, ratio * dpi / 160.0f);
#endif
    return ratio;
  }

  // Window points (top-left origin) to screen pixels (bottom-left origin).
  Vector2 ToScreen(float x, float y) const {
    return windowPixels_.ToScreen(x, y);
  }

  void MouseButton(const SDL_MouseButtonEvent& b) {
    const Vector2 p = ToScreen(static_cast<float>(b.x), static_cast<float>(b.y));
    mouse_ = p;
    const bool down = b.type == SDL_MOUSEBUTTONDOWN;
    if (b.button == SDL_BUTTON_LEFT) {
      if (down) {
        pinch_ = (SDL_GetModState() & KMOD_CTRL) != 0;
        pressAt_ = p;
        mouseContact_ = Contact{0, p, p, true, false};
        mouseDown_ = true;
      } else if (mouseDown_) {
        mouseContact_.position = p;
        mouseContact_.up = true;
        mouseDown_ = false;
      }
    } else if (b.button == SDL_BUTTON_RIGHT || b.button == SDL_BUTTON_MIDDLE) {
      secondaryHeld_ = down;
    }
  }

  void Finger(const SDL_TouchFingerEvent& f) {
    const Vector2 p{f.x * static_cast<float>(pixelWidth_), (1.0f - f.y) * static_cast<float>(pixelHeight_)};
    if (f.type == SDL_FINGERDOWN) {
      Contact c{nextFingerId_++, p, p, true, false};
      fingers_[f.fingerId] = c;
      fingerOrder_.push_back(f.fingerId);
      return;
    }
    auto it = fingers_.find(f.fingerId);
    if (it == fingers_.end()) return;
    it->second.position = p;
    if (f.type == SDL_FINGERUP) it->second.up = true;
  }

  static Touch Report(Contact& c) {
    Touch t;
    t.fingerId = c.id;
    t.position = c.position;
    t.deltaPosition = c.began ? Vector2{} : c.position - c.framePosition;
    // A contact that went down and up between two frames is reported as
    // began first and ends in the next frame.
    if (c.began)
      t.phase = TouchPhase::Began;
    else if (c.up)
      t.phase = TouchPhase::Ended;
    else if (t.deltaPosition != Vector2{})
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    return t;
  }

  void WriteTouches(InputState& input) {
    std::vector<Touch> touches;
    bool pressed = false, released = false, held = false;
    if (mouseDown_) mouseContact_.position = mouse_;
    Vector2 pointer = mouse_;
    if (!fingerOrder_.empty()) {
      for (auto id : fingerOrder_) touches.push_back(Report(fingers_[id]));
      const Touch& first = touches.front();
      pointer = first.position;
      pressed = first.phase == TouchPhase::Began;
      released = first.phase == TouchPhase::Ended;
      held = !released;
      Retire(fingers_, fingerOrder_);
    } else if (mouseDown_ || mouseContact_.up || mouseContact_.began) {
      if (pinch_) {
        // Ctrl + drag: two fingers mirrored around the press point; dragging
        // up spreads them (zoom in), dragging down closes them.
        const float spread = std::max(pointerSpread_ + (mouseContact_.position.y - pressAt_.y), 8.0f);
        Contact a = mouseContact_, b = mouseContact_;
        a.position = pressAt_ + Vector2{0, spread};
        b.position = pressAt_ - Vector2{0, spread};
        a.framePosition = pinchFrame_[0];
        b.framePosition = pinchFrame_[1];
        b.id = 1;
        touches.push_back(Report(a));
        touches.push_back(Report(b));
        pinchFrame_[0] = a.position;
        pinchFrame_[1] = b.position;
      } else {
        touches.push_back(Report(mouseContact_));
        pointer = mouseContact_.position;
        pressed = mouseContact_.began;
        released = !mouseContact_.began && mouseContact_.up;
        held = !released;
      }
      if (mouseContact_.began) {
        mouseContact_.began = false;
      } else if (mouseContact_.up) {
        mouseContact_ = Contact{};
        pinch_ = false;
      }
      mouseContact_.framePosition = mouseContact_.position;
    }
    input.SetTouches(std::move(touches));
    input.SetPointer(pointer, held, pressed, released);
  }

  static void Retire(std::map<SDL_FingerID, Contact>& fingers, std::vector<SDL_FingerID>& order) {
    for (auto it = order.begin(); it != order.end();) {
      Contact& c = fingers[*it];
      if (c.began) {
        c.began = false;
      } else if (c.up) {
        fingers.erase(*it);
        it = order.erase(it);
        continue;
      }
      c.framePosition = c.position;
      ++it;
    }
  }

  SDL_Window* window_;
  WindowOutput output_;
  const WindowOptions& options_;
  int pixelWidth_ = 1, pixelHeight_ = 1;
  WindowPixels windowPixels_;
  Vector2 mouse_;
  bool mouseDown_ = false;
  Contact mouseContact_;
  bool pinch_ = false;
  Vector2 pressAt_;
  float pointerSpread_ = 60.0f;
  Vector2 pinchFrame_[2];
  bool secondaryHeld_ = false;
  Vector2 secondaryDelta_;
  std::map<SDL_FingerID, Contact> fingers_;
  std::vector<SDL_FingerID> fingerOrder_;
  int nextFingerId_ = 0;
};

// The frame loop's view of the window: SDL's clock and event queue, and
// whether the renderer drew the last frame anew.
class WindowLoopHost : public FrameLoop::Host {
 public:
  WindowLoopHost(const Renderer& drawer, bool vsync)
      : drawer_(&drawer), vsync_(vsync), frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {
    wakeEvent_ = SDL_RegisterEvents(1);
    if (wakeEvent_ != static_cast<Uint32>(-1)) {
      FrameWake::SetHandler([type = wakeEvent_] {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
      });
    }
  }
  ~WindowLoopHost() override { FrameWake::SetHandler(nullptr); }

  double Now() override { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency_; }

  void WaitForEvent(std::optional<double> seconds) override {
    if (!seconds) {
      SDL_WaitEvent(nullptr);
      return;
    }
    // Rounded up, so the wait does not end just before the deadline.
    const double ms = std::ceil(*seconds * 1000.0);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(ms, 24.0 * 3600.0 * 1000.0)));
  }

  bool LastFrameChanged() override { return !drawer_->stats().reused; }

  // Without vsync, keep to about 60 frames a second instead of spinning.
  void PaceFrame(double frameSeconds) override {
    if (!vsync_ && frameSeconds < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - frameSeconds) * 1000.0));
  }

 protected:
  void SetDrawer(const Renderer& drawer) { drawer_ = &drawer; }

 private:
  const Renderer* drawer_;
  bool vsync_;
  double frequency_;
  Uint32 wakeEvent_ = static_cast<Uint32>(-1);
};

// Whether the renderer draws on a GPU: accelerated, and for OpenGL not one
// of Mesa's CPU rasterisers.
bool DrawsOnAGpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return true;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
  if (!name) return true;
  const std::string glRenderer(reinterpret_cast<const char*>(name));
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (glRenderer.find(cpu) != std::string::npos) return false;
  return true;
}

#ifdef __EMSCRIPTEN__
// In the browser the page calls one frame per animation frame and nothing
// may block: a sleep the loop asks for is kept as a state, and frames are
// skipped until an event is queued or the wanted time has come.
// Keeps the canvas's WebGL context restorable: a lost context (the phone
// put the page in the background, the GPU reset) comes back only when the
// loss is answered with preventDefault. The page's own listeners, so that
// dropping a GL context (which drops every listener emscripten put on the
// canvas) keeps them.
EM_JS(void, WatchWebGlContext, (), {
  var gl = Module['velmoraGl'] = {lost : 0, restored : 0, rebuilt : 0, pending : false};
  Module['canvas'].addEventListener('webglcontextlost', function(event) {
    event.preventDefault();
    gl.lost++;
  });
  Module['canvas'].addEventListener('webglcontextrestored', function() {
    gl.restored++;
    gl.pending = true;
  });
});
EM_JS(int, TakeWebGlRestored, (), {
  var gl = Module['velmoraGl'];
  if (!gl || !gl.pending) return 0;
  gl.pending = false;
  return 1;
});
EM_JS(void, NoteWebGlRebuilt, (), { Module['velmoraGl'].rebuilt++; });

class BrowserFrames : public WindowLoopHost {
 public:
  // rebuild: opens the window again on the restored context and returns its
  // drawer (nullptr when it cannot).
  BrowserFrames(Engine& engine, const Renderer& drawer, const WindowOptions& options,
                std::function<const Renderer*()> rebuild)
      : WindowLoopHost(drawer, true), engine_(engine), options_(options), rebuild_(std::move(rebuild)), last_(Now()) {}

  void WaitForEvent(std::optional<double> seconds) override {
    sleepRequested_ = true;
    sleepSeconds_ = seconds;
  }
  void PaceFrame(double) override {}

  // One animation frame; false once the app asked to end.
  bool AnimationFrame() {
    if (engine_.quitRequested()) return false;
    const bool restored = TakeWebGlRestored() != 0;
    if (restored) {
      // Every texture is made anew from its raster and the frame drawn whole.
      if (const Renderer* drawer = rebuild_()) {
        SetDrawer(*drawer);
        NoteWebGlRebuilt();
      } else {
        std::fprintf(stderr, "velmora: the picture cannot be drawn again after the graphics were lost: %s\n",
                     SDL_GetError());
      }
    }
    if (sleepingSince_) {
      const double now = Now();
      const bool due = restored || (wakeAt_ && now >= *wakeAt_);
      if (!due && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
      engine_.PassIdleTime(now - *sleepingSince_);
      last_ = now;
      sleepingSince_.reset();
    }
    const double start = Now();
    sleepRequested_ = false;
    FrameLoop::Cycle(engine_, *this, last_, quietFrames_);
    if (options_.onFrame) options_.onFrame((Now() - start) * 1000.0);
    if (sleepRequested_) {
      sleepingSince_ = Now();
      wakeAt_ = sleepSeconds_ ? std::optional<double>(*sleepingSince_ + *sleepSeconds_) : std::nullopt;
    }
    return !engine_.quitRequested();
  }

 private:
  Engine& engine_;
  const WindowOptions& options_;
  std::function<const Renderer*()> rebuild_;
  double last_;
  int quietFrames_ = 0;
  bool sleepRequested_ = false;
  std::optional<double> sleepSeconds_;
  std::optional<double> sleepingSince_;
  std::optional<double> wakeAt_;
};
#endif

// The window with its drawing and its input, made and dropped together. The
// browser makes them again when its lost WebGL context comes back: every
// GL object of the old one (SDL's programs, the textures) is gone.
class OpenWindow {
 public:
  static std::unique_ptr<OpenWindow> Open(Engine& engine, const WindowOptions& options, int width, int height) {
    auto open = std::unique_ptr<OpenWindow>(new OpenWindow(engine));
    open->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!open->window_) return nullptr;
    // Small phones in either orientation (a 480 x 270 landscape window too).
    SDL_SetWindowMinimumSize(open->window_, 270, 270);
    SDL_Renderer* sdlRenderer =
        SDL_CreateRenderer(open->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without a GPU (no accelerated renderer, or OpenGL drawn on the CPU) the
    // software renderer draws the window's frames itself: faster than SDL's
    // renderer on the same CPU.
    if (sdlRenderer && !DrawsOnAGpu(sdlRenderer)) {
      SDL_DestroyRenderer(sdlRenderer);
      sdlRenderer = nullptr;
    }
    open->sdlRenderer_ = sdlRenderer;
    WindowOutput output;
    if (sdlRenderer) {
      open->gpu_ = std::make_unique<SdlRenderer>(sdlRenderer);
      output.drawer = open->gpu_.get();
      output.size = [sdlRenderer](int& w, int& h) { SDL_GetRendererOutputSize(sdlRenderer, &w, &h); };
      output.lost = [drawer = open->gpu_.get()](bool textures) { drawer->OutputLost(textures); };
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(sdlRenderer, &info);
      open->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    } else {
      open->cpu_ = std::make_unique<WindowSurfaceRenderer>(open->window_);
      output.drawer = open->cpu_.get();
      output.size = [drawer = open->cpu_.get()](int& w, int& h) { drawer->OutputSize(w, h); };
    }
    open->drawer_ = output.drawer;
    open->input_ = std::make_shared<WindowInput>(open->window_, std::move(output), options);
    engine.AddSystem(open->input_);
    return open;
  }
  ~OpenWindow() {
    if (input_) engine_.RemoveSystem(input_.get());
    input_.reset();
    gpu_.reset();
    cpu_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
  }
  OpenWindow(const OpenWindow&) = delete;
  OpenWindow& operator=(const OpenWindow&) = delete;

  Renderer& drawer() const { return *drawer_; }
  bool vsync() const { return vsync_; }
  // The window's size in points.
  void Size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

 private:
  explicit OpenWindow(Engine& engine) : engine_(engine) {}

  Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> gpu_;
  std::unique_ptr<WindowSurfaceRenderer> cpu_;
  Renderer* drawer_ = nullptr;
  std::shared_ptr<WindowInput> input_;
  bool vsync_ = false;
};

}  // namespace

int RunWindow(Engine& engine, const WindowOptions& options) {
  // Touches arrive once, as finger events, not again as a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "velmora: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  // Without a display SDL falls back to drivers that show nothing; a game
  // nobody can see is no use, so say what to do instead. Asking for such a
  // driver explicitly (tests do) still works.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && (!requested || !*requested)) {
    std::fprintf(stderr,
                 "velmora: no display to open a window on (DISPLAY or WAYLAND_DISPLAY is not set); "
                 "run `velmora --headless` for a run without a window\n");
    SDL_Quit();
    return 1;
  }
  std::unique_ptr<OpenWindow> open = OpenWindow::Open(engine, options, options.width, options.height);
  if (!open) {
    std::fprintf(stderr, "velmora: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  // Sounds go to the audio device unless the run brought its own player.
  std::shared_ptr<SoundPlayer> sound;
  if (!engine.services().Find<SoundPlayer>()) {
    sound = OpenSdlSound();
    engine.services().Provide<SoundPlayer>(sound);
  }
#ifdef __EMSCRIPTEN__
  // The browser calls the frames; the page keeps these objects alive, as
  // the call never returns.
  static std::unique_ptr<OpenWindow> kept;
  kept = std::move(open);
  static BrowserFrames frames(engine, kept->drawer(), options, [&engine, &options]() -> const Renderer* {
    int width = options.width, height = options.height;
    kept->Size(width, height);
    kept.reset();  // the old window and its context first: the new one takes the canvas
    kept = OpenWindow::Open(engine, options, width, height);
    return kept ? &kept->drawer() : nullptr;
  });
  WatchWebGlContext();
  emscripten_set_main_loop_arg(
      [](void* browser) {
        if (!static_cast<BrowserFrames*>(browser)->AnimationFrame()) emscripten_cancel_main_loop();
      },
      &frames, 0, 1);
#else
  {
    WindowLoopHost host(open->drawer(), open->vsync());
    FrameLoop::Run(engine, host);
  }
  open.reset();
  if (sound) engine.services().Withdraw<SoundPlayer>(sound.get());
#endif
  SDL_Quit();
  return 0;
}

}  // namespace velmora
