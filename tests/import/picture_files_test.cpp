/*
 * Fills a temporary folder with files of set ages and checks that the listing keeps regular PNG
 * and JPEG files, newest first and without repeats, then checks that the home folder ends the list
 * of picture folders.
 */
#include "import/picture_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "support/temp_dir.h"

namespace velmora {
namespace {

void Touch(const std::filesystem::path& file, int minutesAgo) {
  std::ofstream(file) << "x";
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() -
                                             std::chrono::minutes(minutesAgo));
}

TEST(ListPictureFiles, GivesPngAndJpegFilesNewestFirstOnceEach) {
  testing::TempDir dir;
  const auto& d = dir.path();
  Touch(d / "old.png", 30);
  Touch(d / "new.JPG", 1);
  Touch(d / "middle.jpeg", 10);
  Touch(d / "notes.txt", 0);
  Touch(d / "anim.gif", 0);
  std::filesystem::create_directory(d / "folder.png");
  // A pipe must be left out despite its picture suffix, also when reached through a link: opening
  // one to read can block until a writer appears.
  ASSERT_EQ(mkfifo((d / "pipe.jpg").c_str(), 0600), 0);
  std::filesystem::create_symlink(d / "pipe.jpg", d / "link.png");
  // Two spellings of one folder must not double its files, and a missing folder adds nothing.
  const std::vector<std::filesystem::path> files = ListPictureFiles({d, d / ".", d / "missing"});
  EXPECT_EQ(files, (std::vector<std::filesystem::path>{d / "new.JPG", d / "middle.jpeg", d / "old.png"}));
  EXPECT_EQ(ListPictureFiles({d}, 2).size(), 2u);
}

TEST(PictureFolders, ArePicturesThenHome) {
  const char* home = std::getenv("HOME");
  const std::vector<std::filesystem::path> folders = PictureFolders();
  ASSERT_FALSE(folders.empty());
  if (home && home[0] == '/') {
    EXPECT_EQ(folders.back(), std::filesystem::path(home));
  }
}

}  // namespace
}  // namespace velmora
