#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/i18n/message_catalog.h"

namespace velmora {

// A .mo file as msgfmt lays it out (header, table of originals, table of
// translations, no hash table, the strings), in either byte order, for tests
// of the reader. Plural ids and forms are joined with '\0' by the caller.
std::vector<uint8_t> MoBytes(const std::vector<std::pair<std::string, std::string>>& messages,
                             bool bigEndian = false);

// Those messages as a catalogue to make current (Translation::UseCatalog);
// a failed test and nullptr when they do not make one.
std::shared_ptr<const MessageCatalog> CatalogOf(const std::vector<std::pair<std::string, std::string>>& messages);

}  // namespace velmora
