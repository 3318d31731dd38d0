#include <gmock/gmock.h>

#include <fstream>

#include "platform/core/image_codec.h"
#include "platform/headless/script.h"
#include "platform/input/cell_locator.h"
#include "support/temp_dir.h"
#include "ui_test_fixture.h"

namespace velmora::testing {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptParser, ReadsEveryCommandWithCommentsAndBlankLines) {
  const ParsedScript s = ParseScript(
      "# a scripted walk\n"
      "\n"
      "wait 3\n"
      "down 10 20   # press\n"
      "move 11.5 21\n"
      "up 12 22\n"
      "tap cell:4,5\n"
      "down2 1 2\n"
      "move2 3 4\n"
      "up2 5 6\n"
      "key escape\n"
      "scene MenuScene\n"
      "shot out/menu frame.png\r\n");
  ASSERT_FALSE(s.error) << s.error->message;
  ASSERT_EQ(s.commands.size(), 11u);
  EXPECT_EQ(s.commands[0].kind, Kind::Wait);
  EXPECT_EQ(s.commands[0].frames, 3);
  EXPECT_EQ(s.commands[0].line, 3);
  EXPECT_EQ(s.commands[1].kind, Kind::Down);
  EXPECT_FALSE(s.commands[1].position.cell);
  EXPECT_FLOAT_EQ(s.commands[2].position.x, 11.5f);
  EXPECT_EQ(s.commands[4].kind, Kind::Tap);
  EXPECT_TRUE(s.commands[4].position.cell);
  EXPECT_FLOAT_EQ(s.commands[4].position.x, 4);
  EXPECT_FLOAT_EQ(s.commands[4].position.y, 5);
  EXPECT_EQ(s.commands[7].kind, Kind::Up2);
  EXPECT_EQ(s.commands[8].kind, Kind::Key);
  EXPECT_EQ(s.commands[9].name, "MenuScene");
  EXPECT_EQ(s.commands[10].name, "out/menu frame.png");
  EXPECT_EQ(s.commands[10].line, 13);
}

struct MalformedCase {
  const char* text;
  int line;
  const char* message;  // part of the error message
};

// Names the case by its script, with line breaks shown as "|".
void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << "line " << c.line << " of \"";
  for (const char* p = c.text; *p; ++p) *os << (*p == '\n' ? '|' : *p);
  *os << "\"";
}

class ScriptParserErrors : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ScriptParserErrors, ReportTheFirstMalformedLine) {
  const ParsedScript s = ParseScript(GetParam().text);
  ASSERT_TRUE(s.error);
  EXPECT_EQ(s.error->line, GetParam().line);
  EXPECT_THAT(s.error->message, ::testing::HasSubstr(GetParam().message));
  EXPECT_TRUE(s.commands.empty());  // nothing of a broken script runs
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParserErrors,
    ::testing::Values(MalformedCase{"wait 1\njump 3 4\n", 2, "unknown command 'jump'"},
                      MalformedCase{"wait\n", 1, "wait needs"},
                      MalformedCase{"wait -1\n", 1, "wait needs"},
                      MalformedCase{"wait 2.5\n", 1, "wait needs"},
                      MalformedCase{"# ok\ntap 10\n", 2, "expected a position"},
                      MalformedCase{"down 1 2 3\n", 1, "expected a position"},
                      MalformedCase{"move x 2\n", 1, "expected two numbers"},
                      MalformedCase{"up 1 nan\n", 1, "expected two numbers"},
                      MalformedCase{"tap cell:3\n", 1, "cell:X,Y"},
                      MalformedCase{"tap cell:3,y\n", 1, "cell:X,Y"},
                      MalformedCase{"key space\n", 1, "unknown key 'space'"},
                      MalformedCase{"key\n", 1, "key needs"},
                      MalformedCase{"scene\n", 1, "scene needs"},
                      MalformedCase{"scene A B\n", 1, "scene needs"},
                      MalformedCase{"shot\n", 1, "shot needs"},
                      MalformedCase{"shot frame.jpg\n", 1, "ending in .png"},
                      // the first error wins even when a later line is broken too
                      MalformedCase{"wait 1\nwait 1\nbad\nworse\n", 3, "unknown command 'bad'"}));

// A scene with a button that counts its clicks, booted on a headless screen.
class ScriptRunTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Button& button = Widgets::MakeButton(canvas(), "Button", "Go");
    // Top-left quarter of the screen, in screenshot pixels (0..270, 0..480).
    Place(*RectTransform::Of(button.gameObject()), 0, 480, 270, 480);
    button.onClick.Subscribe([this] { ++clicks_; });
    engine().RegisterScene("Other", [](Scene& scene) { scene.CreateRoot("Other"); });
  }
  void TearDown() override {
    if (cellId_) CellLocator::Unregister(cellId_);
    UiTest::TearDown();
  }
  int Run(const std::string& text, ScriptError* error) {
    const ParsedScript parsed = ParseScript(text);
    EXPECT_FALSE(parsed.error);
    return RunScript(backend(), parsed.commands, 0.25f, error);
  }
  int clicks_ = 0;
  int cellId_ = 0;
};

