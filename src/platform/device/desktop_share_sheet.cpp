/*
 * Shares files by starting one opener process for each file. Open finds the program, spawns it
 * without waiting and keeps the process ids in running_. Ended children must be collected, or they
 * stay behind as zombies: each Open does so for those that have finished, and WaitForOpeners
 * blocks until the rest are done.
 */
#include "platform/device/desktop_share_sheet.h"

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
  // Folders usually carry the execute bit too, so access alone would accept them.
  return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

DesktopShareSheet::DesktopShareSheet(std::string opener) : opener_(std::move(opener)) {}

std::filesystem::path DesktopShareSheet::FindProgram(const std::string& program) {
  if (program.empty()) return {};
  // A name with a slash is taken as a path and is not searched for in PATH.
  if (program.find('/') != std::string::npos)
    return IsExecutableFile(program) ? std::filesystem::path(program) : std::filesystem::path{};
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    // An empty entry, as in "/usr/bin::/bin", traditionally means the current folder; it is
    // skipped here.
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

bool DesktopShareSheet::Open(const ShareRequest& request) {
  ReapEnded();
  if (request.files().empty()) return false;
  const std::filesystem::path program = FindProgram(opener_);
  if (program.empty()) {
    Log::Warning("Sharing needs " + opener_ + ", which is not installed");
    return false;
  }
  bool started = false;
  for (const ShareRequest::File& file : request.files()) {
    // The argument vector goes to the program as it is: no shell sees it.
    // An absolute path never reads as an option, whatever the file is called.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file.path, ec);
    std::string programArg = program.string();
    std::string fileArg = ec ? file.path : absolute.lexically_normal().string();
    // If the absolute path could not be worked out, fileArg is the path as given, which passes
    // only if it already starts with a slash.
    if (fileArg.empty() || fileArg.front() != '/') {
      Log::Warning("Could not share " + file.path + ": its full path is not known");
      continue;
    }
    char* argv[] = {programArg.data(), fileArg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of setting errno.
    const int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
      Log::Warning("Could not start " + program.string() + " for " + file.path);
      continue;
    }
    running_.push_back(pid);
    // One started opener is enough for Open to return true; whether it then shows the file is not
    // known here.
    started = true;
  }
  return started;
}

void DesktopShareSheet::ReapEnded() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    // With WNOHANG, 0 means still running. The process id (ended) and -1 (no such child to wait
    // for) both drop the entry.
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

std::vector<int> DesktopShareSheet::WaitForOpeners() {
  std::vector<int> codes;
  for (const pid_t pid : running_) {
    int status = 0;
    pid_t r;
    do r = ::waitpid(pid, &status, 0);
    while (r < 0 && errno == EINTR);
    // Codes follow the start order, with -1 for a child that was ended by a signal or could not be
    // waited for. Children that Open has already collected are not among them.
    codes.push_back(r == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  running_.clear();
  return codes;
}

}  // namespace velmora
