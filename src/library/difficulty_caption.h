#pragma once

#include <string>

#include "catalogue/picture_difficulty.h"

namespace velmora {

// A difficulty as the player reads it, on a tile's badge and on the
// library's filter, in the current language.
std::string DifficultyCaption(Difficulty difficulty);
// The same for a picture's stored difficulty ("Easy", "Medium", "Hard");
// empty for none.
std::string DifficultyCaption(const std::string& storedName);

}  // namespace velmora
