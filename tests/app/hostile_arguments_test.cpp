// Arguments made to hurt: outputs that are devices, FIFOs, folders or links,
// and crops whose sums pass the largest int. Each is refused with status 2
// and a message that names the argument; nothing is written anywhere.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_icon.h"
#include "app/catalogue_command.h"
#include "import/convert_command.h"
#include "platform/core/files.h"
#include "platform/core/image_codec.h"
#include "support/photo_files.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder holding one valid photo and four names that are not regular files.
// The refusal tests point commands at those names or at the unused out.png, then call
// ExpectNothingWritten, which compares the folder with what SetUp made. An entry added in SetUp
// therefore needs its check there too.
class HostileArgumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The crop test quotes this photo's size, 64 x 48, in the message it expects, so the two must
    // change together.
    photo_ = (dir_.path() / "photo.png").string();
    ASSERT_EQ(Files::WriteAllBytesAtomic(photo_, testing::MakePng(64, 48, {30, 200, 90})), "");
    ASSERT_EQ(::mkfifo((dir_.path() / "fifo.png").c_str(), 0644), 0);
    ASSERT_TRUE(Files::CreateDirectory(dir_.path() / "folder.png"));
    ASSERT_EQ(Files::WriteAllTextAtomic(dir_.path() / "kept.png", "the link's target"), "");
    fs::create_symlink(dir_.path() / "kept.png", dir_.path() / "link.png");
    // The target is never created. A write that followed this link would bring nowhere.png into
    // being, which ExpectNothingWritten looks for.
    fs::create_symlink(dir_.path() / "nowhere.png", dir_.path() / "dangling.png");
  }

  // Every output a command may be pointed at that is no file to replace,
  // with the words that say what it is.
  std::vector<std::pair<std::string, std::string>> NoFiles() const {
    // The second text must follow the path and one space in the error output, as in
    // "<folder>/fifo.png is a FIFO".
    return {{(dir_.path() / "fifo.png").string(), "is a FIFO"},
            {(dir_.path() / "folder.png").string(), "is a folder"},
            {(dir_.path() / "link.png").string(), "is a symbolic link"},
            {(dir_.path() / "dangling.png").string(), "is a symbolic link"}};
  }

  // What stands in the folder, unchanged when nothing was written.
  void ExpectNothingWritten() const {
    // This catches a write through link.png. A rename over the link would leave this text intact
    // and is caught by the is_symlink check instead.
    EXPECT_EQ(Files::ReadAllText(dir_.path() / "kept.png"), "the link's target");
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "link.png"));
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "dangling.png"));
    EXPECT_FALSE(fs::exists(dir_.path() / "nowhere.png")) << "a dangling link is not followed";
    EXPECT_TRUE(fs::is_fifo(dir_.path() / "fifo.png"));
    EXPECT_TRUE(fs::is_empty(dir_.path() / "folder.png"));
    EXPECT_FALSE(fs::exists(dir_.path() / "out.png"));
    // Also catches a save that was begun and then given up, leaving its temporary file behind.
    for (const auto& entry : fs::directory_iterator(dir_.path()))
      EXPECT_FALSE(Files::IsTemporaryWriteFile(entry.path())) << entry.path();
  }

  testing::TempDir dir_;
  std::string photo_;
};

using Command = std::function<int(const std::string& output, std::ostream& out, std::ostream& err)>;

