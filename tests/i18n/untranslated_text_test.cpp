// No English left on any screen: the game runs in a made-up language whose
// every text is the English one between guillemets ("»Library«"), picture
// names too, and each text a screen shows must carry one. A text written
// into the code without the translation function shows bare.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/asset_folder.h"
#include "catalogue/catalogue_index.h"
#include "i18n/every_screen.h"
#include "support/mo_bytes.h"
#include "i18n/po_files.h"
#include "platform/core/files.h"
#include "platform/core/i18n/languages.h"
#include "platform/core/i18n/translation.h"
#include "platform/ui/screen_objects.h"
#include "platform/ui/text_field.h"

namespace velmora::testing {
namespace {

constexpr const char* kOpen = "\u00bb";
constexpr const char* kClose = "\u00ab";

std::string Marked(const std::string& english) { return kOpen + english + kClose; }

// Every text of the template, marked.
std::shared_ptr<const MessageCatalog> MarkedTexts() {
  std::vector<std::pair<std::string, std::string>> messages{{"", "Plural-Forms: nplurals=2; plural=(n != 1);\n"}};
  for (const PoEntry& e : ReadPoFile(TemplateFile())) {
    if (e.id.empty()) continue;
    std::string key = e.context.empty() ? e.id : e.context + '\x04' + e.id;
    if (e.plural.empty()) {
      messages.emplace_back(key, Marked(e.id));
    } else {
      key += '\0' + e.plural;
      messages.emplace_back(key, Marked(e.id) + '\0' + Marked(e.plural));
    }
  }
  return CatalogOf(messages);
}

// Every picture name of the catalogue, marked.
std::shared_ptr<const MessageCatalog> MarkedPictureNames() {
  const auto json = Files::ReadAllText(AssetFolder() / "catalogue" / "catalogue.json");
  EXPECT_TRUE(json);
  std::vector<std::pair<std::string, std::string>> names{{"", "Content-Type: text/plain; charset=UTF-8\n"}};
  if (json)
    for (const CataloguePictureEntry& p : ReadCatalogueIndex(*json).pictures) names.emplace_back(p.id, Marked(p.name));
  return CatalogOf(names);
}

// What the player typed, and the languages' own names, stay as they are.
bool KeptAsItIs(const ScreenObject& o) {
  for (const Language& language : Languages())
    if (*o.text == language.name) return true;
  for (const GameObject* g = o.object.get(); g; g = g->parent())
    if (g->GetComponent<TextField>()) return true;
  return false;
}

bool HasLetters(const std::string& text) {
  for (const char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

class UntranslatedTextTest : public EveryScreenSession {
 protected:
  UntranslatedTextTest() : EveryScreenSession(SceneOptions{}, 360, 640) {}

  void SetUp() override {
    EveryScreenSession::SetUp();
    Translation::UseCatalog("de", MarkedTexts(), MarkedPictureNames());
    engine.LoadScene(engine.activeScene().name());
  }
  void TearDown() override {
    EveryScreenSession::TearDown();
    Translation::UseCatalog("en", nullptr);
  }

  // Each text shown under `root` (everything when none) went through a
  // translation. The game's own name is the same in every language.
  void ExpectTranslated(const std::string& screen, GameObject* root) {
    for (const ScreenObject& o : ListScreenObjects(engine)) {
      if (!o.text || !HasLetters(*o.text) || *o.text == "Velmora" || o.name == "NumberColumn" || KeptAsItIs(o))
        continue;
      bool inside = root == nullptr;
      for (const GameObject* g = o.object.get(); g && !inside; g = g->parent()) inside = g == root;
      if (!inside) continue;
      ++texts_;
      EXPECT_TRUE(o.text->find(kOpen) != std::string::npos || o.text->find(kClose) != std::string::npos)
          << screen << ": " << o.name << " shows \"" << *o.text << "\" untranslated";
    }
  }

  int texts_ = 0;
};

TEST_F(UntranslatedTextTest, EveryScreenShowsOnlyTranslatedTexts) {
  ASSERT_NO_FATAL_FAILURE(
      ShowEveryScreen([this](const std::string& screen, GameObject* root) { ExpectTranslated(screen, root); }));
  EXPECT_GT(texts_, 150);
}

}  // namespace
}  // namespace velmora::testing
