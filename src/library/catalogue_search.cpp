/*
 * The constructor folds names and category names into one haystack per picture; Find folds the
 * query the same way and does plain substring searches. Each name in a haystack follows a space,
 * so looking for a space plus the word ties a match to the beginning of a word.
 */
#include "library/catalogue_search.h"

#include <unordered_map>

#include "library/image_data_holder.h"
#include "platform/core/i18n/translation.h"
#include "platform/ui/utf8.h"

namespace velmora {
namespace {

std::vector<std::string> Words(std::string_view query) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : FoldCase(query)) {
    if (c == ' ' || c == '\t') {
      // A moved-from string has no guaranteed content, hence the clear before the next word.
      if (!word.empty()) words.push_back(std::move(word)), word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace

std::string FoldCase(std::string_view text) {
  std::u32string codes = DecodeUtf8(text);
  for (char32_t& c : codes) c = LowerCaseOf(c);
  return EncodeUtf8(codes);
}

CatalogueSearch::CatalogueSearch(const ImageDataHolder& catalogue) {
  std::unordered_map<std::string, std::string> categoriesOf;
  for (const ImageDataCategory& category : catalogue.categories) {
    // Left out of the haystacks, so typing "popular" does not bring up everything listed there.
    if (category.Name == "Popular" || category.Name == ImageDataHolder::kNewCategory) continue;
    std::string names = " " + FoldCase(Tr(category.Name));
    if (const std::string english = " " + FoldCase(category.Name); english != names) names += english;
    for (const std::string& id : category.imageIDs) categoriesOf[id] += names;
  }
  entries_.reserve(catalogue.imageDatas.size());
  for (const ImageDataPtr& record : catalogue.imageDatas) {
    if (!record || record->ID.empty()) continue;
    Entry e;
    e.id = record->ID;
    e.name = FoldCase(TrPictureName(record->ID, record->name));
    e.englishName = FoldCase(record->name);
    // A fox named "Fuchs" in German, in a category "Tiere" (Animals), gives " fuchs fox tiere
    // animals": "fo" finds it, "ox" does not.
    e.haystack = " " + e.name + (e.englishName != e.name ? " " + e.englishName : "") + categoriesOf[record->ID];
    e.rated = !record->difficulty.empty();
    e.difficulty = DifficultyFromName(record->difficulty);
    entries_.push_back(std::move(e));
  }
}

std::vector<std::string> CatalogueSearch::Find(std::string_view query, std::optional<Difficulty> difficulty) const {
  const std::vector<std::string> words = Words(query);
  std::vector<std::string> first, rest;
  for (const Entry& e : entries_) {
    // An unrated picture fails every difficulty filter, whatever value DifficultyFromName gave it.
    if (difficulty && (!e.rated || e.difficulty != *difficulty)) continue;
    bool all = true;
    for (const std::string& w : words)
      if (e.haystack.find(" " + w) == std::string::npos) {
        all = false;
        break;
      }
    if (!all) continue;
    // Only the query's first word decides the group. An empty query names nothing, so all matches
    // land in rest, in catalogue order.
    const bool named = !words.empty() && (e.name.starts_with(words.front()) || e.englishName.starts_with(words.front()));
    (named ? first : rest).push_back(e.id);
  }
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

}  // namespace velmora
