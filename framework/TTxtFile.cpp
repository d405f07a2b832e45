/*
 * Splits a text into lines and hands them out by number. LoadTxtFile inserts the language folder
 * into the path, LoadTxtFileRaw reads and decodes the bytes, and TxtFileFromText does the
 * splitting. A file that cannot be read gives an empty table instead of null, so GetTxtLine works
 * on every result.
 */
#include "framework/TTxtFile.h"

#include "framework/Paths.h"
#include "framework/StringUtils.h"
#include "framework/TKvdFile.h"
#include "platform/Files.h"

int TTxtFile::lines() const { return static_cast<int>(txt.size()); }

TTxtFilePtr TxtFileFromText(const std::string& text) {
  auto file = std::make_shared<TTxtFile>();
  size_t start = 0;
  // A newline at the very end opens no extra line: "a\nb\n" gives two lines, while "a\n\nb" gives
  // three with an empty one between. An empty text gives none.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      file->txt.push_back(text.substr(start));  // the last line, not empty here
      break;
    }
    file->txt.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return file;
}

TTxtFilePtr LoadTxtFileRaw(const std::string& path) {
  std::string bytes;
  if (!LoadFileBytes(ResolvePath(path), bytes)) {
    TKvdFile::errorMsg("Nie znaleziono pliku : " + path);
    return std::make_shared<TTxtFile>();
  }
  return TxtFileFromText(DecodeFileText(bytes));
}

TTxtFilePtr LoadTxtFile(const std::string& path) {
  size_t slash = path.rfind('/');
  // A bare file name gets a relative language folder, never a path from the root.
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return LoadTxtFileRaw(folder + languageCode + "/" + name);
}

std::string GetTxtLine(const TTxtFile& file, int n) {
  if (n < 1 || n > file.lines()) return "(BEYOND TEXT ARRAY LENGTH!)";
  return file.txt[static_cast<size_t>(n - 1)];
}

std::string GetTxtLine(const TTxtFilePtr& file, int n) {
  // A null table is treated as an empty one, so every n gives the out-of-range text.
  return file ? GetTxtLine(*file, n) : GetTxtLine(TTxtFile(), n);
}
