/*
 * Runs a desktop file chooser as a child process and turns what it prints into a path.
 * DesktopChooserCommand builds the argument list, RunChooserProgram starts it with standard output
 * tied to a pipe and gathers the text, and ChosenPath accepts a path only from a run that finished
 * with status 0. RunChooserProgram blocks until the child is reaped, so a caller that must stay
 * responsive runs it on another thread and ends it through stop.
 */
#include "platform/device/gallery_picker_chooser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

extern char** environ;

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for the child, killing it first when it must not go on.
int Reap(pid_t pid, bool kill) {
  // Without the kill, waitpid would block for as long as the dialog stays open.
  if (kill) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

ChooserRun RunChooserProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                             const std::atomic<bool>* stop) {
  ChooserRun run;
  if (argv.empty()) return run;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return run;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 clears close-on-exec on the copy, so the child keeps its standard output while the pipe's
  // own two descriptors close at exec. The parent drops its write end after the spawn too, since
  // read reports the end only once no write end is open.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    return run;
  }
  run.started = true;

  const Clock::time_point deadline = Clock::now() + timeout;
  bool ended = false;
  bool killed = false;
  char buffer[4096];
  while (!ended) {
    if ((stop && stop->load()) || Clock::now() >= deadline) {
      killed = true;
      break;
    }
    pollfd fd{out[0], POLLIN, 0};
    // Waking at least every 100 ms bounds how late a stop or the deadline is noticed while the
    // child prints nothing.
    const int ready = ::poll(&fd, 1, 100);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      run.output.append(buffer, static_cast<std::size_t>(n));
      if (run.output.size() > 64 * 1024) killed = true, ended = true;  // no chooser prints that much
    } else if (n == 0 || errno != EINTR) {
      ended = true;
    }
  }
  ::close(out[0]);
  const int status = Reap(pid, killed);
  // A killed child, or one ended by a signal, leaves finished false and exitStatus at -1, which
  // ChosenPath treats like a cancel.
  if (!killed && WIFEXITED(status)) {
    run.finished = true;
    run.exitStatus = WEXITSTATUS(status);
  }
  return run;
}

std::string FindProgramInPath(const std::string& name, const std::string& pathVariable) {
  std::istringstream dirs(pathVariable);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + name;
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

std::vector<std::string> DesktopChooserCommand(const std::string& title, const std::string& mime,
                                               const std::string& pathVariable) {
  // zenity wins wherever it stands on the path; kdialog is searched for only when no directory
  // holds zenity.
  if (std::string zenity = FindProgramInPath("zenity", pathVariable); !zenity.empty()) {
    std::vector<std::string> command{zenity, "--file-selection"};
    if (!title.empty()) command.push_back("--title=" + title);
    if (mime.rfind("image/", 0) == 0)
      command.push_back("--file-filter=Images | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG");
    return command;
  }
  if (std::string kdialog = FindProgramInPath("kdialog", pathVariable); !kdialog.empty()) {
    std::vector<std::string> command{kdialog};
    if (!title.empty()) command.insert(command.end(), {"--title", title});
    // kdialog filters by MIME types: only those the decoder reads.
    const std::string filter = mime.rfind("image/", 0) == 0 ? "image/png image/jpeg" : mime;
    command.insert(command.end(), {"--getopenfilename", ".", filter});
    return command;
  }
  return {};
}

std::string ChosenPath(const ChooserRun& run) {
  if (!run.finished || run.exitStatus != 0) return {};
  // Without a newline, find gives npos and substr keeps the whole output; a line ending in CR LF
  // loses both characters.
  std::string path = run.output.substr(0, run.output.find('\n'));
  if (!path.empty() && path.back() == '\r') path.pop_back();
  return path;
}

}  // namespace velmora
