/*
 * Locates the asset folder by testing candidates beside the running program, with a compiled-in
 * path as the last resort.
 */
#include "app/asset_folder.h"

#include <system_error>

namespace velmora {

std::filesystem::path AssetFolderFor(const std::filesystem::path& program) {
  std::error_code ec;
  const std::filesystem::path folder = program.parent_path();
  // The error_code overload makes an unreadable candidate count as missing instead of throwing.
  for (const std::filesystem::path& candidate : {folder / "assets", folder / VELMORA_INSTALLED_ASSETS})
    if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal();
  return VELMORA_ASSET_DIR;
}

std::filesystem::path AssetFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return VELMORA_ASSET_DIR;
  return AssetFolderFor(self);
}

}  // namespace velmora
