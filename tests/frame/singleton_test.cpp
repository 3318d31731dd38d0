/*
 * Boots real scenes and checks which component becomes the Instance of its type, what happens to
 * the others and when an Instance is released. The singleton pass searches a scene as it is
 * entered, adopts the first of each type and has duplicates destroyed at the end of the frame.
 * Persistent singletons then move to an area that scene changes leave alone, so most tests are
 * about which step these things happen in. The later tests cover the search and delay helpers and
 * the two logging singletons.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "frame/diagnostic_singletons.h"
#include "frame/personal_utility.h"
#include "frame/singleton.h"
#include "frame/singleton_execution_manager.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace velmora {
namespace {

// Each type passes itself as the template argument, so each has an Instance of its own.
class Manager : public SceneSingleton<Manager> {};
class Popupish : public SceneSingleton<Popupish> {};
class Keeper : public PersistentSingleton<Keeper> {
 public:
  // Marks one copy, so a test can tell the kept object from a later one of the same type.
  std::string stored;
};
// Not a singleton, so the pass leaves it alone and several can stand in one scene for the search
// test.
class Plain : public Component {};

constexpr float kFrame = 1.0f / 60.0f;

// Boots an engine on scenes described by builder functions.
class SingletonTest : public ::testing::Test {
 protected:
  // The builder runs again each time the scene is loaded, so references it captures are
  // overwritten by the newest copy.
  void Scene(const std::string& name, std::function<void(velmora::Scene&)> build) {
    engine.RegisterScene(name, std::move(build));
  }
  void Boot(const std::string& name) {
    // Has to come before the boot, or the first scene would be entered without the singleton pass.
    SingletonExecutionManager::Install(engine);
    ASSERT_TRUE(engine.Boot(name));
  }
  void LoadAndStep(const std::string& name) {
    engine.LoadScene(name);
    // LoadScene only asks for the change. After this one step the new scene is active and its
    // singletons are adopted.
    engine.Step(kFrame);
  }
  Engine engine;
};

TEST_F(SingletonTest, FirstInSearchOrderWinsAndDuplicatesGoWithTheirChildren) {
  // A Ref compares equal to null once its object is destroyed, which lets the test ask about
  // objects that are gone.
  Ref<Manager> first, second;
  Ref<GameObject> secondChild;
  Scene("A", [&](velmora::Scene& s) {
    GameObject* root = s.CreateRoot("root");
    GameObject* deep = root->CreateChild("deep");
    first = deep->AddComponent<Manager>();          // depth first: found before "later"
    GameObject* later = s.CreateRoot("later");
    second = later->AddComponent<Manager>();
    secondChild = later->CreateChild("child");
  });
  Boot("A");
  EXPECT_EQ(Manager::Instance(), first.get());
  EXPECT_NE(second, nullptr) << "destruction waits for the end of the frame";
  engine.Step(kFrame);
  EXPECT_EQ(second, nullptr);
  // The whole object is destroyed, not just the duplicate component, so its child goes too.
  EXPECT_EQ(secondChild, nullptr);
  EXPECT_EQ(Manager::Instance(), first.get());
}

TEST_F(SingletonTest, HiddenPopupIsAdopted) {
  Ref<Popupish> popup;
  Scene("A", [&](velmora::Scene& s) {
    GameObject* panel = s.CreateRoot("canvas")->CreateChild("popup");
    popup = panel->AddComponent<Popupish>();
    // Hidden before the pass runs, so the popup is found only if the search includes inactive
    // objects.
    panel->SetActive(false);
  });
  Boot("A");
  EXPECT_EQ(Popupish::Instance(), popup.get());
}

TEST_F(SingletonTest, PersistentCopyInALaterSceneIsDestroyedAndTheKeptStateStays) {
  Ref<Keeper> kept, copy;
  Scene("A", [&](velmora::Scene& s) { kept = s.CreateRoot("data")->AddComponent<Keeper>(); });
  Scene("B", [&](velmora::Scene& s) {
    copy = s.CreateRoot("data")->AddComponent<Keeper>();
    copy->stored = "copy";
  });
  Boot("A");
  kept->stored = "player progress";
  engine.Step(kFrame);
  engine.Step(kFrame);
  // The object must have left scene A before B is loaded, or it would be destroyed along with A.
  ASSERT_EQ(kept->gameObject().scene(), &engine.persistentArea());
  LoadAndStep("B");
  engine.Step(kFrame);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(Keeper::Instance(), kept.get());
  EXPECT_EQ(Keeper::Instance()->stored, "player progress");
}

TEST_F(SingletonTest, PersistentSingletonLeavesItsFirstSceneOneFrameAfterAdoption) {
  // A list, because scene A is built twice; a single reference would lose the first keeper.
  std::vector<Ref<Keeper>> built;
  Scene("A", [&](velmora::Scene& s) { built.push_back(s.CreateRoot("data")->AddComponent<Keeper>()); });
  Boot("A");
  Ref<Keeper> kept = built[0];
  // The helper searches the active scene only. Finding the keeper now and not after the step shows
  // the move.
  EXPECT_EQ(PersonalUtility::FindComponentInScene<Keeper>(), kept.get());
  engine.Step(kFrame);  // the keep-alive runs in this frame's task phase
  EXPECT_EQ(PersonalUtility::FindComponentInScene<Keeper>(), nullptr);
  EXPECT_EQ(kept->gameObject().scene(), &engine.persistentArea());
  LoadAndStep("A");  // a fresh copy of scene A: the copy is refused
  engine.Step(kFrame);
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[1], nullptr);
  EXPECT_EQ(Keeper::Instance(), kept.get());
}

TEST_F(SingletonTest, OnlyTheFirstSingletonOfAnObjectIsInitialised) {
  Ref<Manager> manager;
  Scene("A", [&](velmora::Scene& s) {
    GameObject* o = s.CreateRoot("both");
    manager = o->AddComponent<Manager>();
    // Popupish has no rival in the scene, yet it is not adopted: the pass stops at the first
    // singleton it finds on an object, in the order they were added.
    o->AddComponent<Popupish>();
  });
  Boot("A");
  EXPECT_EQ(Manager::Instance(), manager.get());
  EXPECT_EQ(Popupish::Instance(), nullptr);
}

TEST_F(SingletonTest, ReleasingANonInstanceLeavesInstanceAlone) {
  Ref<Manager> adopted;
  Scene("A", [&](velmora::Scene& s) { adopted = s.CreateRoot("m")->AddComponent<Manager>(); });
  Boot("A");
  // Created after the pass, so it is not initialised and does not become the Instance.
  Manager* stray = engine.CreateObject("stray")->AddComponent<Manager>();
  engine.Destroy(&stray->gameObject());
  engine.Step(kFrame);
  // Destroying a component clears Instance only when that component is the Instance. Without that
  // check the stray would leave the type with none.
  EXPECT_EQ(Manager::Instance(), adopted.get());
  engine.Destroy(&adopted->gameObject());
  engine.Step(kFrame);
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, SceneSingletonDiesWithItsSceneAndTheNextSceneAdoptsItsOwn) {
  Ref<Manager> inA, inB;
  Scene("A", [&](velmora::Scene& s) { inA = s.CreateRoot("m")->AddComponent<Manager>(); });
  Scene("B", [&](velmora::Scene& s) {
    s.CreateRoot("other")->AddComponent<Plain>();
    inB = s.CreateRoot("m")->AddComponent<Manager>();
  });
  Scene("Empty", [](velmora::Scene& s) { s.CreateRoot("nothing"); });
  Boot("A");
  EXPECT_EQ(Manager::Instance(), inA.get());
  LoadAndStep("B");
  EXPECT_EQ(inA, nullptr);
  // The old manager's release must not clear the new one, whichever of the two comes first.
  EXPECT_EQ(Manager::Instance(), inB.get());
  LoadAndStep("Empty");
  // With no manager in the new scene, Instance is null and does not point to the destroyed one.
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, SecondPassOverTheSameSceneChangesNothing) {
  Ref<Manager> manager;
  Ref<Keeper> keeper;
  Scene("A", [&](velmora::Scene& s) {
    manager = s.CreateRoot("m")->AddComponent<Manager>();
    keeper = s.CreateRoot("k")->AddComponent<Keeper>();
  });
  Boot("A");
  // Called by hand to stand for a second pass. A singleton that is already the Instance must
  // recognise itself, or it would be destroyed as its own duplicate.
  manager->Initialize();
  keeper->Initialize();
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(Manager::Instance(), manager.get());
  EXPECT_EQ(Keeper::Instance(), keeper.get());
  EXPECT_EQ(keeper->gameObject().scene(), &engine.persistentArea());
}

TEST_F(SingletonTest, SingletonPlacedUnderAPersistentObjectOutlivesSceneChanges) {
  // Declared inside the test, so its Instance is used nowhere else.
  class Overlay : public SceneSingleton<Overlay> {};
  Ref<Overlay> overlay;
  Scene("A", [&](velmora::Scene& s) {
    overlay = s.CreateRoot("canvas")->CreateChild("overlay")->AddComponent<Overlay>();
    // The keeper sits on the root. Moving that root takes the overlay below it along, though the
    // overlay is itself only a scene singleton.
    s.root(0)->AddComponent<Keeper>();
  });
  Scene("B", [](velmora::Scene& s) { s.CreateRoot("b"); });
  Boot("A");
  // The keeper's move takes place in this step and must come before the load.
  engine.Step(kFrame);
  LoadAndStep("B");
  EXPECT_NE(overlay, nullptr);
  EXPECT_EQ(Overlay::Instance(), overlay.get());
}

TEST_F(SingletonTest, SearchesVisitDepthFirstIncludeHiddenAndSkipThePersistentArea) {
  std::map<std::string, Plain*> plains;
  Scene("A", [&](velmora::Scene& s) {
    GameObject* r1 = s.CreateRoot("r1");
    GameObject* a = r1->CreateChild("a");
    plains["a1"] = a->AddComponent<Plain>();
    a->AddComponent<Plain>();  // a second one on the same object is not a second hit
    GameObject* hidden = a->CreateChild("hidden");
    plains["hidden"] = hidden->AddComponent<Plain>();
    hidden->SetActive(false);
    plains["b"] = r1->CreateChild("b")->AddComponent<Plain>();
    plains["r2"] = s.CreateRoot("r2")->AddComponent<Plain>();
  });
  Boot("A");
  const auto all = PersonalUtility::FindComponentsInScene<Plain>();
  // An object comes before its children and a whole branch before its next sibling: "a", then
  // "hidden" below it, then "b", and only then the second root.
  EXPECT_EQ(all, (std::vector<Plain*>{plains["a1"], plains["hidden"], plains["b"], plains["r2"]}));
  GameObject* r1 = engine.activeScene().Find("r1");
  EXPECT_EQ(PersonalUtility::FindComponentInHierarchyTopDown<Plain>(*r1), plains["a1"]);
  // Child 1 is "b". The search starts at the object it is given, so that object's own component is
  // a hit.
  EXPECT_EQ(PersonalUtility::FindComponentsInHierarchyTopDown<Plain>(*r1->child(1)),
            std::vector<Plain*>{plains["b"]});
  engine.DontDestroyOnLoad(engine.activeScene().Find("r2"));
  // "r2" has left the active scene, so three of the four hits remain.
  EXPECT_EQ(PersonalUtility::FindComponentsInScene<Plain>().size(), 3u);
}

// Carries the delayed actions, which last no longer than it does.
class DelayHost : public Component {};

TEST_F(SingletonTest, DelayByFramesZeroRunsAtOnceOneRunsNextFrame) {
  Scene("A", [](velmora::Scene&) {});
  Boot("A");
  auto* host = engine.CreateObject("h")->AddComponent<DelayHost>();
  engine.Step(kFrame);
  int now = 0, negative = 0, later = 0;
  PersonalUtility::DelayByFrames([&] { ++now; }, 0, host);
  // A negative count is treated like 0: the action has run by the time the call returns.
  PersonalUtility::DelayByFrames([&] { ++negative; }, -3, host);
  PersonalUtility::DelayByFrames([&] { ++later; }, 1, host);
  PersonalUtility::DelayByFrames(nullptr, 1, host);  // no action: just ends
  EXPECT_EQ(now, 1);
  EXPECT_EQ(negative, 1);
  EXPECT_EQ(later, 0);
  engine.Step(kFrame);
  EXPECT_EQ(later, 1);
  engine.Step(kFrame);
  // A further step shows that the action runs once and is not repeated.
  EXPECT_EQ(later, 1);
  EXPECT_EQ(now, 1);
}

TEST_F(SingletonTest, DelayedActionIsDroppedWhenItsHostIsDestroyed) {
  Scene("A", [](velmora::Scene&) {});
  Boot("A");
  auto* host = engine.CreateObject("h")->AddComponent<DelayHost>();
  int ran = 0;
  PersonalUtility::DelayByFrames([&] { ++ran; }, 2, host);
  // The host is gone at the end of the first frame, before the two frames of the delay are over.
  engine.Destroy(&host->gameObject());
  // Three steps, one more than the delay, so the action would have run had it been kept.
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);
  EXPECT_EQ(ran, 0);
}

TEST_F(SingletonTest, DiagnosticSingletonsLogTheirLines) {
  Scene("A", [](velmora::Scene& s) {
    s.CreateRoot("s")->AddComponent<SceneSpecificSingleton>();
    s.CreateRoot("t")->AddComponent<TestPersistentSingleton>();
  });
  Boot("A");
  // Starts capturing after the boot, so lines logged during the boot are not counted.
  LogCapture log;
  SceneSpecificSingleton::Instance()->CheckIfExists();
  TestPersistentSingleton::Instance()->CheckIfExists();
  ASSERT_EQ(log.lines().size(), 2u);
  // The message is compared exactly, with the blank at its end.
  EXPECT_EQ(log.lines()[0].message, "SceeSpecific exists ");
  EXPECT_EQ(log.lines()[0].level, LogLevel::Information);
  EXPECT_EQ(log.lines()[1].message, "Exists");
}

}  // namespace
}  // namespace velmora
