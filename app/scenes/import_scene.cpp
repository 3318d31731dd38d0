#include "app/scenes/scene_kit.h"
#include "app/scenes/scenes.h"
#include "frame/loading_screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace velmora {
namespace {

// Stands in for the import editor until it exists: like the editor, it
// closes the loading overlay that the menu showed when it starts, and it
// offers the editor's two ways out.
class ImportEditorStandIn : public Component {
 public:
  // The editor's confirm: on to the colouring scene behind the overlay.
  void Confirm() {
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(0.0f);
    engine().LoadScene(kGameScene);
  }
  // The editor's back: straight to the menu, with no overlay.
  void Back() { engine().LoadScene(kMenuScene); }

 protected:
  void Start() override {
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Close();
  }
};

}  // namespace

void BuildImportScene(Scene& scene) {
  ImportEditorStandIn* editor = scene.CreateRoot("ImportEditor")->AddComponent<ImportEditorStandIn>();
  const Ref<ImportEditorStandIn> ref(editor);

  GameObject* canvas = scene.CreateRoot("ImportCanvas");
  SceneKit::MakeCanvas(*canvas, SceneKit::kSceneLayer);
  RectTransform& bar = SceneKit::MakeTopBar(*canvas, "Import");
  SceneKit::AddTopBarButton(bar, "BackButton", IconKind::Back, Widgets::ButtonStyle::Secondary, 0)
      .onClick.Subscribe([ref] {
        if (ref) ref->Back();
      });

  Image& card = SceneKit::MakeCard(*canvas, "EditorCard", {SceneKit::kCardWidth, 1000.0f});
  SceneKit::AddEmptyState(card.gameObject(), IconKind::Gallery, "Import editor",
                          "Grid size and colour levels come with the editor.");
  SceneKit::AddBottomButton(card.gameObject(), "ConfirmButton", "Play", Widgets::ButtonStyle::Primary, 0.0f, 56.0f,
                            480.0f)
      .onClick.Subscribe([ref] {
        if (ref) ref->Confirm();
      });
}

}  // namespace velmora
