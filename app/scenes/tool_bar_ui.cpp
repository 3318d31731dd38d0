#include "app/scenes/tool_bar_ui.h"

#include <functional>
#include <string>
#include <vector>

#include "app/scenes/game_layout.h"
#include "app/scenes/popups.h"
#include "app/scenes/scene_kit.h"
#include "frame/adaptive_layout.h"
#include "frame/info_box.h"
#include "gamescene/cell_finder.h"
#include "painting/draw_controller.h"
#include "painting/game_manager.h"
#include "painting/refill_popups.h"
#include "painting/tool_toggle.h"
#include "platform/core/i18n/translation.h"
#include "platform/scene/scene.h"

namespace velmora::ToolBarUI {
namespace {

// In units of the 1080 x 1920 reference canvas, like the rest of the game UI.
constexpr float kButton = GameLayout::kToolButton;
constexpr float kBadge = 64.0f;
// Portrait: just above the palette's strip.
constexpr float kBottom = GameLayout::kPaletteHeight + 30.0f;
// The tools from the right: magic fill, flood fill, find.
constexpr int kTools = 3;
constexpr Color kToolActive = Theme::kAccentSoft;
constexpr Color kToolInactive = Theme::kSurface;

// Places the tool at `slot` places from the right: above the palette's
// strip at the right edge (portrait), or in the row at the top of the
// palette's column, centred in it (landscape).
void PlaceTool(RectTransform& tool, int slot, const ScreenShape& shape) {
  const float step = static_cast<float>(slot) * (kButton + Theme::kSpacing);
  if (shape.landscape) {
    const float row = static_cast<float>(kTools) * kButton + static_cast<float>(kTools - 1) * Theme::kSpacing;
    const float right = (GameLayout::kPaletteColumnWidth - row) * 0.5f + step;
    tool.Place({1.0f, 1.0f}, {-right, -GameLayout::kPaletteColumnTop - Theme::kSpacing}, {kButton, kButton});
  } else {
    tool.Place({1.0f, 0.0f}, {-(Theme::kSpacing * 2.0f + step), kBottom}, {kButton, kButton});
  }
}

// A round tool button with its count on a badge at its upper right.
struct ToolButton {
  RectTransform* rect = nullptr;
  Text* count = nullptr;
};
ToolButton AddToolButton(GameObject& canvas, const std::string& name, IconKind icon, FillTool tool,
                    std::function<void()> press) {
  Button& button = Widgets::MakeIconButton(canvas, name, icon, Widgets::ButtonStyle::Secondary, kButton);
  Image& background = *button.GetComponent<Image>();
  background.SetColor(kToolInactive);
  button.onClick.Subscribe(std::move(press));

  ToolToggle* toggle = button.gameObject().AddComponent<ToolToggle>();
  toggle->ID = ToolToggle::kGroup;
  toggle->tool = tool;
  toggle->image = &background;
  toggle->activeColor = kToolActive;
  toggle->inactiveColor = kToolInactive;

  Image& badge = Widgets::MakePanel(button.gameObject(), "CountBadge", Theme::kAccent, 0.0f, {kBadge, kBadge});
  badge.SetShape(ImageShape::Ellipse);
  badge.raycastTarget = false;
  badge.rectTransform().Place({1.0f, 1.0f}, {kBadge * 0.25f, kBadge * 0.25f}, {kBadge, kBadge});
  Text& count = Widgets::MakeLabel(badge.gameObject(), "Count", "", Theme::kTextSmall, Color::White(),
                                   TextAnchor::MiddleCenter, {kBadge, kBadge});
  count.SetBold(true);
  return {&background.rectTransform(), &count};
}

// A refill popup: what ran out, the offer of a video, and the controls to
// watch it or close the popup.
template <typename PopupT>
void BuildRefillPopup(GameObject& canvas, const std::string& name, IconKind icon, const std::string& title) {
  const SceneKit::PopupFrame frame = SceneKit::MakePopupFrame(canvas, name, {SceneKit::kCardWidth, 700.0f});
  GameObject& card = frame.card->gameObject();
  Image& badge = Widgets::MakePanel(card, "Badge", Theme::kAccentSoft, 0.0f, {150.0f, 150.0f});
  badge.SetShape(ImageShape::Ellipse);
  badge.raycastTarget = false;
  badge.rectTransform().Place({0.5f, 1.0f}, {0.0f, -56.0f}, {150.0f, 150.0f});
  Widgets::MakeIcon(badge.gameObject(), "Icon", icon, Theme::kAccent, 75.0f);
  SceneKit::AddCentredText(card, "Title", title, Theme::kTextTitle * 0.75f, Theme::kText, 236.0f, 80.0f, true);
  SceneKit::AddCentredText(card, "Note", Tr("Watch a short video to get one more."), Theme::kTextSmall, Theme::kTextMuted,
                           326.0f, 60.0f);

  PopupT* popup = frame.root->AddComponent<PopupT>();
  const Ref<PopupT> ref(popup);
  constexpr float kWidth = 360.0f;
  constexpr float kGap = (kWidth + Theme::kSpacing) * 0.5f;
  Button& close = SceneKit::AddBottomButton(card, "CloseButton", Tr("Not now"), Widgets::ButtonStyle::Secondary, -kGap,
                                            56.0f, kWidth);
  close.onClick.Subscribe([ref] {
    if (ref) ref->Decline();
  });
  Button& watch = SceneKit::AddBottomButton(card, "WatchButton", Tr("Watch video"), Widgets::ButtonStyle::Primary, kGap,
                                            56.0f, kWidth);
  watch.onClick.Subscribe([ref] {
    if (ref) ref->WatchAd();
  });
  frame.root->SetActive(false);
}

}  // namespace

void Build(Scene& scene) {
  GameObject* tools = scene.CreateRoot("ToolBar");
  Widgets::MakeScreenCanvas(*tools, SceneKit::kSceneLayer + 1, SceneKit::kReferenceResolution, 0.5f);
  const ToolButton magic = AddToolButton(*tools, "MagicFillButton", IconKind::Wand, FillTool::Magic, [] {
    if (DrawController* painting = DrawController::Instance()) painting->ActivateDropBomb();
  });
  const ToolButton flood = AddToolButton(*tools, "FloodFillButton", IconKind::Bucket, FillTool::Flood, [] {
    if (DrawController* painting = DrawController::Instance()) painting->ActivateFloodFill();
  });
  // Find: left of the fill tools, no count and no tool group.
  Button& find = Widgets::MakeIconButton(*tools, "FindButton", IconKind::Find, Widgets::ButtonStyle::Secondary, kButton);
  find.GetComponent<Image>()->SetColor(kToolInactive);
  find.onClick.Subscribe([] { CellFinder::FindNext(); });
  // In slot order, right to left.
  const std::vector<Ref<RectTransform>> slots{magic.rect, flood.rect, &find.GetComponent<Image>()->rectTransform()};
  tools->AddComponent<AdaptiveLayout>()->apply = [slots](const ScreenShape& shape) {
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
      if (RectTransform* tool = slots[slot].get()) PlaceTool(*tool, static_cast<int>(slot), shape);
  };
  for (const auto& root : scene.roots())
    if (GameManager* game = root->GetComponent<GameManager>()) {
      game->magicFillText = magic.count;
      game->floodFillText = flood.count;
    }

  GameObject* popups = scene.CreateRoot("ToolPopups");
  SceneKit::MakeCanvas(*popups, SceneKit::kPopupLayer);
  BuildRefillPopup<GetFloodFillPopup>(*popups, "GetFloodFillPopup", IconKind::Bucket, Tr("Out of flood fills"));
  BuildRefillPopup<GetMagicFillPopup>(*popups, "GetMagicFillPopup", IconKind::Wand, Tr("Out of magic fills"));
  // Refills report through the info box (one per scene).
  Popups::BuildInfoBox(scene);
}

}  // namespace velmora::ToolBarUI
