#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/i18n/plural_rule.h"

namespace velmora {

// The translations of one language, read from a GNU gettext .mo file (as
// msgfmt writes it, either byte order): messages by their English text, with
// a context ("context\x04text") where one is given, and the plural forms of
// messages that have them, chosen by the catalogue's Plural-Forms rule.
class MessageCatalog {
 public:
  // nullopt, with the reason in *error, for bytes that are not a whole .mo file.
  static std::optional<MessageCatalog> FromMo(std::span<const uint8_t> bytes, std::string* error);

  // The translation of `id`, or nullptr when the catalogue has none (an empty
  // translation counts as none, as in gettext).
  const std::string* Find(std::string_view id) const;
  // The plural form for n of the message whose singular is `id`, or nullptr.
  const std::string* FindPlural(std::string_view id, uint64_t n) const;

  std::size_t size() const { return messages_.size(); }
  const std::string& header() const { return header_; }

 private:
  struct Message {
    std::vector<std::string> forms;  // one, or one per plural form
  };
  std::unordered_map<std::string, Message> messages_;
  std::string header_;
  PluralRule plural_ = PluralRule::Germanic();
  uint64_t pluralCount_ = 2;
};

}  // namespace velmora
