/*
 * Loads, saves, deletes and classifies files whose paths may differ in letter case from the disk.
 * ResolvePath rebuilds such a path one component at a time, asking findInFolder for each real
 * name, and loading, saving, deleting and creating folders go through it first. Folder listings
 * are shared between calls in one map behind a mutex. A save goes to a temporary file that is
 * renamed over the target; RemoveStaleSaveTemps finds leftovers by their name pattern, so the two
 * must agree on it.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Folders we create hold saves and profiles: the user's own, nobody else's.
constexpr mode_t FOLDER_MODE = 0700;

// ASCII and Latin-1 letters fold to lower case, whether the name is Latin-1 bytes or
// UTF-8 (where those letters are C3 followed by 80..9E); everything else stays.
unsigned char foldLatin1(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // D7 is the multiplication sign, not a letter; adding 32 would make it F7, the division sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  return c;
}

std::string fold(const std::string& s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    const auto next = i + 1 < out.size() ? static_cast<unsigned char>(out[i + 1]) : 0;
    // The pair C3 89 becomes C3 A9. Taking both bytes together keeps the lead byte from
    // foldLatin1, which would turn C3 into E3.
    if (c == 0xC3 && next >= 0x80 && next <= 0xBF) {
      // A UTF-8 letter of the Latin-1 range: fold its second byte, keep the first.
      if (next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 32);
      ++i;
    } else {
      out[i] = static_cast<char>(foldLatin1(c));
    }
  }
  return out;
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Folder listings by folded name, kept while the folder's modification time stays
// the same, so a miss costs one stat once the folder has been read. The file system
// stamps times coarsely, so a folder changed just before it was read is read again.
struct Listing {
  // The folder's own time as of the last reading, compared with a fresh stat on each lookup.
  timespec mtime{};
  timespec listedAt{};
  std::unordered_map<std::string, std::string> byFolded;  // folded -> real name
};
// Guards listings and the entries in it; findInFolder holds it until its result has been copied
// out.
std::mutex listingMutex;
std::unordered_map<std::string, Listing> listings;

constexpr time_t SETTLED_SECONDS = 2;

bool sameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The real name in `folder` of `name` matched without regard to case, or "".
std::string findInFolder(const std::string& folder, const std::string& name) {
  const std::string dir = folder.empty() ? "." : folder;
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "";
  std::lock_guard<std::mutex> lock(listingMutex);
  Listing& listing = listings[dir];
  // A folder changed at second 100 and read at 102 is only 2 apart, so the next lookup reads it
  // again; a reading at 103 or later can be reused. A new entry has both times zero and is
  // therefore read.
  const bool settled = listing.listedAt.tv_sec - listing.mtime.tv_sec > SETTLED_SECONDS;
  if (!settled || !sameTime(listing.mtime, st.st_mtim)) {
    listing.byFolded.clear();
    // This time was taken before the folder is read, so a change during the reading shows up as a
    // different time at the next lookup.
    listing.mtime = st.st_mtim;
    ::clock_gettime(CLOCK_REALTIME, &listing.listedAt);
    if (DIR* d = ::opendir(dir.c_str())) {
      while (dirent* e = ::readdir(d)) {
        std::string real = e->d_name;
        if (real == "." || real == "..") continue;
        // Two entries differing only in case: keep the first in sorted order, so the
        // choice does not depend on the order the file system lists them.
        auto [it, added] = listing.byFolded.emplace(fold(real), real);
        if (!added && real < it->second) it->second = real;
      }
      ::closedir(d);
    }
  }
  auto it = listing.byFolded.find(fold(name));
  return it == listing.byFolded.end() ? "" : it->second;
}

// An empty base gives the bare name, which keeps a relative path relative.
std::string joinPath(const std::string& base, const std::string& name) {
  if (base.empty()) return name;
  if (base.back() == '/') return base + name;
  return base + "/" + name;
}

// Reads errno, so the text has to be built before another system call, such as the close in
// failTmp, can change it.
std::string errnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// One write may take only part of the bytes, so the loop goes on from where it stopped. On false,
// errno still holds the reason.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string ResolvePath(const std::string& path) {
  if (path.empty() || exists(path)) return path;
  std::string resolved = path[0] == '/' ? "/" : "";
  size_t pos = 0;
  bool found = true;
  // After the last component pos is size + 1, which ends the loop; a trailing slash costs one more
  // round with an empty part.
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(pos, slash - pos);
    pos = slash + 1;
    if (part.empty()) continue;
    std::string next = joinPath(resolved, part);
    // With "/data" on disk, "/Data/New/X" finds "data", misses "New" and then appends "X" without
    // a lookup. The dot names are left out because listings do not hold them.
    if (found && part != "." && part != ".." && !exists(next)) {
      std::string real = findInFolder(resolved, part);
      if (real.empty()) {
        found = false;  // the rest is kept as written, e.g. a file about to be saved
      } else {
        next = joinPath(resolved, real);
      }
    }
    resolved = next;
  }
  // The walk drops empty parts, and with them the final slash, so it is put back.
  if (path.size() > 1 && path.back() == '/') resolved += '/';
  return resolved;
}

// stat follows links, so a link counts as what it points to; devices, pipes and dangling links
// give None.
PathType FileType(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(ResolvePath(path).c_str(), &st) != 0) return PathType::None;
  if (S_ISREG(st.st_mode)) return PathType::File;
  if (S_ISDIR(st.st_mode)) return PathType::Folder;
  return PathType::None;
}

bool CreateFolder(const std::string& path) {
  if (path.empty()) return false;
  std::string real = ResolvePath(path);
  if (::mkdir(real.c_str(), FOLDER_MODE) == 0) return true;
  // mkdir also fails when the folder is already there, which counts as success; a file of that
  // name does not.
  return FileType(real) == PathType::Folder;
}

bool CreateFolders(const std::string& path) {
  if (path.empty()) return false;
  std::string real = ResolvePath(path);
  // Starting at 1 skips the root's slash: "/a/b/c" checks "/a" and "/a/b", and the last line
  // creates "/a/b/c".
  for (size_t slash = real.find('/', 1); slash != std::string::npos;
       slash = real.find('/', slash + 1)) {
    std::string prefix = real.substr(0, slash);
    if (FileType(prefix) != PathType::Folder && !CreateFolder(prefix)) return false;
  }
  return CreateFolder(real);
}

bool LoadFileBytes(const std::string& path, std::string& out) {
  out.clear();
  // Turns away folders and pipes before open, which on a pipe could wait for a writer.
  if (FileType(path) != PathType::File) return false;
  int fd = ::open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) == 0 && info.st_size > static_cast<off_t>(MAX_FILE_BYTES)) {
    ::close(fd);
    return false;
  }
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    // The size from fstat is only an early check, since a file can grow while it is read; this one
    // counts the bytes that really arrive. Exactly MAX_FILE_BYTES is still accepted.
    if (out.size() + static_cast<size_t>(n) > MAX_FILE_BYTES) {
      ok = false;
      break;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

bool SaveFileBytes(const std::string& path, const std::string& bytes, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (path.empty()) return fail("no file name");
  // Resolving first makes a save replace the existing file under its real spelling instead of
  // adding a second one beside it.
  const std::string real = ResolvePath(path);
  struct stat old;
  const bool hadOld = ::stat(real.c_str(), &old) == 0;
  if (hadOld && !S_ISREG(old.st_mode)) return fail(real + " is not a file");
  const std::string dir = ExtractDir(real);
  if (FileType(dir.empty() ? "." : dir) != PathType::Folder)
    return fail("no folder " + (dir.empty() ? std::string(".") : dir));

  // For "saves/a.dat" this is "saves/.a.dat.XXXXXX". It must be in the target's folder because
  // rename cannot cross file systems.
  std::string tmpl = joinPath(dir, "." + StripDir(real) + ".XXXXXX");
  // mkostemp writes the chosen name into its argument, so it needs a writable buffer ending in a
  // zero byte.
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return fail(errnoText("cannot create a file in", dir.empty() ? "." : dir));
  const std::string tmp = name.data();
  auto failTmp = [&](const std::string& why) {
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return fail(why);
  };
  // A replaced file keeps its permissions; a new one gets the user's own (mkstemp's 0600).
  if (hadOld && ::fchmod(fd, old.st_mode & 07777) != 0) return failTmp(errnoText("cannot set mode of", tmp));
  if (!writeAll(fd, bytes)) return failTmp(errnoText("cannot write", tmp));
  // The data must reach the disk before the rename, or a power loss could leave the new name on an
  // incomplete file.
  if (::fsync(fd) != 0) return failTmp(errnoText("cannot flush", tmp));
  int closed = ::close(fd);
  // Tells failTmp that the descriptor is gone; closing the number again could hit a file another
  // thread has just opened.
  fd = -1;
  if (closed != 0) return failTmp(errnoText("cannot write", tmp));
  if (::rename(tmp.c_str(), real.c_str()) != 0) return failTmp(errnoText("cannot replace", real));
  // Make the rename itself survive a power loss.
  int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here the new file is in place, so failing to open or flush the folder does not fail the
  // save.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

namespace {

// The temporary name SaveFileBytes gives: "." + the file's name + "." + the six
// letters or digits mkostemp puts in place of "XXXXXX".
bool SaveTempName(const std::string& name) {
  constexpr size_t SUFFIX = 6;
  // The shortest match has nine characters, such as ".a.Ab12Cd". The length is tested first, so
  // the indexing after it stays within the name.
  if (name.size() < 2 + 1 + SUFFIX || name[0] != '.' || name[name.size() - SUFFIX - 1] != '.') return false;
  return std::all_of(name.end() - SUFFIX, name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

// Depth 0 looks at the folder alone, 1 also at its direct subfolders. A folder that cannot be
// opened gives 0.
int RemoveStaleSaveTemps(const std::string& folder, int depth) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int removed = 0;
  const auto now = fs::file_time_type::clock::now();
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Linked folders are not entered, so the search stays inside the given tree.
    if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
      if (depth > 0) removed += RemoveStaleSaveTemps(entry.path().string(), depth - 1);
      continue;
    }
    if (!entry.is_regular_file(ec) || !SaveTempName(name)) continue;
    const auto written = entry.last_write_time(ec);
    // A file whose time cannot be read is kept, as is one dated in the future, whose age is
    // negative.
    if (ec || now - written < std::chrono::seconds(STALE_SAVE_TEMP_SECONDS)) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

bool DeleteFile(const std::string& path) {
  if (FileType(path) != PathType::File) return false;
  // For a link to a file, unlink removes the link and leaves the file it points to.
  return ::unlink(ResolvePath(path).c_str()) == 0;
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(ResolvePath(path), ec);
  if (ec) return path;
  // Removes "." and ".." by text alone, without following links: "/a/b/../c" becomes "/a/c".
  std::string out = abs.lexically_normal().string();
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

// A bare name gives "", which SaveFileBytes reads as the current folder; "/a.png" gives "/".
std::string ExtractDir(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string StripDir(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string StripExt(const std::string& path) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: "a.b/c" has no extension and comes back
  // whole.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

std::string ExtractExt(const std::string& path) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  // Only the last dot counts, so "a.tar.gz" gives "gz" and "a." gives "".
  return path.substr(dot + 1);
}

std::string AppDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, so the result does not depend on the current folder.
  if (xdg && xdg[0] == '/') {
    std::string out = xdg;
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
  }
  std::string home;
  // An empty HOME counts as unset, and the user's password entry is asked instead.
  if (const char* h = std::getenv("HOME"); h && h[0]) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home + "/.local/share";
}
