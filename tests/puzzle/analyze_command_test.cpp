/*
 * Runs the analysis command in process, with string streams in place of stdout and stderr, and
 * checks its status, its JSON and its messages. The success tests write or find a picture, run the
 * command on it, then decode the same file and analyse it directly to get the expected result. The
 * failure tests run one table of argument lists and expect a status, a message fragment and no
 * output. Files made by the tests live in the fixture's temporary folder.
 */
#include "puzzle/analyze_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "puzzle/picture_analysis.h"
#include "puzzle/puzzle_settings.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

struct CommandResult {
  int status;
  std::string out;
  std::string err;
};

CommandResult Analyze(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunAnalyzeCommand(args, out, err);
  return {status, out.str(), err.str()};
}

class AnalyzeCommandTest : public ::testing::Test {
 protected:
  // A picture with special pixels, alpha and colours whose reduced values
  // (thirds, sevenths) have no short decimal form.
  std::filesystem::path WritePicture(const std::string& name) {
    // The byte values stay within 0 to 255, so the casts never wrap: red runs from 13 to 173,
    // green from 7 to 187, blue from 200 down to 80 and alpha from 255 down to 105.
    Raster picture(5, 4, PixelFormat::RGBA32);
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 4; ++y)
        picture.SetPixel(x, y,
                         Color(ByteToChannel(static_cast<unsigned char>(40 * x + 13)),
                               ByteToChannel(static_cast<unsigned char>(60 * y + 7)),
                               ByteToChannel(static_cast<unsigned char>(200 - 30 * x)),
                               ByteToChannel(static_cast<unsigned char>(255 - 50 * y))));
    // Two opposite corners are overwritten after the loop, which would otherwise replace them
    // again.
    picture.SetPixel(0, 0, Color::Black());
    picture.SetPixel(4, 3, Color::White());
    const auto path = dir.path() / name;
    // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(Files::WriteAllBytesAtomic(path, ImageCodec::EncodePng(picture)), "");
    return path;
  }

  testing::TempDir dir;
};

TEST_F(AnalyzeCommandTest, PrintsTheAnalysisAsJsonThatReadsBackExactly) {
  const auto path = WritePicture("picture.png");
  for (const auto& [flag, factor] : std::vector<std::pair<std::string, float>>{
           {"", PuzzleSettings::kColorReduceFactor}, {"3", 3.0f}, {"7", 7.0f}, {"2.5", 2.5f}}) {
    std::vector<std::string> args = {path.string()};
    // With an empty flag the option is left out, so the command has to choose the factor itself
    // and must arrive at the one in the pair.
    if (!flag.empty()) args.insert(args.end(), {"--reduce", flag});
    const CommandResult run = Analyze(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty());
    // The first newline must also be the last character, which rules out a second line.
    ASSERT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line";

    // The expectation starts from the decoded file, not from the raster drawn above, so both sides
    // see the same pixels after encoding.
    const RasterPtr decoded = ImageCodec::DecodeFile(path, 0, nullptr);
    ASSERT_NE(decoded, nullptr);
    const PictureAnalysis expected = AnalyzePicture(*decoded, factor, nullptr);
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at("width").get<int>(), 5);
    EXPECT_EQ(json.at("height").get<int>(), 4);
    EXPECT_EQ(json.at("codes").get<NumberMatrix>(), expected.numberMatrix) << "factor " << factor;
    const auto& palette = json.at("palette");
    ASSERT_EQ(palette.size(), expected.colors.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
      const ColorData& want = *expected.colors[i];
      EXPECT_EQ(palette[i].at("index").get<int>(), want.index);
      EXPECT_EQ(palette[i].at("count").get<int>(), want.count);
      // JSON numbers are read as double and narrowed to float. A channel such as 1/3 or 2/7 has no
      // finite decimal form, so too few printed digits would come back as another float.
      const auto channels = palette[i].at("color").get<std::vector<double>>();
      ASSERT_EQ(channels.size(), 4u);
      const Color got(static_cast<float>(channels[0]), static_cast<float>(channels[1]),
                      static_cast<float>(channels[2]), static_cast<float>(channels[3]));
      EXPECT_EQ(got, want.color) << "factor " << factor << " entry " << i;
    }
  }
}

