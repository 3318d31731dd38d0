#pragma once

#include <memory>
#include <optional>
#include <string>

#include "catalogue/picture_difficulty.h"
#include "library/image_data.h"
#include "platform/scene/component.h"

namespace velmora {

class CatalogueSearch;
class ImageContentFiller;
class Text;
class TextField;

// The search at the top of the library: as the player types into the
// field or picks a difficulty, the category pages give way to one page of
// every matching picture of the catalogue, updated in the same frame; an
// empty field with every difficulty brings the category pages back.
class LibrarySearch : public Component {
 public:
  Ref<TextField> field;             // set in the scene
  Ref<GameObject> browsing;         // set in the scene: the category tabs and pages
  Ref<GameObject> resultsPage;      // set in the scene: the page of matches
  Ref<ImageContentFiller> results;  // set in the scene: the filler of that page
  Ref<GameObject> noMatches;        // set in the scene: shown when nothing matches
  Ref<Text> difficultyLabel;        // set in the scene: the filter's caption

  // Every difficulty, then Easy, Medium, Hard, and round again.
  void NextDifficulty();
  // The back key's step in the menu: while the field has the focus or
  // holds text, or a difficulty is picked, empties the field, ends its
  // focus and shows every difficulty, so the category pages come back.
  // False when there was no search to leave.
  bool Leave();
  std::optional<Difficulty> difficulty() const { return difficulty_; }
  // The matches shown, in their order.
  const ImageDataCategory& matches() const { return matches_; }

  static constexpr const char* kAllDifficulties = "All levels";

 protected:
  void Start() override;

 private:
  void Apply();
  std::optional<Difficulty> difficulty_;
  ImageDataCategory matches_{"Search results", {}};
  std::shared_ptr<const CatalogueSearch> search_;
};

}  // namespace velmora
