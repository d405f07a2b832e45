/*
 * Gives the program-wide path strings and switches their storage and the values they hold before
 * start-up.
 */
#include "shell/Paths.h"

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
