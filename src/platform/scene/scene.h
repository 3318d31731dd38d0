#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velmora {

class Engine;
class GameObject;

enum class LoadSceneMode { Single, Additive };

// An ordered list of root objects. The engine holds the active scene and a
// persistent area for objects kept across scene changes.
class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }

  // A new shown root object, last in the scene's order.
  GameObject* CreateRoot(std::string name);
  std::size_t rootCount() const { return roots_.size(); }
  GameObject* root(std::size_t index) const { return roots_.at(index).get(); }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Depth-first search by name over all roots.
  GameObject* Find(const std::string& name) const;

 private:
  friend class Engine;
  friend class GameObject;

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace velmora
