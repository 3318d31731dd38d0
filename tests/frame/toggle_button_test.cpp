/*
 * Builds small headless scenes of toggle buttons and checks which button of a group is active
 * after starting, clicks, scene changes and destruction. Booting a scene creates its objects, and
 * the buttons start only in the frame stepped afterwards, so tests can change them in between.
 * Recording buttons write their hook calls into one log owned by the fixture, while Listed() reads
 * the static list of active buttons that all groups share. The last two fixtures check what the
 * concrete button classes do to pages, colours, icons and sibling order.
 */
#include "frame/toggle_button.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/category_button.h"
#include "frame/palete_tabs.h"
#include "frame/screen_button.h"
#include "frame_scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui/ui.h"

namespace velmora::testing {
namespace {

// Records what the group does to it, in one log shared by all buttons.
class RecordingToggle : public ToggleButton {
 public:
  std::string name;
  // Not owned. It must be set before the button starts, because both hooks dereference it without
  // a check.
  std::vector<std::string>* log = nullptr;
  bool active = false;

 protected:
  void OnActivate() override {
    active = true;
    log->push_back("+" + name);
  }
  void OnDeactivate() override {
    active = false;
    log->push_back("-" + name);
  }
};

// An aggregate, so {"one", "g"} is enough for a button that starts inactive.
struct ButtonSetup {
  std::string name;
  std::string group;
  bool activeOnStart = false;
};

class ToggleButtonTest : public FrameSceneTest {
 protected:
  // Registers a scene of buttons built from setups, one root object each.
  void ButtonsScene(const std::string& sceneName, std::vector<ButtonSetup> setups) {
    // The setups are captured by value because the builder runs later, when the scene is booted or
    // loaded, after this call has returned.
    Scene(sceneName, [this, setups](velmora::Scene& s) {
      for (const ButtonSetup& setup : setups) {
        RecordingToggle* b = s.CreateRoot(setup.name)->AddComponent<RecordingToggle>();
        // Filling the fields after AddComponent is early enough, since the button reads its group
        // and start flag only when it starts in a later frame.
        b->name = setup.name;
        b->ID = setup.group;
        b->activeOnStart = setup.activeOnStart;
        b->log = &log;
        // Keyed by name alone, so button names must differ across all scenes that one test builds.
        buttons[setup.name] = b;
      }
    });
  }
  void Click(const std::string& name) {
    // Calls the handler directly with a default event, without pointer input or hit testing; at()
    // throws for a name that was never built.
    PointerEventData event;
    buttons.at(name)->OnPointerClick(event);
  }
  // The names of the listed buttons, in list order ("~" for a destroyed one).
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    // A list that does not exist yet also reads as empty here; a test that cares about the
    // difference has to ask has_value() itself.
    if (!ToggleButton::currentActives) return names;
    for (const auto& entry : *ToggleButton::currentActives) {
      // The cast yields null for an absent button, and also for a listed button of another class,
      // so both would show as "~".
      auto* b = dynamic_cast<RecordingToggle*>(entry.button());
      names.push_back(b ? b->name : "~");
    }
    return names;
  }

  std::vector<std::string> log;
  std::map<std::string, Ref<RecordingToggle>> buttons;
};

TEST_F(ToggleButtonTest, StartActivatesOnlyTheButtonMarkedActiveOnStart) {
  ButtonsScene("A", {{"one", "g"}, {"two", "g", true}, {"three", "g"}});
  Boot("A");
  EXPECT_FALSE(ToggleButton::currentActives.has_value()) << "absent until the first start step";
  Frame();
  // Each button gets exactly one hook call at start, in creation order; the inactive ones are
  // deactivated explicitly instead of being left alone.
  EXPECT_EQ(log, (std::vector<std::string>{"-one", "+two", "-three"}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"two"}));
}

TEST_F(ToggleButtonTest, ClickMovesTheGroupToTheClickedButton) {
  ButtonsScene("A", {{"one", "g"}, {"two", "g", true}, {"three", "g"}});
  Boot("A");
  Frame();
  // Drops the three entries written at start so that the next comparison sees only the click.
  log.clear();
  Click("three");
  EXPECT_EQ(log, (std::vector<std::string>{"-two", "+three"}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"three"}));
  EXPECT_FALSE(buttons["two"]->active);
  EXPECT_TRUE(buttons["three"]->active);
}

TEST_F(ToggleButtonTest, ClickOnTheActiveButtonRunsBothStepsAndKeepsItTheOnlyListed) {
  ButtonsScene("A", {{"one", "g", true}, {"two", "g"}});
  Boot("A");
  Frame();
  log.clear();
  Click("one");
  // The active button gets no shortcut: the click finds it as the listed entry of its group,
  // deactivates it, then activates and lists it again.
  EXPECT_EQ(log, (std::vector<std::string>{"-one", "+one"}));
  EXPECT_EQ(Listed(), (std::vector<std::string>{"one"}));
  EXPECT_TRUE(buttons["one"]->active);
}

