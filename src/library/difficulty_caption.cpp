/*
 * Turns a difficulty into translated text; a stored name is first parsed by DifficultyFromName and
 * then takes the same path.
 */
#include "library/difficulty_caption.h"

#include "platform/core/i18n/translation.h"

namespace velmora {

std::string DifficultyCaption(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return TrContext("difficulty", "Easy");
    case Difficulty::Medium: return TrContext("difficulty", "Medium");
    case Difficulty::Hard: return TrContext("difficulty", "Hard");
  }
  // Reached only by a value outside the three enumerators.
  return TrContext("difficulty", "Medium");
}

std::string DifficultyCaption(const std::string& storedName) {
  return storedName.empty() ? std::string() : DifficultyCaption(DifficultyFromName(storedName));
}

}  // namespace velmora
