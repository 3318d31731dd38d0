#pragma once

#include <string>
#include <vector>

namespace velmora::WebLanguages {

// The browser's navigator.languages ("de-DE", "en"), most wanted first;
// navigator.language alone where the list is missing.
std::vector<std::string> Preferred();

}  // namespace velmora::WebLanguages
