/*
 * Checks the reader of GNU gettext's binary MO catalogues against bytes built in memory by
 * MoBytes, so no compiled file is needed. One small Polish catalogue serves both directions: read
 * whole in both byte orders, and damaged in several ways that must be refused with an error text.
 * Two further catalogues carry faulty plural headers, one that does not parse and one whose rule
 * points past its declared forms.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/mo_bytes.h"
#include "platform/core/i18n/message_catalog.h"

namespace velmora {
namespace {

using namespace std::string_literals;

// The entry with the empty id is the header, which supplies the plural rule. In the MO format a
// NUL separates singular from plural and one form from the next, so those literals need the `s`
// suffix: without it the string would end at the first NUL. The byte \x04 joins a context to its
// text.
const std::vector<std::pair<std::string, std::string>> kPolishMessages = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"
         "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"},
    {"Colour by number", "Kolorowanie wed\xC5\x82ug numer\xC3\xB3w"},
    {"%d colour\0%d colours"s, "%d kolor\0%d kolory\0%d kolor\xC3\xB3w"s},
    {"tab\x04New", "Nowe"},
    {"Untranslated", ""},
};

class MessageCatalogTest : public testing::TestWithParam<bool> {};

TEST_P(MessageCatalogTest, FindsTextsContextsAndPluralFormsInEitherByteOrder) {
  std::string error;
  const std::optional<MessageCatalog> catalog = MessageCatalog::FromMo(MoBytes(kPolishMessages, GetParam()), &error);
  ASSERT_TRUE(catalog.has_value()) << error;
  ASSERT_NE(catalog->Find("Colour by number"), nullptr);
  EXPECT_EQ(*catalog->Find("Colour by number"), "Kolorowanie wed\xC5\x82ug numer\xC3\xB3w");
  ASSERT_NE(catalog->Find("tab\x04New"), nullptr);
  EXPECT_EQ(*catalog->Find("tab\x04New"), "Nowe");
  EXPECT_EQ(catalog->Find("New"), nullptr) << "a text with a context is found only with it";
  EXPECT_EQ(catalog->Find("Untranslated"), nullptr) << "an empty translation is none";
  EXPECT_EQ(catalog->Find("Missing"), nullptr);
  // Chosen to reach all three forms. 22 takes form 1, as 22%10 is 2 and 22%100 is at least 20; 0
  // and 5 fall through to form 2.
  for (const auto& [n, form] : std::vector<std::pair<uint64_t, std::string>>{
           {1, "%d kolor"}, {2, "%d kolory"}, {5, "%d kolor\xC3\xB3w"}, {22, "%d kolory"}, {0, "%d kolor\xC3\xB3w"}}) {
    const std::string* found = catalog->FindPlural("%d colour", n);
    ASSERT_NE(found, nullptr) << n;
    EXPECT_EQ(*found, form) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, MessageCatalogTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "BigEndian" : "LittleEndian"; });

TEST(MessageCatalogFileTest, RefusesBytesThatAreNotAWholeCatalogue) {
  const std::vector<uint8_t> good = MoBytes(kPolishMessages);
  struct Damage {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Damage> damaged;
  damaged.push_back({"empty", {}});
  // An MO header is seven 32-bit words, 28 bytes, so 20 bytes end inside it.
  damaged.push_back({"cut in its header", std::vector<uint8_t>(good.begin(), good.begin() + 20)});
  damaged.push_back({"cut in its strings", std::vector<uint8_t>(good.begin(), good.end() - 10)});
  std::vector<uint8_t> magic = good;
  magic[0] ^= 0xff;
  damaged.push_back({"a wrong magic number", magic});
  std::vector<uint8_t> count = good;
  // Byte 11 is the top byte of the little-endian count at offset 8, which becomes at least
  // 0x7f000000.
  count[11] = 0x7f;  // billions of messages
  damaged.push_back({"a count past its end", count});
  std::vector<uint8_t> revision = good;
  // The major revision is the upper half of the word at offset 4, so in little-endian order its
  // low byte is byte 6.
  revision[6] = 1;  // major revision 1
  damaged.push_back({"an unknown revision", revision});
  for (const Damage& d : damaged) {
    std::string error;
    EXPECT_FALSE(MessageCatalog::FromMo(d.bytes, &error).has_value()) << d.what;
    EXPECT_FALSE(error.empty()) << d.what;
  }
}

TEST(MessageCatalogFileTest, RefusesAPluralRuleThatDoesNotParse) {
  std::string error;
  // The rule breaks off after `!=`, with no right operand and an open parenthesis.
  EXPECT_FALSE(MessageCatalog::FromMo(MoBytes({{"", "Plural-Forms: nplurals=2; plural=(n !=;\n"}}), &error));
  EXPECT_NE(error.find("plural"), std::string::npos) << error;
}

TEST(MessageCatalogFileTest, AFormPastTheCountOfFormsIsNotUsed) {
  // The rule says form 2 for 5, but the header names two forms.
  const std::optional<MessageCatalog> catalog = MessageCatalog::FromMo(
      MoBytes({{"", "Plural-Forms: nplurals=2; plural=n==1 ? 0 : n==2 ? 1 : 2;\n"},
               {"%d colour\0%d colours"s, "one\0two\0many"s}}),
      nullptr);
  ASSERT_TRUE(catalog.has_value());
  EXPECT_EQ(*catalog->FindPlural("%d colour", 2), "two");
  // A third string, "many", is stored, yet the declared count of two decides, so the lookup gives
  // null rather than that string.
  EXPECT_EQ(catalog->FindPlural("%d colour", 5), nullptr);
}

}  // namespace
}  // namespace velmora
