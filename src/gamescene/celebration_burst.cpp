/*
 * Animates a fixed set of spark images from a single clock. Burst resets the clock and shows the
 * sparks, Update turns elapsed time into a 0 to 1 fraction for Place, and Stop hides them when
 * time is up. Place computes everything from that fraction and the spark's index, so no per-spark
 * state is stored.
 */
#include "gamescene/celebration_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"

namespace velmora {
namespace {

constexpr float kGoldenAngle = 2.39996323f;  // radians: spreads sparks evenly without a pattern
constexpr float kSparkSize = 44.0f;

}  // namespace

void CelebrationBurst::Burst(const std::vector<Color>& colors) {
  // An empty palette becomes one white entry, because Place takes the spark index modulo the
  // colour count.
  colors_ = colors.empty() ? std::vector<Color>{Color::White()} : colors;
  elapsed_ = 0.0f;
  running_ = true;
  for (std::size_t i = 0; i < sparks.size(); ++i) {
    Image* spark = sparks[i].get();
    if (spark == nullptr) continue;
    spark->gameObject().SetActive(true);
  }
  // Puts the sparks at the centre at once, so they do not appear where the last burst left them.
  Place(0.0f);
}

void CelebrationBurst::Stop() {
  running_ = false;
  for (const Ref<Image>& spark : sparks)
    if (Image* live = spark.get()) live->gameObject().SetActive(false);
}

void CelebrationBurst::Update() {
  if (!running_) return;
  elapsed_ += engine().time().deltaTime;
  if (elapsed_ >= kSeconds) {
    Stop();
    return;
  }
  Place(elapsed_ / kSeconds);
}

// Spark i flies along its own direction at its own speed, slowing down,
// while it shrinks and fades.
void CelebrationBurst::Place(float t) {
  // Ease-out: at t 0.5 a spark has already covered 0.75 of its distance.
  const float travel = 1.0f - (1.0f - t) * (1.0f - t);
  const float fade = 1.0f - t * t;
  for (std::size_t i = 0; i < sparks.size(); ++i) {
    Image* spark = sparks[i].get();
    if (spark == nullptr) continue;
    const float angle = kGoldenAngle * static_cast<float>(i);
    // The remainder runs from 0 to 10, so speeds lie between 0.45 and 1.0; spark 1 gets 7 and thus
    // 0.835.
    const float speed = 0.45f + 0.55f * static_cast<float>((i * 7) % 11) / 10.0f;
    const float distance = reach * speed * travel;
    RectTransform& rect = spark->rectTransform();
    // The squared term pulls sparks down, by 15 units at half time and 60 at the end.
    rect.SetAnchoredPosition({std::cos(angle) * distance, std::sin(angle) * distance - 60.0f * t * t});
    const float size = kSparkSize * (1.0f - 0.5f * t) * (i % 3 == 0 ? 1.4f : 1.0f);
    rect.SetSizeDelta({size, size});
    Color c = colors_[i % colors_.size()];
    c.a = std::clamp(fade, 0.0f, 1.0f);
    spark->SetColor(c);
  }
}

}  // namespace velmora
