/*
 * Checks the script language that drives the app without a window, from text to effect.
 * ParseScript turns text into commands or into one error with its line and no commands; RunScript
 * then carries the commands out frame by frame on the headless backend, returning 0 at the end or
 * 2 with the line that could not run. Positions in a script are screenshot pixels from the top
 * left, picture cells found through CellLocator, or object names looked up among what is shown,
 * while widgets are placed from the bottom left. The fixtures build on one another: one counting
 * button, then a grid of named objects around it.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "platform/headless/screen_dump.h"
#include "platform/headless/script.h"
#include "platform/input/cell_locator.h"
#include "platform/ui/screen_objects.h"
#include "platform/ui/screen_report.h"
#include "platform/ui/toggle_state.h"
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
  EXPECT_EQ(s.commands[4].position.cellX, 4);
  EXPECT_EQ(s.commands[4].position.cellY, 5);
  EXPECT_EQ(s.commands[7].kind, Kind::Up2);
  EXPECT_EQ(s.commands[8].kind, Kind::Key);
  EXPECT_EQ(s.commands[9].name, "MenuScene");
  // A file name runs to the end of the line, so the blank inside it stays, while the carriage
  // return of a Windows line ending is dropped.
  EXPECT_EQ(s.commands[10].name, "out/menu frame.png");
  EXPECT_EQ(s.commands[10].line, 13);
}

// A name without brackets means index 0, the same as writing [0].
TEST(ScriptParser, ReadsObjectNamesAndDumps) {
  const ParsedScript s = ParseScript(
      "tap @PictureTile\n"
      "down @ColorButton[2]\n"
      "move @ColorButton[10]\n"
      "up @ZoomIn[0]\n"
      "dump out/menu state.json\n");
  ASSERT_FALSE(s.error) << s.error->message;
  ASSERT_EQ(s.commands.size(), 5u);
  const struct {
    Kind kind;
    const char* object;
    int index;
  } expected[] = {{Kind::Tap, "PictureTile", 0}, {Kind::Down, "ColorButton", 2}, {Kind::Move, "ColorButton", 10},
                  {Kind::Up, "ZoomIn", 0}};
  // Only the four pointer commands are in the table; the fifth, the dump, has no position and is
  // checked after the loop.
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(s.commands[i].kind, expected[i].kind);
    EXPECT_EQ(s.commands[i].position.object, expected[i].object);
    EXPECT_EQ(s.commands[i].position.index, expected[i].index);
    EXPECT_FALSE(s.commands[i].position.cell);
  }
  EXPECT_EQ(s.commands[4].kind, Kind::Dump);
  EXPECT_EQ(s.commands[4].name, "out/menu state.json");
  EXPECT_EQ(s.commands[4].line, 5);
}

// A script that must not parse, with the line and a part of the message that the error has to
// carry.
struct MalformedCase {
  const char* text;
  int line;
  const char* message;  // part of the error message
};

// Names the case by its script, with line breaks shown as "|".
void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << "line " << c.line << " of \"";
  // gtest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
  // MalformedCase. Showing breaks as bars keeps a script of several lines on one line of the test
  // output.
  for (const char* p = c.text; *p; ++p) *os << (*p == '\n' ? '|' : *p);
  *os << "\"";
}

class ScriptParserErrors : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ScriptParserErrors, ReportTheFirstMalformedLine) {
  const ParsedScript s = ParseScript(GetParam().text);
  ASSERT_TRUE(s.error);
  EXPECT_EQ(s.error->line, GetParam().line);
  EXPECT_THAT(s.error->message, ::testing::HasSubstr(GetParam().message));
  // Commands read before the bad line are dropped too: in "wait 1\njump 3 4" the wait is valid and
  // still not returned.
  EXPECT_TRUE(s.commands.empty());  // nothing of a broken script runs
}

// Numbers are tried at their edges: 2147483647 fits an int but exceeds the wait limit of 1000000,
// 2147483648 is one too many for an int cell, and the twenty-digit wait overflows 64 bits as well.
// "nan" is refused although common number readers accept it. "tap @Tile 3" has two words, so it is
// taken as a pair of numbers and fails as one. The second finger's commands take no object names.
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
                      MalformedCase{"wait 1\ntap @\n", 2, "expected an object name after @"},
                      MalformedCase{"tap @[1]\n", 1, "expected an object name after @"},
                      MalformedCase{"tap @Tile[\n", 1, "expected @NAME[k]"},
                      MalformedCase{"tap @Tile[x]\n", 1, "expected @NAME[k]"},
                      MalformedCase{"tap @Tile[-1]\n", 1, "expected @NAME[k]"},
                      MalformedCase{"tap @Tile[1]x\n", 1, "expected @NAME[k]"},
                      MalformedCase{"tap @Tile 3\n", 1, "expected two numbers"},
                      MalformedCase{"down2 @Tile\n", 1, "not an object name"},
                      MalformedCase{"dump\n", 1, "dump needs a file name ending in .json"},
                      MalformedCase{"dump state.txt\n", 1, "ending in .json, got 'state.txt'"},
                      MalformedCase{"dump .json\n", 1, "ending in .json"},
                      MalformedCase{"screen\n", 1, "screen needs a size WxH"},
                      MalformedCase{"screen 1920\n", 1, "screen needs a size WxH"},
                      MalformedCase{"screen 0x640\n", 1, "screen needs a size WxH"},
                      MalformedCase{"screen 1920x1080x2\n", 1, "screen needs a size WxH"},
                      MalformedCase{"wait 1\nscreen 20000x100\n", 2, "1 to 4096 pixels"},
                      // Sizes and counts are bounded before anything runs.
                      MalformedCase{"wait 1\nscreen 16384x16384\nshot a.png\n", 2, "1 to 4096 pixels"},
                      MalformedCase{"screen 4096x4097\n", 1, "1 to 4096 pixels"},
                      MalformedCase{"wait 1\nwait 2\nwait 1000001\n", 3, "0 to 1000000, not '1000001'"},
                      MalformedCase{"wait 2147483647\n", 1, "0 to 1000000"},
                      MalformedCase{"wait 99999999999999999999\n", 1, "0 to 1000000"},
                      MalformedCase{"tap cell:2147483648,0\n", 1, "cell:X,Y with whole numbers"},
                      MalformedCase{"screen 960 540\n", 1, "screen needs a size WxH"},
                      // the first error wins even when a later line is broken too
                      MalformedCase{"wait 1\nwait 1\nbad\nworse\n", 3, "unknown command 'bad'"}));

// A scene with a button that counts its clicks, booted on a headless screen.
class ScriptRunTest : public UiTest {
 protected:
  // The base SetUp runs first because the canvas and the engine used here come from it.
  void SetUp() override {
    UiTest::SetUp();
    Button& button = Widgets::MakeButton(canvas(), "Button", "Go");
    // Top-left quarter of the screen, in screenshot pixels (0..270, 0..480).
    Place(*RectTransform::Of(button.gameObject()), 0, 480, 270, 480);
    button.onClick.Subscribe([this] { ++clicks_; });
    // Gives the scripts a second scene to load by name.
    engine().RegisterScene("Other", [](Scene& scene) { scene.CreateRoot("Other"); });
  }
  // The resolver is taken out while the engine's services still exist, so before the base class
  // tears down.
  void TearDown() override {
    if (cellId_) CellLocator::Unregister(engine().services(), cellId_);
    UiTest::TearDown();
  }
  // Parses and runs a script at 0.25 seconds of game time a frame. The result is RunScript's: 0
  // when the script ran through, 2 when a line stopped it, with `error` filled in. The parse check
  // is an EXPECT because ASSERT cannot be used in a function that returns a value.
  int Run(const std::string& text, ScriptError* error) {
    const ParsedScript parsed = ParseScript(text);
    EXPECT_FALSE(parsed.error);
    return RunScript(backend(), parsed.commands, 0.25f, error);
  }
  int clicks_ = 0;
  // Zero stands for no resolver registered, and TearDown then has nothing to undo.
  int cellId_ = 0;
};

TEST_F(ScriptRunTest, TapsAtScreenshotPixelsAndWaitsFrames) {
  ScriptError error;
  const auto before = engine().time().frameCount;
  EXPECT_EQ(Run("tap 100 100\nwait 4\ntap 400 100\n", &error), 0);
  EXPECT_EQ(clicks_, 1);  // the second tap is right of the button
  // A tap takes two frames, one for the press and one for the release, so the script runs 2 + 4 +
  // 2 = 8.
  EXPECT_EQ(engine().time().frameCount - before, 2 + 4 + 2);
  // Time is compared with the whole frame count, which includes the frames run before the script,
  // so those must have had the same step.
  EXPECT_NEAR(engine().time().time, 0.25 * static_cast<double>(engine().time().frameCount), 1e-9);
}

TEST_F(ScriptRunTest, DownMoveUpIsOneGesture) {
  ScriptError error;
  // The finger may move between press and release as long as it is still on the button when it
  // lifts.
  EXPECT_EQ(Run("down 100 100\nmove 120 130\nup 120 130\n", &error), 0);
  EXPECT_EQ(clicks_, 1);
  // (400, 700) lies right of and below the button, which covers columns 0 to 270 and rows 0 to
  // 480.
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
  // The file is decoded again, so the size and colours checked are those written to disk and not
  // those of the frame in memory.
  EXPECT_EQ(png->width(), 540);
  // The button (accent blue) fills the top-left quarter: row y = H - 1 is the top.
  EXPECT_TRUE(ColorNear(png->GetPixel(135, 960 - 240), Theme::kAccent, 0.03f));
  // Raster rows count from the bottom, so (400, 100) is in the lower right, away from the button.
  // The sample before it, (135, 720), is the button's centre.
  EXPECT_TRUE(ColorNear(png->GetPixel(400, 100), Theme::kBackground));
}

TEST_F(ScriptRunTest, LinesThatCannotRunStopWithTheirNumber) {
  ScriptError error;
  // A scene name can only be checked against the engine's scenes, so this script parses and fails
  // when it runs.
  EXPECT_EQ(Run("wait 1\nscene Nowhere\n", &error), 2);
  EXPECT_EQ(error.line, 2);
  EXPECT_THAT(error.message, ::testing::HasSubstr("unknown scene 'Nowhere'"));

  const auto before = engine().time().frameCount;
  // No cell resolver is registered in this test, so the tap has nothing to turn the cell into a
  // screen position.
  EXPECT_EQ(Run("wait 2\ntap cell:3,4\nwait 5\n", &error), 2);
  EXPECT_EQ(error.line, 2);
  EXPECT_THAT(error.message, ::testing::HasSubstr("cell:3,4"));
  // The two frames are those of the first wait; neither the tap nor the wait after it added one.
  EXPECT_EQ(engine().time().frameCount - before, 2);  // stopped at the line

  // A folder that does not exist passes the parser, since Run expects no parse error, and stops
  // the script only when the picture is to be written.
  EXPECT_EQ(Run("shot /nonexistent/dir/a.png\n", &error), 2);
  EXPECT_EQ(error.line, 1);
}

TEST_F(ScriptRunTest, CellPositionsGoThroughTheRegisteredResolver) {
  // Picture pixel (x, y) shown at screen (10x + 5, 900 - 10y), bottom-left origin.
  cellId_ = CellLocator::Register(engine().services(), [](int x, int y) -> std::optional<Vector2> {
    // An empty result is how a resolver says that the cell is outside its picture, here 20 by 20
    // cells.
    if (x < 0 || y < 0 || x >= 20 || y >= 20) return std::nullopt;
    return Vector2{10.0f * x + 5, 900.0f - 10.0f * y};
  });
  ScriptError error;
  // Cell (2, 3) gives x = 10 * 2 + 5 = 25 and y = 900 - 10 * 3 = 870.
  EXPECT_EQ(Run("tap cell:2,3\n", &error), 0);
  EXPECT_EQ(clicks_, 1);  // (25, 870) from the bottom is inside the button
  // Column 25 is past the last one, 19, so the resolver refuses it and the script stops.
  EXPECT_EQ(Run("tap cell:25,3\n", &error), 2);
  EXPECT_THAT(error.message, ::testing::HasSubstr("not a pixel of the picture"));
}

TEST_F(ScriptRunTest, ACellFarOutsideThePictureIsReportedAsWritten) {
  cellId_ = CellLocator::Register(engine().services(), [](int, int) -> std::optional<Vector2> { return std::nullopt; });
  ScriptError error;
  // These are the extreme values of an int. They must still parse and reach the resolver, and the
  // message must repeat them digit for digit.
  for (const std::string cell : {"cell:2147483647,2147483647", "cell:-2147483648,-1"}) {
    EXPECT_EQ(Run("wait 1\ntap " + cell + "\n", &error), 2);
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(error.message, cell + " is not a pixel of the picture on screen");
  }
}

TEST(ScriptParser, AShotOrDumpOntoSomethingOtherThanAFileIsRefusedWithItsLine) {
  testing::TempDir dir;
  const std::filesystem::path folder = dir.path() / "folder.png";
  const std::filesystem::path link = dir.path() / "link.json";
  ASSERT_TRUE(Files::CreateDirectory(folder));
  // The link's target does not exist, so its appearing later would show that something wrote
  // through the link.
  std::filesystem::create_symlink(dir.path() / "elsewhere.json", link);
  const struct {
    std::string script;
    std::string message;
  } cases[] = {
      {"wait 1\nshot " + folder.string() + "\n", "is a folder"},
      {"dump " + link.string() + "\n", "is a symbolic link"},
      {"wait 1\nwait 1\nshot /dev/null/x.png\n", "cannot use /dev/null/x.png"},
  };
  for (const auto& c : cases) {
    const ParsedScript s = ParseScript(c.script);
    ASSERT_TRUE(s.error) << c.script;
    // The refused command is the last line of each script and every line ends in a newline, so the
    // number of newlines is its line number.
    EXPECT_EQ(s.error->line, static_cast<int>(std::count(c.script.begin(), c.script.end(), '\n')));
    // Parsing alone reports these targets; no script is run here, so a long walk does not get as
    // far as its last line before failing.
    EXPECT_THAT(s.error->message, ::testing::HasSubstr(c.message));
  }
  // Checking a target must not create it, through a link or otherwise.
  EXPECT_FALSE(Files::Exists(dir.path() / "elsewhere.json")) << "the link is not followed";
}

TEST_F(ScriptRunTest, SceneLineLoadsTheScene) {
  ScriptError error;
  EXPECT_EQ(Run("scene Other\n", &error), 0);
  // The new scene is already active when Run returns, with no further frame needed from the test.
  EXPECT_EQ(engine().activeScene().name(), "Other");
}

// A resized (or turned) window: the next frames are drawn, read back and
// tapped at the new size.
TEST_F(ScriptRunTest, ScreenLineResizesTheScreen) {
  const ParsedScript parsed = ParseScript("screen 960x540\n");
  ASSERT_FALSE(parsed.error);
  ASSERT_EQ(parsed.commands.size(), 1u);
  EXPECT_EQ(parsed.commands[0].kind, Kind::Screen);
  EXPECT_EQ(parsed.commands[0].width, 960);
  EXPECT_EQ(parsed.commands[0].height, 540);

  ScriptError error;
  const auto before = engine().time().frameCount;
  ASSERT_EQ(Run("screen 960x540\n", &error), 0) << error.message;
  // Resizing takes one frame, so the screen is drawn at the new size before the next line runs.
  EXPECT_EQ(engine().time().frameCount - before, 1);
  EXPECT_EQ(engine().input().screenWidth(), 960);
  EXPECT_EQ(engine().input().screenHeight(), 540);
  // Input and backend each report a size, and both must change: one goes with where taps land, the
  // other with what is drawn and read back.
  EXPECT_EQ(backend().width(), 960);
  EXPECT_EQ(backend().height(), 540);
  const RasterPtr frame = backend().ReadFrame();
  EXPECT_EQ(frame->width(), 960);
  EXPECT_EQ(frame->height(), 540);
  // The button (480 to 960 px from the bottom) keeps its place from the
  // bottom: its lowest 60 px are the top of the new screen.
  EXPECT_EQ(Run("tap 100 30\ntap 100 100\n", &error), 0);
  // On the screen 540 high, row 30 is 510 from the bottom and inside the button. Row 100 is 440
  // from the bottom, under its lower edge at 480, so the second tap misses.
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ScriptRunTest, RunEndsWhenTheAppEnds) {
  struct QuitOnBack : Component {
    // GetKeyDown holds for the frame in which the key goes down, so the app quits during the key
    // command's own frame.
    void Update() override {
      if (engine().input().GetKeyDown(Key::Escape)) engine().Quit();
    }
  };
  canvas().AddComponent<QuitOnBack>();
  // This frame is run before the count is taken, so it is not part of the one frame measured
  // below.
  Frame();
  ScriptError error;
  const auto before = engine().time().frameCount;
  // An app that quits ends the script as a success: the result is 0, and the hundred frames and
  // the tap that follow are dropped.
  EXPECT_EQ(Run("key escape\nwait 100\ntap 100 100\n", &error), 0);
  EXPECT_EQ(engine().time().frameCount - before, 1);
  EXPECT_EQ(clicks_, 0);
}

// Beside the button: four "Tile" buttons in a 2 x 2 grid, made out of
// reading order, and buttons that a script cannot reach by name.
class NamedObjectScriptTest : public ScriptRunTest {
 protected:
  // Any component that implements IToggleState will do; the dump shows its isOn() as "active" and
  // leaves that entry out for objects without one.
  struct Toggle : Component, IToggleState {
    bool on = true;
    bool isOn() const override { return on; }
  };

  void SetUp() override {
    ScriptRunTest::SetUp();
    // Lower-left corners in screen pixels (bottom-left origin), made in the
    // order bottom-right, top-left, bottom-left, top-right.
    const struct {
      // Reading order goes by rows from the top and then from left to right, so the indices are
      // top-left 0, top-right 1, bottom-left 2 and bottom-right 3. The order of creation differs
      // from this, so a lookup that used it would hit the wrong tile.
      float x, y;
      const char* id;
    } tiles[] = {{420, 100, "bottom-right"}, {300, 300, "top-left"}, {300, 100, "bottom-left"}, {420, 300, "top-right"}};
    for (const auto& t : tiles) {
      Button& tile = Widgets::MakeButton(canvas(), "Tile", "");
      Place(*RectTransform::Of(tile.gameObject()), t.x, t.y, 100, 100);
      // The handler takes its own copy of the id, as `t` and the table are gone once SetUp
      // returns.
      tile.onClick.Subscribe([this, id = std::string(t.id)] { tapped_.push_back(id); });
    }
    // Three ways to be out of reach follow: an inactive object, one that is not interactable and
    // one that lies under another.
    Button& hidden = Widgets::MakeButton(canvas(), "Hidden", "");
    Place(*RectTransform::Of(hidden.gameObject()), 300, 600, 100, 100);
    hidden.gameObject().SetActive(false);
    Button& off = Widgets::MakeButton(canvas(), "Off", "");
    Place(*RectTransform::Of(off.gameObject()), 420, 600, 100, 100);
    off.SetInteractable(false);
    Button& covered = Widgets::MakeButton(canvas(), "Covered", "");
    Place(*RectTransform::Of(covered.gameObject()), 300, 800, 100, 100);
    // The cover spans 290 to 410 by 790 to 910 and so encloses the button at 300 to 400 by 800 to
    // 900. It has to be made after the button to be drawn over it.
    Image& cover = Widgets::MakePanel(canvas(), "Cover", Color::White());
    Place(cover.rectTransform(), 290, 790, 120, 120);
    Button& toggle = Widgets::MakeButton(canvas(), "Switch", "On");
    Place(*RectTransform::Of(toggle.gameObject()), 420, 800, 100, 100);
    toggle.gameObject().AddComponent<Toggle>();
    // One frame is run with the new objects before a script looks for them.
    Frame();
  }
  void TearDown() override {
    // A section is added without naming an engine or registry, so it would outlast this fixture
    // unless it is removed by its id.
    if (sectionId_) ScreenReport::Remove(sectionId_);
    ScriptRunTest::TearDown();
  }

  // Goes through a real script and file, so the dump command, the writing and the JSON are tested
  // together. The text is read while `dir` still exists. An unreadable file gives a null value,
  // and malformed JSON makes parse throw, which gtest reports as a failure.
  nlohmann::json Dump() {
    TempDir dir;
    ScriptError error;
    const auto file = dir.path() / "screen.json";
    EXPECT_EQ(Run("dump " + file.string() + "\n", &error), 0) << error.message;
    const auto text = Files::ReadAllText(file);
    EXPECT_TRUE(text);
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
  }
  // Returns the first object of that name in drawing order, or null. The pointer leads into
  // `dump`, so the caller must keep the dump alive while using it.
  static const nlohmann::json* Find(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
      if (o["name"] == name) return &o;
    return nullptr;
  }

  // Ids of the tiles clicked, in the order of the clicks.
  std::vector<std::string> tapped_;
  int sectionId_ = 0;
};

TEST_F(NamedObjectScriptTest, TapsTheKthObjectOfANameInReadingOrder) {
  ScriptError error;
  // Indices start at 0: [3] is bottom-right, [1] top-right, no index top-left, and the down and up
  // on [2] make one click on bottom-left. @Button is the fixture's first button, counted
  // separately in clicks_.
  ASSERT_EQ(Run("tap @Tile[3]\ntap @Tile[1]\ntap @Tile\ndown @Tile[2]\nup @Tile[2]\ntap @Button\n", &error), 0)
      << error.message;
  EXPECT_THAT(tapped_, ::testing::ElementsAre("bottom-right", "top-right", "top-left", "bottom-left"));
  EXPECT_EQ(clicks_, 1);
}

struct UnreachableCase {
  const char* target;
  const char* message;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class NamedObjectScriptErrors : public NamedObjectScriptTest, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(NamedObjectScriptErrors, StopTheScriptAtTheirLine) {
  ScriptError error;
  const auto before = engine().time().frameCount;
  EXPECT_EQ(Run(std::string("wait 1\ntap ") + GetParam().target + "\nwait 5\n", &error), 2);
  EXPECT_EQ(error.line, 2);
  EXPECT_THAT(error.message, ::testing::HasSubstr(GetParam().message));
  // Only "wait 1" ran a frame; the failed tap pressed nothing and "wait 5" was not reached.
  EXPECT_EQ(engine().time().frameCount - before, 1);
  EXPECT_TRUE(tapped_.empty());
}

// Hidden, disabled and covered objects get the same message as a name that does not exist. An
// index past the end gets its own, which gives the count: four tiles have indices 0 to 3, so [4]
// fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedObjectScriptErrors,
    ::testing::Values(UnreachableCase{"@Nowhere", "@Nowhere: no shown, interactable object"},
                      UnreachableCase{"@Hidden", "@Hidden: no shown, interactable object"},
                      UnreachableCase{"@Off", "@Off: no shown, interactable object"},
                      UnreachableCase{"@Covered", "@Covered: no shown, interactable object"},
                      UnreachableCase{"@Tile[4]", "@Tile[4]: only 4 shown"}),
    [](const auto& info) {
      // gtest allows only letters, digits and underscores in the names of test cases, so
      // "@Tile[4]" becomes "Tile4". The names left must differ from one another.
      std::string name;
      for (const char* p = info.param.target; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST_F(NamedObjectScriptTest, DumpListsTheShownObjectsInDrawingOrder) {
  // The section's value appears at the top level of the dump under the name given here, beside
  // "scene" and "objects".
  sectionId_ = ScreenReport::Add("extra", [] { return nlohmann::json{{"answer", 42}}; });
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["scene"], "UiTest");
  EXPECT_EQ(dump["extra"]["answer"], 42);

  const nlohmann::json* button = Find(dump, "Button");
  ASSERT_TRUE(button);
  // The entries are x, y, width and height. The button's top edge is 480 + 480 = 960 from the
  // bottom, the full height of the screen, so its y is 0.
  EXPECT_EQ((*button)["rect"], nlohmann::json::parse("[0, 0, 270, 480]"));  // from the top-left
  EXPECT_EQ((*button)["interactable"], true);
  // The caption belongs to the button's child "Label", which is listed as an object of its own.
  EXPECT_FALSE(button->contains("text"));
  EXPECT_FALSE(button->contains("active"));
  const nlohmann::json* label = Find(dump, "Label");
  ASSERT_TRUE(label);
  // Find takes the first "Label" drawn, which belongs to the first button made, and so reads "Go"
  // and not the switch's "On".
  EXPECT_EQ((*label)["text"], "Go");
  EXPECT_EQ((*label)["interactable"], false);  // labels take no presses

  // An inactive object is left out altogether, while disabled and covered ones are listed as not
  // interactable. A script cannot tap any of the three by name.
  EXPECT_EQ(Find(dump, "Hidden"), nullptr);
  ASSERT_TRUE(Find(dump, "Off"));
  EXPECT_EQ((*Find(dump, "Off"))["interactable"], false);
  ASSERT_TRUE(Find(dump, "Covered"));
  EXPECT_EQ((*Find(dump, "Covered"))["interactable"], false);
  ASSERT_TRUE(Find(dump, "Switch"));
  EXPECT_EQ((*Find(dump, "Switch"))["active"], true);

  // Drawing order: the cover comes after what it covers.
  std::vector<std::string> names;
  for (const auto& o : dump["objects"]) names.push_back(o["name"]);
  const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  EXPECT_LT(at("Covered"), at("Cover"));
  EXPECT_EQ(std::count(names.begin(), names.end(), "Tile"), 4);
}

TEST_F(NamedObjectScriptTest, DumpThatCannotBeWrittenStopsTheScript) {
  ScriptError error;
  // The path ends in .json and so parses; the failure comes from writing, after the first line has
  // run.
  EXPECT_EQ(Run("wait 1\ndump /nonexistent/dir/a.json\n", &error), 2);
  EXPECT_EQ(error.line, 2);
  EXPECT_THAT(error.message, ::testing::HasSubstr("/nonexistent/dir/a.json"));
}

// The text after a colon is detail that a script may leave out. Asking for "Tile" finds
// "Tile:heart", but asking for "Tile:heart" needs the detail to be there.
TEST(ScreenObjectNames, MatchTheWholeNameOrTheNameBeforeItsDetails) {
  EXPECT_TRUE(NameMatches("Tile", "Tile"));
  EXPECT_TRUE(NameMatches("Tile:heart", "Tile"));
  EXPECT_TRUE(NameMatches("Tile:heart", "Tile:heart"));
  // A shared beginning is not enough: the name must end there or go on with a colon.
  EXPECT_FALSE(NameMatches("Tiles", "Tile"));
  EXPECT_FALSE(NameMatches("Tile", "Tile:heart"));
  // The object's name is shorter than the one asked for, so the comparison must not run past its
  // end.
  EXPECT_FALSE(NameMatches("Tile:", "Tile:heart"));
  EXPECT_FALSE(NameMatches("PictureTile", "Tile"));
}

TEST(CellLocatorTest, LaterRegistrationWinsAndStaleIdsDoNotRemoveIt) {
  ServiceRegistry services;
  const int first = CellLocator::Register(services, [](int, int) { return std::optional<Vector2>(Vector2{1, 1}); });
  const int second = CellLocator::Register(services, [](int, int) { return std::optional<Vector2>(Vector2{2, 2}); });
  // The first id is stale once the second resolver has taken over, so a screen that closes late
  // cannot remove its successor's resolver.
  CellLocator::Unregister(services, first);
  ASSERT_TRUE(CellLocator::HasResolver(services));
  EXPECT_EQ(CellLocator::Resolve(services, 0, 0), (Vector2{2, 2}));
  CellLocator::Unregister(services, second);
  EXPECT_FALSE(CellLocator::HasResolver(services));
  // Resolving with nothing registered gives an empty result, the same answer as for a cell outside
  // the picture; HasResolver tells the two apart.
  EXPECT_EQ(CellLocator::Resolve(services, 0, 0), std::nullopt);
}

}  // namespace
}  // namespace velmora::testing
