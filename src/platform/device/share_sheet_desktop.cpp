#include "platform/device/share_sheet_desktop.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/core/log.h"

extern char** environ;

namespace velmora {
namespace {

bool IsExecutableFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

DesktopShareSheet::DesktopShareSheet(std::string opener, std::filesystem::path shareFolder)
    : opener_(std::move(opener)), shareFolder_(std::move(shareFolder)) {}

DesktopShareSheet::~DesktopShareSheet() {
  // An opener that still runs is left to end on its own; its waiter thread
  // reaps it.
  for (Opener& o : openers_)
    if (o.waiter.joinable()) o.waiter.detach();
  std::error_code ec;
  std::filesystem::remove_all(shareFolder_, ec);
}

std::filesystem::path DesktopShareSheet::DefaultShareFolder() {
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  return temp / ("velmora-share-" + std::to_string(::getuid()) + "-" + std::to_string(::getpid()));
}

int DesktopShareSheet::runningOpeners() {
  int running = 0;
  for (const Opener& o : openers_) running += o.code->load() == kRunning;
  return running;
}

std::string DesktopShareSheet::PathToOpen(const std::string& file) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec) && !shareFolder_.empty()) {
    // The last share's files go; this one's come in.
    std::filesystem::remove_all(shareFolder_, ec);
    std::filesystem::create_directories(shareFolder_, ec);
    const std::filesystem::path moved = shareFolder_ / std::filesystem::path(file).filename();
    std::filesystem::rename(file, moved, ec);
    if (ec) {
      // Another file system: copy, then remove the original.
      ec.clear();
      std::filesystem::copy_file(file, moved, std::filesystem::copy_options::overwrite_existing, ec);
      if (!ec) std::filesystem::remove(file, ec);
    }
    if (std::filesystem::is_regular_file(moved, ec)) return moved.string();
    Log::Warning("Could not move " + file + " out of the data folder to share it; sharing it where it is");
  }
  const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  return ec ? file : absolute.lexically_normal().string();
}

std::filesystem::path DesktopShareSheet::FindProgram(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos)
    return IsExecutableFile(program) ? std::filesystem::path(program) : std::filesystem::path{};
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

bool DesktopShareSheet::Open(const ShareRequest& request) {
  if (request.files().empty()) return false;
  const std::filesystem::path program = FindProgram(opener_);
  if (program.empty()) {
    Log::Warning("Sharing needs " + opener_ + ", which is not installed");
    return false;
  }
  // One viewer: the first file, the picture. The rest of the request (its
  // replay) is removed with it, so none of it stays behind.
  const std::string& first = request.files().front().path;
  for (std::size_t i = 1; i < request.files().size(); ++i) {
    std::error_code ec;
    std::filesystem::remove(request.files()[i].path, ec);
  }
  // The argument vector goes to the program as it is: no shell sees it.
  // An absolute path never reads as an option, whatever the file is called.
  std::string programArg = program.string();
  std::string fileArg = PathToOpen(first);
  if (fileArg.empty() || fileArg.front() != '/') {
    Log::Warning("Could not share " + first + ": its full path is not known");
    return false;
  }
  char* argv[] = {programArg.data(), fileArg.data(), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Warning("Could not start " + program.string() + " for " + first);
    return false;
  }
  // Ended openers are forgotten; this one is waited for on its own thread.
  std::erase_if(openers_, [](Opener& o) {
    if (o.code->load() == kRunning) return false;
    if (o.waiter.joinable()) o.waiter.join();
    return true;
  });
  auto code = std::make_shared<std::atomic<int>>(kRunning);
  std::thread waiter([pid, code] {
    int status = 0;
    pid_t r;
    do r = ::waitpid(pid, &status, 0);
    while (r < 0 && errno == EINTR);
    code->store(r == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  });
  openers_.push_back({std::move(waiter), code});
  return true;
}

std::vector<int> DesktopShareSheet::WaitForOpeners() {
  std::vector<int> codes;
  for (Opener& o : openers_) {
    if (o.waiter.joinable()) o.waiter.join();
    codes.push_back(o.code->load());
  }
  openers_.clear();
  return codes;
}

}  // namespace velmora
