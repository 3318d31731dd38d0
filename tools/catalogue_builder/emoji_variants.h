#pragma once

#include <vector>

#include "tools/catalogue_builder/emoji_list.h"

namespace velmora::tools {

// Whether an emoji is a gender or family copy of another one of the list,
// whose default (gender-neutral) form the library keeps instead: "woman
// cook" and "man cook" of "cook", "man" and "woman" of "person", the
// families of two or three people of "family". Skin tones and hair styles
// never reach the list (ParseEmojiTest leaves them out).
std::vector<bool> GenderAndFamilyCopies(const std::vector<EmojiEntry>& emoji);

}  // namespace velmora::tools
