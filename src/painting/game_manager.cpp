/*
 * Keeps the two fill-tool counts in step between memory, their labels and PersistentData. Start
 * loads both counts, or falls back to defaults without storage; after that, taking or adding a
 * unit changes the field first and passes the new value on to label and storage. A missing label
 * or storage is skipped at each step, so the counts still work in memory.
 */
#include "painting/game_manager.h"

#include <string>

#include "storage/persistent_data.h"

namespace velmora {
namespace {

void Show(const Ref<Text>& label, int32_t count) {
  if (Text* text = label.get()) text->SetText(std::to_string(count));
}

// Takes one unit of `count`, shows it on `label` and stores it with `store`.
template <typename Store>
bool TakeOne(int32_t& count, const Ref<Text>& label, Store store) {
  // An empty stock leaves before the label or storage is touched, so taking never drives a count
  // below zero.
  if (count <= 0) return false;
  count = count - 1;
  Show(label, count);
  if (PersistentData* storage = PersistentData::Instance()) store(*storage, count);
  return true;
}

}  // namespace

void GameManager::Start() {
  if (PersistentData* storage = PersistentData::Instance()) {
    magicFillCount = storage->GetMagicFillCount();
    floodFillCount = storage->GetFloodFillCount();
  } else {
    // A scene run without storage (a test, a tool) starts with the default stock.
    magicFillCount = PersistentData::kDefaultToolCount;
    floodFillCount = PersistentData::kDefaultToolCount;
  }
  UpdateToolCountUI();
}

bool GameManager::TakeMagicFill() {
  return TakeOne(magicFillCount, magicFillText,
                 [](PersistentData& storage, int32_t count) { storage.SetMagicFillCount(count); });
}

bool GameManager::TakeFloodFill() {
  return TakeOne(floodFillCount, floodFillText,
                 [](PersistentData& storage, int32_t count) { storage.SetFloodFillCount(count); });
}

// A tool other than Flood or Magic changes no count and only redraws the labels.
void GameManager::AddOne(FillTool tool) {
  PersistentData* storage = PersistentData::Instance();
  if (tool == FillTool::Flood) {
    floodFillCount = floodFillCount + 1;
    if (storage) storage->SetFloodFillCount(floodFillCount);
  } else if (tool == FillTool::Magic) {
    magicFillCount = magicFillCount + 1;
    if (storage) storage->SetMagicFillCount(magicFillCount);
  }
  UpdateToolCountUI();
}

void GameManager::UpdateToolCountUI() {
  Show(magicFillText, magicFillCount);
  Show(floodFillText, floodFillCount);
}

}  // namespace velmora