TEST_F(ScriptRunTest, TapsAtScreenshotPixelsAndWaitsFrames) {
  ScriptError error;
  const auto before = engine().time().frameCount;
  EXPECT_EQ(Run("tap 100 100\nwait 4\ntap 400 100\n", &error), 0);
  EXPECT_EQ(clicks_, 1);  // the second tap is right of the button
  EXPECT_EQ(engine().time().frameCount - before, 2 + 4 + 2);
  EXPECT_NEAR(engine().time().time, 0.25 * static_cast<double>(engine().time().frameCount), 1e-9);
}

TEST_F(ScriptRunTest, DownMoveUpIsOneGesture) {
  ScriptError error;
  EXPECT_EQ(Run("down 100 100\nmove 120 130\nup 120 130\n", &error), 0);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(Run("down 100 100\nmove 400 700\nup 400 700\n", &error), 0);
  EXPECT_EQ(clicks_, 1);  // released elsewhere: no click
}

TEST_F(ScriptRunTest, ScreenshotIsWrittenAsPng) {
  TempDir dir;
  ScriptError error;
  const auto file = (dir.path() / "top.png").string();
  ASSERT_EQ(Run("wait 1\nshot " + file + "\n", &error), 0) << error.message;
  std::string decodeError;
  RasterPtr png = ImageCodec::DecodeFile(file, 0, &decodeError);
  ASSERT_NE(png, nullptr) << decodeError;
  EXPECT_EQ(png->width(), 540);
  // The button (accent blue) fills the top-left quarter: row y = H - 1 is the top.
  EXPECT_TRUE(ColorNear(png->GetPixel(135, 960 - 240), Theme::kAccent, 0.03f));
  EXPECT_TRUE(ColorNear(png->GetPixel(400, 100), Theme::kBackground));
}

TEST_F(ScriptRunTest, LinesThatCannotRunStopWithTheirNumber) {
  ScriptError error;
  EXPECT_EQ(Run("wait 1\nscene Nowhere\n", &error), 2);
  EXPECT_EQ(error.line, 2);
  EXPECT_THAT(error.message, ::testing::HasSubstr("unknown scene 'Nowhere'"));

  const auto before = engine().time().frameCount;
  EXPECT_EQ(Run("wait 2\ntap cell:3,4\nwait 5\n", &error), 2);
  EXPECT_EQ(error.line, 2);
  EXPECT_THAT(error.message, ::testing::HasSubstr("cell:3,4"));
  EXPECT_EQ(engine().time().frameCount - before, 2);  // stopped at the line

  EXPECT_EQ(Run("shot /nonexistent/dir/a.png\n", &error), 2);
  EXPECT_EQ(error.line, 1);
}

TEST_F(ScriptRunTest, CellPositionsGoThroughTheRegisteredResolver) {
  // Picture pixel (x, y) shown at screen (10x + 5, 900 - 10y), bottom-left origin.
  cellId_ = CellLocator::Register([](int x, int y) -> std::optional<Vector2> {
    if (x < 0 || y < 0 || x >= 20 || y >= 20) return std::nullopt;
    return Vector2{10.0f * x + 5, 900.0f - 10.0f * y};
  });
  ScriptError error;
  EXPECT_EQ(Run("tap cell:2,3\n", &error), 0);
  EXPECT_EQ(clicks_, 1);  // (25, 870) from the bottom is inside the button
  EXPECT_EQ(Run("tap cell:25,3\n", &error), 2);
  EXPECT_THAT(error.message, ::testing::HasSubstr("not a pixel of the picture"));
}

TEST_F(ScriptRunTest, SceneLineLoadsTheScene) {
  ScriptError error;
  EXPECT_EQ(Run("scene Other\n", &error), 0);
  EXPECT_EQ(engine().activeScene().name(), "Other");
}

TEST_F(ScriptRunTest, RunEndsWhenTheAppEnds) {
  struct QuitOnBack : Component {
    void Update() override {
      if (engine().input().GetKeyDown(Key::Escape)) engine().Quit();
    }
  };
  canvas().AddComponent<QuitOnBack>();
  Frame();
  ScriptError error;
  const auto before = engine().time().frameCount;
  EXPECT_EQ(Run("key escape\nwait 100\ntap 100 100\n", &error), 0);
  EXPECT_EQ(engine().time().frameCount - before, 1);
  EXPECT_EQ(clicks_, 0);
}

TEST(CellLocatorTest, LaterRegistrationWinsAndStaleIdsDoNotRemoveIt) {
  const int first = CellLocator::Register([](int, int) { return std::optional<Vector2>(Vector2{1, 1}); });
  const int second = CellLocator::Register([](int, int) { return std::optional<Vector2>(Vector2{2, 2}); });
  CellLocator::Unregister(first);
  ASSERT_TRUE(CellLocator::HasResolver());
  EXPECT_EQ(CellLocator::Resolve(0, 0), (Vector2{2, 2}));
  CellLocator::Unregister(second);
  EXPECT_FALSE(CellLocator::HasResolver());
  EXPECT_EQ(CellLocator::Resolve(0, 0), std::nullopt);
}

}  // namespace
}  // namespace velmora::testing
