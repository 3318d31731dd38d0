/*
 * Moves the glyphs of laid-out labels onto grid cells by shifting their vertices, spread over
 * several frames. A call resets the counters and starts a coroutine that places label after label
 * and pauses when the frame's budget is used up. The cell counters are members that run on from
 * one label to the next, so the order of the labels decides where their words land.
 */
#include "gamescene/grid_text.h"

#include <utility>

namespace velmora {

void GridText::SetWordsToGridMultiple(std::vector<Ref<Text>> labels, Vector3 start, int row, int column,
                                      float widthOffset, float heightOffset) {
  // The old run must stop before the reset, since it advances the same counters.
  placement_.Stop();
  this->row = row;
  rows = 0;
  columns = 0;
  budget = kLabelsPerFrame;
  currentLabel = 0;
  // The coroutine owns its list of labels by value, so the list survives the pauses between
  // frames.
  placement_ = StartTask(PlaceLabels(std::move(labels), start, widthOffset, heightOffset));
}

Task GridText::PlaceLabels(std::vector<Ref<Text>> labels, Vector3 start, float widthOffset, float heightOffset) {
  const int count = static_cast<int>(labels.size());
  for (currentLabel = 0; currentLabel < count; ++currentLabel) {
    // A label destroyed meanwhile has no words left to place.
    if (Text* label = labels[static_cast<std::size_t>(currentLabel)].get())
      PlaceLabel(*label, start, widthOffset, heightOffset);
    if (--budget > 0) continue;
    budget = kLabelsPerFrame;
    // No pause follows the last label: 25 labels pause after the 10th and the 20th, 20 labels only
    // after the 10th.
    if (currentLabel + 1 < count) co_await NextFrame{};
  }
}

void GridText::PlaceLabel(Text& label, Vector3 start, float widthOffset, float heightOffset) {
  // The layout has to be current before its characters, words and vertices are read.
  label.ForceMeshUpdate();
  TextInfo& info = label.textInfo();
  if (info.characterInfo.empty()) return;

  // Every glyph is centred vertically by half the height of the label's
  // first glyph.
  const TextCharacterInfo& firstOfLabel = info.characterInfo.front();
  const float h = (firstOfLabel.topLeft.y - firstOfLabel.bottomRight.y) * 0.5f;

  // Gives the four vertices of a glyph, or null when its indices fall outside the mesh data.
  auto quadOf = [&info](const TextCharacterInfo& c) -> Vector3* {
    if (c.meshIndex < 0 || static_cast<std::size_t>(c.meshIndex) >= info.meshInfo.size()) return nullptr;
    std::vector<Vector3>& vertices = info.meshInfo[static_cast<std::size_t>(c.meshIndex)].vertices;
    if (c.vertexIndex < 0 || static_cast<std::size_t>(c.vertexIndex) + 4 > vertices.size()) return nullptr;
    return vertices.data() + c.vertexIndex;
  };
  const int characterCount = static_cast<int>(info.characterInfo.size());

  for (const TextWordInfo& word : info.wordInfo) {
    if (word.characterCount <= 0) continue;
    if (word.firstCharacterIndex < 0 || word.lastCharacterIndex >= characterCount ||
        word.firstCharacterIndex > word.lastCharacterIndex)
      continue;
    const TextCharacterInfo& head = info.characterInfo[static_cast<std::size_t>(word.firstCharacterIndex)];
    if (head.character == U'k') {
      // The placeholder of a pixel without a number vanishes.
      if (Vector3* quad = quadOf(head))
        for (int v = 0; v < 4; ++v) quad[v] = Vector3{0.0f, 0.0f, 0.0f};
    } else {
      const TextCharacterInfo& tail = info.characterInfo[static_cast<std::size_t>(word.lastCharacterIndex)];
      const float half = (tail.bottomRight.x - head.bottomLeft.x) * 0.5f;
      const Vector3 cell = start + Vector3{widthOffset * static_cast<float>(columns),
                                           heightOffset * static_cast<float>(rows), 0.0f};
      // `s` sums the widths of the glyphs already placed. Two digits of width 1 without a gap have
      // half = 1, so their centres land at -0.5 and +0.5 from the cell's centre.
      float s = 0.0f;
      for (int j = word.firstCharacterIndex; j <= word.lastCharacterIndex; ++j) {
        const TextCharacterInfo& c = info.characterInfo[static_cast<std::size_t>(j)];
        const float w = c.bottomRight.x - c.bottomLeft.x;
        const Vector3 target = cell + Vector3{-half, 0.0f, 0.0f} + Vector3{s + w * 0.5f, 0.0f, 0.0f};
        const Vector3 centre = c.bottomLeft + Vector3{w * 0.5f, h, 0.0f};
        const Vector3 offset = target - centre;
        if (Vector3* quad = quadOf(c))
          for (int v = 0; v < 4; ++v) quad[v] = quad[v] + offset;
        s = s + w;
      }
    }
    // Placeholders use up a cell too, which keeps the following numbers on their own pixels.
    AdvanceCell();
  }
  label.UpdateVertexData();
}

// With row = 3, the first four words get (column, row) cells (0,0), (0,1), (0,2) and (1,0).
void GridText::AdvanceCell() {
  rows = rows + 1;
  if (rows >= row) {
    rows = 0;
    columns = columns + 1;
  }
}

}  // namespace velmora
