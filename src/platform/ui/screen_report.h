#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace velmora {

// Facts a scene adds to the scripted runner's screen dump under keys of its
// own (the game scene adds "picture"). A scene adds its section while it is
// shown and removes it when it goes.
namespace ScreenReport {
using Section = std::function<nlohmann::json()>;

// Returns an id for Remove; a later section under the same key replaces an earlier one.
int Add(std::string key, Section section);
// Removes the section if it is still the one added under that id.
void Remove(int id);
// Every section's current value, by key.
nlohmann::json Collect();
}  // namespace ScreenReport

}  // namespace velmora
