#pragma once

#include <filesystem>
#include <string>

namespace velmora::tools {

// A contact sheet for reviewing the pictures of a built catalogue: those
// whose ID starts with `prefix`, from the `first` of them on, at most
// `count`, ten a row in catalogue order, each enlarged to a square of 120
// pixels on white. Returns an error text, empty when the PNG was written.
std::string WriteContactSheet(const std::filesystem::path& catalogueFolder, const std::string& prefix, int first,
                              int count, const std::filesystem::path& out);

}  // namespace velmora::tools
