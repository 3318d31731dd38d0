#pragma once

// The library's second emoji style: EmojiOne's drawings (Debian's
// ruby-gemojione), one SVG per emoji named by its code points. They take
// the emoji list's names and categories; only the categories of things a
// player paints gladly (animals, plants, food, places, vehicles, weather,
// holidays, sports, music, clothing, objects) take them, not faces,
// people, symbols or flags.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/catalogue_builder/catalogue_conversion.h"

namespace velmora::tools {

// "1F98A.svg", "0023-20E3.svg": upper-case hex code points joined by '-',
// without the emoji presentation selector FE0F.
std::string EmojiSvgFileName(const std::vector<char32_t>& codePoints);

// "emojione-1f98a": the code points as in the first style's IDs.
std::string EmojiSvgId(const std::vector<char32_t>& codePoints);

// Whether a picture of this library category is also made in the second style.
bool TakesSecondEmojiStyle(const std::string& category);

// Whether the emoji (by its list name) was left out of this style on review.
bool LeftOutOfSecondStyle(const std::string& name);

// Its grids: the small ones of the first style up to a detailed 96.
inline constexpr GridSize kEmojiSvgGrids[] = {{32, 20}, {48, 32}, {64, 32}, {96, 40}};

// The catalogue version that added them (after the first clip art's).
inline constexpr int kEmojiSvgVersion = 170;

// The rendered side: several times the largest grid.
inline constexpr int kEmojiSvgRenderSide = 480;

}  // namespace velmora::tools
