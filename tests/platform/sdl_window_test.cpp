/*
 * Runs engine scenes through RunWindow on SDL's event queue and checks what a component in the
 * scene saw. RunWindow blocks until that component calls Quit, so the checks sit inside the
 * component's updates or after the call returns. Input pushed to SDL's queue during one frame is
 * read from InputState in the next, which is why the scripts push in one step and expect in the
 * following one. Two tests differ: one examines the cut text events without an engine, and the
 * last expects RunWindow to give up before a frame runs.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_text_events.h"
#include "platform/ui/ui.h"

namespace velmora::testing {
namespace {

// Ends the app after a number of frames and remembers what it saw.
class QuitAfter : public Component {
 public:
  int frames = 3;
  int seen = 0;
  int screenWidth = 0;

 protected:
  void Update() override {
    screenWidth = engine().input().screenWidth();
    // Counts before comparing, so with 3 frames the third update asks to quit and seen ends at
    // exactly 3; a further update after Quit would make it 4.
    if (++seen >= frames) engine().Quit();
  }
};

// Under SDL's dummy video driver (as the tests run) the window opens off screen.
TEST(SdlWindowTest, RunsFramesInTheWindowUntilTheAppEnds) {
  Fonts::SetDirectory(std::filesystem::path(VELMORA_ASSET_DIR) / "fonts");
  Engine engine;
  QuitAfter* probe = nullptr;
  // The builder runs during Boot, not here, so probe stays null until Boot has succeeded. It is
  // read after RunWindow returns, while the engine still holds the scene.
  engine.RegisterScene("Window", [&](Scene& scene) {
    GameObject* root = scene.CreateRoot("Canvas");
    Widgets::MakeScreenCanvas(*root);
    Widgets::MakeButton(*root, "Button", "Hello");
    probe = root->AddComponent<QuitAfter>();
  });
  EventSystem::Install(engine);
  ASSERT_TRUE(engine.Boot("Window"));
  WindowOptions options;
  options.width = 300;
  options.height = 500;
  EXPECT_EQ(RunWindow(engine, options), 0);
  EXPECT_EQ(probe->seen, 3);
  EXPECT_GT(probe->screenWidth, 0);
}

// Runs one step per frame, then ends the app.
class Steps : public Component {
 public:
  std::vector<std::function<void(const InputState&)>> steps;
  std::size_t done = 0;

 protected:
  void Update() override {
    // The index moves on before the step runs. A failed ASSERT leaves only its own lambda, so
    // later steps still run and done counts steps started, not steps passed.
    if (done < steps.size()) steps[done++](engine().input());
    // Checked in the same update as the last step, so input pushed by that step would not be seen
    // by another one. An empty script quits on its first update.
    if (done >= steps.size()) engine().Quit();
  }
};

// Queues a left-button or motion event of the mouse. SDL_Event is a union, so the type decides
// which member may be filled. SDL copies the event into its queue, so the local one may go out of
// scope.
void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = 0;
  } else {
    e.button.x = x, e.button.y = y, e.button.which = 0, e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  SDL_PushEvent(&e);
}

TEST(SdlWindowTest, MouseIsTouchZeroAndThePrimaryPointerEscapeIsBack) {
  Engine engine;
  Steps* script = nullptr;
  engine.RegisterScene("Window", [&](Scene& scene) { script = scene.CreateRoot("Script")->AddComponent<Steps>(); });
  ASSERT_TRUE(engine.Boot("Window"));
  // Filled by the first step, because the screen's height is known only once the window runs; the
  // second step needs it to turn y round.
  int height = 0;
  script->steps = {
      [&](const InputState& in) {
        height = in.screenHeight();
        PushMouse(SDL_MOUSEBUTTONDOWN, 100, 50);  // window points, top-left origin
      },
      [&](const InputState& in) {
        EXPECT_TRUE(in.pointerPressedThisFrame());
        EXPECT_TRUE(in.pointerHeld());
        // SDL counts y from the top and the engine from the bottom: 50 from the top is height -
        // 50.
        EXPECT_EQ(in.pointerPosition(), (Vector2{100, static_cast<float>(height - 50)}));
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
        PushMouse(SDL_MOUSEMOTION, 110, 40);
      },
      [&](const InputState& in) {
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
        // The mouse went from (100, 50) to (110, 40) in window points. The smaller y is further
        // up, so the delta is +10 on both axes.
        EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{10, 10}));
        PushMouse(SDL_MOUSEBUTTONUP, 110, 40);
      },
      [&](const InputState& in) {
        EXPECT_TRUE(in.pointerReleasedThisFrame());
        EXPECT_FALSE(in.pointerHeld());
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&key);
      },
      [&](const InputState& in) {
        EXPECT_TRUE(in.GetKeyDown(Key::Escape));
        // The touch that ended was still listed in the frame of its release and is gone one frame
        // later.
        EXPECT_EQ(in.touchCount(), 0);
      },
  };
  EXPECT_EQ(RunWindow(engine, WindowOptions{}), 0);
  EXPECT_EQ(script->done, 5u);
}

// The browser page's stand-in for a phone's keyboard hands its text and
// keys to SDL's queue; the game reads them as a keyboard's, and only while
// a text field wants them.
TEST(SdlWindowTest, TextAndKeysPutIntoSdlsQueueReachTheFieldOnlyWhileTextIsWanted) {
  Engine engine;
  Steps* script = nullptr;
  engine.RegisterScene("Window", [&](Scene& scene) { script = scene.CreateRoot("Script")->AddComponent<Steps>(); });
  ASSERT_TRUE(engine.Boot("Window"));
  std::string typed;
  for (int i = 0; i < 20; ++i) typed += "\xC3\xA9";  // é, two bytes each: more than one event holds
  typed += "fox \xF0\x9F\xA6\x8A";                 // and a four-byte character
  script->steps = {
      [&](const InputState&) {
        // Must be set before the next frame reads the queue, or the text pushed below would be
        // dropped.
        engine.input().SetTextInputWanted(true);
        SdlTextEvents::PushTypedText(typed);
        SdlTextEvents::PushEditKey(SdlTextEvents::EditKey::Backspace);
      },
      [&](const InputState& in) {
        // 40 bytes of é, 4 of "fox " and 4 of the last character make 48, so several events must
        // be joined in order within one frame.
        EXPECT_EQ(in.typedText(), typed);
        EXPECT_TRUE(in.GetKeyDown(Key::Backspace));
        SdlTextEvents::PushEditKey(SdlTextEvents::EditKey::Enter);
      },
      [&](const InputState& in) {
        EXPECT_TRUE(in.GetKeyDown(Key::Enter));
        // Typed text lasts one frame: the earlier string must not show up again.
        EXPECT_EQ(in.typedText(), "");
        engine.input().SetTextInputWanted(false);
        SdlTextEvents::PushTypedText("not now");
        SdlTextEvents::PushEditKey(SdlTextEvents::EditKey::Escape);
      },
      [&](const InputState& in) {
        EXPECT_EQ(in.typedText(), "") << "no field has the focus";
        EXPECT_TRUE(in.GetKeyDown(Key::Escape));
      },
  };
  EXPECT_EQ(RunWindow(engine, WindowOptions{}), 0);
  EXPECT_EQ(script->done, 4u);
}

TEST(SdlTextEventsTest, TextIsCutIntoEventsOnlyWhereACharacterStarts) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // Removes the text events from the queue as it reads them, so a second call sees only what was
  // pushed in between.
  const auto take = [] {
    std::vector<std::string> texts;
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) texts.emplace_back(e.text.text);
    return texts;
  };
  // Events left by earlier tests in this process would otherwise be counted as pieces of the text.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  std::string text = "a";
  for (int i = 0; i < 30; ++i) text += "\xE2\x82\xAC";  // €, three bytes: 91 bytes in all
  SdlTextEvents::PushTypedText(text);
  const std::vector<std::string> texts = take();
  // "a" and ten € fill the first 31 bytes; the next 31 would cut a €.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].size(), 31u);
  // Ten € make 30 bytes; an eleventh would need 33. The twenty left after the first event thus
  // fill two events of 30.
  EXPECT_EQ(texts[1].size(), 30u);
  std::string joined;
  for (const std::string& t : texts) {
    EXPECT_LE(t.size(), static_cast<std::size_t>(SDL_TEXTINPUTEVENT_TEXT_SIZE - 1));
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx, which this mask turns
    // into 0x80.
    EXPECT_NE(static_cast<unsigned char>(t.front()) & 0xC0, 0x80) << "starts a character";
    joined += t;
  }
  EXPECT_EQ(joined, text);
  SdlTextEvents::PushTypedText("");
  EXPECT_TRUE(take().empty());
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

// Restores SDL_VIDEODRIVER when the test ends.
class VideoDriverOverride {
 public:
  VideoDriverOverride() {
    if (const char* value = std::getenv("SDL_VIDEODRIVER")) saved_ = value;
    // The value was copied first, as the pointer from getenv need not survive a change to the
    // environment.
    unsetenv("SDL_VIDEODRIVER");
  }
  ~VideoDriverOverride() {
    if (saved_) setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
  }

 private:
  // Empty when the variable was not set, in which case the destructor leaves it unset.
  std::optional<std::string> saved_;
};

TEST(SdlWindowTest, WithoutADisplayItSaysSoInsteadOfRunningUnseen) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
  // Has to live until RunWindow has returned; its destructor also runs if an ASSERT leaves the
  // test early.
  VideoDriverOverride noDriverAskedFor;
  Engine engine;
  int frames = 0;
  engine.RegisterScene("Window", [&](Scene& scene) {
    struct Count : Component {
      int* frames = nullptr;
      void Update() override { ++*frames; }
    };
    scene.CreateRoot("Counter")->AddComponent<Count>()->frames = &frames;
  });
  ASSERT_TRUE(engine.Boot("Window"));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunWindow(engine, WindowOptions{}), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // SDL either falls back to a driver that shows nothing (we then point to
  // --headless) or finds no video device at all (we say the window failed).
  const bool pointsToHeadless = err.find("no display") != std::string::npos && err.find("--headless") != std::string::npos;
  const bool saysWindowFailed = err.find("cannot open a window") != std::string::npos;
  EXPECT_TRUE(pointsToHeadless || saysWindowFailed) << err;
  // RunWindow must fail before the scene gets its first update.
  EXPECT_EQ(frames, 0);
}

}  // namespace
}  // namespace velmora::testing
