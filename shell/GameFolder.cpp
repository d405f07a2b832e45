/*
 * Finds the folder with the game's files and makes it the working folder. EnterGameFolder() builds
 * the candidate list from the working folder and the program's path, then tests each in turn for
 * the marker file.
 */
#include "shell/GameFolder.h"

#include "platform/Files.h"
#include "platform/System.h"

namespace {
// A file every game folder has: the board settings, read before any level.
constexpr const char* GAME_DATA_MARK = "data/settings.dat";

// "/opt/x/prog" gives "/opt/x", "/prog" gives "/", and a bare "prog" gives an empty string, which
// adds no candidates.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

bool HoldsGameData(const std::string& folder) {
  // An empty folder is refused first, as the joined path would otherwise start at the root of the
  // file system.
  return !folder.empty() && FileType(folder + "/" + GAME_DATA_MARK) == PathType::File;
}

std::vector<std::string> GameFolderCandidates(const std::string& workingFolder,
                                              const std::string& programPath) {
  std::vector<std::string> folders;
  if (!workingFolder.empty()) folders.push_back(workingFolder);
  const std::string own = FolderOf(programPath);
  if (!own.empty()) {
    // The root is a case of its own so that the path does not become "//game".
    folders.push_back(own == "/" ? "/game" : own + "/game");
    folders.push_back(own);
  }
  return folders;
}

bool EnterGameFolder(const std::string& programPath) {
  const std::string working = CurrentFolder();
  // The program's real file: argv[0] may be a bare name found on the PATH.
  std::string program = ExecutablePath();
  if (program.empty()) program = programPath;
  const std::vector<std::string> folders = GameFolderCandidates(working, program);
  for (const std::string& folder : folders) {
    if (!HoldsGameData(folder)) continue;
    return folder == working || EnterFolder(folder);
  }
  std::string looked;
  for (const std::string& folder : folders) looked += "\n  " + folder;
  Notify("Lumbrise cannot find its game files (" + std::string(GAME_DATA_MARK) + "). It looked in:" + looked +
             "\nStart it from its game folder, or keep the program beside that folder.",
         true);
  return false;
}
