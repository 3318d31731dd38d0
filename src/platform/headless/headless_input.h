#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/vector.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"

namespace velmora {

// Input for runs without a window: tests and scripts say what the pointer,
// the second finger and the keys do, and it reaches the engine's input
// state in the next frame's input phase. Positions are screen pixels with
// the origin at the bottom-left corner. Touch 0 follows the primary pointer;
// touch 1 is the second finger (for pinches).
class HeadlessInput : public FrameSystem {
 public:
  void Down(Vector2 position);
  void Move(Vector2 position);
  void Up(Vector2 position);
  void Down2(Vector2 position);
  void Move2(Vector2 position);
  void Up2(Vector2 position);
  void PressKey(Key key);
  void Type(std::string text) { text_ += std::move(text); }
  void AddWheel(float steps) { wheel_ += steps; }
  void SetScreenSize(int width, int height) { width_ = width, height_ = height; }

  bool held() const { return finger_[0].down; }
  Vector2 position() const { return finger_[0].position; }

  void ReadInput(Engine& engine) override;

 private:
  struct Finger {
    bool down = false;
    bool began = false;     // went down since the last frame
    bool ended = false;     // went up since the last frame
    Vector2 position;
    Vector2 lastFramePosition;
  };
  void Begin(Finger& f, Vector2 p);
  void MoveTo(Finger& f, Vector2 p);
  void End(Finger& f, Vector2 p);

  Finger finger_[2];
  std::vector<Key> keys_;
  std::string text_;
  float wheel_ = 0.0f;
  int width_ = 540;
  int height_ = 960;
};

}  // namespace velmora
