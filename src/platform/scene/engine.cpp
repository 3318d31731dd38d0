/*
 * Drives components through their lifecycle one frame at a time and owns the two object trees they
 * live in, one replaced on scene load and one that survives it. Attaching a component queues it
 * for Start and wakes it, or holds it back while a scene or prefab is being built. Requests to
 * destroy or to load a scene are only recorded; Step carries them out after the updates and tasks,
 * so running steps don't lose the objects they use. Queues hold Refs, which read as null once
 * their target is dead. Component steps go through CallStep, which logs exceptions.
 */
#include "platform/scene/engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/scene/depth_first.h"
#include "platform/scene/layout_changes.h"

namespace velmora {
namespace {
Engine* g_current = nullptr;
const char* const kPersistentAreaName = "DontDestroyOnLoad";
}  // namespace

// previous_ reads g_current in the initialiser list, before the body replaces it, so that the
// destructor can put the earlier engine back.
Engine::Engine()
    : active_(std::make_unique<Scene>(*this, "")),
      persistent_(std::make_unique<Scene>(*this, kPersistentAreaName)),
      previous_(g_current) {
  g_current = this;
}

// The loops test the roots afresh each time, so a root that an OnDestroy step creates in the scene
// being emptied goes too. g_current is restored last, so those steps still find this engine
// through Current().
Engine::~Engine() {
  // Destroy everything with its destruction steps so singletons release
  // their access points, then stop whatever tasks remain.
  for (Scene* scene : {active_.get(), persistent_.get()})
    while (!scene->roots_.empty()) DestroyNow(*scene->roots_.back());
  tasks_.StopEverything();
  if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const { return builders_.count(name) > 0; }

void Engine::AddStartupHook(std::function<void()> hook) { startupHooks_.push_back(std::move(hook)); }

bool Engine::Boot(const std::string& firstScene) {
  if (!HasScene(firstScene)) {
    Log::Error("Scene '" + firstScene + "' cannot be loaded: no scene of that name is registered");
    return false;
  }
  PerformSceneLoad(firstScene);
  if (!booted_) {
    // Set before the hooks run, so a further Boot loads its scene without running them again.
    booted_ = true;
    for (auto& hook : startupHooks_) hook();
  }
  return true;
}

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
    return;
  }
  // A single slot: of two requests in one frame, the later name wins.
  pendingLoad_ = name;
}

void Engine::Construct(const std::function<void()>& fn) {
  ++constructionDepth_;
  try {
    fn();
  } catch (...) {
    --constructionDepth_;
    throw;
  }
  // Only the outermost call goes on. With a prefab built inside a scene builder the depth goes 1,
  // 2, 1, 0, and everything held back wakes at 0.
  if (--constructionDepth_ > 0) return;
  // Awake and enable what was built, in the order it was attached. Steps
  // run here may add components themselves; those are handled at once.
  auto held = std::move(heldBack_);
  // The list must be empty before steps run, because an Awake that calls Construct fills it again
  // and wakes its own components from it.
  heldBack_.clear();
  for (auto& ref : held)
    if (Component* c = ref.get()) AwakeAndEnable(*c);
}

void Engine::OnComponentAttached(Component* component) {
  // Queued even while held back; RunPendingStarts keeps a component waiting until it has been
  // awoken.
  pendingStarts_.emplace_back(component);
  if (constructionDepth_ > 0)
    heldBack_.emplace_back(component);
  else
    AwakeAndEnable(*component);
}

void Engine::AwakeAndEnable(Component& c) {
  if (!c.awoken_) {
    // Set before the call, so Awake is tried once, even if it throws.
    c.awoken_ = true;
    CallStep(c, &Component::Awake, "Awake");
  }
  if (c.IsAlive() && c.isActiveAndEnabled()) NotifyEnabled(c);
}

void Engine::NotifyEnabled(Component& c) {
  if (c.enableNotified_) return;
  // The flag changes before the step runs, so a step that toggles its own component can't enter
  // the same notification twice. It also pairs the steps: OnDisable runs only after an OnEnable.
  c.enableNotified_ = true;
  CallStep(c, &Component::OnEnable, "OnEnable");
}

void Engine::NotifyDisabled(Component& c) {
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  CallStep(c, &Component::OnDisable, "OnDisable");
}

