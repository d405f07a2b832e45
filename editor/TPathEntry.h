#pragma once
// The editor's own file-name entry, for systems without a file requester: a line typed
// over the editor's picture, Enter to take it, Escape to cancel. Only a plain file name
// is taken, so the editor reads and writes inside the one folder it offers.
#include <string>

class TEkran;

class TPathEntry {
 public:
  static constexpr size_t MAX_LENGTH = 100;

  TPathEntry(std::string prompt, TEkran* underneath);

  // Runs frames until Enter or Escape; the typed name, or "" when cancelled.
  std::string run();
  // One frame's keys: 1 taken, -1 cancelled, 0 still typing.
  int step();
  void draw() const;

  std::string prompt;
  std::string text;

 private:
  TEkran* underneath;
};

// The path of the typed file name inside the folder (".lvl" added when the name has no
// extension), or "" when the name is empty or would reach outside the folder.
std::string LevelPathInFolder(const std::string& folder, const std::string& typed);

// Asks for a level file to open or to save: the system's requester where there is one,
// else the editor's own entry; "" when cancelled or refused.
std::string AskLevelPath(bool save, const std::string& folder, TEkran* underneath);
