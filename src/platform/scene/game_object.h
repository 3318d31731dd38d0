#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/object.h"

namespace velmora {

class Component;
class Engine;
class Scene;

// A node of the scene graph: a name, a shown/hidden state, a parent, ordered
// children and components. Ownership: a scene owns its roots, an object owns
// its children and components.
class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Shows or hides the object; components get OnEnable/OnDisable.
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  Engine& engine() const { return engine_; }

  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t index) const { return children_.at(index).get(); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // A new shown child, last among the children.
  GameObject* CreateChild(std::string name);
  // Moves this object under another parent (nullptr: a root of its scene),
  // as the last child.
  void SetParent(GameObject* parent);
  // Depth-first search of the subtree (this object included) by name.
  GameObject* Find(const std::string& name);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  // First component of type T (a subclass counts), or nullptr.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* hit = dynamic_cast<T*>(c.get())) return hit;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> hits;
    for (const auto& c : components_)
      if (auto* hit = dynamic_cast<T*>(c.get())) hits.push_back(hit);
    return hits;
  }
  // First T in this subtree, depth first, parents before children.
  template <typename T>
  T* GetComponentInChildren(bool includeHidden = false) {
    if (!includeHidden && !activeInHierarchy()) return nullptr;
    if (T* hit = GetComponent<T>()) return hit;
    for (const auto& c : children_)
      if (T* hit = c->GetComponentInChildren<T>(includeHidden)) return hit;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

 private:
  friend class Engine;
  friend class Scene;

  void Attach(std::unique_ptr<Component> component);
  void SetSceneRecursive(Scene* scene);
  void NotifyActiveChanged(bool nowActive);
  std::vector<std::unique_ptr<GameObject>>& Siblings() const;

  Engine& engine_;
  std::string name_;
  bool active_ = true;
  bool destroyRequested_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// An authored object template: Instantiate builds a fresh copy of it under a
// parent (the template names the object and fills it with its components).
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;

  GameObject* Instantiate(GameObject& parent) const;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace velmora
