/*
 * Lets the player choose the app's language, through a settings row that names the current one and
 * a popup card with one button for each choice. The row's button finds the popup through
 * LanguagePopup::Instance() when tapped, so the two parts share no pointers. An empty code stands
 * for following the device, both in the stored choice and in the list of options. Names and
 * highlights are read from LanguageSetting once, while building.
 */
#include "app/scenes/language_card.h"

#include <string>
#include <vector>

#include "app/scenes/scene_kit.h"
#include "app/scenes/settings_card.h"
#include "frame/language_popup.h"
#include "frame/language_setting.h"
#include "platform/core/i18n/languages.h"
#include "platform/core/i18n/translation.h"
#include "platform/ui/ui.h"

namespace velmora::LanguageCard {
namespace {

constexpr float kTop = 170.0f;
// Height kept below the rows for the Close button.
constexpr float kFooter = 200.0f;
constexpr float kOptionHeight = 112.0f;
constexpr float kGap = Theme::kSpacing;

// The name of a language as its speakers write it; "" is the device's.
std::string NameOf(const std::string& code) {
  for (const Language& l : Languages())
    if (code == l.code) return l.name;
  // Reached for "" and also for a code that is not in Languages().
  return Tr("Device language");
}

}  // namespace

void FillRow(RectTransform& row) {
  constexpr Vector2 kButton{340.0f, 104.0f};
  SettingsCard::AddRowTitle(row, Tr("Language"), kButton.x);
  const std::string choice = LanguageSetting::StoredChoice();
  // With nothing stored the row names the language actually in use, rather than "Device language"
  // as the card does.
  Button& button = Widgets::MakeButton(row.gameObject(), "LanguageButton", NameOf(choice.empty() ? Translation::CurrentLanguage() : choice),
                                       Widgets::ButtonStyle::Secondary, kButton);
  RectTransform::Of(button.gameObject())->Place({1.0f, 0.5f}, {0.0f, 0.0f}, kButton);
  button.onClick.Subscribe([] {
    // Looked up at the tap, so the row may be filled before the card is built; without a popup the
    // tap does nothing.
    if (LanguagePopup* languages = LanguagePopup::Instance()) languages->ShowPopup();
  });
}

void Build(GameObject& canvas) {
  // The device's language first, then each language; two columns.
  std::vector<std::string> codes = {""};
  for (const Language& l : Languages()) codes.emplace_back(l.code);
  // Rounds up, so an odd count gets a row for its last option: 7 codes give 4 rows, and so do 8.
  const int rows = static_cast<int>((codes.size() + 1) / 2);
  const float height = kTop + static_cast<float>(rows) * (kOptionHeight + kGap) + kFooter;
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(canvas, "LanguagePopup", {SceneKit::kCardWidth, height});
  GameObject& card = frame.card->gameObject();
  SceneKit::AddCentredText(card, "Title", Tr("Language"), Theme::kTextTitle * 0.75f, Theme::kText, 64.0f, 80.0f, true);
  auto* popup = frame.root->AddComponent<LanguagePopup>();
  const Ref<LanguagePopup> self(popup);

  const std::string chosen = LanguageSetting::StoredChoice();
  const float width = (SceneKit::kCardWidth - 2.0f * SceneKit::kMargin - kGap) * 0.5f;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::string& code = codes[i];
    // With nothing stored this matches the first option, the device's.
    const bool current = code == chosen;
    Button& option = Widgets::MakeButton(card, "Language:" + (code.empty() ? std::string("device") : code),
                                         NameOf(code),
                                         current ? Widgets::ButtonStyle::Primary : Widgets::ButtonStyle::Secondary,
                                         {width, kOptionHeight});
    // Fills row by row: option 3 goes to column 1 of row 1, one option height and one gap below
    // the top row.
    const float column = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
    RectTransform::Of(option.gameObject())
        ->Place({0.5f, 1.0f}, {(column - 0.5f) * (width + kGap), -kTop - row * (kOptionHeight + kGap)},
                {width, kOptionHeight});
    // `code` refers into the local list, but capturing it by value copies the string, so the
    // handler keeps its own.
    option.onClick.Subscribe([self, code] {
      if (LanguagePopup* p = self.get()) p->Choose(code);
    });
  }
  SceneKit::AddBottomButton(card, "LanguageCloseButton", Tr("Close"), Widgets::ButtonStyle::Secondary, 0.0f, 56.0f,
                            420.0f)
      .onClick.Subscribe([self] {
        if (LanguagePopup* p = self.get()) p->HidePopup();
      });
  frame.root->SetActive(false);
}

}  // namespace velmora::LanguageCard
