/*
 * Keeps the finished works, the day streak and the reached milestones, and mirrors them to a JSON
 * file. Load either accepts a file whole or starts empty, and turns saving off when the old file
 * could not be read or moved aside. RecordFinish updates the count and streak first, then derives
 * milestones from them through Reach, and saves once at the end. TakeUntold later hands out what
 * was reached but not yet told.
 */
#include "storage/milestones.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/core/i18n/translation.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

using Json = nlohmann::json;
constexpr int kVersion = 1;

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A list of strings from the file, or nullopt for any other shape.
std::optional<std::vector<std::string>> Strings(const Json& object, const char* key) {
  const auto it = object.find(key);
  // A missing key is an empty list, but a wrong shape is nullopt, which makes FromJson reject the
  // whole file.
  if (it == object.end()) return std::vector<std::string>{};
  if (!it->is_array()) return std::nullopt;
  std::vector<std::string> out;
  for (const Json& item : *it) {
    if (!item.is_string()) return std::nullopt;
    out.push_back(item.get<std::string>());
  }
  return out;
}

std::optional<int> Count(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return 0;
  if (!it->is_number_integer()) return std::nullopt;
  const auto value = it->get<int64_t>();
  // The range is checked on the 64-bit value, before the cast to int could cut it down. Both 0 and
  // 1000000 pass.
  if (value < 0 || value > 1000000) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

const std::vector<MilestoneInfo>& AllMilestones() {
  // The ids are what the file stores, and FromJson rejects ids it cannot find here. Renaming or
  // removing one would make existing files that hold it count as damaged.
  static const std::vector<MilestoneInfo> all{
      {"first", N_("First picture"), N_("Your first picture is finished. Lovely work!")},
      {"finished-10", N_("10 pictures"), N_("Ten pictures finished. You are on a roll!")},
      {"finished-50", N_("50 pictures"), N_("Fifty pictures finished. What a collection!")},
      {"finished-100", N_("100 pictures"), N_("One hundred pictures finished. Truly a master of colour!")},
      {"streak-7", N_("7-day streak"), N_("Seven days in a row. Keep the flame going!")},
      {"streak-30", N_("30-day streak"), N_("Thirty days in a row. Amazing dedication!")},
      {"category", N_("A whole category"), N_("Every picture of a category finished. Bravo!")},
  };
  return all;
}

const MilestoneInfo* FindMilestone(const std::string& id) {
  for (const MilestoneInfo& info : AllMilestones())
    if (id == info.id) return &info;
  return nullptr;
}

MilestoneBook::MilestoneBook(std::filesystem::path file) : file_(std::move(file)) {}

MilestoneBook::LoadOutcome MilestoneBook::Load() {
  *this = MilestoneBook(file_);
  const Files::FileRead read = Files::ReadFile(file_, kMaxFileBytes);
  if (read.outcome == Files::ReadOutcome::Missing) return LoadOutcome::Fresh;
  if (read.outcome == Files::ReadOutcome::Failed) {
    // Save does nothing from here on, so a file that could not be read is not overwritten with an
    // empty book.
    writable_ = false;
    Log::Warning("The milestones file cannot be read (" + read.error + "); it is left as it is and nothing is kept");
    return LoadOutcome::Unreadable;
  }
  if (read.ok() && FromJson(read.text())) return LoadOutcome::Read;
  *this = MilestoneBook(file_);
  const std::filesystem::path aside = Files::MoveAside(file_);
  if (aside.empty()) {
    // The damaged file is still in its place, so saving is turned off to keep it from being
    // replaced.
    writable_ = false;
    Log::Error("The milestones file " + file_.string() + " is damaged and cannot be moved aside; nothing is kept");
    return LoadOutcome::Unreadable;
  }
  Log::Warning("The milestones file was damaged" + (read.ok() ? std::string() : " (" + read.error + ")") +
               "; kept as " + aside.string() + ", the counts start again");
  return LoadOutcome::Damaged;
}

bool MilestoneBook::FromJson(const std::string& text) {
  // With exceptions off, bad JSON gives a discarded value, which is not an object and fails the
  // next check.
  const Json json = Json::parse(text, nullptr, false);
  if (!json.is_object()) return false;
  const auto version = json.find("version");
  if (version == json.end() || !version->is_number_integer() || version->get<int64_t>() != kVersion) return false;
  auto finished = Strings(json, "finished");
  auto reached = Strings(json, "reached");
  auto told = Strings(json, "told");
  const auto count = Count(json, "finishedCount");
  const auto streak = Count(json, "streak");
  const auto best = Count(json, "bestStreak");
  if (!finished || !reached || !told || !count || !streak || !best) return false;
  if (finished->size() > kMaxKeys) return false;
  for (const std::string& key : *finished)
    if (key.empty() || key.size() > kMaxKeyLength) return false;
  for (const auto* list : {&*reached, &*told})
    for (const std::string& id : *list)
      if (!FindMilestone(id)) return false;
  std::optional<LocalDate> lastDay;
  if (const auto it = json.find("lastDay"); it != json.end()) {
    if (!it->is_string()) return false;
    lastDay = LocalDate::Parse(it->get<std::string>());
    if (!lastDay) return false;
  }
  // A streak and its last day exist only together: a streak of 3 without lastDay is rejected, and
  // so is a lastDay with streak 0.
  if ((*streak > 0) != lastDay.has_value()) return false;
  if (const auto it = json.find("wholeCategory"); it != json.end()) {
    if (!it->is_string()) return false;
    wholeCategory_ = it->get<std::string>();
  }
  // The checks are all behind us, so a rejected file never leaves the book half filled.
  finished_ = std::move(*finished);
  finishedCount_ = *count;  // a work may be kept under more than one name
  lastDay_ = lastDay;
  streak_ = *streak;
  // The best streak is never below the running one: a stored best of 2 with a streak of 5 loads as
  // 5.
  bestStreak_ = std::max(*best, *streak);
  reached_ = std::move(*reached);
  told_ = std::move(*told);
  return true;
}

std::string MilestoneBook::ToJson() const {
  Json json = Json::object();
  json["version"] = kVersion;
  json["finished"] = finished_;
  json["finishedCount"] = finishedCount_;
  if (lastDay_) json["lastDay"] = lastDay_->ToString();
  json["streak"] = streak_;
  json["bestStreak"] = bestStreak_;
  json["reached"] = reached_;
  json["told"] = told_;
  if (!wholeCategory_.empty()) json["wholeCategory"] = wholeCategory_;
  return json.dump();
}

void MilestoneBook::Save() {
  if (!writable_) return;
  if (!Files::CreateDirectory(file_.parent_path())) {
    Log::Error("Cannot create the folder of " + file_.string());
    return;
  }
  if (const std::string error = Files::WriteAllTextAtomic(file_, ToJson()); !error.empty())
    Log::Error("Cannot save the milestones: " + error);
}

// Adds the candidates not yet reached and returns just those. It does not save; that is left to
// the caller.
std::vector<std::string> MilestoneBook::Reach(std::initializer_list<const char*> candidates) {
  std::vector<std::string> now;
  for (const char* id : candidates)
    if (!Reached(id)) {
      reached_.push_back(id);
      now.push_back(id);
    }
  return now;
}

std::vector<std::string> MilestoneBook::RecordFinish(const std::vector<std::string>& names, LocalDate day) {
  std::vector<std::string> kept;
  // Empty, overlong and repeated names are dropped. FromJson refuses empty or overlong keys, so
  // keeping one would make the saved file unloadable.
  for (const std::string& name : names)
    if (!name.empty() && name.size() <= kMaxKeyLength && !Contains(kept, name)) kept.push_back(name);
  if (kept.empty()) return {};
  // This must be worked out before the loop below adds the names, or every work would look
  // finished before.
  const bool known = std::any_of(kept.begin(), kept.end(), [this](const std::string& name) { return HasFinished(name); });
  bool changed = false;
  for (const std::string& name : kept) {
    if (HasFinished(name)) continue;
    // New names go to the back, so the trim to kMaxKeys drops the oldest from the front.
    // finishedCount_ is not lowered by it.
    finished_.push_back(name);
    changed = true;
  }
  while (finished_.size() > kMaxKeys) finished_.erase(finished_.begin());
  if (known) {
    // Finished before: its new names are remembered, nothing is counted.
    if (changed) Save();
    return {};
  }
  ++finishedCount_;
  // Only a later day moves the streak; a second picture on the same day, or a day before lastDay_,
  // leaves it alone.
  if (!lastDay_ || *lastDay_ < day) {
    // With a streak of 4 ending on the 10th, a finish on the 11th makes it 5, and one on the 13th
    // starts again at 1.
    streak_ = lastDay_ && lastDay_->AddDays(1) == day ? streak_ + 1 : 1;
    lastDay_ = day;
    bestStreak_ = std::max(bestStreak_, streak_);
  }
  std::vector<std::string> now;
  auto reachIf = [&](bool condition, const char* id) {
    if (!condition) return;
    for (std::string& reached : Reach({id})) now.push_back(std::move(reached));
  };
  // Each threshold is tested on every counted finish, and Reach filters out those already held. At
  // a count of 12, "finished-10" is returned only if it was not reached earlier.
  reachIf(finishedCount_ >= 1, "first");
  reachIf(finishedCount_ >= 10, "finished-10");
  reachIf(finishedCount_ >= 50, "finished-50");
  reachIf(finishedCount_ >= 100, "finished-100");
  reachIf(streak_ >= 7, "streak-7");
  reachIf(streak_ >= 30, "streak-30");
  Save();
  return now;
}

std::vector<std::string> MilestoneBook::RecordWholeCategory(const std::string& category) {
  std::vector<std::string> now = Reach({"category"});
  // Only the first whole category gets past this, so later ones neither replace wholeCategory_ nor
  // cause a save.
  if (!now.empty()) {
    wholeCategory_ = category;
    Save();
  }
  return now;
}

bool MilestoneBook::HasFinished(const std::string& key) const { return Contains(finished_, key); }

int MilestoneBook::StreakOn(LocalDate today) const {
  if (!lastDay_) return 0;
  const int64_t gap = today.DayNumber() - lastDay_->DayNumber();
  // A streak ending yesterday (gap 1) still stands, as today's picture may yet come. A gap of 2
  // gives 0, and so does a negative one, when today lies before lastDay_.
  return gap == 0 || gap == 1 ? streak_ : 0;
}

bool MilestoneBook::Reached(const std::string& id) const { return Contains(reached_, id); }

std::vector<std::string> MilestoneBook::TakeUntold() {
  std::vector<std::string> untold;
  for (const std::string& id : reached_)
    if (!Contains(told_, id)) untold.push_back(id);
  if (untold.empty()) return untold;
  // Marked and saved before the caller shows anything, so a second call does not return the same
  // ids.
  told_.insert(told_.end(), untold.begin(), untold.end());
  Save();
  return untold;
}

}  // namespace velmora