TEST_F(ToggleButtonTest, DuringAClickTheButtonIsListedBeforeItsActivation) {
  class ListCheckingToggle : public ToggleButton {
   public:
    bool listedWhenActivated = false;

   protected:
    void OnActivate() override {
      // The hook runs at start and again on the click, so the flag is reset to describe the latest
      // activation only. The loop dereferences the list unchecked, which relies on it existing
      // before the first activation.
      listedWhenActivated = false;
      for (const auto& entry : *currentActives) listedWhenActivated |= entry.button() == this;
    }
    void OnDeactivate() override {}
  };
  Ref<ListCheckingToggle> toggle;
  // Capturing by reference is fine here because Boot() runs the builder while the test's locals
  // are still alive.
  Scene("A", [&](velmora::Scene& s) {
    toggle = s.CreateRoot("t")->AddComponent<ListCheckingToggle>();
    toggle->activeOnStart = true;
  });
  Boot("A");
  Frame();
  EXPECT_FALSE(toggle->listedWhenActivated) << "at start it is listed after activating";
  PointerEventData event;
  toggle->OnPointerClick(event);
  EXPECT_TRUE(toggle->listedWhenActivated);
}

TEST_F(ToggleButtonTest, ClicksInOneGroupNeverTouchAnother) {
  ButtonsScene("A", {{"tab1", "tabs", true}, {"tab2", "tabs"}, {"tool1", "tools", true}, {"tool2", "tools"}});
  Boot("A");
  Frame();
  log.clear();
  Click("tab2");
  Click("tab1");
  EXPECT_EQ(log, (std::vector<std::string>{"-tab1", "+tab2", "-tab2", "+tab1"}));
  EXPECT_TRUE(buttons["tool1"]->active);
  // The list starts as tab1, tool1. Clicking tab2 removes tab1 and appends tab2, and clicking tab1
  // swaps them back at the end, so tool1 has moved to the front without being touched.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"tool1", "tab1"}));
}

TEST_F(ToggleButtonTest, TwoActiveOnStartStayActiveUntilAClickDeactivatesTheFirstListed) {
  ButtonsScene("A", {{"one", "g", true}, {"two", "g", true}, {"three", "g"}});
  Boot("A");
  Frame();
  EXPECT_TRUE(buttons["one"]->active);
  EXPECT_TRUE(buttons["two"]->active);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"one", "two"}));
  log.clear();
  Click("three");
  // A click deactivates one entry at most, the first of its group: from one, two the click on
  // three removes "one" and leaves "two" active beside it.
  EXPECT_EQ(log, (std::vector<std::string>{"-one", "+three"}));
  EXPECT_TRUE(buttons["two"]->active);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"two", "three"}));
}

TEST_F(ToggleButtonTest, GroupsCompareTheirIdsExactly) {
  ButtonsScene("A", {{"lower", "tabs", true}, {"upper", "Tabs"}, {"spaced", "tabs "}});
  Boot("A");
  Frame();
  log.clear();
  Click("upper");
  Click("spaced");
  // No "-" entry appears because a difference in case or a trailing space makes a separate group,
  // in which no button was active yet.
  EXPECT_EQ(log, (std::vector<std::string>{"+upper", "+spaced"}));
  EXPECT_TRUE(buttons["lower"]->active);
}

TEST_F(ToggleButtonTest, TheFirstButtonToStartInANewSceneDropsTheEntriesOfTheOldOne) {
  // The two buttons sit in different groups so that both are listed; group "h" has no button in B,
  // yet its entry must go as well.
  ButtonsScene("A", {{"a1", "g", true}, {"a2", "h", true}});
  ButtonsScene("B", {{"b1", "g"}, {"b2", "g", true}});
  Boot("A");
  Frame();
  engine.LoadScene("B");
  Frame();  // A is replaced at the end of this frame; B's buttons have not started
  EXPECT_EQ(Listed(), (std::vector<std::string>{"~", "~"})) << "entries of destroyed buttons read absent";
  Frame();
  // The list is static and outlives scene A. b1 starts first and clears the old entries although
  // it is inactive itself, then b2 adds its own.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"b2"}));
}

TEST_F(ToggleButtonTest, AClickFindsADestroyedEntryOfItsGroupAndActivatesWithoutDeactivating) {
  ButtonsScene("A", {{"one", "g", true}, {"two", "g", true}, {"three", "g"}});
  Boot("A");
  Frame();
  engine.Destroy(&buttons["one"]->gameObject());
  Frame();
  log.clear();
  // The destroyed "one" is still the first entry of the group: it stands
  // in the way until some toggle button starts again.
  Click("three");
  // There is no "-two": the search stops at the first entry of the group, finds its button gone
  // and looks no further, so "two" stays active.
  EXPECT_EQ(log, (std::vector<std::string>{"+three"}));
  EXPECT_TRUE(buttons["two"]->active);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"~", "two", "three"}));
}

