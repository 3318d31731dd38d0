/*
 * Collects scripted finger, key, text and wheel actions between frames and hands them to the
 * engine's input state once per frame. The calls only set flags and queues; ReadInput turns them
 * into touch phases and pointer state, then clears what was delivered.
 */
#include "platform/headless/headless_input.h"

namespace velmora {

void HeadlessInput::Begin(Finger& f, Vector2 p) {
  f.began = true;
  f.ended = false;
  f.position = f.lastFramePosition = p;
}

void HeadlessInput::MoveTo(Finger& f, Vector2 p) { f.position = p; }

void HeadlessInput::End(Finger& f, Vector2 p) {
  // A finger that began but has not yet been read counts too, so a tap within one frame keeps its
  // end.
  if (!f.down && !f.began) return;  // not down: nothing to lift
  f.position = p;
  f.ended = true;
}

void HeadlessInput::Down(Vector2 p) { Begin(finger_[0], p); }
void HeadlessInput::Move(Vector2 p) { MoveTo(finger_[0], p); }
void HeadlessInput::Up(Vector2 p) { End(finger_[0], p); }
void HeadlessInput::Down2(Vector2 p) { Begin(finger_[1], p); }
void HeadlessInput::Move2(Vector2 p) { MoveTo(finger_[1], p); }
void HeadlessInput::Up2(Vector2 p) { End(finger_[1], p); }
void HeadlessInput::PressKey(Key key) { keys_.push_back(key); }

void HeadlessInput::ReadInput(Engine& engine) {
  InputState& input = engine.input();
  input.SetScreenSize(width_, height_);
  std::vector<Touch> touches;
  bool pressed = false, released = false;
  for (int i = 0; i < 2; ++i) {
    Finger& f = finger_[i];
    // An idle finger gives no touch, though a move of the first one still reaches the pointer
    // below.
    if (!f.began && !f.down && !f.ended) continue;
    Touch t;
    t.fingerId = i;
    t.position = f.position;
    // Moving from x 100 to 130 between frames gives a delta of 30; with no further move the next
    // frame gives 0 and Stationary.
    t.deltaPosition = f.began ? Vector2{} : f.position - f.lastFramePosition;
    if (f.began) {
      // A finger that went down and up before this frame ends in the next one.
      t.phase = TouchPhase::Began;
      // ended stays set here, so a quick tap reads as Began now and Ended in the next frame.
      f.began = false;
      f.down = true;
    } else if (f.ended) {
      t.phase = TouchPhase::Ended;
      f.ended = false;
      f.down = false;
    } else {
      t.phase = t.deltaPosition != Vector2{} ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    f.lastFramePosition = f.position;
    if (i == 0) {
      pressed = t.phase == TouchPhase::Began;
      released = t.phase == TouchPhase::Ended;
    }
    touches.push_back(t);
  }
  input.SetTouches(std::move(touches));
  // Uses down as updated above: true in the frame of the press, already false in that of the
  // release.
  input.SetPointer(finger_[0].position, finger_[0].down, pressed, released);
  for (Key k : keys_) input.PressKey(k);
  keys_.clear();
  if (!text_.empty()) input.AddText(text_);
  text_.clear();
  if (wheel_ != 0.0f) input.AddWheel(wheel_);
  wheel_ = 0.0f;
}

}  // namespace velmora
