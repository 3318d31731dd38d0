/*
 * Keeps the tree of objects: parents own their children and scenes own the roots, in ordered lists
 * that Siblings picks between. Moving an object hands its owning pointer from one list to another,
 * and where that or SetActive alters what is shown, NotifyActiveChanged has the engine run
 * OnEnable or OnDisable. New components reach the engine through Attach.
 */
#include "platform/scene/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/component.h"
#include "platform/scene/depth_first.h"
#include "platform/scene/engine.h"
#include "platform/scene/layout_changes.h"
#include "platform/scene/scene.h"

namespace velmora {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children first, then components, each marked dead before being freed.
  children_.clear();
  components_.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  LayoutChanges::Note();
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  active_ = active;
  // Under a hidden parent nothing shown changes, so no step runs.
  if (parentActive) NotifyActiveChanged(active);
}

void GameObject::NotifyActiveChanged(bool nowActive) {
  // This object and the shown objects below it: a hidden child's own
  // components never saw the change.
  VisitDepthFirst(*this, [&](GameObject& object) {
    if (&object != this && !object.active_) return Walk::Skip;
    // Indexed because a step may attach components to this object and grow the list.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      // Components that have not woken are left to AwakeAndEnable, which enables them after Awake.
      if (!c.enabled_ || !c.awoken_) continue;
      if (nowActive)
        engine_.NotifyEnabled(c);
      else
        engine_.NotifyDisabled(c);
    }
    return Walk::Into;
  });
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
  return parent_ ? parent_->children_ : scene_->roots_;
}

int GameObject::GetSiblingIndex() const {
  const auto& siblings = Siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  const int from = GetSiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from < 0 || from == to) return;
  LayoutChanges::Note();
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  // With the object already taken out, this index is its final place: in A B C D, moving A to 2
  // gives B C A D.
  siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

GameObject* GameObject::CreateChild(std::string name) {
  auto child = std::make_unique<GameObject>(engine_, std::move(name));
  child->parent_ = this;
  child->scene_ = scene_;
  children_.push_back(std::move(child));
  LayoutChanges::Note();
  return children_.back().get();
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) {
    // Setting the same parent again still moves the object to the end of its list.
    SetAsLastSibling();
    return;
  }
  // Checked before anything changes, so a throw leaves the tree as it was.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) throw std::invalid_argument("an object cannot become its own descendant");
  LayoutChanges::Note();
  const bool wasActive = activeInHierarchy();
  auto& siblings = Siblings();
  const int from = GetSiblingIndex();
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  Scene* target = parent ? parent->scene_ : scene_;
  // Siblings reads parent_, so the object has to leave its old list before this changes.
  parent_ = parent;
  (parent ? parent->children_ : target->roots_).push_back(std::move(self));
  SetSceneRecursive(target);
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && active_) NotifyActiveChanged(nowActive);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  VisitDepthFirst(*this, [scene](GameObject& object) { object.scene_ = scene; });
}

// The search includes this object and hidden ones; of several matches the first in depth-first
// order wins.
GameObject* GameObject::Find(const std::string& name) {
  GameObject* hit = nullptr;
  VisitDepthFirst(*this, [&](GameObject& o) {
    if (o.name_ != name) return Walk::Into;
    hit = &o;
    return Walk::Stop;
  });
  return hit;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  LayoutChanges::Note();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  // Told last, because Awake may run inside this call and needs the owner and the list in place.
  engine_.OnComponentAttached(raw);
}

GameObject* Prefab::Instantiate(GameObject& parent) const {
  GameObject* object = nullptr;
  parent.engine().Construct([&] {
    object = parent.CreateChild(name);
    if (build) build(*object);
  });
  // Within an outer Construct the new components have not woken yet when the object is returned.
  return object;
}

}  // namespace velmora
