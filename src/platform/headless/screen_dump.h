#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace velmora {

class Engine;

// What is on screen as one JSON object: "scene" (the active scene's name),
// "objects" (every shown UI object in drawing order: name, rect [x, y, w, h]
// in screen pixels from the top-left, text for labels, interactable, active
// for toggles) and the sections the shown scene adds (ScreenReport).
nlohmann::json DumpScreen(Engine& engine);

// Writes DumpScreen as a file; returns an error text, empty on success.
std::string WriteScreenDump(Engine& engine, const std::filesystem::path& file);

}  // namespace velmora
