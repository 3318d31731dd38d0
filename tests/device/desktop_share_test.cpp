// The desktop's share sheet opens one viewer for a picture and its replay,
// leaves nothing of the share in the app's data folder and reaps its
// openers.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/device/share_sheet_desktop.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

// An opener that writes its argument into `args` beside itself.
std::filesystem::path ArgumentWriter(const testing::TempDir& dir) {
  const std::filesystem::path script = dir.path() / "opener.sh";
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << (dir.path() / "args").string() << "\"\n";
  ::chmod(script.c_str(), 0755);
  return script;
}

TEST(DesktopShareTest, APictureAndItsReplayOpenOneViewerAndLeaveTheDataFolderClean) {
  testing::TempDir dir;
  testing::TempDir data;
  const std::filesystem::path shareFolder = dir.path() / "share";
  const std::string png = (data.path() / "tmp.png").string();
  const std::string gif = (data.path() / "tmp.gif").string();
  std::ofstream(png) << "png";
  std::ofstream(gif) << "gif";
  {
    DesktopShareSheet sheet(ArgumentWriter(dir).string(), shareFolder);
    ShareRequest request;
    request.AddFile(png, "image/");
    request.AddFile(gif, "image/gif");
    ASSERT_TRUE(sheet.Open(request));
    EXPECT_EQ(sheet.WaitForOpeners(), std::vector<int>{0}) << "one opener for both files";
    EXPECT_EQ(sheet.runningOpeners(), 0);
    std::ifstream args(dir.path() / "args");
    std::stringstream text;
    text << args.rdbuf();
    EXPECT_EQ(text.str(), (shareFolder / "tmp.png").string() + "\n");
    EXPECT_TRUE(Files::ListFiles(data.path()).empty()) << "no tmp.png or tmp.gif left in the data folder";
    EXPECT_TRUE(Files::Exists(shareFolder / "tmp.png")) << "the viewer's file stays while the sheet lives";

    // The next share replaces the last one's file.
    std::ofstream(png) << "png again";
    ShareRequest again;
    again.AddFile(png, "image/");
    ASSERT_TRUE(sheet.Open(again));
    EXPECT_EQ(sheet.WaitForOpeners(), std::vector<int>{0});
    EXPECT_EQ(Files::ListFiles(shareFolder).size(), 1u);
  }
  EXPECT_FALSE(Files::Exists(shareFolder)) << "the sheet's folder goes with it";
}

TEST(DesktopShareTest, EndedOpenersAreReapedWithoutWaitingForThem) {
  testing::TempDir dir;
  DesktopShareSheet sheet(ArgumentWriter(dir).string(), dir.path() / "share");
  const std::string picture = (dir.path() / "picture.png").string();
  std::ofstream(picture) << "png";
  ShareRequest request;
  request.AddFile(picture, "image/");
  ASSERT_TRUE(sheet.Open(request));
  // The opener ends at once; its waiter reaps it (no zombie is left for
  // the next share to collect).
  for (int i = 0; i < 500 && sheet.runningOpeners() > 0; ++i) ::usleep(10000);
  EXPECT_EQ(sheet.runningOpeners(), 0);
}

}  // namespace
}  // namespace velmora