// An exception ends only this one step; the caller's loop goes on with the next component.
void Engine::CallStep(Component& c, void (Component::*step)(), const char* what) {
  try {
    (c.*step)();
  } catch (const std::exception& e) {
    Log::Exception(std::string(what) + " of " + c.gameObject().name() + " failed: " + e.what());
  } catch (...) {
    Log::Exception(std::string(what) + " of " + c.gameObject().name() + " failed");
  }
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyRequested_) return;
  component->destroyRequested_ = true;
  destroyComponents_.emplace_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->IsAlive() || object->scene_ == persistent_.get()) return;
  // Taken before the object leaves its parent. A child under a hidden parent can become shown by
  // turning into a root, and must then be told so below.
  const bool wasActive = object->activeInHierarchy();
  auto& siblings = object->Siblings();
  const int from = object->GetSiblingIndex();
  auto owned = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  owned->parent_ = nullptr;
  owned->SetSceneRecursive(persistent_.get());
  persistent_->roots_.push_back(std::move(owned));
  if (!wasActive && object->activeInHierarchy()) object->NotifyActiveChanged(true);
}

void Engine::AddSystem(std::shared_ptr<FrameSystem> system) { systems_.push_back(std::move(system)); }

void Engine::RemoveSystem(const FrameSystem* system) {
  std::erase_if(systems_, [system](const auto& s) { return s.get() == system; });
}

void Engine::WakeIn(double seconds) {
  const double at = time_.time + std::max(seconds, 0.0);
  // The earliest request wins: at time 10, WakeIn(5) and then WakeIn(2) leave 12, and a later
  // WakeIn(4) changes nothing.
  if (!wakeRequest_ || at < *wakeRequest_) wakeRequest_ = at;
}

std::optional<double> Engine::SecondsUntilFrameWanted() const {
  if (pendingLoad_) return 0.0;
  // Start steps of hidden objects wait for them to be shown, not for a frame.
  for (const auto& ref : pendingStarts_) {
    const Component* c = ref.get();
    if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) return 0.0;
  }
  std::optional<double> at = tasks_.NextDueTime();
  // Both times are absolute game time. At time 10, with a task due at 12.5 and a wake request for
  // 11, the answer is 1.
  if (wakeRequest_ && (!at || *wakeRequest_ < *at)) at = wakeRequest_;
  if (!at) return std::nullopt;
  return std::max(*at - time_.time, 0.0);
}

void Engine::PassIdleTime(double seconds) {
  if (seconds <= 0.0) return;
  // frameCount and deltaTime stay as they are, and no task resumes here; those that fell due run
  // in the next Step.
  time_.time += seconds;
  tasks_.SetClock(time_.frameCount, time_.time);
}

void Engine::Step(float deltaTime) {
  // Requests last for one frame, so whatever still needs frames has to ask again during this one.
  wakeRequest_.reset();
  time_.deltaTime = deltaTime;
  time_.time += static_cast<double>(deltaTime);
  ++time_.frameCount;
  tasks_.SetClock(time_.frameCount, time_.time);

  input_.BeginFrame();
  // A copy, so systems may be added or removed during the frame. A removed one stays alive and
  // gets its remaining calls; an added one joins next frame.
  const auto systems = systems_;
  for (auto& s : systems) s->ReadInput(*this);
  RunPendingStarts();
  for (auto& s : systems) s->DispatchPointerEvents(*this);
  RunUpdates();
  tasks_.ResumeDue(time_.frameCount, time_.time);
  ProcessDestroyQueue();
  if (pendingLoad_) {
    const std::string name = *pendingLoad_;
    // Cleared before loading, so a LoadScene call made by an Awake step or a sceneLoaded listener
    // survives for the next frame.
    pendingLoad_.reset();
    PerformSceneLoad(name);
  }
  for (auto& s : systems) s->Render(*this);
}

void Engine::RunPendingStarts() {
  // Starts added while this runs (by other Start steps) wait for the next frame.
  auto pending = std::move(pendingStarts_);
  pendingStarts_.clear();
  std::vector<Ref<Component>> keep;
  for (auto& ref : pending) {
    Component* c = ref.get();
    if (!c || c->started_) continue;
    if (!c->awoken_ || !c->isActiveAndEnabled()) {
      keep.push_back(ref);
      continue;
    }
    c->started_ = true;
    CallStep(*c, &Component::Start, "Start");
  }
  // Waiting components stay ahead of new ones: if A is hidden and B's Start adds C, the queue
  // becomes A, C.
  keep.insert(keep.end(), pendingStarts_.begin(), pendingStarts_.end());
  pendingStarts_ = std::move(keep);
}

