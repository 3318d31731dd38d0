/*
 * Turns the text field and the difficulty filter into one page of matches. Typing, the difficulty
 * step and the back step change those inputs and then run Apply, which reads both anew, refills
 * matches_ and swaps the browsing pages for the results page or back.
 */
#include "library/library_search.h"

#include "frame/main_menu_manager.h"
#include "library/catalogue_search.h"
#include "library/image_content_filler.h"
#include "library/image_data_holder.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "storage/persistent_data.h"

namespace velmora {

void LibrarySearch::Start() {
  if (field) {
    Ref<LibrarySearch> self = this;
    field->onValueChanged.Subscribe([self](const std::string&) {
      if (LibrarySearch* search = self.get()) search->Apply();
    });
  }
  // The filler keeps the address of matches_, so Apply changes that list in place and need not
  // hand it over again.
  if (results) results->ownCategory = &matches_;
  if (difficultyLabel) difficultyLabel->SetText(kAllDifficulties);
  if (MainMenuManager* menu = MainMenuManager::Instance())
    menu->backStep = [self = Ref<LibrarySearch>(this)] { return self && self->Leave(); };
}

bool LibrarySearch::Leave() {
  const bool typing = field && (field->focused() || !field->text().empty());
  if (!typing && !difficulty_) return false;
  // Reset before the text is emptied: SetText raises Apply, which would otherwise search once more
  // by the old difficulty.
  difficulty_.reset();
  if (difficultyLabel) difficultyLabel->SetText(kAllDifficulties);
  if (field) {
    field->Blur();
    field->SetText("");  // raises Apply when the text changes
  }
  // Needed when only a difficulty was picked: the text is already empty then, so SetText changes
  // nothing and raises no Apply.
  Apply();
  return true;
}

void LibrarySearch::NextDifficulty() {
  if (!difficulty_) difficulty_ = Difficulty::Easy;
  else if (*difficulty_ == Difficulty::Easy) difficulty_ = Difficulty::Medium;
  else if (*difficulty_ == Difficulty::Medium) difficulty_ = Difficulty::Hard;
  else difficulty_.reset();
  if (difficultyLabel)
    difficultyLabel->SetText(difficulty_ ? std::string(DifficultyName(*difficulty_)) : std::string(kAllDifficulties));
  Apply();
}

void LibrarySearch::Apply() {
  const std::string query = field ? field->text() : std::string();
  const bool filtering = !query.empty() || difficulty_;
  if (!filtering) {
    matches_.imageIDs.clear();
    if (resultsPage) resultsPage->SetActive(false);
    if (browsing) browsing->SetActive(true);
    return;
  }
  PersistentData* storage = PersistentData::Instance();
  // Without a catalogue the pages stay as they are.
  if (!storage || !storage->imageDataHolder) return;
  // The catalogue does not change while the menu lives: its search texts are made once.
  if (!search_) search_ = std::make_shared<CatalogueSearch>(*storage->imageDataHolder);
  matches_.imageIDs = search_->Find(query, difficulty_);
  if (browsing) browsing->SetActive(false);
  if (resultsPage) resultsPage->SetActive(true);
  if (noMatches) noMatches->SetActive(matches_.imageIDs.empty());
  // Runs after matches_ is refilled, since the filler reads its pictures from there.
  if (results) results->ShowFromStart();
}

}  // namespace velmora
