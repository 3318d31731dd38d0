#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gamescene/grid_text.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace velmora {

// Builds the number labels of the picture: one text label per picture
// column, holding that column's numbers from the bottom up as words, and
// hands them to a GridText that moves every word onto its pixel's cell.
// The picture area is 100 x 100 units of this object's local space; the
// labels sit at this object's origin, unrotated and unscaled.
class GenerateNumberTexture : public Component {
 public:
  // Side of the picture area in the labels' local units.
  static constexpr float kAreaSize = 100.0f;

  // --- scene references ---
  Ref<GridText> _GridText;        // places the words
  Ref<GameObject> _StartPoint;    // local position: the area's bottom-left corner
  Prefab labelTemplate;           // a Text label with the numbers' font, colour, alignment

  // Labels built by the last run, one per column, left to right.
  std::vector<Ref<Text>> labels;

  // Builds the labels for the current puzzle and starts their placement.
  void Initialize();
  void Generate2();

  // The words of one column, bottom up: each code >= 1 as its decimal
  // number, every other code as the placeholder "k", each followed by " ".
  static std::string ColumnText(std::span<const int32_t> codes);
  // Font size of the numbers for a picture of W x H cells whose longest
  // number has `digits` digits, as a share of the cell's smaller side:
  // large enough that a digit stands at least 45 % of the cell high, small
  // enough that the longest number stays inside its cell.
  static float FontSizeFor(int width, int height, int digits = 2);
  static constexpr float kEmPerCellUpToTwoDigits = 0.64f;
  static constexpr float kEmPerCellThreeDigits = 0.48f;

 private:
  void DestroyLabels();
};

}  // namespace velmora
