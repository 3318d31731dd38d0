// Layouts hold in every language: every reachable screen of the game, at a
// small phone, a large phone and a landscape window, dumped as the scripted
// runner dumps it, with each label's glyphs inside its rectangle.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/info_box.h"
#include "i18n/every_screen.h"
#include "i18n/po_files.h"
#include "platform/core/i18n/languages.h"
#include "platform/core/i18n/translation.h"
#include "platform/core/log.h"
#include "platform/ui/screen_objects.h"

namespace velmora::testing {
namespace {

struct FitCase {
  std::string language;
  int width;
  int height;
};

// A rectangle of a dump: [x, y, w, h] in screen pixels from the top-left.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  bool Inside(const Box& o, float slack) const {
    return x >= o.x - slack && y >= o.y - slack && x + w <= o.x + o.w + slack && y + h <= o.y + o.h + slack;
  }
};
Box BoxOf(const nlohmann::json& rect) { return {rect[0], rect[1], rect[2], rect[3]}; }

// Glyph boxes are drawn on whole pixels, and a glyph's ink may reach a
// little past its pen position (the hook of a "J"): a pixel of slack, and
// a tenth of the line's height, either way.
float Slack(const Box& text) { return 1.0f + 0.1f * std::min(text.h, 60.0f); }

class LayoutFitTest : public EveryScreenSession, public ::testing::WithParamInterface<FitCase> {
 protected:
  LayoutFitTest() : EveryScreenSession(SceneOptions{.language = GetParam().language}, GetParam().width, GetParam().height) {}

  void TearDown() override {
    EveryScreenSession::TearDown();
    Translation::UseCatalog("en", nullptr);
  }

  // The shown parts of the texts under `root` (all when none) overlap
  // nowhere: a long text pushed into its neighbour's place shows here.
  void ExpectNoTextOverlaps(const std::string& screen, GameObject* root) {
    struct Shown {
      std::string name, text;
      Rect box;
    };
    std::vector<Shown> texts;
    for (const ScreenObject& o : ListScreenObjects(engine)) {
      // The numbers on the picture's cells are the picture, not labels.
      if (!o.textRect || !o.text || o.text->empty() || o.name == "NumberColumn") continue;
      bool inside = root == nullptr;
      for (const GameObject* g = o.object.get(); g && !inside; g = g->parent()) inside = g == root;
      const Rect box = o.textRect->Intersect(o.rect);
      if (inside && box.width > 0.0f && box.height > 0.0f) texts.push_back({o.name, *o.text, box});
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const Rect both = texts[i].box.Intersect(texts[j].box);
        EXPECT_FALSE(both.width > 2.0f && both.height > 2.0f)
            << screen << ": \"" << texts[i].text << "\" (" << texts[i].name << ") runs into \"" << texts[j].text
            << "\" (" << texts[j].name << ")";
      }
  }

  // Every label on screen now keeps its text inside its rectangle, and
  // those under `root` (all when none) keep out of each other's way.
  void ExpectTextsFit(const std::string& screen, GameObject* root = nullptr) {
    ExpectNoTextOverlaps(screen, root);
    const nlohmann::json dump = Dump();
    int labels = 0;
    for (const auto& o : dump["objects"]) {
      if (!o.contains("textRect")) continue;
      ++labels;
      const Box text = BoxOf(o["textRect"]), label = BoxOf(o["labelRect"]);
      EXPECT_TRUE(text.Inside(label, Slack(text)))
          << screen << ": " << o["name"].get<std::string>() << " \"" << o["text"].get<std::string>()
          << "\" needs " << o["textRect"].dump() << " but has " << o["labelRect"].dump();
    }
    EXPECT_GT(labels, 0) << screen << " shows no text";
    ++screens_;
  }

  // Every text of the template in the info box, the one place that shows
  // any message (those of the desktop entry and the metadata show outside
  // the game).
  void ExpectMessagesFit() {
    InfoBox* box = InfoBox::Instance();
    ASSERT_NE(box, nullptr);
    const std::vector<PoEntry> messages = ReadPoFile(TemplateFile());
    ASSERT_FALSE(messages.empty());
    for (const PoEntry& message : messages) {
      if (message.id.empty() || !message.plural.empty() || OnlyFrom(message, "packaging/")) continue;
      box->Show(message.id);
      Frames();
      const nlohmann::json dump = Dump();
      for (const auto& o : dump["objects"]) {
        if (o["name"] != "Message" || !o.contains("textRect")) continue;
        const Box text = BoxOf(o["textRect"]);
        EXPECT_TRUE(text.Inside(BoxOf(o["labelRect"]), Slack(text)))
            << "the info box cannot hold \"" << o["text"].get<std::string>() << "\"";
      }
    }
    box->HidePopup();
    Frames();
  }

  int screens_ = 0;
  LogCapture log_;
};

TEST_P(LayoutFitTest, EveryLabelOfEveryScreenHoldsItsText) {
  ASSERT_EQ(Translation::CurrentLanguage(), GetParam().language);
  ShowEveryScreen([this](const std::string& screen, GameObject* root) { ExpectTextsFit(screen, root); },
                  [this] { ExpectMessagesFit(); });
  EXPECT_GE(screens_, 22);
  for (const LogCapture::Line& line : log_.lines())
    EXPECT_EQ(line.message.find("no glyph"), std::string::npos) << "the font cannot draw a text: " << line.message;
}

std::vector<FitCase> AllCases() {
  std::vector<FitCase> cases;
  for (const Language& language : Languages())
    for (const auto& [w, h] : {std::pair{360, 640}, std::pair{1080, 1920}, std::pair{1280, 720}})
      cases.push_back({language.code, w, h});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, LayoutFitTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                           return info.param.language + "_" + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace velmora::testing
