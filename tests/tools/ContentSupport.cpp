/*
 * Turns content files into plain values that tests can compare: text, picture sizes, file lists,
 * line counts and layout blocks. ReadText is the base for ImageSize and TextLines, which work on
 * the bytes it returns. ReadLayout takes text instead of a path, so a caller loads it first and
 * then asks each block for its keys. No state is kept between calls.
 */
#include "tests/tools/ContentSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Files.h"

namespace fs = std::filesystem;

bool ContentExists(const std::string& path) { return FileType(path) == PathType::File; }

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(ResolvePath(path), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Reads only the header, so no pixels are decoded. Both formats store numbers high byte first: 04
// 00 is 1024.
std::pair<int, int> ImageSize(const std::string& path) {
  const std::string b = ReadText(path);
  auto be16 = [&b](size_t i) { return (static_cast<unsigned char>(b[i]) << 8) | static_cast<unsigned char>(b[i + 1]); };
  if (b.size() > 24 && b.compare(1, 3, "PNG") == 0) {
    auto be32 = [&](size_t i) { return (be16(i) << 16) | be16(i + 2); };
    return {be32(16), be32(20)};
  }
  // JPEG: walk the markers to the first start-of-frame.
  size_t i = 2;
  // The bound keeps the furthest read, byte i + 8, inside the data.
  while (b.size() > 1 && i + 9 < b.size() && static_cast<unsigned char>(b[i]) == 0xFF) {
    const unsigned char m = static_cast<unsigned char>(b[i + 1]);
    // C4, C8 and CC lie in this range but do not start a frame. Height is stored before width, so
    // the pair is swapped.
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) return {be16(i + 7), be16(i + 5)};
    // The stored length counts its own two bytes but not the marker's: from 2, a length of 16
    // leads to 20.
    i += 2 + static_cast<size_t>(be16(i + 2));
  }
  return {0, 0};
}

std::vector<std::string> ContentFiles(const std::string& folder, const std::string& ext) {
  std::vector<std::string> out;
  if (!fs::exists(folder)) return out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string p = e.path().generic_string();
    if (e.is_regular_file() && p.size() >= ext.size() && p.compare(p.size() - ext.size(), ext.size(), ext) == 0)
      out.push_back(p);
  }
  // Directory order is unspecified, so sorting keeps results repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

TKvdFilePtr LoadCapturing(const std::string& path, std::string& printed) {
  testing::internal::CaptureStdout();
  TKvdFilePtr doc = LoadKvdFile(path);
  printed = testing::internal::GetCapturedStdout();
  return doc;
}

int TextLines(const std::string& path) {
  const std::string t = ReadText(path);
  int n = static_cast<int>(std::count(t.begin(), t.end(), '\n'));
  // Counts a last line without a line end: "a\nb" gives 2, "a\n" gives 1.
  if (!t.empty() && t.back() != '\n') ++n;
  return n;
}

bool SameId(const std::string& a, const std::string& b) {
  // Sizes are compared first because std::equal would otherwise read past a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::string LayoutBlock::get(const std::string& key) const {
  std::string v;
  for (const auto& [k, val] : entries)
    if (SameId(k, key)) v = val;  // a key given twice takes its last value
  return v;
}

// Expects type name { key = value ... } with blanks around each part, since x=10 would be one
// token. Types and keys become upper case; names and values keep theirs.
std::vector<LayoutBlock> ReadLayout(const std::string& text) {
  // Tokens: blanks, tabs and line ends split outside quotes; quotes are dropped.
  std::vector<std::string> tokens;
  std::string cur;
  bool quoted = false;
  auto flush = [&] {
    if (!cur.empty()) tokens.push_back(cur);
    cur.clear();
  };
  for (char ch : text) {
    if (ch == '"') {
      quoted = !quoted;
    } else if (!quoted && (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r')) {
      flush();
    } else {
      cur += ch;
    }
  }
  flush();
  std::vector<LayoutBlock> blocks;
  size_t i = 0;
  while (i + 2 < tokens.size()) {
    LayoutBlock b;
    b.type = tokens[i];
    std::transform(b.type.begin(), b.type.end(), b.type.begin(), ::toupper);
    b.name = tokens[i + 1];
    i += 3;  // the "{" after the name
    while (i < tokens.size() && tokens[i] != "}") {
      if (i + 2 < tokens.size()) {
        std::string key = tokens[i];
        std::transform(key.begin(), key.end(), key.begin(), ::toupper);
        b.entries.push_back({key, tokens[i + 2]});
        // Keeps a wrong separator under a marker key, so a caller can find it with get.
        if (tokens[i + 1] != "=") b.entries.push_back({"!BADENTRY", tokens[i + 1]});
      }
      i += 3;
    }
    ++i;
    blocks.push_back(b);
  }
  return blocks;
}
