/*
 * Builds the menu's daily features out of widgets: the section along the top, the milestone banner
 * and two popup cards. Each builder creates its widgets, adds the components that run them and
 * hands those components pointers to the parts they work on. Nothing is kept here between calls,
 * so later changes go through the components. The section's buttons look up their popup through
 * Instance() when pressed, not while building, so the section and the popups may be built in
 * either order. The banner and both popups are left inactive at the end of their builders.
 */
#include "app/scenes/today_ui.h"

#include <algorithm>
#include <string>

#include "app/scenes/scene_kit.h"
#include "frame/adaptive_layout.h"
#include "library/calendar_popup.h"
#include "library/daily_picture.h"
#include "library/daily_picture_view.h"
#include "library/milestones_popup.h"
#include "library/milestone_news.h"
#include "library/streak_view.h"
#include "storage/milestones.h"
#include "platform/core/i18n/translation.h"

namespace velmora::TodayUi {
namespace {

// 248 - 2 * 16 = 216, a square with 16 units free above and below. The slot's left inset is the
// same 16, so change them together.
constexpr float kTile = kSectionHeight - 2.0f * 16.0f;
constexpr float kCalendarButton = 112.0f;

// As wide as the library's tabs: a card's width, or the width beside the
// rail on a landscape screen.
float SectionWidth(const ScreenShape& shape) {
  if (!shape.landscape) return SceneKit::kCardWidth;
  // Takes off the rail and a margin on both sides. On a landscape canvas too narrow for that, the
  // card's width wins, so the section never gets narrower than in portrait.
  return std::max(SceneKit::kCardWidth, shape.canvasSize.x - SceneKit::kSideRailWidth - 2.0f * SceneKit::kMargin);
}

// A pill with a flame, the streak's days and what they are.
void AddStreakButton(GameObject& parent, Vector2 leftCentre) {
  constexpr Vector2 kSize{360.0f, 88.0f};
  constexpr float kIcon = 52.0f;
  // The caption stays empty because the button carries its own icon and two labels. They are laid
  // out from its left edge: flame 22 to 74, number 76 to 152, note 160 to 350, inside the width of
  // 360.
  Button& button = Widgets::MakeButton(parent, "MilestonesButton", "", Widgets::ButtonStyle::Secondary, kSize);
  RectTransform::Of(button.gameObject())->Place({0.0f, 0.5f}, leftCentre, kSize);
  Image& flame = Widgets::MakeIcon(button.gameObject(), "Flame", IconKind::Flame, Theme::kWarning, kIcon);
  // The flame and both labels lie over the button, so they must not catch the press meant for it.
  flame.raycastTarget = false;
  flame.rectTransform().Place({0.0f, 0.5f}, {22.0f, 0.0f}, {kIcon, kIcon});
  Text& days = Widgets::MakeLabel(button.gameObject(), "StreakLabel", "0", Theme::kTextBody, Theme::kText,
                                  TextAnchor::MiddleCenter, {76.0f, kSize.y});
  days.SetBold(true);
  days.raycastTarget = false;
  days.rectTransform().Place({0.0f, 0.5f}, {76.0f, 0.0f}, {76.0f, kSize.y});
  Text& what = Widgets::MakeLabel(button.gameObject(), "StreakNote", "", Theme::kTextSmall, Theme::kTextMuted,
                                  TextAnchor::MiddleLeft, {180.0f, kSize.y});
  what.raycastTarget = false;
  what.SetFit(TextFit::WrapThenShrink);
  what.rectTransform().Place({0.0f, 0.5f}, {160.0f, 0.0f}, {190.0f, kSize.y});
  // Without a popup instance the press does nothing.
  button.onClick.Subscribe([] {
    if (MilestonesPopup* popup = MilestonesPopup::Instance()) popup->ShowPopup();
  });
  auto* view = button.gameObject().AddComponent<StreakView>();
  view->label = &days;
  view->note = &what;
}

}  // namespace

void BuildTodaySection(GameObject& screen) {
  Image& section = Widgets::MakePanel(screen, "TodaySection", Theme::kSurface, Theme::kRadiusLarge,
                                      {SceneKit::kCardWidth, kSectionHeight});
  section.raycastTarget = false;
  // The width depends on the screen's shape, so it is set in this callback, and the card's width
  // above is only a starting size. The callback holds a Ref and checks it, as it may outlive the
  // section.
  section.gameObject().AddComponent<AdaptiveLayout>()->apply =
      [rect = Ref<RectTransform>(&section.rectTransform())](const ScreenShape& shape) {
        if (rect) rect->Place({0.5f, 1.0f}, {0.0f, -Theme::kSpacing}, {SectionWidth(shape), kSectionHeight});
      };
  GameObject& card = section.gameObject();
  RectTransform& slot = Widgets::MakeRect(card, "TileSlot", {kTile, kTile});
  slot.Place({0.0f, 0.5f}, {16.0f, 0.0f}, {kTile, kTile});

  // The text column starts at 16 + 216 + kSpacing, just right of the tile. Heights count from the
  // section's middle, with 124 units either way: the title covers 46 to 102, the hint 0 to 48, the
  // streak button -104 to -16.
  const float textLeft = 16.0f + kTile + Theme::kSpacing;
  Text& title = Widgets::MakeLabel(card, "TodayTitle", Tr("Picture of the day"), Theme::kTextBody, Theme::kText,
                                   TextAnchor::MiddleLeft, {440.0f, 56.0f});
  title.SetBold(true);
  // The translated title varies in length, so it shrinks to stay within its 440 units.
  title.SetFit(TextFit::Shrink);
  title.raycastTarget = false;
  title.rectTransform().Place({0.0f, 0.5f}, {textLeft, 74.0f}, {440.0f, 56.0f});
  Text& hint = Widgets::MakeLabel(card, "TodayHint", "", Theme::kTextSmall, Theme::kTextMuted, TextAnchor::MiddleLeft,
                                  {440.0f, 48.0f});
  hint.raycastTarget = false;
  hint.SetFit(TextFit::Shrink);
  hint.rectTransform().Place({0.0f, 0.5f}, {textLeft, 24.0f}, {440.0f, 48.0f});
  AddStreakButton(card, {textLeft, -60.0f});

  Button& calendar =
      Widgets::MakeIconButton(card, "CalendarButton", IconKind::Calendar, Widgets::ButtonStyle::Secondary, kCalendarButton);
  // Tied to the right edge, so it moves outwards when the section widens, while the tile and texts
  // stay at the left.
  RectTransform::Of(calendar.gameObject())->Place({1.0f, 0.5f}, {-Theme::kSpacing, 0.0f}, {kCalendarButton, kCalendarButton});
  calendar.onClick.Subscribe([] {
    if (CalendarPopup* popup = CalendarPopup::Instance()) popup->ShowPopup();
  });

  // The slot and the hint are still empty here; this view is given both.
  auto* view = card.AddComponent<DailyPictureView>();
  view->tileSlot = &slot;
  view->hintLabel = &hint;
}

void BuildMilestoneBanner(GameObject& menuCanvas) {
  // Above the bottom bar, clear of every tap: nothing in it takes a press.
  constexpr Vector2 kBanner{SceneKit::kCardWidth, 180.0f};
  RectTransform& holder = Widgets::MakeRect(menuCanvas, "MilestoneNews");
  holder.StretchToParent();
  Image& banner = Widgets::MakePanel(holder.gameObject(), "MilestoneBanner", Theme::kText, Theme::kRadiusLarge, kBanner);
  banner.raycastTarget = false;
  banner.rectTransform().Place({0.5f, 0.0f}, {0.0f, SceneKit::kBottomBarHeight + Theme::kSpacing}, kBanner);
  Image& star = Widgets::MakeIcon(banner.gameObject(), "Icon", IconKind::Star, Theme::kWarning, 72.0f);
  star.raycastTarget = false;
  star.rectTransform().Place({0.0f, 0.5f}, {Theme::kSpacing * 1.5f, 0.0f}, {72.0f, 72.0f});
  Text& text = Widgets::MakeLabel(banner.gameObject(), "MilestoneText", "", Theme::kTextSmall, Theme::kOnAccent,
                                  TextAnchor::MiddleLeft, {kBanner.x - 160.0f, kBanner.y});
  text.raycastTarget = false;
  text.SetLineSpacing(1.1f);
  // Starts at 130, past the star, and is 160 narrower than the banner, which leaves 30 units free
  // at the right.
  text.rectTransform().Place({0.0f, 0.5f}, {130.0f, 0.0f}, {kBanner.x - 160.0f, kBanner.y});
  banner.gameObject().SetActive(false);
  // The component sits on the holder, which stays active. On the banner itself it would be
  // switched off along with it.
  auto* news = holder.gameObject().AddComponent<MilestoneNews>();
  news->banner = &banner.gameObject();
  news->bannerText = &text;
}

void BuildCalendarPopup(GameObject& popupCanvas) {
  constexpr Vector2 kCard{SceneKit::kCardWidth, 1500.0f};
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(popupCanvas, "CalendarPopup", kCard);
  GameObject& card = frame.card->gameObject();
  SceneKit::AddCentredText(card, "Title", Tr("The last 30 days"), Theme::kTextTitle * 0.75f, Theme::kText, 56.0f, 80.0f, true);
  constexpr int kColumns = 4;
  constexpr float kGap = Theme::kSpacingSmall;
  constexpr float kInner = kCard.x - 2.0f * SceneKit::kMargin;
  constexpr float kPad = Theme::kSpacingSmall;
  // Four cells, three gaps and the padding on both sides fill the inner width exactly. Gap and
  // padding are equal, so a cell is (kInner - 5 * kSpacingSmall) / 4.
  constexpr float kCell = (kInner - 2.0f * kPad - (kColumns - 1) * kGap) / kColumns;
  ScrollRect& scroll = Widgets::MakeScrollView(card, "Scroll", true, {kInner, 1100.0f});
  // The insets leave 1500 - 200 - 160 = 1140 units of height for the scroll view, between the
  // title and the close button.
  RectTransform::Of(scroll.gameObject())->StretchToParent(SceneKit::kMargin, 200.0f, SceneKit::kMargin, 160.0f);
  // A soft backdrop, so the white tiles stand out as cards.
  if (Image* backdrop = scroll.gameObject().GetComponent<Image>()) {
    backdrop->SetColor(Theme::kSurfaceMuted);
    backdrop->SetCornerRadius(Theme::kRadius);
  }
  // The grid sits on the same content object that the popup receives below, so whatever is added
  // there falls into the four columns.
  auto* grid = scroll.content->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {kCell, kCell};
  grid->spacing = {kGap, kGap};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = kColumns;
  grid->padding.left = grid->padding.right = grid->padding.top = grid->padding.bottom = kPad;
  auto* popup = frame.root->AddComponent<CalendarPopup>();
  popup->content = scroll.content;
  // The handler holds a Ref, so a press after the popup is gone does nothing.
  SceneKit::AddBottomButton(card, "CalendarCloseButton", Tr("Close"), Widgets::ButtonStyle::Primary, 0.0f, 56.0f, 420.0f)
      .onClick.Subscribe([popup = Ref<CalendarPopup>(popup)] {
        if (popup) popup->HidePopup();
      });
  frame.root->SetActive(false);
}

void BuildMilestonesPopup(GameObject& popupCanvas) {
  const float rows = static_cast<float>(AllMilestones().size());
  // The card grows by 128 units for each milestone. The list's insets take 180 + 220 = 400 of the
  // height, which leaves 128 per row and 20 spare: five milestones give a card of 1060 and a list
  // of 660. Change the insets and the 420 together. The height is fixed when the popup is built.
  const Vector2 card{SceneKit::kCardWidth, 420.0f + 128.0f * rows};
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(popupCanvas, "MilestonesPopup", card);
  GameObject& body = frame.card->gameObject();
  SceneKit::AddCentredText(body, "Title", Tr("Milestones"), Theme::kTextTitle * 0.75f, Theme::kText, 56.0f, 80.0f, true);
  Text& streak = SceneKit::AddCentredText(body, "Streak", "", Theme::kTextSmall, Theme::kTextMuted, 140.0f, 56.0f);
  RectTransform& list = Widgets::MakeRect(body, "List");
  list.StretchToParent(SceneKit::kMargin, 180.0f, SceneKit::kMargin, 220.0f);
  auto* popup = frame.root->AddComponent<MilestonesPopup>();
  popup->list = &list;
  popup->streakText = &streak;
  SceneKit::AddBottomButton(body, "MilestonesOkButton", Tr("OK"), Widgets::ButtonStyle::Primary, 0.0f, 56.0f, 420.0f)
      .onClick.Subscribe([popup = Ref<MilestonesPopup>(popup)] {
        if (popup) popup->HidePopup();
      });
  // Hidden last, once the component has its list and streak text and the button is connected.
  frame.root->SetActive(false);
}

}  // namespace velmora::TodayUi
