#pragma once
// Program-wide paths and developer switches, set once at start-up, and the steps that
// find the save folders and read the switch files.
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

// The game reads its files relative to the working folder; both arguments are unused.
std::string GetDataRoot(const std::string& a, const std::string& b);
int GetDesktopWidth();
int GetDesktopHeight();
// The system folder behind a Windows-style folder number; 35 (shared application data)
// is the user's own data folder here. "" for any other number.
std::string GetSpecialFolderPath(int folder);

// saveRoot with its "/Data" and "/Profiles" folders, created when missing.
void SetupSaveFolders();
void InitPaths();

// Reading the marker files and the language folder name.
int MarkerPathType(const std::string& name);  // 0 none, 1 file, 2 folder
void ReadNoTutorialSwitch();
void ReadPlayLogSwitch();
void ReadDeveloperSwitch();
void ReadLanguageCode();

// The profile folders below saveRoot.
class Paths {
 public:
  static void getPaths();
};
