/*
 * Builds the settings card from the list Rows() returns, its height worked out from the number of
 * entries. Build creates an empty element per entry and lets the entry's `fill` put in a title and
 * a control. The switches share AddSwitch, which takes a pointer to a bool member of GameSettings,
 * reads it once at building and writes the settings back on a change. The card itself keeps no
 * copy of the settings: GameSettings holds them, and PersistentData supplies the tool counts.
 */
#include "app/scenes/settings_card.h"

#include <string>

#include "app/scenes/scene_kit.h"
#include "frame/switch_toggle.h"
#include "library/settings_popup.h"
#include "platform/ui/ui.h"
#include "storage/game_settings.h"
#include "storage/persistent_data.h"

namespace velmora::SettingsCard {
namespace {

// The title ends at 64 + 80 = 144, so the rows start 26 units below it. kFooter is the space kept
// under the last row for the OK button.
constexpr float kTop = 170.0f;
constexpr float kFooter = 200.0f;
// The knob is 12 units lower than the track, which leaves a rim of 6 above and below it. The
// track's corner radius is half its height, giving it round ends.
constexpr Vector2 kTrack{132.0f, 72.0f};
constexpr float kKnob = 60.0f;

// A switch at the row's right edge bound to one field of the settings:
// turning it stores the settings at once.
void AddSwitch(RectTransform& row, bool GameSettings::*field, const char* onText = "", const char* offText = "") {
  GameObject& object = row.gameObject();
  object.AddComponent<Image>()->SetColor(Color::Clear());  // the whole row takes the tap
  Image& track = Widgets::MakePanel(object, "Track", Theme::kSurfaceMuted, kTrack.y * 0.5f, kTrack);
  // Track, knob and ring let presses through, so that a tap on them still reaches the row's own
  // clear image.
  track.raycastTarget = false;
  track.rectTransform().Place({1.0f, 0.5f}, {0.0f, 0.0f}, kTrack);
  Image& knob = Widgets::MakePanel(track.gameObject(), "Knob", Theme::kSurface, 0.0f, {kKnob, kKnob});
  knob.SetShape(ImageShape::Ellipse);
  knob.raycastTarget = false;
  knob.rectTransform().SetSizeDelta({kKnob, kKnob});
  knob.rectTransform().SetAnchoredPosition({0.0f, 0.0f});
  Image& ring = Widgets::MakePanel(knob.gameObject(), "Ring", Theme::kShadow);
  ring.SetShape(ImageShape::Ellipse);
  ring.SetOutlineWidth(3.0f);
  ring.raycastTarget = false;
  ring.rectTransform().StretchToParent();

  auto* toggle = object.AddComponent<SwitchToggle>();
  toggle->track = &track;
  toggle->knob = &knob.rectTransform();
  toggle->onColor = Theme::kAccent;
  toggle->offColor = Theme::kSurfaceMuted;
  // One word is enough to get a state label; with neither, stateLabel is left unset. Both pointers
  // are read here and so must not be null.
  if (*onText || *offText) {
    Text& state = Widgets::MakeLabel(object, "State", "", Theme::kTextSmall, Theme::kTextMuted, TextAnchor::MiddleRight,
                                     {260.0f, kRowHeight});
    state.rectTransform().Place({1.0f, 0.5f}, {-kTrack.x - Theme::kSpacing, 0.0f}, {260.0f, kRowHeight});
    toggle->stateLabel = &state;
    toggle->onText = onText;
    toggle->offText = offText;
  }
  // The stored value is set before the subscription, so showing it on the switch cannot write the
  // settings back.
  toggle->SetOn(GameSettings::Current().*field);
  toggle->onChanged.Subscribe([field](bool on) {
    // Starts from the settings as they are at the tap and changes one field. A copy taken at
    // building would undo what the other switches have stored since.
    GameSettings settings = GameSettings::Current();
    settings.*field = on;
    GameSettings::Store(settings);
  });
}

// Gives for example "Flood fill 3   Magic fill 2", or an empty text when there is no storage
// object. The result is a plain string, so a label made from it does not follow later changes of
// the counts.
std::string ToolCountsText() {
  PersistentData* storage = PersistentData::Instance();
  if (!storage) return "";
  return "Flood fill " + std::to_string(storage->GetFloodFillCount()) + "   Magic fill " +
         std::to_string(storage->GetMagicFillCount());
}

}  // namespace

void AddRowTitle(RectTransform& row, const std::string& title) {
  Text& label = Widgets::MakeLabel(row.gameObject(), "Title", title, Theme::kTextBody, Theme::kText,
                                   TextAnchor::MiddleLeft, {520.0f, kRowHeight});
  label.rectTransform().Place({0.0f, 0.5f}, {0.0f, 0.0f}, {520.0f, kRowHeight});
}

// Makes a new list at each call; nothing is created in the scene until Build runs the `fill`
// functions. An entry's name becomes the name of its row object.
std::vector<Row> Rows() {
  return {
      {"SoundToggle",
       [](RectTransform& row) {
         AddRowTitle(row, "Sound");
         AddSwitch(row, &GameSettings::sound);
       }},
      {"VibrationToggle",
       [](RectTransform& row) {
         AddRowTitle(row, "Vibration");
         AddSwitch(row, &GameSettings::vibration);
       }},
      {"AutoNextToggle",
       [](RectTransform& row) {
         AddRowTitle(row, "Next colour by itself");
         AddSwitch(row, &GameSettings::autoNext);
       }},
      {"HighlightToggle",
       [](RectTransform& row) {
         AddRowTitle(row, "Mark cells to paint");
         // A choice between two ways of marking, not on and off, hence the words: true is Stripes,
         // false is Tint.
         AddSwitch(row, &GameSettings::stripes, "Stripes", "Tint");
       }},
      {"ReduceMotionToggle",
       [](RectTransform& row) {
         AddRowTitle(row, "Reduce motion");
         AddSwitch(row, &GameSettings::reduceMotion);
       }},
      {"ToolCounts",
       [](RectTransform& row) {
         AddRowTitle(row, "Fill tools left");
         Text& counts = Widgets::MakeLabel(row.gameObject(), "Counts", ToolCountsText(), Theme::kTextSmall,
                                           Theme::kTextMuted, TextAnchor::MiddleRight, {420.0f, kRowHeight});
         counts.rectTransform().Place({1.0f, 0.5f}, {0.0f, 0.0f}, {420.0f, kRowHeight});
       }},
  };
}

void Build(GameObject& canvas) {
  const std::vector<Row> rows = Rows();
  // With the six rows above: 170 + 6 x 150 + 200 = 1270 units. MakePopupFrame scales the card down
  // where that is too tall.
  const float height = kTop + kRowHeight * static_cast<float>(rows.size()) + kFooter;
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(canvas, "SettingsPopup", {SceneKit::kCardWidth, height});
  GameObject& card = frame.card->gameObject();
  SceneKit::AddCentredText(card, "Title", "Settings", Theme::kTextTitle * 0.75f, Theme::kText, 64.0f, 80.0f, true);
  // One and a half margins at both sides: 900 - 144 = 756 units for a row.
  const float width = SceneKit::kCardWidth - 2.0f * SceneKit::kMargin * 1.5f;
  float top = kTop;
  for (const Row& entry : rows) {
    RectTransform& row = Widgets::MakeRect(card, entry.name, {width, kRowHeight});
    row.Place({0.5f, 1.0f}, {0.0f, -top}, {width, kRowHeight});
    // With the pivot on the row's top edge, -top is the distance from the card's top to that edge:
    // the first row spans 170 to 320, the second 320 to 470, and the sixth ends at 1070, where the
    // footer begins.
    row.SetPivot({0.5f, 1.0f});
    row.SetAnchoredPosition({0.0f, -top});
    // The row has its size and place by now, so `fill` can lay its content out against the row's
    // edges.
    entry.fill(row);
    top += kRowHeight;
  }
  auto* popup = frame.root->AddComponent<SettingsPopup>();
  SceneKit::AddBottomButton(card, "SettingsOkButton", "OK", Widgets::ButtonStyle::Primary, 0.0f, 56.0f, 420.0f)
      .onClick.Subscribe([popup = Ref<SettingsPopup>(popup)] {
        if (popup) popup->HidePopup();
      });
  frame.root->SetActive(false);
}

}  // namespace velmora::SettingsCard