namespace {
// Skips a hidden object's whole subtree. RunUpdates still checks each component again, since an
// earlier Update may have hidden or disabled it.
void CollectShown(GameObject& root, std::vector<Component*>& out) {
  VisitDepthFirst(root, [&](GameObject& object) {
    if (!object.activeSelf()) return Walk::Skip;
    for (const auto& c : object.components()) out.push_back(c.get());
    return Walk::Into;
  });
}
void CollectAll(GameObject& root, std::vector<Component*>& out) {
  VisitDepthFirst(root, [&](GameObject& object) {
    for (const auto& c : object.components()) out.push_back(c.get());
  });
}
}  // namespace

void Engine::Suspend() {
  // Every component of the active scene and then the persistent area, in
  // scene order (parents before children, components in order).
  std::vector<Component*> order;
  for (const Scene* scene : {active_.get(), persistent_.get()})
    for (const auto& root : scene->roots_) CollectAll(*root, order);
  for (Component* c : order)
    if (c->started_ && c->isActiveAndEnabled()) CallStep(*c, &Component::OnAppSuspend, "OnAppSuspend");
  suspended.Raise();
}

void Engine::RunUpdates() {
  // Objects are destroyed only at the end of the frame, so the pointers in
  // this snapshot stay valid while the steps run.
  std::vector<Component*> order;
  for (const Scene* scene : {active_.get(), persistent_.get()})
    for (const auto& root : scene->roots_) CollectShown(*root, order);
  for (Component* c : order)
    if (c->started_ && c->isActiveAndEnabled()) CallStep(*c, &Component::Update, "Update");
}

void Engine::ProcessDestroyQueue() {
  // Destruction steps may mark more things, so this repeats until both queues are empty. An entry
  // already destroyed along with its parent reads as null and is passed over.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) DestroyComponentNow(*c);
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) DestroyNow(*o);
  }
}

void Engine::DestroyNow(GameObject& object) {
  // Destruction steps first, while the tree is whole; then everything in the
  // subtree reads as absent; then the memory goes.
  LayoutChanges::Note();
  // The list grows while it is walked by index, which puts parents before their children.
  std::vector<GameObject*> subtree{&object};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (const auto& child : subtree[i]->children_) subtree.push_back(child.get());
  for (GameObject* o : subtree) {
    o->destroyRequested_ = true;
    // By index, because a step may attach another component to the object and so grow the list.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      c.destroyRequested_ = true;
      NotifyDisabled(c);
      if (c.awoken_) CallStep(c, &Component::OnDestroy, "OnDestroy");
      tasks_.StopAll(&c);
    }
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) c->MarkDead();
    o->MarkDead();
  }
  auto& siblings = object.Siblings();
  const int index = object.GetSiblingIndex();
  if (index >= 0) {
    // Moved out first, so the object is freed at the end of this block, after its entry has left
    // the sibling list.
    auto owned = std::move(siblings[index]);
    siblings.erase(siblings.begin() + index);
  }
}

void Engine::DestroyComponentNow(Component& c) {
  LayoutChanges::Note();
  NotifyDisabled(c);
  if (c.awoken_) CallStep(c, &Component::OnDestroy, "OnDestroy");
  tasks_.StopAll(&c);
  c.MarkDead();
  auto& list = c.owner_->components_;
  // Frees the component, so c must not be used after this line.
  std::erase_if(list, [&c](const auto& p) { return p.get() == &c; });
}

void Engine::PerformSceneLoad(const std::string& name) {
  // The old scene goes first, with its destruction steps.
  while (!active_->roots_.empty()) DestroyNow(*active_->roots_.front());
  // Carries out what the destruction steps marked, persistent objects included, before the new
  // scene is built.
  ProcessDestroyQueue();
  active_ = std::make_unique<Scene>(*this, name);
  try {
    // Awake and OnEnable of the new components run inside this call, so before sceneLoaded is
    // raised; their Start waits for the next Step.
    Construct([&] { builders_.at(name)(*active_); });
  } catch (const std::exception& e) {
    Log::Exception("Building scene '" + name + "' failed: " + e.what());
  }
  sceneLoaded.Raise(*active_, LoadSceneMode::Single);
}

}  // namespace velmora
