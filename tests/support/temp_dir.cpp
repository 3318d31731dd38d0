/*
 * Creates a randomly named folder on construction and deletes it with its contents on destruction,
 * ignoring removal errors.
 */
#include "support/temp_dir.h"

#include "platform/core/random.h"

namespace velmora::testing {

TempDir::TempDir()
    : path_(std::filesystem::temp_directory_path() / ("velmora-test-" + Random::Uuid4())) {
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace velmora::testing
