#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/input/input.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/core/service_registry.h"
#include "platform/scene/task.h"

namespace velmora {

// Frame time and game time of the current frame.
struct Time {
  float deltaTime = 0.0f;  // seconds since the previous frame
  double time = 0.0;       // game time at the start of this frame
  int64_t frameCount = 0;  // frames stepped so far (1 during the first frame)
};

// Hooks a backend or toolkit plugs into the frame loop.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void ReadInput(Engine&) {}
  virtual void DispatchPointerEvents(Engine&) {}
  virtual void Render(Engine&) {}
};

using SceneBuilder = std::function<void(Scene&)>;

// The scene engine: scenes built by name, the persistent area, component
// steps and frame tasks, run one frame at a time by Step(). One frame:
//   read input -> pending start steps -> pointer notifications -> Update
//   steps in scene order -> due frame tasks -> destroy what was marked ->
//   requested scene load (then the scene-loaded notification) -> render.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of the running app (the most recently created live one).
  static Engine* Current();

  // The services of this engine's run (device services, the cell resolver,
  // the event system, cameras), by type.
  ServiceRegistry& services() { return services_; }
  const ServiceRegistry& services() const { return services_; }

  // --- scenes ---
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  // Loads the first scene now and runs the start-up hooks once.
  bool Boot(const std::string& firstScene);
  // Requests a load that replaces the whole scene at the end of this frame.
  // An unknown name logs an error and keeps the current scene.
  void LoadScene(const std::string& name);
  Scene& activeScene() { return *active_; }
  Scene& persistentArea() { return *persistent_; }
  Event<Scene&, LoadSceneMode> sceneLoaded;
  // Runs once, after the first scene has loaded and before any start step.
  void AddStartupHook(std::function<void()> hook);

  // --- objects ---
  // A new root object in the active scene.
  GameObject* CreateObject(std::string name) { return active_->CreateRoot(std::move(name)); }
  // Marks an object (with its children) or a component for destruction at
  // the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Moves an object (as a root, with its children) to the persistent area.
  void DontDestroyOnLoad(GameObject* object);
  // Runs fn with creation steps held back: components added inside get their
  // Awake and OnEnable only after fn returns, so authored fields are set
  // first (scene builders and Prefab::Instantiate use it). Nests.
  void Construct(const std::function<void()>& fn);

  // --- frames ---
  void Step(float deltaTime);
  const Time& time() const { return time_; }
  TaskScheduler& tasks() { return tasks_; }
  InputState& input() { return input_; }
  void AddSystem(std::shared_ptr<FrameSystem> system);
  void RemoveSystem(const FrameSystem* system);

  // --- sleeping between frames ---
  // A window may sleep while nothing changes. Whatever needs frames without
  // an input event says so during a frame, every frame it still needs them:
  // RequestFrame for the next frame at once (an animation), WakeIn for a
  // frame once that much game time has passed (a timer).
  void RequestFrame() { WakeIn(0.0); }
  void WakeIn(double seconds);
  // Game seconds until a frame is wanted, after a frame: 0 for at once
  // (a request, a frame task waiting for the next frame, a start step or a
  // scene load pending), else the nearest timed task or WakeIn; nullopt
  // when nothing but input needs a frame.
  std::optional<double> SecondsUntilFrameWanted() const;
  // Time the window slept passes as game time, without a frame (the next
  // frame's deltaTime stays a frame's length).
  void PassIdleTime(double seconds);

  // The app may be stopped without another frame: the page is hidden or
  // left, the window closes, the process is told to end. Every started,
  // shown component writes what must not be lost (OnAppSuspend), then the
  // listeners run (the browser's storage copies its files).
  void Suspend();
  Event<> suspended;

  // Ending the app: the frame driver stops after the current frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class GameObject;
  friend class Component;

  void OnComponentAttached(Component* component);
  void AwakeAndEnable(Component& c);
  void NotifyEnabled(Component& c);
  void NotifyDisabled(Component& c);
  void RunPendingStarts();
  void RunUpdates();
  void ProcessDestroyQueue();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void PerformSceneLoad(const std::string& name);
  void CallStep(Component& c, void (Component::*step)(), const char* what);

  // First, so that services outlive the objects destroyed with the engine.
  ServiceRegistry services_;
  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::optional<std::string> pendingLoad_;
  std::vector<std::function<void()>> startupHooks_;
  bool booted_ = false;
  int constructionDepth_ = 0;
  std::vector<Ref<Component>> heldBack_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::shared_ptr<FrameSystem>> systems_;
  TaskScheduler tasks_;
  InputState input_;
  Time time_;
  bool quitRequested_ = false;
  std::optional<double> wakeRequest_;  // game time, asked for during this frame
  Engine* previous_ = nullptr;
};

}  // namespace velmora
