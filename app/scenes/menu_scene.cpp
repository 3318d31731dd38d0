/*
 * Builds the whole main menu in one pass: a manager object, a canvas with the top bar, the two
 * screens and the bar that switches between them, and a second canvas for the popups.
 * BuildMenuScene is the entry point; the helpers above it create objects and set their fields.
 * What happens later runs through callbacks they leave behind: presses, and AdaptiveLayout
 * functions that place the bar and its buttons by the screen's shape. The catalogue has to be in
 * PersistentData before the screens are built, since their tabs are made from it.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/scenes/catalogue_content.h"
#include "app/scenes/language_card.h"
#include "app/scenes/library_ui.h"
#include "app/scenes/popups.h"
#include "app/scenes/scene_kit.h"
#include "app/scenes/scenes.h"
#include "app/scenes/settings_card.h"
#include "app/scenes/today_ui.h"
#include "frame/adaptive_layout.h"
#include "frame/info_box.h"
#include "frame/info_messages.h"
#include "frame/line_breaks.h"
#include "frame/loading_screen.h"
#include "frame/main_menu_manager.h"
#include "frame/screen_button.h"
#include "import/import_sources.h"
#include "library/about_popup.h"
#include "library/day_watch.h"
#include "library/image_data_holder.h"
#include "library/import_popup.h"
#include "library/library_place.h"
#include "library/seasons.h"
#include "library/settings_popup.h"
#include "platform/core/clock.h"
#include "platform/core/i18n/translation.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "storage/persistent_data.h"

namespace velmora {
namespace {

// Shared by the two ScreenButtons, the two page trackers and the question BuildScreens puts to
// LibraryPlace. All of them have to use the same group for the screen the player left to be found
// again.
constexpr const char* kScreenGroup = "MenuScreens";

// The exit and the fullscreen button share position 0, so at most one of them is built: exit wins
// when both options are given, and with neither the position stays empty. The other three buttons
// do not depend on the options.
void BuildTopBar(GameObject& canvas, const SceneOptions& options) {
  RectTransform& bar = SceneKit::MakeTopBar(canvas, "Velmora");
  if (options.canEndApp) {
    SceneKit::AddTopBarButton(bar, "ExitButton", IconKind::Close, Widgets::ButtonStyle::Quiet, 0).onClick.Subscribe([] {
      // The manager is looked up at the press, not captured while building, so a press when there
      // is none does nothing. The other presses of this bar find their popups the same way.
      if (MainMenuManager* menu = MainMenuManager::Instance()) menu->ExitApp();
    });
  } else if (options.enterFullscreen) {
    SceneKit::AddTopBarButton(bar, "FullscreenButton", IconKind::Fullscreen, Widgets::ButtonStyle::Quiet, 0)
        .onClick.Subscribe(options.enterFullscreen);
  }
  SceneKit::AddTopBarButton(bar, "ImportButton", IconKind::Plus, Widgets::ButtonStyle::Primary, -1)
      .onClick.Subscribe([] {
        if (MainMenuManager* menu = MainMenuManager::Instance()) menu->OpenImportPopup();
      });
  SceneKit::AddTopBarButton(bar, "InfoButton", IconKind::Info, Widgets::ButtonStyle::Quiet, -2).onClick.Subscribe([] {
    if (AboutPopup* about = AboutPopup::Instance()) about->ShowPopup();
  });
  SceneKit::AddTopBarButton(bar, "SettingsButton", IconKind::Settings, Widgets::ButtonStyle::Quiet, 1)
      .onClick.Subscribe([] {
        if (SettingsPopup* settings = SettingsPopup::Instance()) settings->ShowPopup();
      });
}

// Portrait: the bar's buttons side by side, each an equal share of it.
// Landscape: stacked from the top of the rail, each as tall as the bar.
void PlaceScreenButton(RectTransform& button, int index, int count, bool landscape) {
  // Both branches set all four values of the rectangle, so a change of orientation leaves nothing
  // over from the other layout.
  if (landscape) {
    button.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    button.SetPivot({0.5f, 1.0f});
    button.SetSizeDelta({0.0f, SceneKit::kBottomBarHeight});
    // With the pivot at the top edge the offset counts downwards: button 0 starts one spacing
    // below the top of the rail, button 1 one bar height further down.
    button.SetAnchoredPosition({0.0f, -Theme::kSpacing - static_cast<float>(index) * SceneKit::kBottomBarHeight});
  } else {
    // The anchors alone make the share, which is why the size delta is zero: of two buttons, index
    // 1 spans 1/2 to 2/2 of the width. The casts matter, as integer division would give button 0
    // the range 0 to 0.
    button.SetAnchors({static_cast<float>(index) / static_cast<float>(count), 0.0f},
                      {static_cast<float>(index + 1) / static_cast<float>(count), 1.0f});
    button.SetPivot({0.5f, 0.5f});
    button.SetSizeDelta({0.0f, 0.0f});
    button.SetAnchoredPosition({0.0f, 0.0f});
  }
}

// One button of the bottom bar that switches between the menu's screens.
void AddScreenButton(GameObject& bar, int index, int count, const std::string& name, const std::string& title,
                     IconKind icon, GameObject& screen, bool activeOnStart) {
  constexpr float kIcon = 72.0f;
  RectTransform& root = Widgets::MakeRect(bar, name + "Button");
  // The callback outlives this call, so it takes index and count by value and the rectangle as a
  // Ref that it tests before use.
  root.gameObject().AddComponent<AdaptiveLayout>()->apply = [rect = Ref<RectTransform>(&root), index,
                                                             count](const ScreenShape& shape) {
    if (rect) PlaceScreenButton(*rect, index, count, shape.landscape);
  };
  root.gameObject().AddComponent<Image>()->SetColor(Color::Clear());  // the whole cell takes taps
  // The icon itself stays white because its colours come with the two textures made below.
  Image& iconImage = Widgets::MakeIcon(root.gameObject(), "Icon", icon, Color::White(), kIcon);
  iconImage.rectTransform().Place({0.5f, 1.0f}, {0.0f, -36.0f}, {kIcon, kIcon});
  Text& label = Widgets::MakeLabel(root.gameObject(), "Label", title, Theme::kTextSmall, Theme::kText,
                                   TextAnchor::MiddleCenter, {400.0f, 50.0f});
  label.rectTransform().Place({0.5f, 1.0f}, {0.0f, -120.0f}, {400.0f, 50.0f});
  label.SetFit(TextFit::Shrink);

  // Buttons with the same ID form one group, of which one should be active on start. BuildScreens
  // sees to that by passing opposite values for its two buttons.
  ScreenButton* button = root.gameObject().AddComponent<ScreenButton>();
  button->ID = kScreenGroup;
  button->activeOnStart = activeOnStart;
  button->image = &iconImage;
  button->text = &label;
  button->objectToActivate = &screen;
  // The textures have twice the layout size, 144 pixels for 72 units, which leaves detail to spare
  // where a unit covers more than one pixel.
  const int iconPixels = static_cast<int>(kIcon * 2.0f);
  button->activeIcon = Icons::Make(icon, iconPixels, Theme::kAccent);
  button->inactiveIcon = Icons::Make(icon, iconPixels, Theme::kText);
  // The start state is given to the button's field, the texture and the look. The three must
  // agree, or the first frame differs from what the button shows after its start step.
  iconImage.SetTexture(activeOnStart ? button->activeIcon : button->inactiveIcon);
  LibraryUi::AuthorToggleLook(label, iconImage, activeOnStart, {1.0f, 1.0f, 1.0f, 0.5f});
}

// Portrait: the screens between the top bar and the bottom bar, rounded
// only at its top. Landscape: the bar becomes a rail at the left below the
// top bar, rounded only at its upper right, and the screens fill the rest.
void LayOutScreens(RectTransform& screens, RectTransform& bar, RectTransform& buttons, bool landscape) {
  // The panel has four round corners. Those that should not show are pushed past the screen's edge
  // by one radius, and the buttons are inset by the same amount to stay where they can be seen.
  constexpr float kRadius = Theme::kRadiusLarge;
  if (landscape) {
    // The arguments are the insets from left, bottom, right and top.
    screens.StretchToParent(SceneKit::kSideRailWidth, 0.0f, 0.0f, SceneKit::kTopBarHeight);
    bar.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    bar.SetPivot({0.0f, 0.0f});
    // The anchors already span the canvas height, so this is a correction to it: canvas + radius -
    // top bar. Starting one radius below the canvas, the rail ends exactly at the lower edge of
    // the top bar. Its width works alike: rail + radius, shifted left by the radius, ends at the
    // rail's width.
    bar.SetSizeDelta({SceneKit::kSideRailWidth + kRadius, kRadius - SceneKit::kTopBarHeight});
    bar.SetAnchoredPosition({-kRadius, -kRadius});
    buttons.StretchToParent(kRadius, kRadius, 0.0f, 0.0f);
  } else {
    screens.StretchToParent(0.0f, SceneKit::kBottomBarHeight, 0.0f, SceneKit::kTopBarHeight);
    bar.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bar.SetPivot({0.5f, 0.0f});
    // One radius taller than the bar and moved down by as much, so the visible part is exactly
    // kBottomBarHeight, where the screens' bottom inset ends.
    bar.SetSizeDelta({0.0f, SceneKit::kBottomBarHeight + kRadius});
    bar.SetAnchoredPosition({0.0f, -kRadius});
    buttons.StretchToParent(0.0f, kRadius, 0.0f, 0.0f);
  }
}

// The categories of the catalogue, the collections of the clock's day and
// every collection.
LibraryUi::LibraryContent WhatTheLibraryShows(Engine& engine) {
  LibraryUi::LibraryContent content;
  // Without storage or a loaded catalogue the three lists come back empty, and the screens are
  // still built.
  PersistentData* storage = PersistentData::Instance();
  if (!storage || !storage->imageDataHolder) return content;
  const ImageDataHolder& catalogue = *storage->imageDataHolder;
  for (const ImageDataCategory& category : catalogue.categories) content.categories.push_back(category.Name);
  // Collections without pictures are left out, while categories are taken over even when empty.
  for (const ImageDataCategory& collection : catalogue.collections)
    if (!collection.imageIDs.empty()) content.collections.push_back(collection.Name);
  // Relies on the collections being filled in above: a season whose name is not among them,
  // because its collection is unknown or has no pictures, gets no tab. The seasons keep the order
  // CollectionsOn gives them.
  for (const SeasonalCollection* season : CollectionsOn(ClockIn(engine.services()).Today()))
    if (std::find(content.collections.begin(), content.collections.end(), season->name) != content.collections.end())
      content.seasonal.push_back(season->name);
  return content;
}

// The library has to be built before the player's works: the code below reaches the two by
// position, as child 0 and child 1 of `screens`. Another child added ahead of either would shift
// them.
void BuildScreens(GameObject& canvas, Engine& engine) {
  RectTransform& screens = Widgets::MakeRect(canvas, "Screens");
  LibraryUi::BuildLibraryScreen(screens.gameObject(), WhatTheLibraryShows(engine));
  LibraryUi::BuildMyWorksScreen(screens.gameObject());
  // Back in the menu, the screen the player left is shown again.
  LibraryPlace* place = LibraryPlace::Kept();
  // Everything other than a kept "MyWorks" means the library: no kept place, no screen noted for
  // the group, or another name.
  const bool works = place && place->Shown(kScreenGroup) == "MyWorks";
  const char* stems[] = {"Library", "MyWorks"};
  for (std::size_t i = 0; i < 2; ++i) {
    GameObject& screen = *screens.gameObject().child(i);
    // True for exactly one of the two: with works false, i = 0 compares false with false and shows
    // the library; with works true, i = 1 compares true with true and shows the player's works.
    screen.SetActive((i == 1) == works);
    auto* tracker = screen.AddComponent<ShownPageTracker>();
    // Group and stem have to match the key and the name compared above; a stem renamed here alone
    // would no longer be recognised there.
    tracker->group = kScreenGroup;
    tracker->stem = stems[i];
  }

  Image& bar = Widgets::MakePanel(canvas, "BottomBar", Theme::kSurface, Theme::kRadiusLarge);
  RectTransform& buttons = Widgets::MakeRect(bar.gameObject(), "Buttons");
  // One callback places all three rectangles, since the edge between screens and bar depends on
  // the same shape. It does nothing once one of them is gone.
  bar.gameObject().AddComponent<AdaptiveLayout>()->apply =
      [screens = Ref<RectTransform>(&screens), bar = Ref<RectTransform>(&bar.rectTransform()),
       buttons = Ref<RectTransform>(&buttons)](const ScreenShape& shape) {
        if (screens && bar && buttons) LayOutScreens(*screens, *bar, *buttons, shape.landscape);
      };
  // The start states are the same `works` that decided which screen is active, so the highlighted
  // button and the visible screen agree.
  AddScreenButton(buttons.gameObject(), 0, 2, "Library", Tr("Library"), IconKind::Palette, *screens.gameObject().child(0),
                  !works);
  AddScreenButton(buttons.gameObject(), 1, 2, "MyWorks", Tr("My works"), IconKind::Brush, *screens.gameObject().child(1),
                  works);
}

// A source tile of the import popup: an icon above its title.
Button& AddSourceTile(GameObject& card, const std::string& name, const std::string& title, IconKind icon, float x) {
  constexpr Vector2 kTile{360.0f, 280.0f};
  // The button's own caption stays empty; the icon and the label below take its place.
  Button& tile = Widgets::MakeButton(card, name + "Button", "", Widgets::ButtonStyle::Secondary, kTile);
  // Anchored to the middle of the card's bottom edge, so x is a signed distance from the centre
  // line.
  RectTransform::Of(tile.gameObject())->Place({0.5f, 0.0f}, {x, 64.0f}, kTile);
  Image& iconImage = Widgets::MakeIcon(tile.gameObject(), "Icon", icon, Theme::kAccent, 110.0f);
  iconImage.rectTransform().Place({0.5f, 1.0f}, {0.0f, -48.0f}, {110.0f, 110.0f});
  Text& label = Widgets::MakeLabel(tile.gameObject(), "Label", title, Theme::kTextBody, Theme::kAccent,
                                   TextAnchor::MiddleCenter, {kTile.x, 60.0f});
  label.SetBold(true);
  label.SetFit(TextFit::Shrink);
  label.rectTransform().Place({0.5f, 0.0f}, {0.0f, 40.0f}, {kTile.x, 60.0f});
  return tile;
}

// The choice of photo source: the device gallery or the camera. The photo
// sources sit on the always-shown popup canvas, so they keep listening for
// the answer of a pick however the popup is shown.
void BuildImportPopup(GameObject& canvas) {
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(canvas, "ImportPopup", {SceneKit::kCardWidth, 720.0f});
  GameObject& card = frame.card->gameObject();
  SceneKit::AddCentredText(card, "Title", Tr("Import a photo"), Theme::kTextTitle * 0.75f, Theme::kText, 72.0f, 80.0f,
                           true);
  SceneKit::AddCentredText(card, "Note", Tr("Turn one of your photos into a puzzle."), Theme::kTextSmall, Theme::kTextMuted,
                           160.0f, 60.0f);
  ImportPopup* popup = frame.root->AddComponent<ImportPopup>();
  // Half the distance between the tile centres. At -x and +x the centres are 360 + kSpacing apart,
  // which leaves one spacing between the tiles; 360 has to follow the tile width in AddSourceTile.
  const float x = (360.0f + Theme::kSpacing) * 0.5f;
  const Ref<ImportSources> sources(canvas.AddComponent<ImportSources>());
  AddSourceTile(card, "Gallery", Tr("Gallery"), IconKind::Gallery, -x).onClick.Subscribe([sources] {
    if (sources) sources->OpenGallery();
  });
  AddSourceTile(card, "Camera", Tr("Camera"), IconKind::Camera, x).onClick.Subscribe([sources] {
    if (sources) sources->OpenCamera();
  });

  Button& close = Widgets::MakeIconButton(card, "CloseButton", IconKind::Close, Widgets::ButtonStyle::Quiet, 96.0f);
  RectTransform::Of(close.gameObject())->Place({1.0f, 1.0f}, {-24.0f, -24.0f}, {96.0f, 96.0f});
  close.onClick.Subscribe([popup = Ref<ImportPopup>(popup)] {
    if (popup) popup->HidePopup();
  });
  // Hidden once it is complete, so the menu opens without it.
  frame.root->SetActive(false);
}

// The info button's card: how to play, then the credits of the pictures
// and fonts with their licences.
void BuildAboutPopup(GameObject& canvas) {
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(canvas, "AboutPopup", {SceneKit::kCardWidth, 1560.0f});
  GameObject& card = frame.card->gameObject();
  SceneKit::AddCentredText(card, "Title", Tr("About Velmora"), Theme::kTextTitle * 0.75f, Theme::kText, 64.0f, 80.0f, true);
  // Each text broken into lines that fit the card.
  auto wrapped = [](Text& label) {
    // Leaves two spacings free at each side of the card. The text is measured with the label's own
    // size and style, so both must be set before this runs.
    label.SetText(BreakLines(label.text(), SceneKit::kCardWidth - 2.0f * Theme::kSpacing * 2.0f, label.fontSize(),
                             label.fontStyle()));
  };
  Text& howTo = SceneKit::AddCentredText(card, "HowToPlay", Tr(InfoMessages::kHowToPlay), Theme::kTextBody, Theme::kText,
                                         170.0f, 200.0f);
  howTo.SetLineSpacing(1.1f);
  wrapped(howTo);
  SceneKit::AddCentredText(card, "CreditsTitle", Tr("Credits"), Theme::kTextBody, Theme::kText, 400.0f, 60.0f, true);
  float top = 470.0f;
  // Each credit has a fixed 110 units, however many lines it breaks into: eight of them take `top`
  // from 470 to 1350, where the storage note begins. One more credit moves the note down by 110,
  // while the card keeps its height.
  for (const char* line : {Credits::kPictures, Credits::kClipArt, Credits::kEmojiOne, Credits::kStamps,
                           Credits::kEmojiFont, Credits::kEmojiList, Credits::kPictureNames, Credits::kTextFont}) {
    Text& credit = SceneKit::AddCentredText(card, "Credit", Tr(line), Theme::kTextSmall, Theme::kTextMuted, top, 110.0f);
    credit.SetLineSpacing(1.05f);
    wrapped(credit);
    top += 110.0f;
  }
  auto* popup = frame.root->AddComponent<AboutPopup>();
  Text& storageNote = SceneKit::AddCentredText(card, "StorageNote", AboutPopup::kStorageNotAsked, Theme::kTextSmall,
                                               Theme::kText, top, 110.0f);
  storageNote.SetLineSpacing(1.05f);
  // The note has its own active flag, apart from the popup's. Showing the popup does not reveal
  // it; that is done through the storageNote pointer.
  storageNote.gameObject().SetActive(false);
  popup->storageNote = &storageNote;
  SceneKit::AddBottomButton(card, "AboutOkButton", Tr("OK"), Widgets::ButtonStyle::Primary, 0.0f, 56.0f, 420.0f)
      .onClick.Subscribe([popup = Ref<AboutPopup>(popup)] {
        if (popup) popup->HidePopup();
      });
  frame.root->SetActive(false);
}

}  // namespace

// The order counts at two places: the catalogue is loaded before BuildScreens reads it, and the
// popup canvas exists before the builders that fill it. Without PersistentData nothing is loaded
// and the library gets no categories.
void BuildMenuScene(Scene& scene, const SceneOptions& options) {
  // The catalogue comes with the storage kept for the whole run; a menu
  // built without the start-up scene loads it here.
  if (PersistentData* storage = PersistentData::Instance(); storage && !storage->imageDataHolder)
    LoadCatalogue(storage->gameObject(), *storage);
  GameObject* manager = scene.CreateRoot("MainMenuManager");
  manager->AddComponent<MainMenuManager>()->canEndApp = options.canEndApp;
  manager->AddComponent<DayWatch>();

  GameObject* canvas = scene.CreateRoot("MenuCanvas");
  SceneKit::MakeCanvas(*canvas, SceneKit::kSceneLayer);
  BuildTopBar(*canvas, options);
  BuildScreens(*canvas, scene.engine());
  TodayUi::BuildMilestoneBanner(*canvas);

  // Popups have a canvas and layer of their own, so the scene canvas can be laid out without
  // regard to them.
  GameObject* popups = scene.CreateRoot("PopupCanvas");
  SceneKit::MakeCanvas(*popups, SceneKit::kPopupLayer);
  BuildImportPopup(*popups);
  BuildPhotoPicker(*popups, options);
  BuildCameraView(*popups);
  // Takes the scene and not the popup canvas, unlike its neighbours.
  Popups::BuildInfoBox(scene);
  BuildAboutPopup(*popups);
  SettingsCard::Build(*popups);
  LanguageCard::Build(*popups);
  Popups::BuildContinuePopup(*popups);
  Popups::BuildDeleteWorkPopup(*popups);
  LibraryUi::BuildUnlockPopup(*popups);
  TodayUi::BuildCalendarPopup(*popups);
  TodayUi::BuildMilestonesPopup(*popups);
}

}  // namespace velmora
