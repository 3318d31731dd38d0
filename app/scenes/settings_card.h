#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velmora {

class GameObject;
class RectTransform;

// The settings card of the menu: a title, one row per setting, and an OK
// button. The card grows with its rows, so a setting is one more entry in
// Rows().
namespace SettingsCard {

inline constexpr float kRowHeight = 150.0f;

// One row: `fill` lays out its content in `row`, an element as wide as the
// card (less its margins) and kRowHeight high, named `name`.
struct Row {
  std::string name;
  std::function<void(RectTransform& row)> fill;
};

// The rows in the order the card shows them.
std::vector<Row> Rows();

// A row's title at its left edge.
void AddRowTitle(RectTransform& row, const std::string& title);

// Builds the card hidden under `canvas` (a popup canvas of the menu).
void Build(GameObject& canvas);

}  // namespace SettingsCard

}  // namespace velmora
