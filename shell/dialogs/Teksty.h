#pragma once
// The shared texts of the pop-ups: the name-entry prompt, the prompt when no player
// is named, and the question before a player is deleted (the table "txt/popup.txt").
#include <string>

extern std::string popupLine1;
extern std::string popupLine2;
extern std::string popupLine3;

class Teksty {
 public:
  static void setup();
};
