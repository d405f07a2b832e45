#pragma once
// Small string helpers shared by every folder. Game text is held as UTF-8 in
// std::string; a byte that is not part of a valid UTF-8 sequence is taken as the
// Latin-1 character of that value, so stray Latin-1 text never breaks a comparison.
#include <cstdint>
#include <string>
#include <vector>

// Upper case for id comparisons: ASCII, Latin-1, Latin Extended-A (Polish letters),
// basic Greek and Cyrillic. Other characters and stray bytes pass through unchanged.
std::string UpperCase(const std::string& text);
bool EqualsIgnoreCase(const std::string& a, const std::string& b);

// Removes characters of code 32 or below (blanks, tabs, line ends) at the ends.
std::string Trim(const std::string& text);
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);

// Splits at every occurrence of `separator`. With `open`/`close` (one character each)
// a bracketed stretch is kept as one part and the brackets are dropped:
// SplitString("x [a b] y", " ", "[", "]") gives x, "a b", y. An empty trailing part
// is not returned ("a::" gives a alone); empty inner parts are ("a::::b" gives a, "", b).
std::vector<std::string> SplitString(const std::string& text, const std::string& separator,
                                     const std::string& open = "", const std::string& close = "");
// As SplitString, but no separator inside double quotes; the quotes stay in the parts.
std::vector<std::string> SplitStringQuoted(const std::string& text, const std::string& separator,
                                           const std::string& open = "",
                                           const std::string& close = "");
// The whole part of a real (toward zero) when the real lies within [lo, hi]; false for
// anything outside, infinities and NaN, whose conversion to an integer is undefined.
bool RealToInt(double value, int lo, int hi, int& out);

// The text without any double-quote character.
std::string StripQuotes(const std::string& text);

// UTF-8 walking: the code point starting at `pos`, advancing `pos` past it. A byte
// that does not start a valid sequence is returned as itself (Latin-1) and skipped.
uint32_t NextCodePoint(const std::string& text, size_t& pos);
void AppendUtf8(std::string& out, uint32_t codePoint);
size_t CodePointCount(const std::string& text);
// Code points [first, first + count) of the text; count npos means to the end.
std::string SubstrCodePoints(const std::string& text, size_t first, size_t count = std::string::npos);

// File text decoding as every text reader of the game does it: leading FE FF selects
// UTF-16 big-endian, FF FE UTF-16 little-endian, EF BB BF UTF-8; otherwise each byte
// is one Latin-1 character. The result is UTF-8 without the byte-order mark.
std::string DecodeFileText(const std::string& bytes);
// The writing side: one byte per character (Latin-1) when every character is below
// 256, otherwise UTF-16 little-endian after the bytes FF FE.
std::string EncodeFileText(const std::string& text);
