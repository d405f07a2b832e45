#pragma once
// Program-wide paths and developer switches, set once at start-up.
#include <string>

extern std::string dataRoot;          // prefix of every game file path ("")
extern int noTutorial;                // path type of "noTutorial.txt"; nonzero = no tutorial
extern int developerMode;             // 1 when "cheats.txt" exists
extern int playLogEnabled;            // path type of "playLog.txt"
extern std::string languageCode;      // "en" until "data/lang.txt" is read
extern int desktopWidth, desktopHeight;
extern std::string productFolderName; // "Lumbrise"
extern std::string saveRoot;          // app-data folder + "/Lumbrise"
extern std::string profilesFolder;    // saveRoot + "/Profiles/"
extern std::string profilesListPath;  // profilesFolder + "profiles.dat"
