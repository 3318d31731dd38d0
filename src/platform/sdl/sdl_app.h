#pragma once

#include <functional>
#include <string>

namespace velmora {

class Engine;

struct WindowOptions {
  int width = 540;   // window size in screen points (portrait like a phone)
  int height = 960;
  std::string title = "Velmora";
  // Called with the path of a file dropped on the window.
  std::function<void(const std::string&)> onFileDropped;
  // In the browser: called after every frame with the milliseconds it took.
  std::function<void(double milliseconds)> onFrame;
};

// Opens a resizable, HiDPI-aware window and runs the engine's frames in it
// until the window closes or the app ends itself (Engine::Quit). Input:
// left mouse = touch 0 and the primary pointer; finger events = touches;
// ctrl + left drag = a two-finger pinch around the press point; wheel;
// right or middle drag = secondary pan; Escape (and the AC back key) = back.
// Returns the process status (1 when the window cannot be opened). In the
// browser the page runs the frames, one per animation frame, and the call
// does not return to its caller.
int RunWindow(Engine& engine, const WindowOptions& options);

}  // namespace velmora
