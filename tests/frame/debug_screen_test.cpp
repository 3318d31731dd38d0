/*
 * Writes to the log and checks what the on-screen overlay shows: which lines, in which colour and
 * where. Each accepted line becomes a child of a content object, made from a text template, and
 * the tests read those children back. The fixture boots the scene and steps a frame before
 * anything is logged, so that the overlay is running when lines arrive.
 */
#include "frame/debug_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "frame_scene.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"

namespace velmora::testing {
namespace {

struct Flags {
  bool enableTesting;
  bool messageLog;
  bool errorLog;
};

// The overlay on a canvas of its own: a container with a vertical layout
// and a one-label line template.
class DebugScreenTest : public FrameSceneTest {
 protected:
  void Build(Flags flags) {
    Scene("Debug", [this, flags](velmora::Scene& s) {
      GameObject* root = s.CreateRoot("DebugCanvas");
      Widgets::MakeScreenCanvas(*root);
      RectTransform& lines = Widgets::MakeRect(*root, "Lines", {1000, 1000});
      // The group stacks the lines, which the test on their positions relies on.
      lines.gameObject().AddComponent<VerticalLayoutGroup>()->childControlHeight = true;
      content = &lines.gameObject();
      overlay = root->AddComponent<DebugScreen>();
      overlay->enableTesting = flags.enableTesting;
      overlay->messageLog = flags.messageLog;
      overlay->errorLog = flags.errorLog;
      overlay->content = content.get();
      // Runs once for each line shown and must put a Text on the new object itself, where Lines
      // looks for it.
      overlay->textTemplate = Prefab{"Line", [](GameObject& o) {
                                       RectTransform::Ensure(o).SetSizeDelta({1000, 30});
                                       o.AddComponent<Text>()->SetFontSize(24);
                                     }};
    });
    Boot("Debug");
    Frame();
  }
  // The second text is the stack trace; its leading bar makes the join visible, as in "error
  // line|at error".
  void WriteOneOfEach() {
    Log::Write(LogLevel::Error, "error line", "|at error");
    Log::Write(LogLevel::Assert, "assert line", "|at assert");
    Log::Write(LogLevel::Warning, "warning line", "|at warning");
    Log::Write(LogLevel::Information, "information line", "|at information");
    Log::Write(LogLevel::Exception, "exception line", "|at exception");
  }
  struct Line {
    std::string text;
    Color color;
    // Lets whole lists be compared in one check, text and colour together.
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> Lines() const {
    std::vector<Line> out;
    for (std::size_t i = 0; i < content->childCount(); ++i) {
      const Text* text = content->child(i)->GetComponent<Text>();
      out.push_back({text->text(), text->color()});
    }
    return out;
  }