TEST_F(ToggleButtonTest, AButtonHiddenAtSceneStartStartsWhenFirstShown) {
  ButtonsScene("A", {{"shown", "g", true}, {"later", "g", true}});
  Boot("A");
  // Hidden between booting and the first frame, when the object exists but its button has not
  // started.
  buttons["later"]->gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"shown"}));
  buttons["later"]->gameObject().SetActive(true);
  Frame();
  // The late start appends to the list and does not clear it, because the entries already there
  // belong to the same scene.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"shown", "later"}));
}

TEST_F(ToggleButtonTest, AButtonThatStartsInactiveLeavesTheList) {
  ButtonsScene("A", {{"one", "g", true}});
  Boot("A");
  Frame();
  // A button that starts inactive removes an earlier listing of itself.
  RecordingToggle* extra = engine.CreateObject("extra")->AddComponent<RecordingToggle>();
  extra->name = "extra";
  extra->ID = "g";
  extra->log = &log;
  // Listed by hand before its start; activeOnStart is still false, so the start in the next frame
  // takes the deactivating path and must remove this entry while keeping "one".
  ToggleButton::currentActives->emplace_back(extra);
  Frame();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"one"}));
}

TEST_F(ToggleButtonTest, ATapOnTheButtonOnScreenClicksIt) {
  HeadlessBackend backend(engine, 200, 100);
  Scene("Tapped", [this](velmora::Scene& s) {
    GameObject* root = s.CreateRoot("Canvas");
    Widgets::MakeScreenCanvas(*root);
    // Keeps canvas units equal to screen pixels, so the positions below can be compared with the
    // tap position directly.
    root->GetComponent<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
    for (int i = 0; i < 2; ++i) {
      Image& face = Widgets::MakePanel(*root, "b" + std::to_string(i), Color::White());
      // Two panels of 100 by 100 fill the 200 by 100 screen: b0 spans x from 0 to 100 and b1 from
      // 100 to 200, so a tap at (150, 50) lands on b1.
      face.rectTransform().Place({0, 0}, {100.0f * static_cast<float>(i), 0}, {100, 100});
      RecordingToggle* b = face.gameObject().AddComponent<RecordingToggle>();
      b->name = "b" + std::to_string(i);
      b->ID = "g";
      b->activeOnStart = i == 0;
      b->log = &log;
      buttons[b->name] = b;
    }
  });
  EventSystem::Install(engine);
  Boot("Tapped");
  Frame();
  log.clear();
  // Press and release happen at the same point, each followed by a frame so that the event system
  // sees them one after the other.
  backend.input().Down({150, 50});
  Frame();
  backend.input().Up({150, 50});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"-b0", "+b1"}));
}

// The looks of the menu's tab and screen buttons.
class ToggleLooksTest : public FrameSceneTest {
 protected:
  // Neither button is marked active on start, so the frame at the end puts both into their
  // inactive look, which the tests check before clicking.
  void SetUp() override {
    Scene("Looks", [this](velmora::Scene& s) {
      GameObject* root = s.CreateRoot("Buttons");
      page = root->CreateChild("Page");
      category = root->CreateChild("Category")->AddComponent<CategoryButton>();
      category->image = category->gameObject().AddComponent<Image>();
      category->text = category->gameObject().CreateChild("Label")->AddComponent<Text>();
      category->objectToActivate = page.get();
      category->ID = "tabs";
      screen = root->CreateChild("Screen")->AddComponent<ScreenButton>();
      screen->image = screen->gameObject().AddComponent<Image>();
      screen->text = screen->gameObject().CreateChild("Label")->AddComponent<Text>();
      screenPage = root->CreateChild("ScreenPage");
      screen->objectToActivate = screenPage.get();
      // The icons are told apart by pointer, not by content, so two blank pictures are enough as
      // long as they are separate objects.
      screen->activeIcon = std::make_shared<Raster>(2, 2, PixelFormat::RGBA32);
      screen->inactiveIcon = std::make_shared<Raster>(2, 2, PixelFormat::RGBA32);
      screen->ID = "screens";
    });
    Boot("Looks");
    Frame();
  }
  void Click(ToggleButton& b) {
    PointerEventData event;
    b.OnPointerClick(event);
  }
  Ref<GameObject> page, screenPage;
  Ref<CategoryButton> category;
  Ref<ScreenButton> screen;
};

