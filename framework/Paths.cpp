#include "framework/Paths.h"

#include <algorithm>
#include <cstdio>

#include "framework/StringUtils.h"
#include "platform/Files.h"

std::string dataRoot;
int noTutorial = 0;
int developerMode = 0;
int playLogEnabled = 0;
std::string languageCode = "en";
int desktopWidth = 0, desktopHeight = 0;
std::string productFolderName = "Lumbrise";
std::string saveRoot;
std::string profilesFolder;
std::string profilesListPath;

namespace {
constexpr int COMMON_APPDATA = 35;
}  // namespace

std::string GetDataRoot(const std::string&, const std::string&) { return ""; }
int GetDesktopWidth() { return desktopWidth; }
int GetDesktopHeight() { return desktopHeight; }

std::string GetSpecialFolderPath(int folder) {
  return folder == COMMON_APPDATA ? AppDataFolder() : "";
}

void SetupSaveFolders() {
  saveRoot = GetSpecialFolderPath(COMMON_APPDATA) + "/" + productFolderName;
  // The user's data folder itself may not exist yet on a fresh account, so the save
  // root is made with every missing level. The folders keep the user's permissions:
  // saves are nobody else's business.
  if (FileType(saveRoot) == PathType::None && !CreateFolders(saveRoot))
    std::printf("Cannot create the save folder : %s\n", saveRoot.c_str());
  for (const std::string& folder : {saveRoot + "/Data", saveRoot + "/Profiles"})
    if (FileType(folder) == PathType::None && !CreateFolder(folder))
      std::printf("Cannot create the save folder : %s\n", folder.c_str());
  std::replace(saveRoot.begin(), saveRoot.end(), '\\', '/');
  // Saves lie in Data and in each profile's folder below Profiles.
  if (int stale = RemoveStaleSaveTemps(saveRoot, 2))
    std::printf("Removed %d stale temporary save file(s) in %s\n", stale, saveRoot.c_str());
}

void Paths::getPaths() {
  profilesFolder = saveRoot + "/Profiles/";
  profilesListPath = profilesFolder + "profiles.dat";
}

void InitPaths() {
  SetupSaveFolders();
  Paths::getPaths();
}

int MarkerPathType(const std::string& name) {
  return static_cast<int>(FileType(dataRoot + name));
}

void ReadNoTutorialSwitch() { noTutorial = MarkerPathType("noTutorial.txt"); }
void ReadPlayLogSwitch() { playLogEnabled = MarkerPathType("playLog.txt"); }
void ReadDeveloperSwitch() {
  developerMode = MarkerPathType("cheats.txt") != 0 ? 1 : 0;
}

void ReadLanguageCode() {
  std::string text;
  // A missing or empty file keeps the language the game started with.
  if (!LoadFileBytes(ResolvePath(dataRoot + "data/lang.txt"), text)) return;
  const std::string code = Trim(text);
  // The code becomes one folder level of every localised path: nothing else is taken.
  if (code.empty() || code.find_first_of("/\\") != std::string::npos || code == "." ||
      code == "..") {
    if (!code.empty()) std::printf("Bad language folder name in data/lang.txt : %s\n", code.c_str());
    return;
  }
  languageCode = code;
}
