#pragma once

namespace velmora {

class Engine;

inline constexpr const char* kSplashScene = "SplashScene";
inline constexpr const char* kMenuScene = "MenuScene";
inline constexpr const char* kGameScene = "SampleScene";
inline constexpr const char* kImportScene = "CreateImportScene";

// Registers the builders of the app's scenes with the engine.
void RegisterScenes(Engine& engine);

}  // namespace velmora
