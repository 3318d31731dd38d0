/*
 * Turns a catalogue index into JSON text and back, and checks its contents. Reading parses first
 * and then runs the fault check, so an index it returns has passed that check. Writing runs no
 * check of its own.
 */
#include "catalogue/catalogue_index.h"

#include <unordered_set>

#include <nlohmann/json.hpp>

namespace velmora {

// Plain character ranges, independent of the locale: upper-case letters, '_' and the bytes of
// non-ASCII letters are refused.
bool IsCatalogueId(std::string_view id) {
  if (id.empty()) return false;
  for (const char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

std::string FindIndexFault(const CatalogueIndex& index) {
  std::unordered_set<std::string> ids;
  // Pictures go first, because the categories below are checked against the complete set of IDs.
  for (const CataloguePictureEntry& picture : index.pictures) {
    if (!IsCatalogueId(picture.id)) return "the picture ID \"" + picture.id + "\" is not made of a-z, 0-9 and '-'";
    if (!ids.insert(picture.id).second) return "the picture ID \"" + picture.id + "\" occurs twice";
    if (picture.size < 1 || picture.colours < 0) return "the picture \"" + picture.id + "\" has no size";
    // Compared by subtraction, since offset + length could wrap around in 64 bits; the offset test
    // before it keeps the subtraction from wrapping too. With a pack of 100 bytes and offset 90,
    // length 10 passes and length 20 fails.
    if (picture.length == 0 || picture.offset > index.packBytes || picture.length > index.packBytes - picture.offset)
      return "the picture \"" + picture.id + "\" lies outside the picture pack";
  }
  for (const CatalogueCategoryEntry& category : index.categories) {
    if (category.name.empty()) return "a category has no name";
    for (const std::string& id : category.ids)
      if (!ids.contains(id)) return "the category \"" + category.name + "\" names the unknown picture \"" + id + "\"";
  }
  return {};
}

std::string WriteCatalogueIndex(const CatalogueIndex& index) {
  // Created as an array so that an empty list is written as [] and not as null.
  nlohmann::json categories = nlohmann::json::array();
  for (const CatalogueCategoryEntry& category : index.categories)
    categories.push_back({{"name", category.name}, {"ids", category.ids}});
  nlohmann::json pictures = nlohmann::json::array();
  for (const CataloguePictureEntry& p : index.pictures)
    pictures.push_back({{"id", p.id},
                        {"size", p.size},
                        {"colours", p.colours},
                        {"locked", p.locked},
                        {"offset", p.offset},
                        {"length", p.length},
                        {"name", p.name},
                        {"difficulty", p.difficulty},
                        {"source", p.source},
                        {"added", p.added}});
  const nlohmann::json root = {
      {"packBytes", index.packBytes}, {"categories", categories}, {"pictures", pictures}};
  return root.dump();
}

CatalogueIndex ReadCatalogueIndex(std::string_view json) {
  CatalogueIndex index;
  try {
    const nlohmann::json root = nlohmann::json::parse(json);
    index.packBytes = root.at("packBytes").get<uint64_t>();
    for (const nlohmann::json& c : root.at("categories"))
      index.categories.push_back({c.at("name").get<std::string>(), c.at("ids").get<std::vector<std::string>>()});
    index.pictures.reserve(root.at("pictures").size());
    // The name, difficulty, source and added fields may be absent and then become empty text or 0;
    // a missing key among the others throws.
    for (const nlohmann::json& p : root.at("pictures"))
      index.pictures.push_back({p.at("id").get<std::string>(), p.at("size").get<int32_t>(),
                                p.at("colours").get<int32_t>(), p.at("locked").get<bool>(),
                                p.at("offset").get<uint64_t>(), p.at("length").get<uint64_t>(),
                                p.value("name", std::string()), p.value("difficulty", std::string()),
                                p.value("source", std::string()), p.value("added", int32_t{0})});
  } catch (const nlohmann::json::exception& e) {
    // Callers have one exception type to catch, for bad syntax, a missing key and a value of the
    // wrong type alike.
    throw CatalogueError(std::string("its index is not readable: ") + e.what());
  }
  if (const std::string fault = FindIndexFault(index); !fault.empty()) throw CatalogueError("its index is wrong: " + fault);
  return index;
}

}  // namespace velmora
