/*
 * Works on text held as UTF-8 in std::string. DecodeFileText brings file bytes into that form and
 * EncodeFileText takes them out again, while counting, cutting and upper-casing walk the text with
 * NextCodePoint. Splitting, trimming and quote stripping work on single bytes instead. Nothing
 * here keeps state between calls.
 */
#include "framework/StringUtils.h"

#include "platform/Utf8.h"

namespace {

// Upper-cases one code point for ASCII, Latin-1, Latin Extended-A and the common Greek and
// Cyrillic letters; anything else comes back unchanged.
uint32_t UpperCodePoint(uint32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  if (c < 0x100) {
    // 0xF7 is the division sign, which has no case, and the capital of 0xFF lies outside Latin-1.
    if (c >= 0xE0 && c != 0xF7 && c != 0xFF) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c == 0xB5) return 0x39C;
    return c;
  }
  if (c < 0x180) {
    // Latin Extended-A runs in pairs; the upper letter is the even one except in
    // the two stretches where the pairs start on an odd code.
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    if (c == 0x138 || c == 0x149 || c == 0x178) return c;
    // For example, 0x101 is odd and becomes 0x100, but 0x13A lies in an odd-upper stretch and
    // becomes 0x139.
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    bool isLower = oddUpper ? (c % 2 == 0) : (c % 2 == 1);
    return isLower ? c - 1 : c;
  }
  // Final sigma 0x3C2 shares its capital with 0x3C3; subtracting 32 would give 0x3A2, which is no
  // letter.
  if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 32;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 37;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 63;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

// The cast matters: where char is signed, the bytes of non-ASCII letters would be negative and be
// trimmed as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

bool CharIs(char c, const std::string& one) { return one.size() == 1 && c == one[0]; }

// Cuts at separators outside brackets and, when quoted is set, outside double quotes. Bracket
// characters are dropped and quotes are kept: "a(b,c),d" split at "," with "(" and ")" gives
// "ab,c" and "d". Brackets do not nest: an inner opening one is kept as text, and the first
// closing one ends the group.
std::vector<std::string> Split(const std::string& text, const std::string& separator,
                               const std::string& open, const std::string& close, bool quoted) {
  std::vector<std::string> parts;
  if (separator.empty()) {
    if (!text.empty()) parts.push_back(text);
    return parts;
  }
  bool bracket = false;
  bool inQuote = false;
  std::string current;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (quoted && c == '"') inQuote = !inQuote;
    bool sepHere = !inQuote && text.compare(i, separator.size(), separator) == 0;
    // Brackets protect a separator only when both an opening and a closing one are given.
    if (sepHere && (!bracket || open.empty() || close.empty())) {
      parts.push_back(current);
      current.clear();
      i += separator.size();
      continue;
    }
    if (open.empty()) {
      current += c;
    } else if (CharIs(c, open) && !bracket) {
      bracket = true;
    } else if (CharIs(c, close)) {
      bracket = false;
    } else {
      current += c;
    }
    ++i;
  }
  // An empty last part is dropped but empty parts before it are kept: "a,,b," gives "a", "" and
  // "b".
  if (!current.empty()) parts.push_back(current);
  return parts;
}

}  // namespace

uint32_t NextCodePoint(const std::string& text, size_t& pos) { return NextUtf8CodePoint(text, pos); }

void AppendUtf8(std::string& out, uint32_t cp) {
  // Surrogates and values past the Unicode range have no valid UTF-8 form, so the replacement
  // character is written.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

size_t CodePointCount(const std::string& text) {
  size_t n = 0;
  for (size_t pos = 0; pos < text.size(); ++n) NextCodePoint(text, pos);
  return n;
}

// Both loops stop at the end of the text, so a start past the end gives "" and a large count gives
// the rest.
std::string SubstrCodePoints(const std::string& text, size_t first, size_t count) {
  size_t pos = 0;
  for (size_t k = 0; k < first && pos < text.size(); ++k) NextCodePoint(text, pos);
  size_t start = pos;
  for (size_t k = 0; k < count && pos < text.size(); ++k) NextCodePoint(text, pos);
  return text.substr(start, pos - start);
}

std::string UpperCase(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    size_t start = pos;
    uint32_t cp = NextCodePoint(text, pos);
    uint32_t up = UpperCodePoint(cp);
    // A valid non-ASCII character takes at least two bytes, so a single byte with such a value was
    // not valid UTF-8.
    bool stray = pos - start == 1 && cp >= 0x80;
    if (stray) {
      // A stray Latin-1 byte stays one byte, upper-cased only within Latin-1.
      out += static_cast<char>(up <= 0xFF ? up : cp);
    } else if (up == cp) {
      // Unchanged characters are copied as their original bytes, not encoded anew.
      out.append(text, start, pos - start);
    } else {
      AppendUtf8(out, up);
    }
  }
  return out;
}

