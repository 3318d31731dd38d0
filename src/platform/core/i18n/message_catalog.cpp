/*
 * Reads a .mo file into a hash map of translations and answers lookups from it. FromMo checks the
 * magic number, revision and table bounds before it reads any string, copies the texts out of the
 * bytes, and takes the plural rule from the header once the whole table has been read. A failed
 * check gives no catalogue at all rather than a partial one. Find and FindPlural return pointers
 * to the catalogue's own strings, which last only as long as the catalogue does.
 */
#include "platform/core/i18n/message_catalog.h"

#include <cstring>

namespace velmora {
namespace {

constexpr uint32_t kMagic = 0x950412de;
// The magic number as it reads on a machine of the other byte order; FromMo then swaps each word
// it reads after it.
constexpr uint32_t kMagicSwapped = 0xde120495;

uint32_t Swap(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

// Splits at NUL bytes: a plural message's forms.
std::vector<std::string> SplitForms(std::string_view text) {
  // The result has at least one entry: a text without a NUL is one form, and an empty text is one
  // empty form, which the lookups count as no translation.
  std::vector<std::string> forms;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\0', start);
    forms.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return forms;
    start = end + 1;
  }
}

// The value of a header field ("Plural-Forms: ...\n").
std::string_view HeaderField(std::string_view header, std::string_view name) {
  std::size_t line = 0;
  while (line < header.size()) {
    std::size_t end = header.find('\n', line);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view text = header.substr(line, end - line);
    // The colon has to follow the name directly, so a longer field name with the same beginning
    // does not match.
    if (text.size() > name.size() && text.substr(0, name.size()) == name && text[name.size()] == ':')
      return text.substr(name.size() + 1);
    line = end + 1;
  }
  return {};
}

}  // namespace

std::optional<MessageCatalog> MessageCatalog::FromMo(std::span<const uint8_t> bytes, std::string* error) {
  auto refuse = [error](const char* why) -> std::optional<MessageCatalog> {
    if (error) *error = why;
    return std::nullopt;
  };
  auto word = [&bytes](std::size_t at, bool swapped) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return swapped ? Swap(v) : v;
  };
  // The fixed header is seven 32-bit words, so the reads at offsets 4 to 16 below stay inside the
  // bytes.
  if (bytes.size() < 28) return refuse("too short for a message catalogue");
  uint32_t magic = 0;
  std::memcpy(&magic, bytes.data(), 4);
  if (magic != kMagic && magic != kMagicSwapped) return refuse("not a message catalogue");
  const bool swapped = magic == kMagicSwapped;
  if ((word(4, swapped) >> 16) != 0) return refuse("a message catalogue of an unknown revision");
  // Kept in 64 bits so that the sums below cannot wrap: a count of 0x20000000 times 8 would be 0
  // in 32 bits and pass the bounds check.
  const uint64_t count = word(8, swapped), originals = word(12, swapped), translations = word(16, swapped);
  if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size())
    return refuse("its tables run past its end");
  // A string of the tables: its length and offset, inside the file, NUL after it.
  auto text = [&](uint64_t table, uint64_t i, std::string_view& out) {
    const uint64_t length = word(static_cast<std::size_t>(table + i * 8), swapped);
    const uint64_t offset = word(static_cast<std::size_t>(table + i * 8 + 4), swapped);
    // The test is >= because the closing NUL at offset + length has to lie inside the file as
    // well.
    if (offset + length >= bytes.size() || bytes[static_cast<std::size_t>(offset + length)] != 0) return false;
    out = std::string_view(reinterpret_cast<const char*>(bytes.data() + offset), static_cast<std::size_t>(length));
    return true;
  };

  MessageCatalog catalog;
  for (uint64_t i = 0; i < count; ++i) {
    std::string_view id, translated;
    if (!text(originals, i, id) || !text(translations, i, translated)) return refuse("a message runs past its end");
    // The entry with the empty id is the header; it stays out of messages_, so size() does not
    // count it.
    if (id.empty()) {
      catalog.header_ = std::string(translated);
      continue;
    }
    // A plural message's id is "singular\0plural": it is found by its singular.
    const std::string key(id.substr(0, id.find('\0')));
    catalog.messages_[key].forms = SplitForms(translated);
  }

  const std::string_view forms = HeaderField(catalog.header_, "Plural-Forms");
  if (!forms.empty()) {
    // This cannot match inside "nplurals=", where an "s" stands before the equals sign.
    const std::size_t plural = forms.find("plural=");
    const std::size_t nplurals = forms.find("nplurals=");
    if (plural == std::string_view::npos || nplurals == std::string_view::npos) return refuse("its Plural-Forms header is incomplete");
    std::string_view expression = forms.substr(plural + 7);
    // The rule ends at the semicolon, which has to go because the parser refuses trailing text.
    if (const std::size_t end = expression.find(';'); end != std::string_view::npos) expression = expression.substr(0, end);
    std::optional<PluralRule> rule = PluralRule::Parse(expression);
    if (!rule) return refuse("its plural rule does not parse");
    catalog.plural_ = std::move(*rule);
    catalog.pluralCount_ = 0;
    // Reading stops once the count reaches 100, so a long run of digits cannot overflow it.
    for (std::size_t i = nplurals + 9; i < forms.size() && forms[i] >= '0' && forms[i] <= '9' && catalog.pluralCount_ < 100; ++i)
      catalog.pluralCount_ = catalog.pluralCount_ * 10 + static_cast<uint64_t>(forms[i] - '0');
    if (catalog.pluralCount_ == 0) return refuse("its Plural-Forms header names no forms");
  }
  return catalog;
}

const std::string* MessageCatalog::Find(std::string_view id) const {
  const auto it = messages_.find(std::string(id));
  if (it == messages_.end() || it->second.forms.empty() || it->second.forms.front().empty()) return nullptr;
  return &it->second.forms.front();
}

const std::string* MessageCatalog::FindPlural(std::string_view id, uint64_t n) const {
  const auto it = messages_.find(std::string(id));
  if (it == messages_.end()) return nullptr;
  const uint64_t form = plural_.FormFor(n);
  // The rule may give an index past nplurals, and a message may hold fewer forms than nplurals, so
  // both are checked before indexing. On nullptr, TrPlural uses the English forms.
  if (form >= pluralCount_ || form >= it->second.forms.size() || it->second.forms[form].empty()) return nullptr;
  return &it->second.forms[form];
}

}  // namespace velmora
