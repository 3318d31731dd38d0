/*
 * Builds the library's search bar: a text field that takes the free width and a difficulty button
 * of fixed width at its right. The bar only makes and places widgets; it hands them, with the
 * pages to switch between, to a LibrarySearch component on the same object. A tap on the
 * difficulty button goes to that component's NextDifficulty.
 */
#include "app/scenes/library_search_ui.h"

#include "app/scenes/library_ui.h"
#include "app/scenes/scene_kit.h"
#include "frame/adaptive_layout.h"
#include "library/image_content_filler.h"
#include "library/library_search.h"
#include "platform/ui/ui.h"
#include "platform/ui/text_field.h"

namespace velmora::LibraryUi {
namespace {

constexpr float kFilterWidth = 250.0f;
constexpr float kFieldText = 36.0f;

// The field's panel, a caption inside it and the placeholder on top of it.
TextField& MakeSearchField(GameObject& bar) {
  Image& face = Widgets::MakePanel(bar, "SearchField", Theme::kSurface, kSearchBarHeight * 0.5f, {400.0f, kSearchBarHeight});
  RectTransform& rect = face.rectTransform();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetPivot({0.0f, 0.5f});
  // Stretched to the bar, then narrowed by the filter and a gap. The pivot at the left edge takes
  // the whole cut from the right; a centred one would leave half of it on each side.
  rect.SetSizeDelta({-(kFilterWidth + Theme::kSpacingSmall), 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  Text& text = Widgets::MakeLabel(face.gameObject(), "Text", "", kFieldText, Theme::kText, TextAnchor::MiddleLeft,
                                  {400.0f, kSearchBarHeight});
  text.rectTransform().StretchToParent(Theme::kSpacing * 1.5f, 0.0f, Theme::kSpacing, 0.0f);
  // Taps pass through the label to the panel, which carries the TextField.
  text.raycastTarget = false;
  Text& placeholder = Widgets::MakeLabel(face.gameObject(), "Placeholder", Tr("Search pictures"), kFieldText,
                                         Theme::kTextMuted, TextAnchor::MiddleLeft, {400.0f, kSearchBarHeight});
  // The same insets as the text, so typing starts where the placeholder stood.
  placeholder.rectTransform().StretchToParent(Theme::kSpacing * 1.5f, 0.0f, Theme::kSpacing, 0.0f);
  placeholder.raycastTarget = false;
  TextField* field = face.gameObject().AddComponent<TextField>();
  field->textLabel = &text;
  field->placeholder = &placeholder;
  return *field;
}

}  // namespace

void BuildLibrarySearch(GameObject& screen, GameObject& browsing, GameObject& resultsPage,
                        ImageContentFiller& results, GameObject& noMatches) {
  RectTransform& bar = Widgets::MakeRect(screen, "SearchBar", {SceneKit::kCardWidth, kSearchBarHeight});
  bar.gameObject().AddComponent<AdaptiveLayout>()->apply = [rect = Ref<RectTransform>(&bar)](const ScreenShape& shape) {
    // Runs for each shape it is given: the field stretches with the bar, while the filter keeps
    // its width.
    if (rect) rect->Place({0.5f, 1.0f}, {0.0f, -Theme::kSpacing}, {ContentWidth(shape), kSearchBarHeight});
  };
  TextField& field = MakeSearchField(bar.gameObject());

  Button& filter = Widgets::MakeButton(bar.gameObject(), "DifficultyFilter", Tr(LibrarySearch::kAllDifficulties),
                                       Widgets::ButtonStyle::Secondary, {kFilterWidth, kSearchBarHeight});
  RectTransform::Of(filter.gameObject())->Place({1.0f, 0.5f}, {0.0f, 0.0f}, {kFilterWidth, kSearchBarHeight});

  auto* search = bar.gameObject().AddComponent<LibrarySearch>();
  search->field = &field;
  search->browsing = &browsing;
  search->resultsPage = &resultsPage;
  search->results = &results;
  search->noMatches = &noMatches;
  // Relies on the button naming its caption "Label"; if no such child is found, difficultyLabel is
  // left as it was.
  if (GameObject* label = filter.gameObject().Find("Label")) search->difficultyLabel = label->GetComponent<Text>();
  filter.onClick.Subscribe([search = Ref<LibrarySearch>(search)] {
    if (search) search->NextDifficulty();
  });
}

}  // namespace velmora::LibraryUi
