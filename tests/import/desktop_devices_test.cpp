/*
 * Runs the desktop gallery picker against shell scripts that play zenity and kdialog, so no real
 * dialog opens. DesktopChooserCommand builds the argument list, RunChooserProgram runs it with a
 * time limit, and ChosenPath turns the outcome into a path, or an empty string for no choice.
 * DesktopGalleryPicker puts this behind a callback: the chooser runs on a thread of its own, and
 * its answer arrives only from Poll, which the tests call as the frame loop would.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/device/camera_desktop.h"
#include "platform/device/gallery_picker_chooser.h"
#include "platform/device/gallery_picker_desktop.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A folder standing in for PATH, holding small shell scripts named like
// the desktop's programs.
class FakePrograms {
 public:
  void Add(const std::string& name, const std::string& body) {
    const fs::path file = dir_.path() / name;
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is made executable and run; a file still open for writing may be refused.
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    ::chmod(file.c_str(), 0755);
  }
  std::string path() const { return dir_.path().string(); }
  fs::path folder() const { return dir_.path(); }

 private:
  testing::TempDir dir_;
};

// Collects the answers a callback gets.
struct Answers {
  std::vector<std::string> paths;
  // The callback keeps a pointer to this object, which therefore has to stay in place for as long
  // as the picker may answer.
  GalleryPicker::MediaPickCallback callback() {
    return [this](const std::string& path) { paths.push_back(path); };
  }
};

// Polls the picker as the frame loop does until it answers (the chooser
// runs on its own thread), for at most a few seconds.
void PollUntilAnswered(DesktopGalleryPicker& picker, const Answers& answers) {
  // 500 rounds of 10 ms give about 5 seconds. Running out of time is not reported here; the
  // caller's check of the paths then fails.
  for (int i = 0; i < 500 && answers.paths.empty(); ++i) {
    picker.Poll();
    if (answers.paths.empty()) std::this_thread::sleep_for(milliseconds(10));
  }
}

DesktopGalleryPicker::Options ChooserIn(const FakePrograms& programs) {
  DesktopGalleryPicker::Options options;
  // Replaces the real PATH in the search, so a chooser installed on the machine is not found.
  options.pathVariable = programs.path();
  options.chooserTimeout = milliseconds(5000);
  return options;
}

TEST(DesktopChooserCommand, PrefersZenityThenKdialogAndOffersOnlyWhatTheDecoderReads) {
  FakePrograms none;
  // An empty command means that no chooser was found.
  EXPECT_TRUE(DesktopChooserCommand("", "image/*", none.path()).empty());

  FakePrograms kde;
  kde.Add("kdialog", "exit 0");
  EXPECT_EQ(DesktopChooserCommand("", "image/*", kde.path()),
            (std::vector<std::string>{kde.path() + "/kdialog", "--getopenfilename", ".", "image/png image/jpeg"}));
  EXPECT_EQ(DesktopChooserCommand("Pick", "image/*", kde.path()),
            (std::vector<std::string>{kde.path() + "/kdialog", "--title", "Pick", "--getopenfilename", ".",
                                      "image/png image/jpeg"}));

  FakePrograms both;
  both.Add("kdialog", "exit 0");
  both.Add("zenity", "exit 0");
  // The first folder does not exist and must not end the search. Zenity wins although kdialog lies
  // beside it.
  const std::vector<std::string> zenity = DesktopChooserCommand("", "image/*", "/nonexistent:" + both.path());
  ASSERT_GE(zenity.size(), 2u);
  EXPECT_EQ(zenity[0], both.path() + "/zenity");
  EXPECT_EQ(zenity[1], "--file-selection");
  for (const std::string& arg : zenity) EXPECT_EQ(arg.rfind("--title", 0), std::string::npos) << "empty title";
  // Both cases are listed, so that a name such as PHOTO.JPG also passes a case-sensitive filter.
  EXPECT_EQ(zenity.back(), "--file-filter=Images | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG");
}

TEST(RunChooserProgram, PassesArgumentsAsTheyAreWithoutAShell) {
  FakePrograms programs;
  programs.Add("echo-args", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done");
  const fs::path marker = programs.folder() / "injected";
  // A shell in between would run the touch, split at the semicolon and expand the star. The marker
  // file shows whether the first happened.
  const std::vector<std::string> args{programs.path() + "/echo-args", "$(touch " + marker.string() + ")", "a b; c",
                                      "*"};
  const ChooserRun run = RunChooserProgram(args, milliseconds(5000));
  EXPECT_TRUE(run.started);
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.exitStatus, 0);
  // The script prints each argument on its own line; its own path, args[0], is not among them.
  EXPECT_EQ(run.output, args[1] + "\n" + args[2] + "\n" + args[3] + "\n");
  EXPECT_FALSE(fs::exists(marker));
}

TEST(RunChooserProgram, StopsAProgramThatRunsTooLongAndReportsNoChoice) {
  FakePrograms programs;
  // Prints a path before it hangs, so output alone must not count as a choice. With exec the sleep
  // takes the script's place, and no child is left holding the output open.
  programs.Add("hang", "printf '/tmp/late.png\\n'; exec sleep 30");
  const ChooserRun run = RunChooserProgram({programs.path() + "/hang"}, milliseconds(200));
  EXPECT_TRUE(run.started);
  EXPECT_FALSE(run.finished);
  EXPECT_EQ(ChosenPath(run), "");
}

TEST(ChosenPath, TakesTheFirstLineOfASuccessfulRunOnly) {
  struct Case {
    ChooserRun run;
    std::string expected;
  };
  // The fields are started, finished, exit status and output. The second case shows that a
  // carriage return and later lines are dropped, while the space in the name stays.
  const std::vector<Case> cases{
      {{true, true, 0, "/home/a/photo.jpg\n"}, "/home/a/photo.jpg"},
      {{true, true, 0, "/home/a/my photo.png\r\nmore\n"}, "/home/a/my photo.png"},
      {{true, true, 1, "/home/a/photo.jpg\n"}, ""},  // cancelled
      {{true, false, -1, "/home/a/photo.jpg\n"}, ""},  // timed out
      {{false, false, -1, ""}, ""},                  // could not start
  };
  for (const Case& c : cases) EXPECT_EQ(ChosenPath(c.run), c.expected) << c.run.output;
}

TEST(DesktopGalleryPicker, AnOfferedFileAnswersTheNextPickOnce) {
  FakePrograms none;
  DesktopGalleryPicker picker(ChooserIn(none));
  picker.OfferFile("/photos/dropped.png");
  Answers answers;
  // Answered within the call, without Poll, and the offer is used up by it.
  EXPECT_TRUE(picker.GetImageFromGallery(answers.callback(), "", "image/*"));
  EXPECT_EQ(answers.paths, (std::vector<std::string>{"/photos/dropped.png"}));

  // Nothing offered and no chooser installed: a cancel at once, with a hint.
  LogCapture log;
  picker.GetImageFromGallery(answers.callback(), "", "image/*");
  // The offered path does not come a second time; the empty entry is the cancel.
  EXPECT_EQ(answers.paths, (std::vector<std::string>{"/photos/dropped.png", ""}));
  EXPECT_TRUE(log.Contains(LogLevel::Information, "--import FILE"));
}

TEST(DesktopGalleryPicker, TheFileChooserAnswersOnTheFrameLoopThread) {
  FakePrograms programs;
  programs.Add("zenity", "printf '/photos/chosen.jpg\\n'");
  DesktopGalleryPicker picker(ChooserIn(programs));
  Answers answers;
  const std::thread::id loop = std::this_thread::get_id();
  std::thread::id answeredOn;
  picker.GetImageFromGallery(
      [&](const std::string& path) {
        answeredOn = std::this_thread::get_id();
        answers.paths.push_back(path);
      },
      "", "image/*");
  // Holds even if the script has already ended, because the answer is handed over only by Poll.
  EXPECT_TRUE(picker.waiting());
  PollUntilAnswered(picker, answers);
  EXPECT_EQ(answers.paths, (std::vector<std::string>{"/photos/chosen.jpg"}));
  // The callback may touch scene objects only if it runs on the thread that polls, not on the
  // chooser's.
  EXPECT_EQ(answeredOn, loop);
  EXPECT_FALSE(picker.waiting());
}

TEST(DesktopGalleryPicker, ACancelledChooserAnswersWithAnEmptyPath) {
  FakePrograms programs;
  programs.Add("zenity", "exit 1");
  DesktopGalleryPicker picker(ChooserIn(programs));
  Answers answers;
  picker.GetImageFromGallery(answers.callback(), "", "image/*");
  PollUntilAnswered(picker, answers);
  EXPECT_EQ(answers.paths, (std::vector<std::string>{""}));
}

TEST(DesktopGalleryPicker, ASecondPickWhileTheChooserIsOpenIsCancelledAndClosingStopsTheChooser) {
  FakePrograms programs;
  programs.Add("zenity", "exec sleep 30");
  // Both stand outside the picker's block, so the callbacks still point at live objects while the
  // picker closes.
  Answers first;
  Answers second;
  {
    DesktopGalleryPicker picker(ChooserIn(programs));
    picker.GetImageFromGallery(first.callback(), "", "image/*");
    // The refused pick returns false and gets its empty path at once, while the first goes on
    // waiting.
    EXPECT_FALSE(picker.GetImageFromGallery(second.callback(), "", "image/*"));
    EXPECT_EQ(second.paths, (std::vector<std::string>{""}));
    picker.Poll();
    EXPECT_TRUE(first.paths.empty());
  }  // the picker ends the chooser instead of waiting for it
  // Closing the picker drops the open pick: its callback gets neither a path nor a cancel.
  EXPECT_TRUE(first.paths.empty());
}

}  // namespace
}  // namespace velmora
