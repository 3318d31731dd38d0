#include "app/scenes/library_ui.h"

#include <vector>

#include "app/scenes/scene_kit.h"
#include "frame/category_button.h"
#include "library/delete_work_popup.h"
#include "library/image_content_filler.h"
#include "library/imported_content_filler.h"
#include "library/ui_image_button.h"
#include "library/unlock_popup.h"

namespace velmora::LibraryUi {
namespace {

constexpr float kTabHeight = 104.0f;
constexpr int kColumns = 3;
constexpr float kTileGap = Theme::kSpacing;
constexpr float kTile = (SceneKit::kCardWidth - (kColumns - 1) * kTileGap) / kColumns;
constexpr float kPreviewInset = 22.0f;
constexpr int32_t kTilesPerBatch = 12;

// The parts every tile shares: a white card that takes taps and the
// picture's preview inside it. Returns the tile's picture button.
UIImageButton& MakeTileBase(GameObject& object) {
  Image* face = object.AddComponent<Image>();
  face->SetColor(Theme::kSurface);
  face->SetCornerRadius(Theme::kRadius);
  auto* button = object.AddComponent<UIImageButton>();
  Image& preview = Widgets::MakePanel(object, "Preview", Color::White());
  preview.rectTransform().StretchToParent(kPreviewInset, kPreviewInset, kPreviewInset, kPreviewInset);
  preview.SetPreserveAspect(true);
  preview.raycastTarget = false;
  button->SetPreviewImage(&preview);
  // The done mark: a check on a round badge at the lower right corner.
  constexpr float kDone = 64.0f;
  Image& done = Widgets::MakePanel(object, "DoneMark", Theme::kAccent, 0.0f, {kDone, kDone});
  done.SetShape(ImageShape::Ellipse);
  done.raycastTarget = false;
  done.rectTransform().Place({1.0f, 0.0f}, {-kDone * 0.5f - 8.0f, kDone * 0.5f + 8.0f}, {kDone, kDone});
  Image& check = Widgets::MakeIcon(done.gameObject(), "Icon", IconKind::Check, Color::White(), kDone * 0.6f);
  check.raycastTarget = false;
  done.gameObject().SetActive(false);
  button->doneMark = &done.gameObject();
  return *button;
}

// A tab of a tab track and the page it shows.
RectTransform& AddTab(GameObject& tabs, GameObject& pages, const char* group, int index, int count,
                      const std::string& name, const std::string& title) {
  const float tabWidth = (SceneKit::kCardWidth - 2.0f * 8.0f) / static_cast<float>(count);
  RectTransform& page = Widgets::MakeRect(pages, name + "Page");
  page.StretchToParent();
  // Only the first page shows before the tabs start (they start when their
  // screen is first shown).
  page.gameObject().SetActive(index == 0);

  Image& face =
      Widgets::MakePanel(tabs, name + "Tab", Color::Clear(), kTabHeight * 0.5f - 8.0f, {tabWidth, kTabHeight - 16.0f});
  face.rectTransform().Place({0.0f, 0.5f}, {8.0f + static_cast<float>(index) * tabWidth, 0.0f},
                             {tabWidth, kTabHeight - 16.0f});
  Text& label = Widgets::MakeLabel(face.gameObject(), "Label", title, Theme::kTextSmall, Theme::kText,
                                   TextAnchor::MiddleCenter, {tabWidth, kTabHeight - 16.0f});
  CategoryButton* tab = face.gameObject().AddComponent<CategoryButton>();
  tab->ID = group;
  tab->activeOnStart = index == 0;
  tab->image = &face;
  tab->text = &label;
  tab->objectToActivate = &page.gameObject();
  AuthorToggleLook(label, face, tab->activeOnStart, Color::Clear());
  return page;
}

// A track of tabs at the top of a screen and the area for their pages.
struct TabbedScreen {
  GameObject* tabs = nullptr;
  GameObject* pages = nullptr;
};
TabbedScreen MakeTabbedScreen(GameObject& screen) {
  Image& track = Widgets::MakePanel(screen, "Tabs", Theme::kSurfaceMuted, kTabHeight * 0.5f,
                                    {SceneKit::kCardWidth, kTabHeight});
  track.rectTransform().Place({0.5f, 1.0f}, {0.0f, -Theme::kSpacing}, {SceneKit::kCardWidth, kTabHeight});
  RectTransform& pages = Widgets::MakeRect(screen, "Pages");
  pages.StretchToParent(0.0f, 0.0f, 0.0f, kTabHeight + Theme::kSpacing);
  return {&track.gameObject(), &pages.gameObject()};
}

// A scrolling grid of tiles filling a page.
RectTransform& MakeTileGrid(GameObject& page) {
  ScrollRect& scroll = Widgets::MakeScrollView(page, "Scroll", true, {SceneKit::kCardWidth, 100.0f});
  RectTransform& view = *RectTransform::Of(scroll.gameObject());
  view.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  view.SetSizeDelta({SceneKit::kCardWidth, -2.0f * Theme::kSpacing});
  view.SetAnchoredPosition({0.0f, 0.0f});
  RectTransform& content = *scroll.content;
  auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {kTile, kTile};
  grid->spacing = {kTileGap, kTileGap};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = kColumns;
  grid->padding.bottom = kTileGap;
  return content;
}

void AddCategoryPage(GameObject& tabs, GameObject& pages, int index, int count, const std::string& category) {
  RectTransform& page = AddTab(tabs, pages, "LibraryTabs", index, count, category, category);
  RectTransform& content = MakeTileGrid(page.gameObject());
  // The next batch comes while the last tile is still a row below the view.
  RectTransform& marker = Widgets::MakeRect(page.gameObject(), "BottomPoint", {10.0f, 10.0f});
  marker.Place({0.5f, 0.0f}, {0.0f, -kTile}, {10.0f, 10.0f});
  auto* filler = page.gameObject().AddComponent<ImageContentFiller>();
  filler->categoryName = category;
  filler->content = &content;
  filler->maxToLoad = kTilesPerBatch;
  filler->SetBottomPoint(&marker);
}

using Listing = void (ImportedContentFiller::*)();

void AddWorksPage(GameObject& tabs, GameObject& pages, int index, const std::string& name, const std::string& title,
                  Listing listing, IconKind icon, const std::string& emptyTitle, const std::string& emptyNote) {
  RectTransform& page = AddTab(tabs, pages, "MyWorksTabs", index, 3, name, title);
  RectTransform& empty = Widgets::MakeRect(page.gameObject(), "Empty");
  empty.StretchToParent();
  SceneKit::AddEmptyState(empty.gameObject(), icon, emptyTitle, emptyNote);
  auto* filler = page.gameObject().AddComponent<ImportedContentFiller>();
  filler->content = &MakeTileGrid(page.gameObject());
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
  return Prefab{"PictureTile", [](GameObject& object) {
                  UIImageButton& button = MakeTileBase(object);
                  Image& lock = Widgets::MakePanel(object, "Lock", Theme::kScrim, Theme::kRadius);
                  lock.rectTransform().StretchToParent();
                  lock.raycastTarget = false;
                  Image& icon = Widgets::MakeIcon(lock.gameObject(), "Icon", IconKind::Lock, Color::White(), 96.0f);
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

void BuildLibraryScreen(GameObject& screens) {
  RectTransform& screen = Widgets::MakeRect(screens, "LibraryScreen");
  screen.StretchToParent();
  const TabbedScreen tabbed = MakeTabbedScreen(screen.gameObject());
  const std::vector<std::string> categories = {"Popular", "New", "Animals", "Food"};
  for (int i = 0; i < static_cast<int>(categories.size()); ++i)
    AddCategoryPage(*tabbed.tabs, *tabbed.pages, i, static_cast<int>(categories.size()), categories[i]);
}

void BuildMyWorksScreen(GameObject& screens) {
  RectTransform& screen = Widgets::MakeRect(screens, "MyWorksScreen");
  screen.StretchToParent();
  const TabbedScreen tabbed = MakeTabbedScreen(screen.gameObject());
  AddWorksPage(*tabbed.tabs, *tabbed.pages, 0, "InProgress", "In progress", &ImportedContentFiller::GetInProgressTextures,
               IconKind::Brush, "Nothing started yet", "Pictures you begin to colour wait for you here.");
  AddWorksPage(*tabbed.tabs, *tabbed.pages, 1, "Imported", "Imported", &ImportedContentFiller::GetImportedTextures,
               IconKind::Gallery, "No photos yet", "Photos you turn into puzzles appear here.");
  AddWorksPage(*tabbed.tabs, *tabbed.pages, 2, "Finished", "Finished", &ImportedContentFiller::GetFinishedTextures,
               IconKind::Star, "Nothing finished yet", "Every picture you complete is kept here.");
  screen.gameObject().SetActive(false);
}

void BuildUnlockPopup(GameObject& popupCanvas) {
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(popupCanvas, "UnlockPopup", {SceneKit::kCardWidth, 1040.0f});
  GameObject& card = frame.card->gameObject();
  SceneKit::AddCentredText(card, "Title", "Unlock this picture", Theme::kTextTitle * 0.75f, Theme::kText, 72.0f, 80.0f,
                           true);
  constexpr float kPreview = 480.0f;
  Image& preview = Widgets::MakePanel(card, "Preview", Color::White(), 0.0f, {kPreview, kPreview});
  preview.SetPreserveAspect(true);
  preview.raycastTarget = false;
  preview.rectTransform().Place({0.5f, 1.0f}, {0.0f, -180.0f}, {kPreview, kPreview});
  SceneKit::AddCentredText(card, "Note", "Watch a short video to colour it.", Theme::kTextSmall, Theme::kTextMuted,
                           690.0f, 60.0f);
  auto* popup = frame.root->AddComponent<UnlockPopup>();
  popup->previewImage = &preview;
  Ref<UnlockPopup> self = popup;
  SceneKit::AddBottomButton(card, "WatchButton", "Watch video", Widgets::ButtonStyle::Primary, 0.0f, 64.0f, 560.0f)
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