  Ref<GameObject> content;
  Ref<DebugScreen> overlay;
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

TEST_F(DebugScreenTest, ShowsLinesByLevelInTheirColoursWithTheStackTraceAppended) {
  Build({true, true, true});
  WriteOneOfEach();
  // Four of the five lines appear: a warning is left out even with all flags on. Errors and
  // exceptions are red, asserts and information white.
  EXPECT_EQ(Lines(), (std::vector<Line>{{"error line|at error", kRed},
                                        {"assert line|at assert", kWhite},
                                        {"information line|at information", kWhite},
                                        {"exception line|at exception", kRed}}));
}

TEST_F(DebugScreenTest, EachFlagFiltersItsLevels) {
  struct Case {
    Flags flags;
    std::vector<std::string> shown;
  };
  // With enableTesting off nothing is shown, whatever the others say. Otherwise errorLog governs
  // errors and exceptions, and messageLog asserts and information.
  const Case cases[] = {
      {{false, true, true}, {}},
      {{true, false, false}, {}},
      {{true, false, true}, {"error line|at error", "exception line|at exception"}},
      {{true, true, false}, {"assert line|at assert", "information line|at information"}},
  };
  int sceneNumber = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "enableTesting " << c.flags.enableTesting << ", messageLog "
                                      << c.flags.messageLog << ", errorLog " << c.flags.errorLog);
    // A name of its own for each case, so that each scene keeps its own builder and flags.
    const std::string name = "Debug" + std::to_string(sceneNumber++);
    // The case is captured by value, so the builder does not depend on the loop variable when it
    // runs.
    Scene(name, [this, c](velmora::Scene& s) {
      GameObject* root = s.CreateRoot("DebugCanvas");
      content = root->CreateChild("Lines");
      overlay = root->AddComponent<DebugScreen>();
      overlay->enableTesting = c.flags.enableTesting;
      overlay->messageLog = c.flags.messageLog;
      overlay->errorLog = c.flags.errorLog;
      overlay->content = content.get();
      overlay->textTemplate = Prefab{"Line", [](GameObject& o) { o.AddComponent<Text>(); }};
    });
    if (sceneNumber == 1) {
      Boot(name);
    } else {
      // The earlier overlay is destroyed with its scene before this one starts.
      DebugScreen* earlier = overlay.get();
      // The overlay survives a scene change, so it has to be destroyed explicitly. Its pointer is
      // taken before the load, because the new scene's builder overwrites the overlay reference.
      engine.Destroy(&earlier->gameObject());
      engine.LoadScene(name);
    }
    // Lets the removal, the load and the new overlay's start finish before the lines are written.
    Frame(2);
    WriteOneOfEach();
    std::vector<std::string> texts;
    for (const Line& line : Lines()) texts.push_back(line.text);
    EXPECT_EQ(texts, c.shown);
  }
}

TEST_F(DebugScreenTest, ANewLineIsPlacedBelowTheOthersInTheSameFrame) {
  Build({true, true, true});
  Log::Info("first");
  Log::Info("second");
  ASSERT_EQ(content->childCount(), 2u);
  const RectTransform* first = RectTransform::Of(*content->child(0));
  const RectTransform* second = RectTransform::Of(*content->child(1));
  // The y axis points up, so the lower line has the smaller y.
  EXPECT_LT(second->position().y, first->position().y) << "laid out at once, without waiting for a frame";
}

TEST_F(DebugScreenTest, LinesThatDidNotChangeAreNotLaidOutAgain) {
  Build({true, true, true});
  for (int i = 0; i < 20; ++i) Log::Info("line " + std::to_string(i));
  // Lets the twenty lines settle, so the counts taken next are final for unchanged text.
  Frame();
  std::vector<int> layouts;
  for (std::size_t i = 0; i < content->childCount(); ++i)
    layouts.push_back(content->child(i)->GetComponent<Text>()->layoutCount());
  Frame(5);
  // Adding a line moves the layout on, but must not make the older texts break their lines again.
  Log::Info("one more");
  Frame(2);
  for (std::size_t i = 0; i < layouts.size(); ++i)
    EXPECT_EQ(content->child(i)->GetComponent<Text>()->layoutCount(), layouts[i]) << "line " << i;
}

TEST_F(DebugScreenTest, ClearRemovesEveryLineAndLaterLinesStillArrive) {
  Build({true, true, true});
  Log::Info("one");
  Log::Error("two");
  overlay->ClearLog_Button();
  // The removed lines are gone from the child count only after a frame.
  Frame();
  EXPECT_EQ(content->childCount(), 0u);
  Log::Info("three");
  // Without a stack trace the line is the bare message.
  EXPECT_EQ(Lines(), (std::vector<Line>{{"three", kWhite}}));
}

TEST_F(DebugScreenTest, LinesOfOtherThreadsAreNotShown) {
  Build({true, true, true});
  std::thread worker([] { Log::Error("from a worker"); });
  // Joined before the check, so an empty list cannot be a matter of timing. The same error from
  // the main thread would be shown with these flags.
  worker.join();
  EXPECT_EQ(content->childCount(), 0u);
}

TEST_F(DebugScreenTest, LinesKeepArrivingAcrossSceneChangesAndStopWhenTheOverlayIsGone) {
  Build({true, true, true});
  Scene("Other", [](velmora::Scene& s) { s.CreateRoot("Other"); });
  Frame();  // the overlay has left its first scene
  engine.LoadScene("Other");
  Frame();
  Log::Info("after the change");
  // The content hangs below the overlay's own root, so it comes along into the new scene and still
  // takes lines.
  EXPECT_EQ(content->childCount(), 1u);
  engine.Destroy(&overlay->gameObject());
  // The destruction is complete after this frame, so the next line is logged with no overlay left.
  Frame();
  Log::Info("after the overlay");  // must not reach the destroyed overlay
  // The reference turns null once its object is destroyed, instead of dangling.
  EXPECT_EQ(overlay, nullptr);
}

}  // namespace
}  // namespace velmora::testing
