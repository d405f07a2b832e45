#pragma once
// The game folder: where the game's files are read from. A player may start the game
// from anywhere (the build folder, a desktop launcher, an absolute path); the files
// are found from the program's own location when the working folder has none.
#include <string>
#include <vector>

// Whether a folder holds the game's data.
bool HoldsGameData(const std::string& folder);
// Where to look, in order: the working folder, then the game folder beside the
// program ("game" in the program's folder, as the build lays it out), then the
// program's own folder.
std::vector<std::string> GameFolderCandidates(const std::string& workingFolder,
                                              const std::string& programPath);
// Makes the first candidate that holds the game's data the working folder. Where none
// does, one message names the folders looked in and the answer is false.
bool EnterGameFolder(const std::string& programPath);
