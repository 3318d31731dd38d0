/*
 * Pins down the order in which the engine drives scenes, objects and components. Boot runs a
 * registered scene builder; each Step then runs pending starts and the updates, and finishes with
 * deferred destruction and scene loads. Many tests attach components that append their lifecycle
 * calls to a shared journal and compare the whole sequence, so a missing, extra or misplaced call
 * fails. Others check references, hierarchy, lookups, time and prefabs directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace velmora {
namespace {

using Journal = std::vector<std::string>;

// Writes every lifecycle step it receives into a journal.
class Recorder : public Component {
 public:
  Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  // Entries read "tag:step", for example "one:awake".
  void Note(const std::string& what) { journal_->push_back(tag_ + ":" + what); }

 private:
  // Not owned. The tests declare the journal before the engine, so it is destroyed after it and
  // stays valid for callbacks that may run while the engine goes down.
  Journal* journal_;
  std::string tag_;
};

// Adds no behaviour; it gives the lookup test a distinct subclass to search for.
class Derived : public Recorder {
  using Recorder::Recorder;
};

constexpr float kFrame = 1.0f / 60.0f;

TEST(SceneEngineTest, SceneLoadRunsCreationAndEnableBeforeStartAndStartBeforeUpdate) {
  Journal j;
  Engine engine;
  engine.RegisterScene("A", [&](Scene& s) {
    s.CreateRoot("one")->AddComponent<Recorder>(&j, "one");
    GameObject* hidden = s.CreateRoot("hidden");
    // The component is added while its object is still active, yet the journal shows no enable for
    // it. Callbacks wait until the builder has returned, and by then the object is hidden.
    hidden->AddComponent<Recorder>(&j, "hidden");
    hidden->SetActive(false);
  });
  engine.sceneLoaded.Subscribe([&](Scene& s, LoadSceneMode) { j.push_back("loaded:" + s.name()); });
  ASSERT_TRUE(engine.Boot("A"));
  // sceneLoaded fires after awake and enable but before any start, which waits for the first Step.
  EXPECT_EQ(j, (Journal{"one:awake", "one:enable", "hidden:awake", "loaded:A"}));
  j.clear();
  engine.Step(kFrame);
  EXPECT_EQ(j, (Journal{"one:start", "one:update"}));
  j.clear();
  // Enable runs inside SetActive, while start waits for the next Step. There it comes before the
  // updates of both objects.
  engine.activeScene().Find("hidden")->SetActive(true);
  EXPECT_EQ(j, (Journal{"hidden:enable"}));
  engine.Step(kFrame);
  EXPECT_EQ(j, (Journal{"hidden:enable", "hidden:start", "one:update", "hidden:update"}))
      << "a hidden object starts when first shown";
}

TEST(SceneEngineTest, ConstructHoldsBackAwakeUntilFieldsAreSet) {
  struct Configured : Component {
    int value = 0;
    // -1 marks that Awake has not run, which keeps it apart from an Awake that saw the default 0.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  Engine engine;
  engine.RegisterScene("A", [](Scene&) {});
  engine.Boot("A");
  Configured* c = nullptr;
  // The value is set after AddComponent has returned, so Awake can see 7 only if Construct delays
  // it until the callback ends.
  engine.Construct([&] {
    c = engine.CreateObject("x")->AddComponent<Configured>();
    c->value = 7;
  });
  EXPECT_EQ(c->seenInAwake, 7);
  Configured* direct = engine.CreateObject("y")->AddComponent<Configured>();
  EXPECT_EQ(direct->seenInAwake, 0) << "outside Construct, Awake runs inside AddComponent";
}

TEST(SceneEngineTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadAbsentAfter) {
  Journal j;
  Engine engine;
  engine.RegisterScene("A", [](Scene&) {});
  engine.Boot("A");
  GameObject* parent = engine.CreateObject("parent");
  GameObject* child = parent->CreateChild("child");
  Recorder* rec = child->AddComponent<Recorder>(&j, "child");
  Ref<GameObject> parentRef(parent);
  Ref<Recorder> recRef(rec);
  // Lets the child get its start out of the way, so that the journal holds just what follows.
  engine.Step(kFrame);
  j.clear();

  struct Killer : Component {
    GameObject* victim = nullptr;
    bool sawAliveAfterDestroy = false;
    void Update() override {
      // Does nothing until a victim is set, and forgets it after one use, since the object is gone
      // by the next frame.
      if (!victim) return;
      engine().Destroy(victim);
      // A reference made right after Destroy must still find the object, because removal waits for
      // the end of the frame.
      sawAliveAfterDestroy = Ref<GameObject>(victim) != nullptr;
      victim = nullptr;
    }
  };
  auto* killer = engine.CreateObject("killer")->AddComponent<Killer>();
  engine.Step(kFrame);  // killer starts this frame
  killer->victim = parent;
  engine.Step(kFrame);
  EXPECT_TRUE(killer->sawAliveAfterDestroy);
  EXPECT_EQ(parentRef, nullptr);
  EXPECT_EQ(recRef, nullptr);
  // One update for each of the two frames since the journal was cleared, then disable and destroy.
  // The child goes with its parent, although only the parent was passed to Destroy.
  EXPECT_EQ(j, (Journal{"child:update", "child:update", "child:disable", "child:destroy"}));
  EXPECT_EQ(engine.activeScene().Find("child"), nullptr);
}

TEST(SceneEngineTest, DestroyingAComponentKeepsItsObject) {
  Journal j;
  Engine engine;
  engine.RegisterScene("A", [](Scene&) {});
  engine.Boot("A");
  GameObject* o = engine.CreateObject("o");
  Ref<Recorder> a = o->AddComponent<Recorder>(&j, "a");
  // Passing a component rather than its object removes just that component, again at the end of
  // the frame.
  engine.Destroy(a.get());
  engine.Step(kFrame);
  EXPECT_EQ(a, nullptr);
  EXPECT_TRUE(Ref<GameObject>(o) != nullptr);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
}

TEST(SceneEngineTest, SceneLoadReplacesEverythingButThePersistentArea) {
  Journal j;
  Engine engine;
  engine.RegisterScene("A", [&](Scene& s) {
    s.CreateRoot("kept")->AddComponent<Recorder>(&j, "kept");
    s.CreateRoot("gone")->AddComponent<Recorder>(&j, "gone");
  });
  engine.RegisterScene("B", [&](Scene& s) { s.CreateRoot("fresh")->AddComponent<Recorder>(&j, "fresh"); });
  engine.Boot("A");
  // Held as Refs because the load may destroy the objects: a Ref then reads null, where a raw
  // pointer would dangle.
  Ref<GameObject> kept = engine.activeScene().Find("kept");
  Ref<GameObject> gone = engine.activeScene().Find("gone");
  // Moves the object out of scene A into the persistent area. This has to happen before the load,
  // which destroys what A still holds.
  engine.DontDestroyOnLoad(kept.get());
  engine.Step(kFrame);
  j.clear();
  // Only queues the load, so the next Step still updates A's objects. "kept" gets no disable or
  // destroy from the switch, and "fresh" is awake and enabled but has to wait another frame for
  // its start.
  engine.LoadScene("B");
  EXPECT_EQ(engine.activeScene().name(), "A") << "the load waits for the end of the frame";
  engine.Step(kFrame);
  EXPECT_EQ(engine.activeScene().name(), "B");
  EXPECT_EQ(gone, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->scene(), &engine.persistentArea());
  EXPECT_EQ(engine.activeScene().Find("kept"), nullptr);
  // Per-frame steps visit the active scene first, then the persistent area.
  EXPECT_EQ(j, (Journal{"gone:update", "kept:update", "gone:disable", "gone:destroy", "fresh:awake",
                        "fresh:enable"}));
}

TEST(SceneEngineTest, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
  LogCapture log;
  Engine engine;
  engine.RegisterScene("A", [](Scene& s) { s.CreateRoot("a"); });
  engine.Boot("A");
  // The unknown name is reported through the log and the frame carries on, whereas Boot reports it
  // by returning false.
  engine.LoadScene("Nowhere");
  engine.Step(kFrame);
  EXPECT_EQ(engine.activeScene().name(), "A");
  EXPECT_NE(engine.activeScene().Find("a"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
  EXPECT_FALSE(engine.Boot("Nowhere"));
}

TEST(SceneEngineTest, StartupHookRunsOnceAfterTheFirstLoadBeforeAnyStart) {
  Journal j;
  Engine engine;
  engine.RegisterScene("A", [&](Scene& s) { s.CreateRoot("a")->AddComponent<Recorder>(&j, "a"); });
  engine.AddStartupHook([&] { j.push_back("hook"); });
  engine.Boot("A");
  // Loads the same scene a second time to show that the hook belongs to the first load and does
  // not run again.
  engine.LoadScene("A");
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(std::count(j.begin(), j.end(), "hook"), 1);
  // Boot writes a:awake and a:enable as entries 0 and 1, then the hook as entry 2; the first Step
  // follows with a:start.
  EXPECT_EQ(j[2], "hook");
  EXPECT_EQ(j[3], "a:start");
}

TEST(SceneEngineTest, HierarchyOrderSiblingsAndActivation) {
  Engine engine;
  engine.RegisterScene("A", [](Scene&) {});
  engine.Boot("A");
  GameObject* root = engine.CreateObject("root");
  GameObject* a = root->CreateChild("a");
  GameObject* b = root->CreateChild("b");
  GameObject* c = root->CreateChild("c");
  EXPECT_EQ(c->GetSiblingIndex(), 2);
  // The order becomes c, a, b, which pushes a to index 1. Moving b to 0 afterwards gives b, c, a.
  c->SetAsFirstSibling();
  EXPECT_EQ(root->child(0), c);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  b->SetSiblingIndex(0);
  EXPECT_EQ(root->child(0), b);
  root->SetActive(false);
  // Hiding the parent leaves the child's own flag alone; only the state worked out through its
  // parents changes.
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(a->activeInHierarchy());
  // A null parent makes the object a root, placed last in the scene's list. It no longer depends
  // on the hidden parent and becomes active.
  a->SetParent(nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(engine.activeScene().roots().back().get(), a);
  // b is still a child of root, so this would close a loop in the hierarchy; it throws instead.
  EXPECT_THROW(root->SetParent(b), std::invalid_argument);
}

TEST(SceneEngineTest, ComponentsAreFoundByTypeIncludingSubclasses) {
  Journal j;
  Engine engine;
  engine.RegisterScene("A", [](Scene&) {});
  engine.Boot("A");
  GameObject* o = engine.CreateObject("o");
  auto* derived = o->AddComponent<Derived>(&j, "d");
  auto* plain = o->AddComponent<Recorder>(&j, "r");
  // A subclass counts as a match, and of several matches the one added first is returned.
  EXPECT_EQ(o->GetComponent<Recorder>(), derived);
  EXPECT_EQ(o->GetComponents<Recorder>(), (std::vector<Recorder*>{derived, plain}));
  EXPECT_EQ(o->GetComponent<Derived>(), derived);
  GameObject* kid = o->CreateChild("kid");
  auto* inKid = kid->AddComponent<Derived>(&j, "k");
  kid->SetActive(false);
  EXPECT_EQ(engine.CreateObject("p")->GetComponentInChildren<Derived>(), nullptr);
  // The search includes the object it starts from. The flag decides whether inactive objects
  // count, and kid is inactive.
  EXPECT_EQ(kid->GetComponentInChildren<Derived>(true), inKid);
  EXPECT_EQ(kid->GetComponentInChildren<Derived>(false), nullptr);
}

TEST(SceneEngineTest, StepThatThrowsIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("bad update"); }
  };
  Journal j;
  LogCapture log;
  Engine engine;
  engine.RegisterScene("A", [&](Scene& s) {
    // Created before the recorder, so the exception comes first and the recorder's update shows
    // that the frame went on past it.
    s.CreateRoot("t")->AddComponent<Thrower>();
    s.CreateRoot("r")->AddComponent<Recorder>(&j, "r");
  });
  engine.Boot("A");
  engine.Step(kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "bad update"));
  EXPECT_EQ(j.back(), "r:update");
}

TEST(SceneEngineTest, TimeAdvancesByTheGivenFrameTime) {
  Engine engine;
  engine.RegisterScene("A", [](Scene&) {});
  engine.Boot("A");
  engine.Step(0.25f);
  engine.Step(0.5f);
  // Boot does not count as a frame. deltaTime holds the last step alone, while time adds up 0.25 +
  // 0.5.
  EXPECT_EQ(engine.time().frameCount, 2);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.5f);
  EXPECT_DOUBLE_EQ(engine.time().time, 0.75);
}

TEST(SceneEngineTest, PrefabInstantiatesAFreshCopyUnderItsParent) {
  struct Tagged : Component {
    int id = 0;
    int idInAwake = -1;
    void Awake() override { idInAwake = id; }
  };
  Engine engine;
  engine.RegisterScene("A", [](Scene&) {});
  engine.Boot("A");
  int next = 1;
  // The setup function runs anew for each copy, and the shared counter gives them ids 1 and 2. The
  // id is assigned after AddComponent returns, so Awake can see it only because Instantiate holds
  // Awake back until the setup is done.
  Prefab prefab{"item", [&](GameObject& o) { o.AddComponent<Tagged>()->id = next++; }};
  GameObject* list = engine.CreateObject("list");
  GameObject* first = prefab.Instantiate(*list);
  GameObject* second = prefab.Instantiate(*list);
  ASSERT_EQ(list->childCount(), 2u);
  EXPECT_EQ(first->name(), "item");
  EXPECT_EQ(first->GetComponent<Tagged>()->idInAwake, 1);
  EXPECT_EQ(second->GetComponent<Tagged>()->idInAwake, 2);
}

}  // namespace
}  // namespace velmora
