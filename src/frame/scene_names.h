#pragma once

namespace velmora {

// The app's four scenes, loaded by these names.
namespace SceneNames {
inline constexpr const char* kSplash = "SplashScene";
inline constexpr const char* kMenu = "MenuScene";
inline constexpr const char* kGame = "SampleScene";
inline constexpr const char* kImport = "CreateImportScene";
}  // namespace SceneNames

}  // namespace velmora
