/*
 * Tests the desktop gallery and share sheet on real temporary folders, environment variables and
 * child processes. The gallery tests save short byte strings, then check the paths, the contents
 * and which callback ran. The share tests pass a request to a small script that records its
 * arguments. That script runs as a separate process, so its exit has to be awaited before the
 * recording is read.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/device/desktop_gallery.h"
#include "platform/device/desktop_share_sheet.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

// Copies the characters without a closing zero, so short words can serve as file contents.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied before the variable is set, because the pointer from getenv may no
  // longer be valid afterwards.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // An empty old_ means there is no value to put back, so the variable is removed.
    if (old_.empty())
      ::unsetenv(name_);
    else
      ::setenv(name_, old_.c_str(), 1);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  std::string old_;
};

TEST(DesktopGalleryTest, SavesNeverReplaceAnEarlierPicture) {
  testing::TempDir pictures;
  const DesktopGallery gallery(pictures.path());
  EXPECT_EQ(gallery.Write(Bytes("one"), "Velmora", "image.png"), pictures.path() / "Velmora" / "image.png");
  // The number goes between the stem and the extension, starting at 1 for the first name already
  // taken.
  EXPECT_EQ(gallery.Write(Bytes("two"), "Velmora", "image.png"), pictures.path() / "Velmora" / "image-1.png");
  EXPECT_EQ(gallery.Write(Bytes("three"), "Velmora", "image.png"), pictures.path() / "Velmora" / "image-2.png");
  // Reading all three back shows that the later saves left the earlier contents alone.
  EXPECT_EQ(Files::ReadAllBytes(pictures.path() / "Velmora" / "image.png"), Bytes("one"));
  EXPECT_EQ(Files::ReadAllBytes(pictures.path() / "Velmora" / "image-1.png"), Bytes("two"));
  EXPECT_EQ(Files::ReadAllBytes(pictures.path() / "Velmora" / "image-2.png"), Bytes("three"));
}

TEST(DesktopGalleryTest, AlbumsGoUnderThePicturesFolderOfTheEnvironment) {
  testing::TempDir home;
  {
    // Set only within this block, so the value is put back before the second half sets its own.
    ScopedEnv xdg("XDG_PICTURES_DIR", (home.path() / "Bilder").string());
    EXPECT_EQ(DesktopGallery::PicturesFolder(), home.path() / "Bilder");
    int saved = 0;
    // A gallery made without a folder takes the one from the environment. The callback runs before
    // the call returns, as the count is checked right after it.
    DesktopGallery().SaveImageToGallery(Bytes("png"), "Velmora", "image.png", [&] { ++saved; },
                                        [](const std::string& reason) { ADD_FAILURE() << reason; });
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(Files::Exists(home.path() / "Bilder" / "Velmora" / "image.png"));
  }
  // A relative path is not accepted as the pictures folder, so the lookup falls back to Pictures
  // under HOME.
  ScopedEnv noXdg("XDG_PICTURES_DIR", "relative/ignored");
  ScopedEnv homeDir("HOME", home.path().string());
  EXPECT_EQ(DesktopGallery::PicturesFolder(), home.path() / "Pictures");
}

TEST(DesktopGalleryTest, NamesThatLeaveTheAlbumAndUnwritableFoldersFail) {
  testing::TempDir pictures;
  struct Case {
    std::string album;
    std::string fileName;
  };
  // Either part is refused when it is empty or "..", and a file name also when it contains a
  // separator.
  const Case cases[] = {{"Velmora", "../image.png"}, {"Velmora", "a/image.png"}, {"..", "image.png"},
                        {"", "image.png"},           {"Velmora", ""},            {"Velmora", ".."}};
  // One level below the temporary folder, so the album ".." would put its file exactly where the
  // final check looks.
  DesktopGallery gallery(pictures.path() / "inside");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.album + " | " + c.fileName);
    // Fresh for each case, so an earlier reason cannot make a later case pass.
    std::string failure;
    int saved = 0;
    gallery.SaveImageToGallery(Bytes("png"), c.album, c.fileName, [&] { ++saved; },
                               [&](const std::string& reason) { failure = reason; });
    EXPECT_EQ(saved, 0);
    EXPECT_FALSE(failure.empty());
  }
  EXPECT_TRUE(Files::ListFiles(pictures.path()).empty()) << "nothing is written anywhere";

  // An album folder that cannot be made (a plain file stands in the way).
  ASSERT_TRUE(Files::WriteAllBytesAtomic(pictures.path() / "file", Bytes("x")).empty());
  std::string failure;
  DesktopGallery(pictures.path() / "file")
      .SaveImageToGallery(Bytes("png"), "Velmora", "image.png", [] { ADD_FAILURE() << "reported as saved"; },
                          [&](const std::string& reason) { failure = reason; });
  // The reason has to name the step that failed, here making the folder below a plain file.
  EXPECT_NE(failure.find("album folder"), std::string::npos) << failure;
}

// An opener that writes each argument it gets on its own line.
std::filesystem::path RecordingOpener(const testing::TempDir& dir) {
  const std::filesystem::path script = dir.path() / "opener";
  // The temporary stream closes at the end of this statement, so the whole script is written
  // before anything runs it.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir.path() / "args").string()
                        << "\"\n";
  ::chmod(script.c_str(), 0755);
  return script;
}

TEST(DesktopShareSheetTest, TheFileGoesToTheOpenerAsOneArgumentWithoutAShell) {
  testing::TempDir dir;
  DesktopShareSheet sheet(RecordingOpener(dir).string());
  ShareRequest request;
  // A shell would split this name at the spaces and run both touch commands. The file itself is
  // never created; only its path matters here.
  const std::string odd = (dir.path() / "my picture; touch pwned $(touch pwned2).png").string();
  request.AddFile(odd, "image/");
  request.SetTitle("Velmora");
  ASSERT_TRUE(sheet.Open(request));
  // Gives one exit status for each opener started, and waits for them, without which the recording
  // might not be written yet.
  EXPECT_EQ(sheet.WaitForOpeners(), std::vector<int>{0});
  std::ifstream args(dir.path() / "args");
  std::stringstream text;
  text << args.rdbuf();
  // A single line proves that the path stayed one argument and that the title was not passed
  // along.
  EXPECT_EQ(text.str(), odd + "\n");
  EXPECT_FALSE(Files::Exists(dir.path() / "pwned2"));
  EXPECT_FALSE(Files::Exists("pwned"));
}

TEST(DesktopShareSheetTest, ARelativePathReachesTheOpenerAsAnAbsolutePathThatIsNoOption) {
  testing::TempDir dir;
  DesktopShareSheet sheet(RecordingOpener(dir).string());
  ShareRequest request;
  // A leading hyphen would look like an option to the opener; the absolute path begins with a
  // slash instead.
  request.AddFile("-data/tmp.png", "image/");
  ASSERT_TRUE(sheet.Open(request));
  EXPECT_EQ(sheet.WaitForOpeners(), std::vector<int>{0});
  std::ifstream args(dir.path() / "args");
  std::stringstream text;
  text << args.rdbuf();
  EXPECT_EQ(text.str(), (std::filesystem::current_path() / "-data" / "tmp.png").string() + "\n");
}

TEST(DesktopShareSheetTest, WithoutAnOpenerOrAFileNothingOpens) {
  testing::TempDir dir;
  ShareRequest request;
  request.AddFile((dir.path() / "tmp.png").string(), "image/");
  // Three ways to fail: a full path to nothing, a bare name that no search finds, and a working
  // opener with an empty request.
  EXPECT_FALSE(DesktopShareSheet((dir.path() / "missing-opener").string()).Open(request));
  EXPECT_FALSE(DesktopShareSheet("velmora-no-such-program").Open(request));
  EXPECT_FALSE(DesktopShareSheet(RecordingOpener(dir).string()).Open(ShareRequest{}));
  // A bare name comes back as a full path, or as an empty path when there is no such program.
  EXPECT_TRUE(DesktopShareSheet::FindProgram("sh").is_absolute());
  EXPECT_TRUE(DesktopShareSheet::FindProgram("velmora-no-such-program").empty());
}

}  // namespace
}  // namespace velmora
