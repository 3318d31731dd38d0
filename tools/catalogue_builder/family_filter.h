#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::tools {

// One subject a relaxing family game leaves out, with the words that name it.
struct LeftOutSubject {
  std::string subject;             // "weapons"
  std::vector<std::string> words;  // whole words or phrases, lower case: "dagger", "water pistol"
};

// The one list of left-out subjects, applied to every source.
const std::vector<LeftOutSubject>& LeftOutSubjects();

// The subject a picture falls under by its name (an emoji's name, a clip
// art's title and file name); empty when it is fine for the family.
// Matching is by whole words, ignoring case: "bomb" leaves out "bomb" but
// not "bombay duck".
std::string LeftOutSubjectOf(std::string_view text);

}  // namespace velmora::tools