TEST_F(HostileArgumentsTest, EveryCommandRefusesAnOutputThatIsNoRegularFile) {
  // A lambda cannot capture a data member by name, so it takes this local copy.
  const std::string photo = photo_;
  const std::vector<std::pair<const char*, Command>> commands = {
      {"-o",
       [photo](const std::string& output, std::ostream& out, std::ostream& err) {
         const std::vector<std::string> args{photo, "--grid", "16", "-o", output};
         return RunConvertCommand(args, out, err);
       }},
      {"--export",
       [this](const std::string& output, std::ostream& out, std::ostream& err) {
         // The fixture never creates the no-catalogue folder.
         const std::vector<std::string> args{"--export", "emoji-1f98a-32", output};
         return RunCatalogueCommand(args, out, err, dir_.path() / "no-catalogue");
       }},
      {"velmora icon",
       [](const std::string& output, std::ostream& out, std::ostream& err) {
         return RunIconCommand({output}, out, err);
       }},
  };
  // Three commands times four outputs make twelve runs; the trace names the pair that failed.
  for (const auto& [argument, run] : commands) {
    for (const auto& [output, what] : NoFiles()) {
      SCOPED_TRACE(std::string(argument) + " " + output);
      std::ostringstream out, err;
      EXPECT_EQ(run(output, out, err), 2);
      EXPECT_NE(err.str().find(argument), std::string::npos) << err.str();
      EXPECT_NE(err.str().find(output + " " + what), std::string::npos) << err.str();
      EXPECT_EQ(out.str(), "");
    }
  }
  // Checked once after all twelve runs, so a failure here does not tell which command wrote.
  ExpectNothingWritten();
}

// The name itself is judged, not what it resolves to: kept.png is accepted, while link.png, which
// points to it, is refused.
TEST_F(HostileArgumentsTest, TheOutputRuleIsAFileOrNothing) {
  EXPECT_EQ(Files::CheckOutputPath(dir_.path() / "out.png"), "") << "a new file";
  EXPECT_EQ(Files::CheckOutputPath(dir_.path() / "kept.png"), "") << "a regular file, to be replaced";
  EXPECT_NE(Files::CheckOutputPath("/dev/null").find("is a device"), std::string::npos);
  // The parent here is a device, so no file can be created under it.
  EXPECT_NE(Files::CheckOutputPath("/dev/null/out.png").find("cannot use"), std::string::npos);
  for (const auto& [output, what] : NoFiles()) EXPECT_NE(Files::CheckOutputPath(output).find(what), std::string::npos);
  std::ostringstream out, err;
  EXPECT_EQ(RunConvertCommand(std::vector<std::string>{"--help"}, out, err), 0);
  EXPECT_NE(out.str().find(Files::kOutputPathRule), std::string::npos) << "the usage text says the rule";
}

TEST_F(HostileArgumentsTest, ACropWhoseSumsPassTheLargestIntIsRefusedByName) {
  const std::string output = (dir_.path() / "out.png").string();
  // Every number here fits an int, but the offset plus the size does not: 2147483647 + 1 is
  // 2147483648. A 32-bit sum could turn negative and seem to lie within 64 x 48.
  for (const char* crop : {"2147483647,0,1", "0,2147483647,1", "1000,1000,2147483647", "2147483647,2147483647,2147483647"}) {
    SCOPED_TRACE(crop);
    std::ostringstream out, err;
    const std::vector<std::string> args{photo_, "--grid", "16", "--crop", crop, "-o", output};
    EXPECT_EQ(RunConvertCommand(args, out, err), 2);
    EXPECT_NE(err.str().find(std::string("--crop ") + crop + " does not fit the photo of 64 x 48"), std::string::npos)
        << err.str();
  }
  // These fail earlier, as malformed values, and so get the usage message: 2147483648 is one past
  // the largest int, a size of 0 is empty, and -1 is negative.
  for (const char* crop : {"2147483648,0,1", "0,0,0", "-1,0,4", "0,0,99999999999"}) {
    SCOPED_TRACE(crop);
    std::ostringstream out, err;
    const std::vector<std::string> args{photo_, "--grid", "16", "--crop", crop, "-o", output};
    EXPECT_EQ(RunConvertCommand(args, out, err), 2);
    EXPECT_NE(err.str().find("--crop needs X,Y,SIZE"), std::string::npos) << err.str();
  }
  ExpectNothingWritten();
}

}  // namespace
}  // namespace velmora
