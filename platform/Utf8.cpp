/*
 * Decodes one character per call and moves `pos` by at least one byte even on bad input, so a loop
 * over the text always ends.
 */
#include "platform/Utf8.h"

uint32_t NextUtf8CodePoint(const std::string& text, size_t& pos) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b0 = byte(pos);
  size_t len = b0 < 0x80 ? 1 : (b0 >= 0xC2 && b0 < 0xE0) ? 2 : (b0 >= 0xE0 && b0 < 0xF0) ? 3
             : (b0 >= 0xF0 && b0 < 0xF5) ? 4 : 0;
  if (len == 1 || len == 0 || pos + len > text.size()) {
    ++pos;
    return b0;
  }
  // The mask drops the length bits of the lead byte: C3 A9 gives 0xC3 & 0x1F = 3, then (3 << 6) |
  // 0x29 = 0xE9.
  uint32_t cp = b0 & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    unsigned char b = byte(pos + k);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return b0;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not valid UTF-8.
  static constexpr uint32_t MIN_FOR_LEN[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < MIN_FOR_LEN[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return b0;
  }
  pos += len;
  return cp;
}
