// Progress files cross over between our writer/reader and .NET's
// BinaryFormatter (Mono), for a record declared as a struct and as a class.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/random.h"
#include "storage/progress_file.h"
#include "storage/texutre_save_data.h"
#include "support/temp_dir.h"
#include "support/same_record.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// An exit code of -1 means that the pipe could not be opened or that the command did not exit
// normally.
struct PeerResult {
  int exitCode = -1;
  std::string output;
};

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so it
// is written by closing, escaping and reopening: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the peer under mono, at most 60 s; returns its exit code and output.
PeerResult RunPeer(const std::string& peer, const std::vector<std::string>& args) {
  std::string command = Quote(VELMORA_TIMEOUT) + " 60 " + Quote(VELMORA_MONO) + " " + Quote(peer);
  for (const auto& arg : args) command += " " + Quote(arg);
  // Error output joins the normal output so that a failed run explains itself. It also means that
  // a stray warning from the peer would break the exact summary comparison.
  command += " 2>&1";
  PeerResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  // A line longer than 511 characters arrives in several pieces, which are joined again as they
  // are appended.
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  // pclose waits for the command and returns a wait status, which has to be unpacked before it can
  // be compared with an exit code.
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Among the formats used here, 3 takes three bytes a pixel, while 4 and 5 take four.
int BytesPerPixel(int32_t format) { return format == 3 ? 3 : 4; }

// The record the peer's "write" command produces for a case.
TexutreSaveData Pattern(int32_t width, int32_t height, int32_t format) {
  TexutreSaveData r;
  r.width = width;
  r.height = height;
  r.textureFormat = format;
  r.data.resize(static_cast<std::size_t>(width * height * BytesPerPixel(format)));
  // The formulas here have to match the peer's exactly. For 5x3 the first byte is 5 * 7 + 3 = 38
  // and the next 69; the mask keeps the low eight bits, so byte 8 is 286 - 256 = 30.
  for (std::size_t i = 0; i < r.data.size(); ++i) r.data[i] = static_cast<uint8_t>((i * 31 + width * 7 + height) & 0xFF);
  // Flags are stored by column: the outer length is the width and the inner one the height, so
  // they are indexed [x][y].
  r.completedData.assign(static_cast<std::size_t>(width), std::vector<bool>(static_cast<std::size_t>(height)));
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) r.completedData[x][y] = (x * 3 + y * 5 + width) % 4 == 0;
  // The preview has four bytes a pixel whatever the record's format is.
  r.previewData.resize(static_cast<std::size_t>(width * height * 4));
  for (std::size_t i = 0; i < r.previewData.size(); ++i) r.previewData[i] = static_cast<uint8_t>((i * 17 + 3 + width) & 0xFF);
  return r;
}

// Takes the array sizes from Pattern and replaces the contents, so the peer cannot reproduce the
// record from its own formulas and must really read it.
TexutreSaveData RandomRecord(int32_t width, int32_t height, int32_t format) {
  TexutreSaveData r = Pattern(width, height, format);
  for (auto& b : r.data) b = static_cast<uint8_t>(Random::Range(0, 256));
  for (auto& column : r.completedData)
    for (std::size_t y = 0; y < column.size(); ++y) column[y] = Random::Range(0, 2) == 1;
  for (auto& b : r.previewData) b = static_cast<uint8_t>(Random::Range(0, 256));
  return r;
}

using testing::ExpectSameRecord;

int Filled(const TexutreSaveData& r) {
  int filled = 0;
  for (const auto& column : r.completedData)
    for (bool flag : column) filled += flag ? 1 : 0;
  return filled;
}

struct Case {
  const char* name;
  int32_t width;
  int32_t height;
  int32_t format;
};

// The middle cases have unequal sides, so swapped axes would show, and odd sizes, so the rows do
// not fall on round byte counts. The formats 3, 4 and 5 each occur at least once.
constexpr std::array<Case, 4> kCases{{
    {"1x1", 1, 1, 4},
    {"5x3", 5, 3, 3},
    {"3x7", 3, 7, 5},
    {"256x256", 256, 256, 5},
}};

// The peer, compiled once with the record as a struct and once as a class.
class InteropTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    peer_ = GetParam();
    // A fatal failure in SetUp keeps the test body from running, so an unbuilt peer is reported
    // once and by name.
    ASSERT_TRUE(Files::Exists(peer_)) << peer_ << " was not built";
  }
  std::string peer_;
  testing::TempDir dir_;
};

TEST_P(InteropTest, ReadsEveryFieldOfRecordsThePeerWrote) {
  const PeerResult run = RunPeer(peer_, {"write", dir_.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The peer names its files after the cases, so these names must agree with the ones it writes.
    // The suffix is .jpg although the content is a serialized record.
    const fs::path file = dir_.path() / (std::string(c.name) + ".jpg");
    const TexutreSaveData expected = Pattern(c.width, c.height, c.format);
    ExpectSameRecord(ReadProgressRecord(file), expected);

    // The same file is read again through the call that builds rasters, to check that the bytes
    // reach both textures unchanged.
    const ImportedTextureData imported = ReadProgressFile(file);
    ASSERT_EQ(imported.tex->width(), c.width);
    ASSERT_EQ(imported.tex->height(), c.height);
    EXPECT_EQ(static_cast<int32_t>(imported.tex->format()), c.format);
    EXPECT_TRUE(std::equal(imported.tex->RawBytes().begin(), imported.tex->RawBytes().end(), expected.data.begin()));
    EXPECT_TRUE(std::equal(imported.previewTex->RawBytes().begin(), imported.previewTex->RawBytes().end(),
                           expected.previewData.begin()));
  }
}

TEST_P(InteropTest, PeerReadsEveryFieldOfRecordsWeWrote) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The record makes a round trip: written here, read and written back by the peer, then read
    // here and compared with the original.
    const TexutreSaveData written = RandomRecord(c.width, c.height, c.format);
    const fs::path ours = dir_.path() / (std::string("ours-") + c.name + ".jpg");
    const fs::path echoed = dir_.path() / (std::string("echo-") + c.name + ".jpg");
    WriteProgressFile(ours, written);

    const PeerResult run = RunPeer(peer_, {"echo", ours.string(), echoed.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The peer's own view of the record: size, format, array lengths, flags set.
    const std::string summary = std::to_string(c.width) + " " + std::to_string(c.height) + " " +
                                std::to_string(c.format) + " " + std::to_string(written.data.size()) + " " +
                                std::to_string(c.width) + " " + std::to_string(written.previewData.size()) + " " +
                                std::to_string(Filled(written)) + "\n";
    // For 5x3 in format 3 the line is "5 3 3 45 5 60" and then the number of set flags: 45 is 5 *
    // 3 * 3, the second 5 counts the flag columns, and 60 is 5 * 3 * 4.
    EXPECT_EQ(run.output, summary);
    // What it wrote back from the objects it read holds every byte and flag.
    ExpectSameRecord(ReadProgressRecord(echoed), written);
  }
}

INSTANTIATE_TEST_SUITE_P(RecordKinds, InteropTest, ::testing::Values(VELMORA_PEER_STRUCT, VELMORA_PEER_CLASS),
                         [](const auto& info) {
                           // The parameter is a path, whose slashes and dots are not allowed in a
                           // test name. Wrapping it in std::string compares the text and not the
                           // pointers.
                           return std::string(info.param) == VELMORA_PEER_STRUCT ? "Struct" : "Class";
                         });

}  // namespace
}  // namespace velmora
