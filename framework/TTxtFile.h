#pragma once
// Localised text tables: every caption and message of the game is a line of a text
// file in the language folder, referred to by its line number counted from 1.
#include <memory>
#include <string>
#include <vector>

class TTxtFile {
 public:
  std::vector<std::string> txt;  // the lines, exactly as read (a CR of CR LF stays)
  int lines() const;
};
using TTxtFilePtr = std::shared_ptr<TTxtFile>;

// "txt/names.txt" reads txt/<languageCode>/names.txt. A missing file is reported and
// gives an empty table.
TTxtFilePtr LoadTxtFile(const std::string& path);
// The same split of the file at exactly that path.
TTxtFilePtr LoadTxtFileRaw(const std::string& path);
// The table split from text already in memory.
TTxtFilePtr TxtFileFromText(const std::string& text);
// Line n counted from 1; "(BEYOND TEXT ARRAY LENGTH!)" outside the table.
std::string GetTxtLine(const TTxtFile& file, int n);
std::string GetTxtLine(const TTxtFilePtr& file, int n);
