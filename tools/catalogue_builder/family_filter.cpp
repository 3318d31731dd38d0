/*
 * Finds out whether a name or title touches a subject the library leaves out, and which one. The
 * text is first brought into a plain form of lower-case words with single spaces, then searched
 * for each phrase of the subject table as whole words.
 */
#include "tools/catalogue_builder/family_filter.h"

#include <cctype>

namespace velmora::tools {
namespace {

// Lower-case words separated by single spaces: "Man_Drinking-Beer.svg"
// becomes " man drinking beer svg ", so a phrase matches with spaces round it.
std::string Words(std::string_view text) {
  // The space at the start lets the first word match like one in the middle.
  std::string out = " ";
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are parts of UTF-8 characters and count as letters, so an accented letter
    // does not split a word.
    if (std::isalnum(u) || u >= 0x80) {
      out += static_cast<char>(std::tolower(u));
    } else if (out.back() != ' ') {
      out += ' ';
    }
  }
  if (out.back() != ' ') out += ' ';
  return out;
}

}  // namespace

// Phrases must be in the form Words makes, lower case with single spaces and no punctuation, or
// they never match. Plurals need their own entry, because "gun" does not match "guns".
const std::vector<LeftOutSubject>& LeftOutSubjects() {
  static const std::vector<LeftOutSubject> subjects = {
      {"weapons",
       {"gun", "guns", "pistol", "water pistol", "rifle", "revolver", "handgun", "firearm", "ammunition",
        "bomb", "bombs", "grenade", "missile", "cannon", "dagger", "kitchen knife", "sword", "swords", "crossed swords",
        "axe", "bow and arrow", "crossbow", "spear", "weapon", "weapons", "military", "soldier", "army", "war",
        "oncoming fist"}},
      {"drugs", {"syringe", "pill", "pills", "drug", "drugs", "marijuana", "cannabis"}},
      {"alcohol",
       {"beer", "beer mug", "clinking beer mugs", "wine", "wine glass", "cocktail", "cocktail glass", "tropical drink",
        "sake", "champagne", "bottle with popping cork", "clinking glasses", "tumbler glass", "whisky", "whiskey",
        "vodka", "liquor", "martini", "drunk", "pub", "alcohol"}},
      {"tobacco", {"cigarette", "cigar", "smoking", "tobacco"}},
      {"blood", {"drop of blood", "blood", "bloody", "wound"}},
      {"death",
       {"coffin", "funeral", "funeral urn", "urn", "skull", "skull and crossbones", "headstone", "grave", "tombstone",
        "dead", "death", "zombie", "skeleton", "pirate flag", "gallows", "cemetery", "devil", "demon",
        "smiling face with horns", "angry face with horns"}},
      {"rude gestures", {"middle finger", "face with symbols on mouth", "swearing"}},
      {"adult-only signs", {"no one under eighteen", "nude", "naked", "sexy"}},
      {"excrement", {"pile of poo", "poo", "poop", "excrement", "toilet"}},
  };
  return subjects;
}

// Returns the subject of the first match in table order, or an empty string: "wine glass and
// skull" gives "alcohol", which stands before "death". The spaces round the phrase keep "war" from
// matching "warm".
std::string LeftOutSubjectOf(std::string_view text) {
  const std::string words = Words(text);
  for (const LeftOutSubject& subject : LeftOutSubjects())
    for (const std::string& phrase : subject.words)
      if (words.find(" " + phrase + " ") != std::string::npos) return subject.subject;
  return {};
}

}  // namespace velmora::tools
