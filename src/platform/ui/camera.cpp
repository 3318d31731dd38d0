/*
 * Keeps an engine's enabled cameras in a list held by its service registry, and converts between
 * screen pixels and world units. Both conversions share one scale, pixelsPerUnit, and place the
 * camera's position at the centre of the screen.
 */
#include "platform/ui/camera.h"

#include <algorithm>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/ui/transform.h"

namespace velmora {
namespace {
// The engine's shown cameras in the order they were shown (a service of its registry).
struct ShownCameras {
  std::vector<Camera*> cameras;
};
}  // namespace

void Camera::OnEnable() {
  engine().services().FindOrProvide<ShownCameras>([] { return std::make_shared<ShownCameras>(); })
      .cameras.push_back(this);
}

void Camera::OnDisable() {
  if (auto* shown = engine().services().Find<ShownCameras>()) std::erase(shown->cameras, this);
}

Camera* Camera::main() {
  const Engine* current = Engine::Current();
  const auto* shown = current ? current->services().Find<ShownCameras>() : nullptr;
  if (!shown) return nullptr;
  for (Camera* c : shown->cameras)
    if (c->isMain && c->isActiveAndEnabled()) return c;
  return nullptr;
}

int Camera::pixelWidth() const { return engine().input().screenWidth(); }
int Camera::pixelHeight() const { return engine().input().screenHeight(); }

float Camera::pixelsPerUnit() const {
  // With a size of 5 on a screen 1920 pixels high this is 1920 / 10 = 192; a size of zero or less
  // gives 0.
  return orthographicSize > 0.0f ? static_cast<float>(pixelHeight()) / (2.0f * orthographicSize) : 0.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Transform* t = Transform::Of(gameObject());
  const Vector3 eye = t ? t->position() : Vector3{};
  const float ppu = pixelsPerUnit();
  // Without a scale there is nothing to divide by, so x and y fall back to the camera's own
  // position.
  if (ppu <= 0.0f) return {eye.x, eye.y, eye.z + screen.z};
  return {eye.x + (screen.x - static_cast<float>(pixelWidth()) * 0.5f) / ppu,
          eye.y + (screen.y - static_cast<float>(pixelHeight()) * 0.5f) / ppu, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Transform* t = Transform::Of(gameObject());
  const Vector3 eye = t ? t->position() : Vector3{};
  const float ppu = pixelsPerUnit();
  // The inverse of ScreenToWorldPoint, z included; at a scale of 0 x and y land on the screen
  // centre.
  return {(world.x - eye.x) * ppu + static_cast<float>(pixelWidth()) * 0.5f,
          (world.y - eye.y) * ppu + static_cast<float>(pixelHeight()) * 0.5f, world.z - eye.z};
}

}  // namespace velmora
