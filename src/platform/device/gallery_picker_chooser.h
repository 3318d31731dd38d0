#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace velmora {

// What a run of the desktop's file chooser gave back.
struct ChooserRun {
  bool started = false;   // the program could be started at all
  bool finished = false;  // it ended by itself (not timed out or stopped)
  int exitStatus = -1;    // its exit status when finished
  std::string output;     // its standard output
};

// Runs argv[0] (looked up in PATH) with the arguments as given, without a
// shell, and collects its standard output. The program is killed when it
// runs longer than timeout or when *stop becomes true.
ChooserRun RunChooserProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                             const std::atomic<bool>* stop = nullptr);

// The full path of an executable program of that name in PATH, or empty.
std::string FindProgramInPath(const std::string& name, const std::string& pathVariable);

// The command line that opens the desktop's image file chooser (zenity or
// kdialog, whichever is installed first in PATH), or empty when there is none.
std::vector<std::string> DesktopChooserCommand(const std::string& title, const std::string& mime,
                                               const std::string& pathVariable);

// The chosen path from a chooser's output: its first line, or empty when
// the chooser was cancelled or failed.
std::string ChosenPath(const ChooserRun& run);

}  // namespace velmora
