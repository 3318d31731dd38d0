/*
 * Converts between UTF-8 and code points and maps single letters between capital and small.
 * Decoding goes on after bad input, with a replacement character for each byte it cannot use. The
 * case functions are plain range arithmetic without a locale, one code point in and one out, so a
 * text keeps its number of code points.
 */
#include "platform/ui/utf8.h"

namespace velmora {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Enough in every case, as each code point pushed uses up at least one byte.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = 0;
    if (b < 0x80) {
      code = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, code = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, code = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, code = b & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // False when the sequence would run past the end; the loop below then reads nothing.
    bool ok = i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80)
        ok = false;
      else
        code = (code << 6) | (c & 0x3F);
    }
    // Rejects a code written with more bytes than it needs: C0 80 would decode to 0 with one extra
    // byte, and 0 is below 0x80.
    const bool overlong = (extra == 1 && code < 0x80) || (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
    if (!ok || overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      // Steps over the lead byte only, so the bytes after it are tried afresh: E2 41 gives U+FFFD
      // and then A.
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (const char32_t c : codePoints) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // U+20AC becomes E2 82 AC: the top four bits, then two groups of six.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {

// Latin Extended-A pairs capitals and small letters, the capital first:
// even/odd, but odd/even from Ĺ to Ň and from Ź to Ž; a few letters have no pair.
bool InLatinExtendedPairs(char32_t c) {
  // The excluded codes would map to a wrong neighbour: 0x178 would get 0x179, itself a capital, as
  // its small letter.
  return c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178;
}
bool CapitalComesOdd(char32_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }

}  // namespace

char32_t UpperCaseOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  // 0xF7 is the division sign; 0xFF is left out because its capital is not 0x20 below it.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1: à .. þ
  // The small letter steps down by one and a capital stays: 0x101 gives 0x100, and in the
  // odd-first runs 0x13A gives 0x139.
  if (InLatinExtendedPairs(c)) return CapitalComesOdd(c) ? (c % 2 == 0 ? c - 1 : c) : (c % 2 == 1 ? c - 1 : c);
  // 0x3C2, the final sigma, has no capital 0x20 below it and stays as it is.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;                // Cyrillic а .. я
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;                // ѐ .. џ
  return c;
}

char32_t LowerCaseOf(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1: À .. Þ
  if (InLatinExtendedPairs(c)) return CapitalComesOdd(c) ? (c % 2 == 1 ? c + 1 : c) : (c % 2 == 0 ? c + 1 : c);
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic А .. Я
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;                // Ѐ .. Џ
  return c;
}

}  // namespace velmora
