#include "gamescene/feedback.h"

#include "painting/draw_controller.h"
#include "platform/audio/sound_player.h"
#include "platform/device/vibrator.h"
#include "platform/scene/engine.h"
#include "storage/game_settings.h"

namespace velmora {

const std::vector<int> Feedback::kColourDonePattern{30, 50, 30};
const std::vector<int> Feedback::kFinishPattern{60, 60, 60, 60, 200};

void Feedback::Start() {
  DrawController* painting = DrawController::Instance();
  if (!painting) return;
  Ref<Feedback> self = this;
  painting->OnCellPainted.Subscribe([self](PixelPosition) {
    if (Feedback* feedback = self.get()) feedback->CellPainted();
  });
  painting->OnWrongColor.Subscribe([self](PixelPosition) {
    if (Feedback* feedback = self.get()) feedback->Play(Sound::Wrong);
  });
  painting->OnToolUsed.Subscribe([self](FillTool) {
    if (Feedback* feedback = self.get()) feedback->Play(Sound::Tool);
  });
}

void Feedback::Update() { ready_ = true; }

void Feedback::ColourDone() {
  if (Feedback* feedback = Instance()) {
    feedback->Play(Sound::ColourDone);
    feedback->Vibrate(kColourDonePattern);
  }
}

void Feedback::PictureFinished() {
  if (Feedback* feedback = Instance()) {
    feedback->Play(Sound::Finish);
    feedback->Vibrate(kFinishPattern);
  }
}

void Feedback::CellPainted() {
  // A drag paints many cells a frame: one tick for them all.
  const int64_t frame = engine().time().frameCount;
  if (frame != paintFrame_) {
    paintFrame_ = frame;
    Play(Sound::Paint);
  }
  // A pulse at most every kPulseSeconds, however fast the cells come.
  const double now = engine().time().time;
  if (ready_ && GameSettings::Current().vibration && (lastPulse_ < 0.0 || now - lastPulse_ >= kPulseSeconds - 1e-9)) {
    lastPulse_ = now;
    Vibrate({kPulseMilliseconds});
  }
}

void Feedback::Play(Sound sound) {
  if (!ready_ || !GameSettings::Current().sound) return;
  if (SoundPlayer* player = engine().services().Find<SoundPlayer>()) player->Play(sound);
}

void Feedback::Vibrate(const std::vector<int>& pattern) {
  if (!ready_ || !GameSettings::Current().vibration) return;
  if (Vibrator* vibrator = engine().services().Find<Vibrator>()) vibrator->Vibrate(pattern);
}

}  // namespace velmora
