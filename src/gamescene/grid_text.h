#pragma once

#include <vector>

#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace velmora {

// Places the words of laid-out number labels onto the cells of a grid: the
// n-th word over all labels (labels in order) lands in cell
// (n / row, n % row), its glyphs packed side by side and centred on the
// cell. Placeholder words (first character 'k') are collapsed to nothing.
// The placement touches only vertex positions and runs ten labels per frame.
class GridText : public Component {
 public:
  // Labels placed per frame.
  static constexpr int kLabelsPerFrame = 10;

  // Placement state of the current run.
  int rows = 0;     // row counter: the cell row of the next word
  int columns = 0;  // column counter: the cell column of the next word
  int row = 0;      // the row counter wraps after this many words
  int budget = kLabelsPerFrame;  // labels left before the next pause
  int currentLabel = 0;          // index of the label being placed

  // Starts placing the words of `labels` and returns; the first ten labels
  // are placed before it returns. Cell (c, r) has its centre at
  // start + (c * widthOffset, r * heightOffset, 0) in the labels' local
  // space. `column` is accepted and not used. A new call replaces a run
  // that has not finished.
  void SetWordsToGridMultiple(std::vector<Ref<Text>> labels, Vector3 start, int row, int column,
                              float widthOffset, float heightOffset);

  // Whether a run is still placing labels.
  bool placing() const { return placement_.running(); }

 private:
  Task PlaceLabels(std::vector<Ref<Text>> labels, Vector3 start, float widthOffset, float heightOffset);
  void PlaceLabel(Text& label, Vector3 start, float widthOffset, float heightOffset);
  void AdvanceCell();

  TaskHandle placement_;
};

}  // namespace velmora
