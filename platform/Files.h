#pragma once
// Files and folders. Every game path goes through ResolvePath, so a path the game
// spells in another letter case than the file on disk still finds it.
#include <cstddef>
#include <string>

enum class PathType { None = 0, File = 1, Folder = 2 };

// The path as it exists on disk: the exact spelling when it exists, otherwise each
// component matched without regard to case; unchanged when nothing matches.
std::string ResolvePath(const std::string& path);
PathType FileType(const std::string& path);  // resolves first
bool CreateFolder(const std::string& path);   // one level; true when it exists afterwards
bool CreateFolders(const std::string& path);  // every missing level

// The largest file the game reads, a piece of music, is a few megabytes: a file beyond
// this is no file of the game's, and is refused instead of read into memory.
inline constexpr size_t MAX_FILE_BYTES = size_t{64} << 20;

// Whole-file bytes, no decoding. False (and `out` empty) when the file cannot be read
// or is larger than MAX_FILE_BYTES.
bool LoadFileBytes(const std::string& path, std::string& out);
// Writes to a temporary file in the same folder and renames it over the target, so a
// failed write never destroys the old file. On failure `error` says why.
bool SaveFileBytes(const std::string& path, const std::string& bytes, std::string* error = nullptr);
bool DeleteFile(const std::string& path);

// A save killed between writing its temporary file and the rename leaves that file
// behind. A save takes milliseconds, so one older than this is stale (and a second
// copy of the game saving right now is left alone).
inline constexpr int STALE_SAVE_TEMP_SECONDS = 60;
// Removes the stale temporary files of SaveFileBytes in the folder and, `depth`
// levels down, its subfolders; other files are never touched. Gives the count.
int RemoveStaleSaveTemps(const std::string& folder, int depth);

std::string AbsolutePath(const std::string& path);
std::string ExtractDir(const std::string& path);   // "a/b/c.png" -> "a/b"
std::string StripDir(const std::string& path);     // "a/b/c.png" -> "c.png"
std::string StripExt(const std::string& path);     // "a/b/c.png" -> "a/b/c"
std::string ExtractExt(const std::string& path);   // "a/b/c.png" -> "png"

// The per-user application-data folder: $XDG_DATA_HOME, else ~/.local/share.
std::string AppDataFolder();
