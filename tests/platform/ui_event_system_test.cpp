/*
 * Plays pointer and wheel input into a UI and checks which elements react. A step sets the
 * headless input and then runs Frame(), so that press, move and release arrive in separate frames.
 * Probes write what they receive to one list shared by the fixture, which shows the order of
 * events across objects. The scroll tests extend the same fixture with a list of buttons, and the
 * sliders and buttons are watched through their own events. Positions count upwards from the
 * lower-left corner of the screen.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ui_test_fixture.h"

namespace velmora::testing {
namespace {

// Records what the event system delivers to its object.
class Probe : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  // Not owned, and Record uses it without a check, so it must be set before the first event
  // arrives; AddProbe does that.
  std::vector<std::string>* log = nullptr;
  std::vector<Vector2> positions;
  void OnPointerDown(PointerEventData& e) override { Record("down", e); }
  void OnPointerUp(PointerEventData& e) override { Record("up", e); }
  void OnPointerClick(PointerEventData& e) override { Record("click", e); }

 private:
  void Record(const char* what, const PointerEventData& e) {
    log->push_back(gameObject().name() + ":" + what);
    // Keeps one position per event of this probe, in the order received, while the log mixes the
    // events of all probes that share it.
    positions.push_back(e.position);
  }
};

class EventSystemTest : public UiTest {
 protected:
  // Builds a panel whose Image is what the raycast can hit, with the Probe beside it on the same
  // object to receive the events. The rectangle is given by its lower-left corner and size.
  Probe& AddProbe(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
    Image& image = Widgets::MakePanel(parent, name, Color::White());
    Place(image.rectTransform(), x, y, w, h);
    auto* probe = image.gameObject().AddComponent<Probe>();
    probe->log = &log_;
    return *probe;
  }
  std::vector<std::string> log_;
};

using ::testing::ElementsAre;

TEST_F(EventSystemTest, PressGoesToTheTopmostElementAndClickNeedsTheSameElement) {
  AddProbe(canvas(), "Below", 100, 100, 200, 200);
  Probe& above = AddProbe(canvas(), "Above", 150, 150, 200, 200);  // later sibling: drawn on top
  // (200, 200) lies in both squares, 100 to 300 and 150 to 350. ElementsAre also checks the order,
  // so the click has to come after the release.
  Tap({200, 200});
  EXPECT_THAT(log_, ElementsAre("Above:down", "Above:up", "Above:click"));
  EXPECT_THAT(above.positions, ElementsAre(Vector2{200, 200}, Vector2{200, 200}, Vector2{200, 200}));
  log_.clear();
  Tap({120, 120});  // only the lower element is there
  EXPECT_THAT(log_, ElementsAre("Below:down", "Below:up", "Below:click"));
}

TEST_F(EventSystemTest, ReleaseElsewhereGoesToThePressedElementWithoutClick) {
  Probe& a = AddProbe(canvas(), "A", 0, 0, 100, 100);
  AddProbe(canvas(), "B", 200, 0, 100, 100);
  input().Down({50, 50});
  Frame();
  input().Move({250, 50});
  Frame();
  // The pointer is now over B, yet B must log nothing: the release belongs to the element that
  // took the press.
  input().Up({250, 50});
  Frame();
  EXPECT_THAT(log_, ElementsAre("A:down", "A:up"));
  // The release carries the position where the pointer went up.
  EXPECT_EQ(a.positions.back(), (Vector2{250, 50}));
}

TEST_F(EventSystemTest, ChildWithoutHandlerBubblesToItsParent) {
  Probe& parent = AddProbe(canvas(), "Parent", 0, 0, 300, 300);
  Image& icon = Widgets::MakePanel(parent.gameObject(), "Icon", Color::Black());
  // Centred in the 300 pixel parent, the icon covers 125 to 175, so the tap at (150, 150) hits it
  // first. It has an Image but no handler, which is why the parent gets the events.
  icon.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {50, 50});
  Tap({150, 150});
  EXPECT_THAT(log_, ElementsAre("Parent:down", "Parent:up", "Parent:click"));
}

TEST_F(EventSystemTest, RaycastSkipsNonTargetsAndGroupsThatDoNotBlock) {
  AddProbe(canvas(), "Back", 0, 0, 300, 300);
  Probe& front = AddProbe(canvas(), "Front", 0, 0, 300, 300);
  front.GetComponent<Image>()->raycastTarget = false;
  Tap({10, 10});
  EXPECT_THAT(log_, ElementsAre("Back:down", "Back:up", "Back:click"));
  log_.clear();
  // Each step undoes the previous setting before it applies the next, so that a single cause lets
  // the tap through each time: first the image, then the group, then the inactive object.
  front.GetComponent<Image>()->raycastTarget = true;
  front.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap({10, 10});
  EXPECT_THAT(log_, ElementsAre("Back:down", "Back:up", "Back:click"));
  log_.clear();
  front.gameObject().SetActive(false);
  front.gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = true;
  Tap({10, 10});
  EXPECT_THAT(log_, ElementsAre("Back:down", "Back:up", "Back:click"));
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasWinsOverHierarchyOrder) {
  GameObject* top = engine().CreateObject("TopCanvas");
  // Constant pixel size keeps this canvas from scaling with the screen, so the probe's square does
  // not depend on the screen size.
  Widgets::MakeScreenCanvas(*top, 10).GetComponent<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
  AddProbe(*top, "OnTop", 0, 0, 100, 100);
  GameObject* low = engine().CreateObject("LowCanvas");  // later in the hierarchy, lower order
  Widgets::MakeScreenCanvas(*low, -5).GetComponent<CanvasScaler>()->uiScaleMode = ScaleMode::ConstantPixelSize;
  AddProbe(*low, "Under", 0, 0, 100, 100);
  EXPECT_EQ(events_->RaycastTopmost(engine(), {50, 50})->name(), "OnTop");
  Tap({50, 50});
  EXPECT_THAT(log_, ElementsAre("OnTop:down", "OnTop:up", "OnTop:click"));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
  int clicks = 0;
  Button& button = Widgets::MakeButton(canvas(), "Ok", "OK");
  Place(*RectTransform::Of(button.gameObject()), 100, 100, 200, 80);
  button.onClick.Subscribe([&] { ++clicks; });
  Tap({200, 140});
  EXPECT_EQ(clicks, 1);
  button.SetInteractable(false);
  Tap({200, 140});
  EXPECT_EQ(clicks, 1);
  // The button's own flag is restored first, so that the group alone has to stop the third tap.
  button.SetInteractable(true);
  button.gameObject().AddComponent<CanvasGroup>()->interactable = false;
  Tap({200, 140});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonShowsThePressedTintWhileHeld) {
  Button& button = Widgets::MakeButton(canvas(), "Ok", "OK");
  Place(*RectTransform::Of(button.gameObject()), 100, 100, 200, 80);
  const Image& face = *button.GetComponent<Image>();
  input().Down({150, 120});
  Frame();
  EXPECT_EQ(face.tint(), button.colors.pressedColor);
  input().Up({150, 120});
  Frame();
  EXPECT_EQ(face.tint(), button.colors.normalColor);
}

// A vertical list of buttons in a scroll view.
class ScrollTest : public EventSystemTest {
 protected:
  // Ten rows of 100 pixels in a view 400 high leave 600 hidden. The view spans y from 100 to 500,
  // so at rest row i has its top at 500 - 100 * i. The closing Frame() lays the rows out before a
  // test taps them.
  void SetUp() override {
    EventSystemTest::SetUp();
    scroll_ = &Widgets::MakeScrollView(canvas(), "List", true, {300, 400});
    Place(*RectTransform::Of(scroll_->gameObject()), 100, 100, 300, 400);
    auto* rows = scroll_->content->gameObject().AddComponent<VerticalLayoutGroup>();
    rows->childControlWidth = rows->childForceExpandWidth = true;
    rows->spacing = 0;
    for (int i = 0; i < 10; ++i) {
      Button& b = Widgets::MakeButton(scroll_->content->gameObject(), "Row" + std::to_string(i), "Row", Widgets::ButtonStyle::Secondary, {300, 100});
      // The index is captured by value, so each button reports its own row.
      b.onClick.Subscribe([this, i] { clicked_.push_back(i); });
    }
    Frame();
  }
  ScrollRect* scroll_ = nullptr;
  std::vector<int> clicked_;
};

TEST_F(ScrollTest, TapOnARowClicksIt) {
  Tap({250, 450});  // the first row fills the top 100 pixels of the view
  EXPECT_THAT(clicked_, ElementsAre(0));
  // (500 - 150) / 100 = 3.5, which lies in Row3.
  Tap({250, 150});
  EXPECT_THAT(clicked_, ElementsAre(0, 3));
}

TEST_F(ScrollTest, DragThatScrollsCancelsTheClickAndMovesTheContent) {
  input().Down({250, 150});
  Frame();
  // The moves add up to 350 - 150 = 200 pixels. The content must have moved by all of them,
  // including the part before the drag was recognised, which leaves the normalised position at 1 -
  // 200 / 600, about 0.667.
  for (float y : {170.0f, 250.0f, 350.0f}) {
    input().Move({250, y});
    Frame();
  }
  // The content keeps the point under the finger, from the press on.
  EXPECT_FLOAT_EQ(scroll_->content->anchoredPosition().y, 200.0f);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.0f - 200.0f / 600.0f, 1e-4);
  input().Up({250, 350});
  Frame();
  EXPECT_TRUE(clicked_.empty());
  // The row that was pressed is released at once, so it does not stay pressed.
  EXPECT_EQ(scroll_->content->gameObject().child(3)->GetComponent<Image>()->tint(), Color::White());
}

TEST_F(ScrollTest, MovementBelowTheDragThresholdStillClicks) {
  // Five pixels in all, too few to count as a drag, so the content stays put and Row3 still gets
  // its click.
  Drag({250, 150}, {250, 155}, 2);
  EXPECT_THAT(clicked_, ElementsAre(3));
  EXPECT_FLOAT_EQ(scroll_->content->anchoredPosition().y, 0.0f);
}

TEST_F(ScrollTest, InertiaCarriesOnAndTheEdgeSpringsBack) {
  // A fast flick upwards: after the release the content keeps moving.
  input().Down({250, 150});
  Frame();
  for (int i = 1; i <= 3; ++i) {
    input().Move({250, 150 + 60.0f * i});
    Frame();
  }
  input().Up({250, 330});
  Frame();
  const float atRelease = scroll_->content->anchoredPosition().y;
  Frame(10);
  EXPECT_GT(scroll_->content->anchoredPosition().y, atRelease + 5.0f);
  // Long enough for the motion to die out completely: the velocity is compared with exactly zero,
  // while the position gets half a pixel of tolerance at either end.
  Frame(600);
  // It comes to rest inside the content range (0 .. 600 hidden pixels).
  EXPECT_EQ(scroll_->velocity(), (Vector2{0, 0}));
  EXPECT_GE(scroll_->content->anchoredPosition().y, -0.5f);
  EXPECT_LE(scroll_->content->anchoredPosition().y, 600.5f);

  // Pulled past the top edge, the content springs back to it.
  Drag({250, 400}, {250, 150});
  Frame(120);
  EXPECT_NEAR(scroll_->content->anchoredPosition().y, 0.0f, 1.0f);
}

TEST_F(ScrollTest, ViewClipsRowsOutsideIt) {
  Frame();
  // Row 5 lies below the view: its pixels are not drawn.
  const Color below = backend().PixelAt(250, 960 - 60);
  // PixelAt counts rows downwards on a screen 960 high, hence the subtraction. Unclipped, the
  // fifth row would cover heights 0 to 100 and so show at height 60.
  EXPECT_TRUE(ColorNear(below, Theme::kBackground)) << "the screen under the view shows the background";
  // Rows inside the view are drawn (the white face of a secondary button).
  EXPECT_TRUE(ColorNear(backend().PixelAt(250, 960 - 450), Theme::kSurface));
}

TEST_F(ScrollTest, WheelScrollsTheViewUnderThePointer) {
  // The pointer must be over the view first, since the wheel acts on what lies beneath it.
  input().Move({250, 300});
  input().AddWheel(-2);  // towards the user: show what lies below
  Frame();
  EXPECT_FLOAT_EQ(scroll_->content->anchoredPosition().y, 2 * scroll_->scrollSensitivity);
  // Unlike a drag past the edge, the wheel has to stop at 0 within the same frame, with no
  // springing back.
  input().AddWheel(50);  // far up: clamped at the top
  Frame();
  EXPECT_FLOAT_EQ(scroll_->content->anchoredPosition().y, 0.0f);
}

TEST_F(EventSystemTest, SliderFollowsThePressAndTheDrag) {
  Slider& slider = Widgets::MakeSlider(canvas(), "Size", 0, 10, true, {300, 60});
  Place(*RectTransform::Of(slider.gameObject()), 100, 100, 300, 60);
  std::vector<float> changes;
  slider.onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
  Frame();
  // The handle slides over 300 - 60 pixels starting 30 pixels in.
  Tap({100 + 30 + 240 * 0.5f, 130});
  EXPECT_FLOAT_EQ(slider.value(), 5);
  // 0.74 of the range 0 to 10 is 7.4, which rounds to 7. The drag passes through 6 on its way, and
  // its press at the old spot sends no second 5, so the changes read 5, 6, 7.
  Drag({100 + 30 + 240 * 0.5f, 130}, {100 + 30 + 240 * 0.74f, 130});
  EXPECT_FLOAT_EQ(slider.value(), 7);  // whole numbers round to the nearest
  EXPECT_THAT(changes, ElementsAre(5, 6, 7));
  EXPECT_EQ(slider.handleRect->anchorMin().x, 0.7f);
  EXPECT_EQ(slider.fillRect->anchorMax().x, 0.7f);
}

TEST(SliderTest, ValueIsClampedRoundedAndNotifiedOnChangeOnly) {
  Engine engine;
  auto* slider = engine.CreateObject("Slider")->AddComponent<Slider>();
  std::vector<float> changes;
  slider->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
  slider->SetMaxValue(8);
  // Raising the minimum moves the value to 2 and so sends the first event.
  slider->SetMinValue(2);
  EXPECT_FLOAT_EQ(slider->value(), 2);  // pulled into the range
  slider->SetValue(100);
  slider->SetValue(8);  // no change, no event
  // The silent change to 3 must not show up in the list, which goes straight from 8 to 4.
  slider->SetValueWithoutNotify(3);
  slider->SetWholeNumbers(true);
  slider->SetValue(4.5f);  // ties round to even
  slider->SetValue(5.5f);
  EXPECT_THAT(changes, ElementsAre(2, 8, 4, 6));
  // The value is 6 in the range 2 to 8: (6 - 2) / (8 - 2) = 4 / 6.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 4.0f / 6.0f);
}

}  // namespace
}  // namespace velmora::testing
