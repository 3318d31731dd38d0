#include "app/scenes/library_ui.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "app/scenes/library_search_ui.h"
#include "app/scenes/scene_kit.h"
#include "app/scenes/today_ui.h"
#include "frame/adaptive_layout.h"
#include "frame/category_button.h"
#include "library/delete_work_popup.h"
#include "library/image_content_filler.h"
#include "library/image_data_holder.h"
#include "library/imported_content_filler.h"
#include "library/library_place.h"
#include "library/seasons.h"
#include "library/ui_image_button.h"
#include "library/unlock_popup.h"
#include "platform/core/i18n/translation.h"

namespace velmora::LibraryUi {
namespace {

constexpr float kTabHeight = 104.0f;
constexpr int kColumns = 3;
constexpr float kTileGap = Theme::kSpacing;
constexpr float kTile = (SceneKit::kCardWidth - (kColumns - 1) * kTileGap) / kColumns;
constexpr float kPreviewInset = 22.0f;
constexpr int32_t kTilesPerBatch = 12;
constexpr float kHintHeight = 48.0f;  // the size line under a catalogue preview
// About 9 px on a 360-pixel-wide screen, whose canvas is a third of the
// reference: "128×128 · 40 colours" fits a tile of three a row.
constexpr float kHintText = 28.0f;
constexpr float kWheelNotchesPerRow = 3.0f;
constexpr float kNameHeight = 46.0f;  // the picture's name, above the size line
constexpr float kNameText = 32.0f;
constexpr float kLevelHeight = 44.0f;  // the difficulty badge at the upper right
constexpr float kLevelText = 28.0f;

// A one-line label across the tile's width, `bottom` above its lower edge.
Text& MakeTileLine(GameObject& object, const char* name, float fontSize, const Color& color, float bottom, float height,
                   float inset) {
  Text& label = Widgets::MakeLabel(object, name, "", fontSize, color, TextAnchor::MiddleCenter, {kTile, height});
  RectTransform& rect = label.rectTransform();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rect.SetPivot({0.5f, 0.0f});
  rect.SetSizeDelta({-2.0f * inset, height});
  rect.SetAnchoredPosition({0.0f, bottom});
  label.raycastTarget = false;
  return label;
}

// A picture begun and not finished: a thin bar along the bottom of its
// preview, filled by the painted share, and the per cent in a pill above it.
void AddProgressMark(GameObject& tile, UIImageButton& button, float bottomInset) {
  constexpr float kBar = 14.0f;
  constexpr Vector2 kPill{112.0f, 52.0f};
  RectTransform& mark = Widgets::MakeRect(tile, "Progress");
  mark.StretchToParent(kPreviewInset, bottomInset, kPreviewInset, kPreviewInset);
  Image& track = Widgets::MakePanel(mark.gameObject(), "Track", Theme::kSurfaceMuted, kBar * 0.5f);
  track.raycastTarget = false;
  RectTransform& trackRect = track.rectTransform();
  trackRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  trackRect.SetPivot({0.5f, 0.0f});
  trackRect.SetSizeDelta({0.0f, kBar});
  trackRect.SetAnchoredPosition({0.0f, 0.0f});
  Image& fill = Widgets::MakePanel(track.gameObject(), "Fill", Theme::kAccent);
  fill.rectTransform().StretchToParent();
  fill.SetType(ImageType::Filled);
  fill.SetFillMethod(FillMethod::Horizontal);
  fill.raycastTarget = false;
  Image& pill = Widgets::MakePanel(mark.gameObject(), "Pill", Theme::kAccent, kPill.y * 0.5f, kPill);
  pill.raycastTarget = false;
  pill.rectTransform().Place({0.0f, 0.0f}, {0.0f, kBar + 8.0f}, kPill);
  Text& percent = Widgets::MakeLabel(pill.gameObject(), "Percent", "", kHintText, Theme::kOnAccent,
                                     TextAnchor::MiddleCenter, kPill);
  percent.SetBold(true);
  percent.raycastTarget = false;
  percent.rectTransform().StretchToParent();
  mark.gameObject().SetActive(false);
  button.progressMark = &mark.gameObject();
  button.progressFill = &fill;
  button.progressLabel = &percent;
}

// The parts every tile shares: a white card that takes taps and the
// picture's preview inside it. Returns the tile's picture button.
UIImageButton& MakeTileBase(GameObject& object, float bottomInset = kPreviewInset) {
  Image* face = object.AddComponent<Image>();
  face->SetColor(Theme::kSurface);
  face->SetCornerRadius(Theme::kRadius);
  auto* button = object.AddComponent<UIImageButton>();
  Image& preview = Widgets::MakePanel(object, "Preview", Color::White());
  preview.rectTransform().StretchToParent(kPreviewInset, bottomInset, kPreviewInset, kPreviewInset);
  preview.SetPreserveAspect(true);
  preview.raycastTarget = false;
  button->SetPreviewImage(&preview);
  // The done mark: a check on a round badge at the upper left corner.
  constexpr float kDone = 64.0f;
  Image& done = Widgets::MakePanel(object, "DoneMark", Theme::kAccent, 0.0f, {kDone, kDone});
  done.SetShape(ImageShape::Ellipse);
  done.raycastTarget = false;
  done.rectTransform().Place({0.0f, 1.0f}, {kDone * 0.5f + 8.0f, -kDone * 0.5f - 8.0f}, {kDone, kDone});
  Image& check = Widgets::MakeIcon(done.gameObject(), "Icon", IconKind::Check, Color::White(), kDone * 0.6f);
  check.raycastTarget = false;
  done.gameObject().SetActive(false);
  button->doneMark = &done.gameObject();
  AddProgressMark(object, *button, bottomInset);
  return *button;
}


// A track of tabs as wide as the content, at the top of its screen.
void PlaceTrack(RectTransform& track, const ScreenShape& shape) {
  track.Place({0.5f, 1.0f}, {0.0f, -Theme::kSpacing}, {ContentWidth(shape), kTabHeight});
}

constexpr float kTabFaceHeight = kTabHeight - 16.0f;
constexpr float kTabTrackInset = 8.0f;

// A tab of a tab track and the page it shows. The tab is sized to its
// label unless a width is given; its place is the caller's.
struct Tab {
  RectTransform* page = nullptr;
  RectTransform* face = nullptr;
};
Tab AddTab(GameObject& tabs, GameObject& pages, const char* group, bool first, const std::string& name,
           const std::string& title, float width = 0.0f) {
  RectTransform& page = Widgets::MakeRect(pages, name + "Page");
  page.StretchToParent();
  // Only the first page shows before the tabs start (they start when their
  // screen is first shown).
  page.gameObject().SetActive(first);
  auto* tracker = page.gameObject().AddComponent<ShownPageTracker>();
  tracker->group = group;
  tracker->stem = name;

  Image& face = Widgets::MakePanel(tabs, name + "Tab", Color::Clear(), kTabFaceHeight * 0.5f, {width, kTabFaceHeight});
  Text& label = Widgets::MakeLabel(face.gameObject(), "Label", title, Theme::kTextSmall, Theme::kText,
                                   TextAnchor::MiddleCenter, {width, kTabFaceHeight});
  if (width <= 0.0f) {
    // Measured in bold, the look of the active tab, so no tab grows when chosen.
    label.SetBold(true);
    width = label.preferredWidth() + 2.0f * Theme::kSpacing;
  } else {
    label.SetFit(TextFit::Shrink);
  }
  face.rectTransform().SetSizeDelta({width, kTabFaceHeight});
  label.rectTransform().StretchToParent();
  CategoryButton* tab = face.gameObject().AddComponent<CategoryButton>();
  tab->ID = group;
  tab->activeOnStart = first;
  tab->image = &face;
  tab->text = &label;
  tab->objectToActivate = &page.gameObject();
  AuthorToggleLook(label, face, tab->activeOnStart, Color::Clear());
  return {&page, &face.rectTransform()};
}

// A track of tabs at the top of a screen and the area for their pages.
struct TabbedScreen {
  GameObject* tabs = nullptr;
  GameObject* pages = nullptr;
};
TabbedScreen MakeTabbedScreen(GameObject& screen, bool scrollingTabs, const std::string& group) {
  Image& track = Widgets::MakePanel(screen, "Tabs", Theme::kSurfaceMuted, kTabHeight * 0.5f,
                                    {SceneKit::kCardWidth, kTabHeight});
  track.gameObject().AddComponent<AdaptiveLayout>()->apply =
      [rect = Ref<RectTransform>(&track.rectTransform())](const ScreenShape& shape) {
        if (rect) PlaceTrack(*rect, shape);
      };
  RectTransform& pages = Widgets::MakeRect(screen, "Pages");
  pages.StretchToParent(0.0f, 0.0f, 0.0f, kTabHeight + Theme::kSpacing);
  if (!scrollingTabs) return {&track.gameObject(), &pages.gameObject()};

  // More tabs than fit: a row of them that scrolls sideways.
  ScrollRect& scroll = Widgets::MakeScrollView(track.gameObject(), "TabScroll", false, {SceneKit::kCardWidth, kTabHeight});
  RectTransform::Of(scroll.gameObject())->StretchToParent(kTabTrackInset, 0.0f, kTabTrackInset, 0.0f);
  auto* row = scroll.content->gameObject().AddComponent<HorizontalLayoutGroup>();
  row->childAlignment = TextAnchor::MiddleLeft;
  scroll.gameObject().AddComponent<ScrollPlaceKeeper>()->key = "tabs:" + group;
  return {&scroll.content->gameObject(), &pages.gameObject()};
}

// The grid fills the content's width with tiles of about the portrait
// tile's size: three columns on a portrait screen, more on a landscape one.
void LayOutTileGrid(RectTransform& view, GridLayoutGroup& grid, const ScreenShape& shape) {
  const float width = ContentWidth(shape);
  const int columns = std::max(kColumns, static_cast<int>(std::lround((width + kTileGap) / (kTile + kTileGap))));
  const float tile = (width - static_cast<float>(columns - 1) * kTileGap) / static_cast<float>(columns);
  view.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  view.SetSizeDelta({width, -2.0f * Theme::kSpacing});
  view.SetAnchoredPosition({0.0f, 0.0f});
  grid.cellSize = {tile, tile};
  grid.constraintCount = columns;
}

// A scrolling grid of tiles filling a page.
RectTransform& MakeTileGrid(GameObject& page, const std::string& placeKey) {
  ScrollRect& scroll = Widgets::MakeScrollView(page, "Scroll", true, {SceneKit::kCardWidth, 100.0f});
  scroll.gameObject().AddComponent<ScrollPlaceKeeper>()->key = placeKey;
  RectTransform& view = *RectTransform::Of(scroll.gameObject());
  RectTransform& content = *scroll.content;
  auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
  grid->spacing = {kTileGap, kTileGap};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->padding.bottom = kTileGap;
  scroll.gameObject().AddComponent<AdaptiveLayout>()->apply = [view = Ref<RectTransform>(&view),
                                                               grid = Ref<GridLayoutGroup>(grid),
                                                               scroller = Ref<ScrollRect>(&scroll)](const ScreenShape& shape) {
    if (!view || !grid) return;
    LayOutTileGrid(*view, *grid, shape);
    // Three notches of the wheel scroll one row of tiles.
    if (scroller) scroller->scrollSensitivity = (grid->cellSize.y + kTileGap) / kWheelNotchesPerRow;
  };
  return content;
}

void AddCategoryPage(GameObject& tabs, GameObject& pages, const char* group, bool first, const std::string& category,
                     const std::string& title) {
  const std::string stem = TabName(category);
  RectTransform& page = *AddTab(tabs, pages, group, first, stem, Tr(title)).page;
  MakeCataloguePage(page.gameObject(), std::string(group) + ":" + stem).categoryName = category;
}

// The tab stem a group opens on: the one the player left, when it is
// still there, else the first.
std::string OpeningStem(const char* group, const std::vector<std::string>& stems) {
  LibraryPlace* place = LibraryPlace::Kept();
  const std::string kept = place ? place->Shown(group) : std::string();
  if (!kept.empty() && std::find(stems.begin(), stems.end(), kept) != stems.end()) return kept;
  return stems.empty() ? std::string() : stems.front();
}

// The Holidays page: a row of its own tabs, the catalogue's holiday
// pictures first when the catalogue has them, then one per collection.
void AddHolidaysPage(GameObject& tabs, GameObject& pages, bool first, bool withCategory,
                     const std::vector<std::string>& collections) {
  RectTransform& page = *AddTab(tabs, pages, kLibraryTabs, first, TabName(kHolidaysCategory), Tr(kHolidaysCategory)).page;
  const TabbedScreen inner = MakeTabbedScreen(page.gameObject(), true, kHolidayTabs);
  std::vector<std::string> stems;
  if (withCategory) stems.push_back(TabName(kHolidaysCategory));
  for (const std::string& collection : collections) stems.push_back(TabName(collection));
  const std::string opening = OpeningStem(kHolidayTabs, stems);
  if (withCategory)
    AddCategoryPage(*inner.tabs, *inner.pages, kHolidayTabs, opening == stems.front(), kHolidaysCategory, N_("All"));
  for (const std::string& collection : collections)
    AddCategoryPage(*inner.tabs, *inner.pages, kHolidayTabs, opening == TabName(collection), collection, collection);
}

using Listing = void (ImportedContentFiller::*)();
const std::vector<std::string> kWorksStems{"InProgress", "Imported", "Finished"};

void AddWorksPage(GameObject& tabs, GameObject& pages, int index, const std::string& name, const std::string& title,
                  Listing listing, IconKind icon, const std::string& emptyTitle, const std::string& emptyNote) {
  // Each tab an equal share of the track inside its inset, however wide
  // the track is: anchored at its share of the whole track, then moved and
  // narrowed by its part of the two insets.
  constexpr float kWorksTabs = 3.0f;
  constexpr float kWidth = (SceneKit::kCardWidth - 2.0f * kTabTrackInset) / kWorksTabs;
  const Tab tab = AddTab(tabs, pages, kMyWorksTabs, name == OpeningStem(kMyWorksTabs, kWorksStems), name, title, kWidth);
  const float i = static_cast<float>(index);
  tab.face->SetAnchors({i / kWorksTabs, 0.5f}, {(i + 1.0f) / kWorksTabs, 0.5f});
  tab.face->SetPivot({0.5f, 0.5f});
  tab.face->SetSizeDelta({-2.0f * kTabTrackInset / kWorksTabs, kTabFaceHeight});
  tab.face->SetAnchoredPosition({kTabTrackInset * (1.0f - (2.0f * i + 1.0f) / kWorksTabs), 0.0f});
  RectTransform& page = *tab.page;
  RectTransform& empty = Widgets::MakeRect(page.gameObject(), "Empty");
  empty.StretchToParent();
  SceneKit::AddEmptyState(empty.gameObject(), icon, emptyTitle, emptyNote);
  auto* filler = page.gameObject().AddComponent<ImportedContentFiller>();
  filler->content = &MakeTileGrid(page.gameObject(), std::string(kMyWorksTabs) + ":" + name);
  filler->imageButtonTemplate = WorkTileTemplate();
  filler->emptyNote = &empty.gameObject();
  Ref<ImportedContentFiller> self = filler;
  filler->action.Subscribe([self, listing] {
    if (ImportedContentFiller* f = self.get()) (f->*listing)();
  });
}

}  // namespace

void AuthorToggleLook(Text& label, Image& image, bool active, const Color& imageInactive) {
  label.SetBold(active);
  label.SetColor(active ? Color::Black() : Color{0.0f, 0.0f, 0.0f, 0.5f});
  image.SetColor(active ? Color::White() : imageInactive);
}

Prefab CatalogueTileTemplate() {
  // One lock icon serves every tile: thousands of tiles, one raster.
  constexpr float kLockIcon = 96.0f;
  const RasterPtr lockIcon = Icons::Make(IconKind::Lock, static_cast<int>(kLockIcon * 2.0f), Color::White());
  return Prefab{"PictureTile", [lockIcon](GameObject& object) {
                  UIImageButton& button = MakeTileBase(object, kHintHeight + kNameHeight + 4.0f);
                  // As wide as the tile, whatever the grid makes it.
                  Text& hint = MakeTileLine(object, "Hint", kHintText, Theme::kTextMuted, 6.0f, kHintHeight - 8.0f, 4.0f);
                  hint.SetEllipsis(true);  // a narrow screen's tile cuts the colours short
                  button.hintLabel = &hint;
                  Text& name = MakeTileLine(object, "PictureName", kNameText, Theme::kText, kHintHeight, kNameHeight, Theme::kSpacingSmall);
                  name.SetEllipsis(true);
                  button.nameLabel = &name;
                  // The difficulty as a small badge at the upper right corner.
                  constexpr float kLevelWidth = 136.0f;
                  Image& level = Widgets::MakePanel(object, "Difficulty", Theme::kSurfaceMuted, kLevelHeight * 0.5f,
                                                    {kLevelWidth, kLevelHeight});
                  level.raycastTarget = false;
                  level.rectTransform().Place({1.0f, 1.0f}, {-10.0f, -10.0f}, {kLevelWidth, kLevelHeight});
                  Text& levelText = Widgets::MakeLabel(level.gameObject(), "Label", "", kLevelText, Theme::kText,
                                                       TextAnchor::MiddleCenter, {kLevelWidth, kLevelHeight});
                  // Clear of the pill's round ends; a long word is set smaller.
                  levelText.rectTransform().StretchToParent(kLevelHeight * 0.25f, 0.0f, kLevelHeight * 0.25f, 0.0f);
                  levelText.raycastTarget = false;
                  levelText.SetFit(TextFit::Shrink);
                  button.difficultyBadge = &level;
                  button.difficultyLabel = &levelText;
                  Image& lock = Widgets::MakePanel(object, "Lock", Theme::kScrim, Theme::kRadius);
                  lock.rectTransform().StretchToParent();
                  lock.raycastTarget = false;
                  Image& icon = Widgets::MakePanel(lock.gameObject(), "Icon", Color::White(), 0.0f, {kLockIcon, kLockIcon});
                  icon.SetTexture(lockIcon);
                  icon.raycastTarget = false;
                  lock.gameObject().SetActive(false);
                  button.lockObject = &lock.gameObject();
                }};
}

Prefab WorkTileTemplate() {
  return Prefab{"WorkTile", [](GameObject& object) {
                  UIImageButton& button = MakeTileBase(object);
                  Button& remove =
                      Widgets::MakeIconButton(object, "DeleteButton", IconKind::Trash, Widgets::ButtonStyle::Quiet, 72.0f);
                  RectTransform::Of(remove.gameObject())->Place({1.0f, 1.0f}, {-8.0f, -8.0f}, {72.0f, 72.0f});
                  remove.onClick.Subscribe([self = Ref<UIImageButton>(&button)] {
                    AskThenDelete([self] {
                      if (UIImageButton* tile = self.get()) tile->DeleteTexture();
                    });
                  });
                }};
}

float ContentWidth(const ScreenShape& shape) {
  if (!shape.landscape) return SceneKit::kCardWidth;
  return std::max(SceneKit::kCardWidth, shape.canvasSize.x - SceneKit::kSideRailWidth - 2.0f * SceneKit::kMargin);
}

ImageContentFiller& MakeCataloguePage(GameObject& page, const std::string& placeKey) {
  RectTransform& content = MakeTileGrid(page, placeKey);
  // The next batch comes while the last tile is still a row below the view.
  RectTransform& marker = Widgets::MakeRect(page, "BottomPoint", {10.0f, 10.0f});
  marker.Place({0.5f, 0.0f}, {0.0f, -kTile}, {10.0f, 10.0f});
  auto* filler = page.AddComponent<ImageContentFiller>();
  filler->content = &content;
  filler->maxToLoad = kTilesPerBatch;
  filler->SetBottomPoint(&marker);
  return *filler;
}

std::string TabName(const std::string& category) {
  std::string name;
  for (const char c : category)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

void BuildLibraryScreen(GameObject& screens, const LibraryContent& content) {
  RectTransform& screen = Widgets::MakeRect(screens, "LibraryScreen");
  screen.StretchToParent();
  // Below the search bar: the day's picture, the tabs and their pages, or
  // while the player searches the page of matches in their place.
  constexpr float kBelowSearch = kSearchBarHeight + Theme::kSpacing;
  RectTransform& browse = Widgets::MakeRect(screen.gameObject(), "Browse");
  browse.StretchToParent(0.0f, 0.0f, 0.0f, kBelowSearch);
  RectTransform& results = Widgets::MakeRect(screen.gameObject(), "SearchPage");
  results.StretchToParent(0.0f, 0.0f, 0.0f, kBelowSearch);
  ImageContentFiller& matches = MakeCataloguePage(results.gameObject(), "search");
  RectTransform& none = Widgets::MakeRect(results.gameObject(), "NoMatches");
  none.StretchToParent();
  SceneKit::AddEmptyState(none.gameObject(), IconKind::Find, Tr("No pictures match"), Tr("Try another word or difficulty."));
  none.gameObject().SetActive(false);
  results.gameObject().SetActive(false);
  BuildLibrarySearch(screen.gameObject(), browse.gameObject(), results.gameObject(), matches, none.gameObject());

  TodayUi::BuildTodaySection(browse.gameObject());
  RectTransform& below = Widgets::MakeRect(browse.gameObject(), "Catalogue");
  below.StretchToParent(0.0f, 0.0f, 0.0f, TodayUi::kSectionHeight + Theme::kSpacing);
  const TabbedScreen tabbed = MakeTabbedScreen(below.gameObject(), true, kLibraryTabs);

  // The first category (the page the library opens on), the day's
  // collections beside it, then the other categories, with the Holidays
  // page in the catalogue's Holidays category's place, or else after "New".
  const bool holidaysCategory =
      std::find(content.categories.begin(), content.categories.end(), kHolidaysCategory) != content.categories.end();
  const bool holidaysPage = holidaysCategory || !content.collections.empty();
  std::vector<std::string> order;
  for (const std::string& category : content.categories) {
    order.push_back(category);
    if (order.size() == 1) order.insert(order.end(), content.seasonal.begin(), content.seasonal.end());
    if (!holidaysCategory && holidaysPage && category == ImageDataHolder::kNewCategory)
      order.push_back(kHolidaysCategory);
  }
  if (holidaysPage && std::find(order.begin(), order.end(), kHolidaysCategory) == order.end())
    order.push_back(kHolidaysCategory);
  std::vector<std::string> stems;
  for (const std::string& name : order) stems.push_back(TabName(name));
  // Back in the menu the library opens where the player left it; at first
  // on its first category.
  const std::string open = OpeningStem(kLibraryTabs, stems);
  for (const std::string& name : order) {
    const bool first = TabName(name) == open;
    if (name == kHolidaysCategory && holidaysPage)
      AddHolidaysPage(*tabbed.tabs, *tabbed.pages, first, holidaysCategory, content.collections);
    else
      AddCategoryPage(*tabbed.tabs, *tabbed.pages, kLibraryTabs, first, name, name);
  }
}

void BuildMyWorksScreen(GameObject& screens) {
  RectTransform& screen = Widgets::MakeRect(screens, "MyWorksScreen");
  screen.StretchToParent();
  const TabbedScreen tabbed = MakeTabbedScreen(screen.gameObject(), false, kMyWorksTabs);
  AddWorksPage(*tabbed.tabs, *tabbed.pages, 0, "InProgress", Tr("In progress"),
               &ImportedContentFiller::GetInProgressTextures, IconKind::Brush, Tr("Nothing started yet"),
               Tr("Pictures you begin to colour wait for you here."));
  AddWorksPage(*tabbed.tabs, *tabbed.pages, 1, "Imported", Tr("Imported"),
               &ImportedContentFiller::GetImportedTextures, IconKind::Gallery, Tr("No photos yet"),
               Tr("Photos you turn into puzzles appear here."));
  AddWorksPage(*tabbed.tabs, *tabbed.pages, 2, "Finished", Tr("Finished"),
               &ImportedContentFiller::GetFinishedTextures, IconKind::Star, Tr("Nothing finished yet"),
               Tr("Every picture you complete is kept here."));
  screen.gameObject().SetActive(false);
}

void BuildUnlockPopup(GameObject& popupCanvas) {
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(popupCanvas, "UnlockPopup", {SceneKit::kCardWidth, 1040.0f});
  GameObject& card = frame.card->gameObject();
  SceneKit::AddCentredText(card, "Title", Tr("Unlock this picture"), Theme::kTextTitle * 0.75f, Theme::kText, 72.0f, 80.0f,
                           true);
  constexpr float kPreview = 480.0f;
  Image& preview = Widgets::MakePanel(card, "Preview", Color::White(), 0.0f, {kPreview, kPreview});
  preview.SetPreserveAspect(true);
  preview.raycastTarget = false;
  preview.rectTransform().Place({0.5f, 1.0f}, {0.0f, -180.0f}, {kPreview, kPreview});
  SceneKit::AddCentredText(card, "Note", Tr("Watch a short video to colour it."), Theme::kTextSmall, Theme::kTextMuted,
                           690.0f, 60.0f);
  auto* popup = frame.root->AddComponent<UnlockPopup>();
  popup->previewImage = &preview;
  Ref<UnlockPopup> self = popup;
  SceneKit::AddBottomButton(card, "WatchButton", Tr("Watch video"), Widgets::ButtonStyle::Primary, 0.0f, 64.0f, 560.0f)
      .onClick.Subscribe([self] {
        if (UnlockPopup* p = self.get()) p->WatchAd();
      });
  Button& close = Widgets::MakeIconButton(card, "UnlockCloseButton", IconKind::Close, Widgets::ButtonStyle::Quiet, 96.0f);
  RectTransform::Of(close.gameObject())->Place({1.0f, 1.0f}, {-24.0f, -24.0f}, {96.0f, 96.0f});
  close.onClick.Subscribe([self] {
    if (UnlockPopup* p = self.get()) p->HidePopup();
  });
  frame.root->SetActive(false);
}

}  // namespace velmora::LibraryUi
