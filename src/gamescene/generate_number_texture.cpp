/*
 * Turns the puzzle's number matrix into text labels and passes them on for placement. A run
 * removes the labels of the run before, works out one font size for the whole picture, makes the
 * labels in matrix order, and ends by giving GridText the list with the first cell's centre and
 * the cell size. Word order and label order tie a number to its cell, so both must be kept.
 */
#include "gamescene/generate_number_texture.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/instantiate.h"
#include "platform/ui/transform.h"
#include "puzzle/texture_manager.h"

namespace velmora {

// Each code gives exactly one word, so word n stands for row n: 3, 0, 12 becomes "3 k 12 ".
// Leaving out a code below 1 would shift all later numbers of the picture.
std::string GenerateNumberTexture::ColumnText(std::span<const int32_t> codes) {
  std::string text;
  text.reserve(codes.size() * 4);
  char digits[16];
  for (const int32_t code : codes) {
    if (code >= 1) {
      const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
      text.append(digits, end);
    } else {
      text.push_back('k');
    }
    text.push_back(' ');
  }
  return text;
}

// For 50 x 40 cells the sides are 2 and 2.5, so two digits give 2 * 0.64 = 1.28 and four digits 2
// * 0.48 * 3 / 4 = 0.72. Both cell counts must be above 0, which Generate2 checks first.
float GenerateNumberTexture::FontSizeFor(int width, int height, int digits) {
  const float cellW = kAreaSize / static_cast<float>(width);
  const float cellH = kAreaSize / static_cast<float>(height);
  const float share = digits <= 2 ? kEmPerCellUpToTwoDigits : kEmPerCellThreeDigits * 3.0f / static_cast<float>(digits);
  return std::min(cellW, cellH) * share;
}

void GenerateNumberTexture::Initialize() { Generate2(); }

void GenerateNumberTexture::Generate2() {
  DestroyLabels();
  const TextureManager* model = TextureManager::Instance();
  if (model == nullptr || !model->texture) {
    Log::Error("GenerateNumberTexture: there is no puzzle to label");
    return;
  }
  const int W = model->texture->width();
  const int H = model->texture->height();
  const NumberGrid& codes = model->numberMatrix;
  if (W <= 0 || H <= 0 || codes.empty()) return;
  const float cellW = kAreaSize / static_cast<float>(W);
  const float cellH = kAreaSize / static_cast<float>(H);
  int32_t largest = 1;
  for (const auto column : codes)
    for (const int32_t code : column) largest = std::max(largest, code);
  const float fontSize = FontSizeFor(W, H, static_cast<int>(std::to_string(largest).size()));

  for (const auto column : codes) {
    Text* label = Instantiate<Text>(labelTemplate, gameObject());
    if (label == nullptr) {
      Log::Error("GenerateNumberTexture: the label template makes no text label");
      // Placement counts words through all labels, so a partial set is not kept.
      DestroyLabels();
      return;
    }
    label->SetText(ColumnText(column));
    label->SetFontSize(fontSize);
    labels.emplace_back(label);
  }

  Vector3 corner;
  if (GameObject* startPoint = _StartPoint.get())
    if (const Transform* t = Transform::Of(*startPoint)) corner = t->localPosition();
  // GridText wants cell centres, so the first lies half a cell in from the corner.
  const Vector3 start = corner + Vector3{cellW * 0.5f, cellH * 0.5f, 0.0f};

  GridText* grid = _GridText.get();
  if (grid == nullptr) {
    Log::Error("GenerateNumberTexture: no GridText to place the numbers");
    return;
  }
  // The row counter wraps after each label's own number of words (the
  // column height), so every number lands on its own pixel also when the
  // picture is not square; for a square picture this is the width.
  grid->SetWordsToGridMultiple(labels, start, H, H, cellW, cellH);
}

void GenerateNumberTexture::DestroyLabels() {
  // The label's whole object goes, not just its Text; refs that no longer lead to one are skipped.
  for (const Ref<Text>& label : labels)
    if (Text* live = label.get()) engine().Destroy(&live->gameObject());
  labels.clear();
}

}  // namespace velmora