TEST_F(AnalyzeCommandTest, KeysComeInTheDocumentedOrder) {
  const CommandResult run = Analyze({WritePicture("order.png").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // The order is checked on the raw text because nlohmann::json sorts object keys when it parses,
  // which loses the order they were printed in.
  const auto at = [&](const char* key) { return run.out.find(key); };
  EXPECT_EQ(at("{\"width\":"), 0u);
  EXPECT_LT(at("\"width\""), at("\"height\""));
  EXPECT_LT(at("\"height\""), at("\"palette\""));
  EXPECT_LT(at("\"palette\""), at("\"codes\""));
  EXPECT_NE(run.out.find("{\"index\":0,\"count\":"), std::string::npos) << run.out;
}

TEST_F(AnalyzeCommandTest, ReadsJpegPictures) {
  // The variable must name the test data folder; the assertion stops the test before a path is
  // built from a null pointer.
  const char* data = std::getenv("VELMORA_TEST_DATA");
  ASSERT_NE(data, nullptr);
  const std::filesystem::path jpeg = std::filesystem::path(data) / "pictures" / "blocks.jpg";
  const CommandResult run = Analyze({jpeg.string(), "--reduce", "4"});
  ASSERT_EQ(run.status, 0) << run.err;
  const RasterPtr decoded = ImageCodec::DecodeFile(jpeg, 0, nullptr);
  ASSERT_NE(decoded, nullptr);
  const auto json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json.at("width").get<int>(), 12);
  EXPECT_EQ(json.at("height").get<int>(), 8);
  // JPEG is lossy, so the codes are compared with an analysis of the same decoded pixels, not with
  // a fixed table.
  EXPECT_EQ(json.at("codes").get<NumberMatrix>(),
            AnalyzePicture(*decoded, 4.0f, nullptr).numberMatrix);
  EXPECT_FALSE(json.at("palette").empty());
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The message is only a fragment that stderr has to contain.
struct FailureCase {
  const char* name;
  std::vector<std::string> args;  // "{dir}" stands for the temporary folder
  int status;
  const char* message;
};

class AnalyzeCommandFailureTest : public AnalyzeCommandTest,
                                  public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AnalyzeCommandFailureTest, ExplainsOnStderrAndPrintsNothing) {
  ASSERT_EQ(Files::WriteAllTextAtomic(dir.path() / "notes.png", "not a picture at all"), "");
  WritePicture("good.png");
  std::vector<std::string> args;
  // Each argument is copied, so the shared parameter keeps its placeholder. For example,
  // "{dir}/absent.png" becomes the temporary folder followed by "/absent.png"; 5 is the
  // placeholder's length.
  for (std::string arg : GetParam().args) {
    if (const auto at = arg.find("{dir}"); at != std::string::npos)
      arg.replace(at, 5, dir.path().string());
    args.push_back(arg);
  }
  const CommandResult run = Analyze(args);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

// Status 1 goes with a path that cannot be read as a picture, status 2 with wrong arguments. The
// --reduce cases name an existing picture, so the option is the only thing to complain about.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyzeCommandFailureTest,
    ::testing::Values(
        FailureCase{"MissingFile", {"{dir}/absent.png"}, 1, "absent.png': no such file"},
        FailureCase{"UndecodableFile", {"{dir}/notes.png"}, 1, "not a PNG or JPEG image"},
        FailureCase{"AFolder", {"{dir}"}, 1, "not a regular file"},
        FailureCase{"NoPicture", {}, 2, "no picture given"},
        FailureCase{"TwoPictures", {"{dir}/good.png", "{dir}/good.png"}, 2, "one picture"},
        FailureCase{"ReduceWithoutValue", {"{dir}/good.png", "--reduce"}, 2, "needs a value"},
        FailureCase{"ReduceZero", {"{dir}/good.png", "--reduce", "0"}, 2, "above 0"},
        FailureCase{"ReduceNegative", {"{dir}/good.png", "--reduce", "-8"}, 2, "above 0"},
        FailureCase{"ReduceNotANumber", {"{dir}/good.png", "--reduce", "eight"}, 2, "above 0"},
        FailureCase{"ReduceInfinite", {"{dir}/good.png", "--reduce", "inf"}, 2, "above 0"},
        FailureCase{"ReduceTrailingText", {"{dir}/good.png", "--reduce", "8x"}, 2, "above 0"},
        FailureCase{"UnknownOption", {"{dir}/good.png", "--fast"}, 2, "unknown option"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
