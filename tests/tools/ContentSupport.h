#pragma once
// Helpers of the content tests. The tests run inside the assembled game folder.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/TKvdFile.h"

// True when the path exists as written or through the case-insensitive lookup.
bool ContentExists(const std::string& path);
// Width and height of a PNG or JPEG file; (0, 0) when it cannot be read.
std::pair<int, int> ImageSize(const std::string& path);
// Files below a folder of the game folder whose names end with the extension, sorted.
std::vector<std::string> ContentFiles(const std::string& folder, const std::string& ext);
// Loads a configuration file and returns it with what the reader printed.
TKvdFilePtr LoadCapturing(const std::string& path, std::string& printed);
// Line count of a text table (LF separated, a last line without LF counts).
int TextLines(const std::string& path);
// The game's case-insensitive id comparison.
bool SameId(const std::string& a, const std::string& b);

// One block of a layout file: type (upper-cased), name, and its entries in order.
struct LayoutBlock {
  std::string type;
  std::string name;
  std::vector<std::pair<std::string, std::string>> entries;  // key upper-cased, value
  std::string get(const std::string& key) const;
};
// Splits a layout file into blocks by the format's token rules.
std::vector<LayoutBlock> ReadLayout(const std::string& text);
std::string ReadText(const std::string& path);
