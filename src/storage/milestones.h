#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/clock.h"

namespace velmora {

// One thing a player can reach: its ID as stored, its name on the card and
// the short message shown once when it is reached.
struct MilestoneInfo {
  const char* id;
  const char* title;
  const char* message;
};

// Every milestone in the card's order.
const std::vector<MilestoneInfo>& AllMilestones();
const MilestoneInfo* FindMilestone(const std::string& id);

// The player's streak and milestones: which works were finished, the run
// of days with a finished picture, what was reached and what was already
// told. Kept in one small JSON file beside the settings, replaced
// atomically after every change; the progress files are not touched.
class MilestoneBook {
 public:
  static constexpr std::size_t kMaxFileBytes = 512 * 1024;
  // The newest works kept by key; older ones still count in finishedCount.
  static constexpr std::size_t kMaxKeys = 4000;
  static constexpr std::size_t kMaxKeyLength = 200;

  enum class LoadOutcome {
    Fresh,       // no file yet
    Read,
    Damaged,     // moved aside; the counts start again
    Unreadable,  // there but not readable: left alone and never replaced this run
  };

  explicit MilestoneBook(std::filesystem::path file);
  LoadOutcome Load();
  const std::filesystem::path& file() const { return file_; }

  // A finished work on a day, under every name it is known by (its
  // catalogue ID, its file's name, its picture's content key). A work
  // counts once: when one of its names is already in the book, nothing
  // changes, neither the count nor the streak; its new names are kept.
  // Returns the milestones this reaches, in card order.
  std::vector<std::string> RecordFinish(const std::vector<std::string>& names, LocalDate day);
  std::vector<std::string> RecordFinish(const std::string& key, LocalDate day) {
    return RecordFinish(std::vector<std::string>{key}, day);
  }
  // Every picture of a category finished; returns the milestones reached.
  std::vector<std::string> RecordWholeCategory(const std::string& category);

  bool HasFinished(const std::string& key) const;
  int finishedCount() const { return finishedCount_; }
  // Consecutive days up to today (or yesterday, today still to come) with a
  // finished picture; 0 once a whole day went by without one.
  int StreakOn(LocalDate today) const;
  int bestStreak() const { return bestStreak_; }
  bool Reached(const std::string& id) const;
  const std::string& wholeCategory() const { return wholeCategory_; }

  // Reached milestones not yet told, oldest first; marks them told.
  std::vector<std::string> TakeUntold();

  // The file's text for the current state.
  std::string ToJson() const;

 private:
  bool FromJson(const std::string& text);
  std::vector<std::string> Reach(std::initializer_list<const char*> candidates);
  void Save();

  std::filesystem::path file_;
  bool writable_ = true;
  std::vector<std::string> finished_;  // keys, oldest first
  int finishedCount_ = 0;
  std::optional<LocalDate> lastDay_;
  int streak_ = 0;  // days in a row ending on lastDay_
  int bestStreak_ = 0;
  std::vector<std::string> reached_;
  std::vector<std::string> told_;
  std::string wholeCategory_;  // the first category finished whole
};

}  // namespace velmora
