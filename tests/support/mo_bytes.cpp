/*
 * Builds gettext .mo bytes in memory from pairs of id and text, and feeds them to the real
 * catalogue reader to get a catalogue.
 */
#include "support/mo_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora {

std::vector<uint8_t> MoBytes(const std::vector<std::pair<std::string, std::string>>& messages, bool bigEndian) {
  std::vector<std::pair<std::string, std::string>> sorted = messages;
  // Lookup by binary search needs the originals in ascending order.
  std::sort(sorted.begin(), sorted.end());
  std::vector<uint8_t> out;
  auto word = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (bigEndian ? 24 - 8 * i : 8 * i)));
  };
  const auto count = static_cast<uint32_t>(sorted.size());
  // The header is seven 4-byte words, and each table entry is a length and an offset. Two messages
  // put the translations at 44 and the strings at 60.
  const uint32_t originals = 28, translations = originals + 8 * count;
  uint32_t strings = translations + 8 * count;
  word(0x950412de);
  word(0);
  word(count);
  word(originals);
  word(translations);
  word(0);
  word(strings);
  std::vector<uint8_t> pool;
  auto table = [&](bool second) {
    for (const auto& m : sorted) {
      const std::string& s = second ? m.second : m.first;
      // The stored length leaves out the closing NUL; the offset must be taken before the string
      // joins the pool.
      word(static_cast<uint32_t>(s.size()));
      word(strings + static_cast<uint32_t>(pool.size()));
      pool.insert(pool.end(), s.begin(), s.end());
      pool.push_back(0);
    }
  };
  table(false);
  table(true);
  out.insert(out.end(), pool.begin(), pool.end());
  return out;
}

std::shared_ptr<const MessageCatalog> CatalogOf(const std::vector<std::pair<std::string, std::string>>& messages) {
  std::string error;
  std::optional<MessageCatalog> catalog = MessageCatalog::FromMo(MoBytes(messages), &error);
  EXPECT_TRUE(catalog) << error;
  return catalog ? std::make_shared<const MessageCatalog>(std::move(*catalog)) : nullptr;
}

}  // namespace velmora
