/*
 * Fills three global strings from entries 1 to 3 of one text table; they stay empty until setup
 * runs.
 */
#include "shell/dialogs/Teksty.h"

#include "framework/TTxtFile.h"
#include "framework/Paths.h"

std::string popupLine1;
std::string popupLine2;
std::string popupLine3;

void Teksty::setup() {
  const TTxtFilePtr table = LoadTxtFile(dataRoot + "txt/popup.txt");
  popupLine1 = GetTxtLine(table, 1);
  popupLine2 = GetTxtLine(table, 2);
  popupLine3 = GetTxtLine(table, 3);
}
