/*
 * Builds a scene's root objects and searches them root by root, so the first match in root order
 * wins.
 */
#include "platform/scene/scene.h"

#include "platform/scene/game_object.h"

namespace velmora {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

// Defined here because destroying roots_ needs the complete GameObject type.
Scene::~Scene() = default;

GameObject* Scene::CreateRoot(std::string name) {
  auto object = std::make_unique<GameObject>(engine_, std::move(name));
  object->scene_ = this;
  roots_.push_back(std::move(object));
  return roots_.back().get();
}

GameObject* Scene::Find(const std::string& name) const {
  for (const auto& root : roots_)
    if (GameObject* hit = root->Find(name)) return hit;
  return nullptr;
}

}  // namespace velmora
