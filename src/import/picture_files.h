#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace velmora {

// The picture files (PNG and JPEG by name) directly inside the folders,
// newest first, each once, at most `limit` of them. Folders that cannot be
// read are skipped; only regular files count.
std::vector<std::filesystem::path> ListPictureFiles(const std::vector<std::filesystem::path>& folders,
                                                    std::size_t limit = 400);

// Where the in-game picker looks: the pictures folder (XDG) and the home folder.
std::vector<std::filesystem::path> PictureFolders();

}  // namespace velmora
