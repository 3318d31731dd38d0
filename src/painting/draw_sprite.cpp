/*
 * Moves and colours one marker quad and builds the template the pool is made from. Place creates
 * the transform if it is missing, while the getters leave the object alone and fall back to the
 * origin, unit scale or a clear colour.
 */
#include "painting/draw_sprite.h"

#include <utility>

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace velmora {

void DrawSprite::Awake() { quad = GetComponent<Image>(); }

void DrawSprite::SetColor(const Color& color) {
  if (quad) quad->SetColor(color);
}

Color DrawSprite::color() const { return quad ? quad->color() : Color::Clear(); }

void DrawSprite::Place(Vector3 localPosition, Vector3 scale) {
  Transform& transform = Transform::Ensure(gameObject());
  transform.SetLocalScale(scale);
  transform.SetLocalPosition(localPosition);
}

Vector3 DrawSprite::localPosition() const {
  const Transform* transform = Transform::Of(gameObject());
  return transform ? transform->localPosition() : Vector3{};
}

Vector3 DrawSprite::scale() const {
  const Transform* transform = Transform::Of(gameObject());
  return transform ? transform->localScale() : Vector3{1.0f, 1.0f, 1.0f};
}

Prefab DrawSprite::Template(std::string name) {
  return Prefab{std::move(name), [](GameObject& object) {
                  RectTransform& rect = RectTransform::Ensure(object);
                  rect.SetPivot({0.0f, 0.0f});
                  rect.SetSizeDelta({1.0f, 1.0f});
                  Image* image = object.AddComponent<Image>();
                  image->raycastTarget = false;
                  // Added after the Image, so that Awake can find it; without a quad SetColor does
                  // nothing.
                  object.AddComponent<DrawSprite>();
                }};
}

}  // namespace velmora