// Lookups compare ids many times while loading, and nearly all ids are ASCII: those
// compare in place, without building upper-cased copies.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  bool ascii = true;
  if (a.size() == b.size()) {
    for (size_t k = 0; k < a.size(); ++k) {
      unsigned char x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
      if (x >= 0x80 || y >= 0x80) {
        ascii = false;
        break;
      }
      if (x != y && UpperCodePoint(x) != UpperCodePoint(y)) return false;
    }
    if (ascii) return true;
  }
  // Upper-casing can change the length of non-ASCII text, so compare those in full.
  for (unsigned char c : a) ascii = ascii && c < 0x80;
  for (unsigned char c : b) ascii = ascii && c < 0x80;
  // Two all-ASCII texts get here only when their lengths differ, so they are unequal without
  // building copies.
  return !ascii && UpperCase(a) == UpperCase(b);
}

std::string TrimLeft(const std::string& text) {
  size_t b = 0;
  while (b < text.size() && IsBlank(text[b])) ++b;
  return text.substr(b);
}

std::string TrimRight(const std::string& text) {
  size_t e = text.size();
  while (e > 0 && IsBlank(text[e - 1])) --e;
  return text.substr(0, e);
}

std::string Trim(const std::string& text) { return TrimLeft(TrimRight(text)); }

std::vector<std::string> SplitString(const std::string& text, const std::string& separator,
                                     const std::string& open, const std::string& close) {
  return Split(text, separator, open, close, false);
}

std::vector<std::string> SplitStringQuoted(const std::string& text, const std::string& separator,
                                           const std::string& open, const std::string& close) {
  return Split(text, separator, open, close, true);
}

bool RealToInt(double value, int lo, int hi, int& out) {
  // Written as a negated range test so that NaN is refused too. The bounds are checked before the
  // fraction is cut: with hi 5, 4.9 gives 4 but 5.5 is refused, and out stays untouched.
  if (!(value >= lo && value <= hi)) return false;
  out = static_cast<int>(value);
  return true;
}

std::string StripQuotes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

// Picks the encoding by the byte order mark: UTF-8, or UTF-16 in either order. Without a mark each
// byte is taken as one Latin-1 character, so 0xE9 becomes the two bytes C3 A9.
std::string DecodeFileText(const std::string& bytes) {
  auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  std::string out;
  if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
    // Re-encode so that invalid sequences become the Latin-1 characters they would
    // be read as anyway, leaving valid UTF-8 behind.
    size_t pos = 3;
    while (pos < bytes.size()) AppendUtf8(out, NextCodePoint(bytes, pos));
    return out;
  }
  bool le = bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE;
  bool be = bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF;
  if (le || be) {
    auto unit = [&](size_t k) -> uint32_t {
      return le ? (at(k) | (at(k + 1) << 8)) : ((at(k) << 8) | at(k + 1));
    };
    size_t k = 2;
    // Needs two whole bytes for a unit, so an odd byte at the end is ignored.
    while (k + 1 < bytes.size()) {
      uint32_t u = unit(k);
      k += 2;
      if (u >= 0xD800 && u < 0xDC00 && k + 1 < bytes.size()) {
        uint32_t low = unit(k);
        if (low >= 0xDC00 && low < 0xE000) {
          k += 2;
          // D83D and DE00, for example, give 0x10000 + 0xF400 + 0x200 = 0x1F600.
          AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
          continue;
        }
      }
      AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD
    }
    return out;
  }
  out.reserve(bytes.size());
  for (size_t k = 0; k < bytes.size(); ++k) AppendUtf8(out, at(k));
  return out;
}

// Chooses the form DecodeFileText can read back: one byte per character while all fit in Latin-1,
// otherwise little-endian UTF-16 with its mark. The whole text is decoded first because one wide
// character changes the form of the entire file.
std::string EncodeFileText(const std::string& text) {
  std::vector<uint32_t> cps;
  cps.reserve(text.size());
  bool wide = false;
  for (size_t pos = 0; pos < text.size();) {
    uint32_t cp = NextCodePoint(text, pos);
    wide = wide || cp > 0xFF;
    cps.push_back(cp);
  }
  std::string out;
  if (!wide) {
    out.reserve(cps.size());
    for (uint32_t cp : cps) out += static_cast<char>(cp);
    return out;
  }
  out.reserve(cps.size() * 2 + 2);
  out += '\xFF';
  out += '\xFE';
  auto put = [&](uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  for (uint32_t cp : cps) {
    if (cp >= 0x10000) {
      // Reverses the pairing done on reading: 0x1F600 less 0x10000 is 0xF600, whose upper bits
      // 0x3D give D83D and whose low ten bits 0x200 give DE00.
      put(0xD800 + ((cp - 0x10000) >> 10));
      put(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}