TEST_F(ToggleLooksTest, CategoryButtonShowsItsPageWithAWhiteFaceAndABoldBlackLabel) {
  EXPECT_FALSE(page->activeSelf()) << "inactive on start";
  // An inactive category button has a fully transparent face, so only its half-transparent label
  // remains visible.
  EXPECT_EQ(category->image->color(), Color::Clear());
  EXPECT_EQ(category->text->color(), (Color{0, 0, 0, 0.5f}));
  EXPECT_FALSE(category->text->bold());
  Click(*category);
  EXPECT_TRUE(page->activeSelf());
  EXPECT_EQ(category->image->color(), Color::White());
  EXPECT_EQ(category->text->color(), Color::Black());
  EXPECT_TRUE(category->text->bold());
}

TEST_F(ToggleLooksTest, ScreenButtonSwapsItsIconAndShowsItsScreen) {
  EXPECT_FALSE(screenPage->activeSelf());
  EXPECT_EQ(screen->image->texture(), screen->inactiveIcon);
  // Unlike the category button, the inactive face is faded to half opacity instead of cleared,
  // which keeps the icon visible.
  EXPECT_EQ(screen->image->color(), (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(screen->text->color(), (Color{0, 0, 0, 0.5f}));
  EXPECT_FALSE(screen->text->bold());
  Click(*screen);
  EXPECT_TRUE(screenPage->activeSelf());
  EXPECT_EQ(screen->image->texture(), screen->activeIcon);
  EXPECT_EQ(screen->image->color(), Color::White());
  EXPECT_EQ(screen->text->color(), Color::Black());
  EXPECT_TRUE(screen->text->bold());
}

// Palette tabs side by side: the active one is drawn last, the others keep
// their places.
class PaleteTabsTest : public FrameSceneTest {
 protected:
  void SetUp() override {
    Scene("Palette", [this](velmora::Scene& s) {
      row = s.CreateRoot("Tabs");
      for (int i = 0; i < 3; ++i) {
        PaleteTabs* tab = row->CreateChild("Tab" + std::to_string(i))->AddComponent<PaleteTabs>();
        tab->ID = "PaletteTabs";
        tab->orderIndex = i;
        // The middle tab starts active so that raising it visibly changes the sibling order; with
        // the last tab nothing would move.
        tab->activeOnStart = i == 1;
        tab->image = tab->gameObject().AddComponent<Image>();
        tab->textObj = tab->gameObject().CreateChild("Label")->AddComponent<Text>();
        // The pages are scene roots, not children of the row, so Order() sees tabs only.
        tab->objectToActivate = s.CreateRoot("Page" + std::to_string(i));
        tab->activeColor = {0.2f, 0.4f, 0.9f, 1.0f};
        tab->inactiveColor = {0.9f, 0.9f, 0.9f, 1.0f};
        tab->activeTextColor = Color::White();
        tab->inactiveTextColor = {0.3f, 0.3f, 0.3f, 1.0f};
        tabs.push_back(tab);
      }
    });
    Boot("Palette");
    Frame();
    Frame();  // the active tab moves last one frame after its activation
  }
  // Reads the child order of the row, which is also the drawing order: the last name is the tab on
  // top.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < row->childCount(); ++i) names.push_back(row->child(i)->name());
    return names;
  }
  Ref<GameObject> row;
  std::vector<Ref<PaleteTabs>> tabs;
};

TEST_F(PaleteTabsTest, TheActiveTabIsDrawnAboveItsSiblings) {
  EXPECT_EQ(Order(), (std::vector<std::string>{"Tab0", "Tab2", "Tab1"}));
  EXPECT_EQ(tabs[1]->image->color(), tabs[1]->activeColor);
  EXPECT_EQ(tabs[1]->textObj->color(), Color::White());
  EXPECT_TRUE(tabs[1]->objectToActivate->activeSelf());
  EXPECT_FALSE(tabs[0]->objectToActivate->activeSelf());
  EXPECT_EQ(tabs[0]->image->color(), tabs[0]->inactiveColor);
}

TEST_F(PaleteTabsTest, AClickPutsTheFormerTabBackAtOnceAndRaisesTheNewOneNextFrame) {
  PointerEventData event;
  tabs[0]->OnPointerClick(event);
  // From Tab0, Tab2, Tab1 the click returns Tab1 to index 1 immediately, giving the plain order.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Tab0", "Tab1", "Tab2"}))
      << "the former tab is back at its orderIndex; the clicked one has not moved yet";
  EXPECT_FALSE(tabs[1]->objectToActivate->activeSelf());
  EXPECT_TRUE(tabs[0]->objectToActivate->activeSelf());
  Frame();
  // One frame later the clicked Tab0 moves to the end, and the other two keep their order.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Tab1", "Tab2", "Tab0"}));
}

}  // namespace
}  // namespace velmora::testing
