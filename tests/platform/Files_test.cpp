/*
 * Exercises the file layer on a real temporary folder: lookup that ignores case, folder creation,
 * whole-file saves, deletion and the sweep of leftover temporaries, plus path splitting and the
 * per-user data folder. The tests on the fixture lay down files with plain standard-library
 * writes, so that the functions under test meet names and bytes they did not make, then check the
 * outcome both through the layer and on the disk itself. Some tests change state of the whole
 * process (a resource limit, a signal handler, environment variables) and put it back before they
 * end.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
 protected:
  TempFolder tmp;
  // Has to stay below tmp: members are initialised in order of declaration, and this one asks tmp
  // for its path.
  std::string root = tmp.path();
  void touch(const std::string& rel, const std::string& bytes = "x") {
    // Written exactly as spelled (a save would reuse a file differing only in case).
    fs::create_directories(fs::path(root + "/" + rel).parent_path());
    std::ofstream(root + "/" + rel, std::ios::binary) << bytes;
  }
  std::string read(const std::string& rel) {
    std::string out;
    LoadFileBytes(root + "/" + rel, out);
    return out;
  }
};

TEST_F(FilesTest, resolvesEachComponentWithoutRegardToCase) {
  touch("gfx/fonts/Orvel.ttf");
  touch("gfx/gui/popUp/x.gui");
  touch("gfx/gui/mainGame/en/game.gui");
  touch("Both.txt");
  touch("both.txt");
  // Case folding has to work in both encodings. In Latin-1 the two cases of the letter are the
  // bytes C9 and E9; in UTF-8 they are C3 89 and C3 A9, where only the second byte differs.
  touch("\xC9t\xE9.txt");          // Latin-1 "Été"
  touch("\xC3\x89t\xC3\xA9.utf8");  // UTF-8 "Été"
  struct Case {
    const char* asked;
    const char* found;
  } cases[] = {
      {"gfx/fonts/orvel.ttf", "gfx/fonts/Orvel.ttf"},
      {"gfx/fonts/Orvel.ttf", "gfx/fonts/Orvel.ttf"},
      {"GFX/GUI/POPUP/X.GUI", "gfx/gui/popUp/x.gui"},
      {"gfx/gui/maingame/EN/game.gui", "gfx/gui/mainGame/en/game.gui"},
      {"gfx//gui/./popup/x.gui", "gfx/gui/./popUp/x.gui"},
      // The exact spelling wins over another file differing only in case.
      {"both.txt", "both.txt"},
      {"Both.txt", "Both.txt"},
      {"\xE9T\xC9.TXT", "\xC9t\xE9.txt"},
      {"\xC3\xA9T\xC3\x89.UTF8", "\xC3\x89t\xC3\xA9.utf8"},
      // What does not exist stays as written after the part that does.
      {"gfx/fonts/missing.ttf", "gfx/fonts/missing.ttf"},
      {"GFX/New/file.dat", "gfx/New/file.dat"},
  };
  // The doubled slash in one asked path comes back single while its "." stays, so a result is a
  // spelling that opens the file, not a normalised path.
  for (const Case& c : cases)
    EXPECT_EQ(ResolvePath(root + "/" + c.asked), root + "/" + c.found) << c.asked;
}

TEST_F(FilesTest, fileCreatedAfterAMissIsFound) {
  // A folder changed just now, and one unchanged for an hour (whose listing is kept).
  touch("new/a.dat");
  touch("old/a.dat");
  // Sets back both access and modification time. It must follow the touch, since adding a file
  // sets the folder's modification time to now.
  const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (root + "/old").c_str(), hourAgo, 0), 0);
  for (const char* folder : {"new", "old"}) {
    const std::string asked = root + "/" + folder + "/B.dat";
    // The miss is part of the setup: it lets the folder be listed while the file is absent, so a
    // listing kept too long would hide b.DAT below.
    EXPECT_EQ(FileType(asked), PathType::None);
    touch(std::string(folder) + "/b.DAT");
    EXPECT_EQ(ResolvePath(asked), root + "/" + folder + "/b.DAT");
  }
}

TEST_F(FilesTest, fileTypeOfNoneFileAndFolder) {
  touch("Data/settings.dat");
  EXPECT_EQ(FileType(root + "/data/SETTINGS.dat"), PathType::File);
  EXPECT_EQ(FileType(root + "/DATA"), PathType::Folder);
  EXPECT_EQ(FileType(root + "/data/nothing"), PathType::None);
  EXPECT_EQ(FileType(""), PathType::None);
}

TEST_F(FilesTest, createdFoldersAreTheUsersOwn) {
  ASSERT_TRUE(CreateFolders(root + "/Lumbrise/Profiles/Anna"));
  EXPECT_TRUE(CreateFolder(root + "/lumbrise"));  // exists already (another spelling)
  for (const char* rel : {"/Lumbrise", "/Lumbrise/Profiles/Anna"}) {
    struct stat st;
    ASSERT_EQ(::stat((root + rel).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask covers group and others: 0700 & 077 is 0, while 0755 & 077 is 055 and fails. The
    // parent is checked too, as CreateFolders makes it on the way.
    EXPECT_EQ(st.st_mode & 077, 0u) << rel;
  }
  // A plain file in the way is a failure, unlike a folder that exists already, both as the last
  // component and as a parent.
  touch("plain");
  EXPECT_FALSE(CreateFolder(root + "/plain"));
  EXPECT_FALSE(CreateFolders(root + "/plain/sub"));
}

TEST_F(FilesTest, saveReplacesWholeFileAndLeavesNoTemporary) {
  touch("Data/settings.dat", "old and long contents");
  ::chmod((root + "/Data/settings.dat").c_str(), 0640);
  // The explicit length carries the zero byte and the x after it. The old contents are 21 bytes
  // and the new ones 5, so writing over them without truncating would leave a visible tail.
  ASSERT_TRUE(SaveFileBytes(root + "/data/settings.dat", std::string("new\0x", 5)));
  EXPECT_EQ(read("Data/settings.dat"), std::string("new\0x", 5));
  struct stat st;
  ASSERT_EQ(::stat((root + "/Data/settings.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // a replaced file keeps its permissions
  ASSERT_TRUE(SaveFileBytes(root + "/Data/fresh.dat", ""));
  ASSERT_EQ(::stat((root + "/Data/fresh.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
  EXPECT_EQ(read("Data/fresh.dat"), "");
  // Comparing the full listing is what shows that neither save left a temporary beside its target.
  EXPECT_EQ(tmp.entries("Data"), (std::vector<std::string>{"fresh.dat", "settings.dat"}));
  EXPECT_FALSE(DeleteFile(root + "/Data"));  // folders are not deleted this way
  EXPECT_TRUE(DeleteFile(root + "/data/FRESH.dat"));
  EXPECT_EQ(tmp.entries("Data"), std::vector<std::string>{"settings.dat"});
}

TEST_F(FilesTest, failedSaveKeepsTheOldFileAndSaysWhy) {
  touch("Data/settings.dat", "good");
  touch("Data/folder/inside", "kept");
  touch("Data/afile", "plain");
  // Three ways a target cannot be written: a folder has its name, its parent is a plain file, its
  // parent does not exist.
  for (const char* rel : {"Data/folder", "Data/afile/x.dat", "Data/none/x.dat"}) {
    std::string error;
    EXPECT_FALSE(SaveFileBytes(root + "/" + rel, "new", &error)) << rel;
    EXPECT_FALSE(error.empty()) << rel;
  }
  EXPECT_EQ(read("Data/folder/inside"), "kept");
  EXPECT_EQ(read("Data/afile"), "plain");

  // A write that fails half-way (the file size limit stops root too).
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit oldLimit;
  ::getrlimit(RLIMIT_FSIZE, &oldLimit);
  // Going over this limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write fail with an error instead. Only the soft limit is lowered, because raising a lowered
  // hard limit again takes privileges.
  rlimit small = oldLimit;
  small.rlim_cur = 2;
  ::setrlimit(RLIMIT_FSIZE, &small);
  std::string error;
  // The result is kept and checked only after limit and handler are back, since the limit holds
  // for every file the process writes, a redirected test log included.
  bool saved = SaveFileBytes(root + "/Data/settings.dat", "much longer new contents", &error);
  ::setrlimit(RLIMIT_FSIZE, &oldLimit);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  EXPECT_NE(error.find("settings.dat"), std::string::npos) << error;
  // Two of the 24 new bytes fit under the limit, so a save writing straight into the old file
  // would have damaged it.
  EXPECT_EQ(read("Data/settings.dat"), "good");
  EXPECT_EQ(tmp.entries("Data"), (std::vector<std::string>{"afile", "folder", "settings.dat"}));
}

TEST_F(FilesTest, loadOfMissingFileOrFolderFails) {
  // Filled beforehand so that the empty string below can only come from the failed load clearing
  // it.
  std::string out = "stale";
  EXPECT_FALSE(LoadFileBytes(root + "/nothing", out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(LoadFileBytes(root, out));
}

TEST(PathParts, splitting) {
  struct Case {
    const char* path;
    const char* dir;
    const char* file;
    const char* noExt;
    const char* ext;
  } cases[] = {
      {"a/b/c.png", "a/b", "c.png", "a/b/c", "png"},
      {"c.png", "", "c.png", "c", "png"},
      {"/c.tar.gz", "/", "c.tar.gz", "/c.tar", "gz"},
      {"a.b/c", "a.b", "c", "a.b/c", ""},
      {"a/b/", "a/b", "", "a/b/", ""},
  };
  // Only the last dot counts, and only after the last slash: "/c.tar.gz" gives "gz", but "a.b/c"
  // has no extension. The root keeps its slash as a folder, while "a/b/" gives "a/b" and an empty
  // file name.
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractDir(c.path), c.dir) << c.path;
    EXPECT_EQ(StripDir(c.path), c.file) << c.path;
    EXPECT_EQ(StripExt(c.path), c.noExt) << c.path;
    EXPECT_EQ(ExtractExt(c.path), c.ext) << c.path;
  }
  // Unlike ResolvePath, this drops "." and folds "..", and puts the current folder before a
  // relative path.
  EXPECT_EQ(AbsolutePath("x/./y.dat"), fs::current_path().string() + "/x/y.dat");
  EXPECT_EQ(AbsolutePath("/a/../b"), "/b");
}

TEST(AppData, xdgDataHomeWhenAbsoluteElseHome) {
  // Keeps unset apart from set but empty, so that restore can bring back either. The value is
  // copied because a later setenv may invalidate the pointer from getenv.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) ::setenv(name, v->c_str(), 1);
    else ::unsetenv(name);
  };
  const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  ::setenv("HOME", "/home/anna", 1);
  struct Case {
    const char* xdg;  // null: unset
    const char* folder;
  } cases[] = {
      {"/data/xdg", "/data/xdg"},
      {"/data/xdg/", "/data/xdg"},
      {"relative/xdg", "/home/anna/.local/share"},
      {"", "/home/anna/.local/share"},
      {nullptr, "/home/anna/.local/share"},
  };
  // A trailing slash is dropped from an absolute value; a relative, empty or unset one falls back
  // to the folder under HOME.
  for (const Case& c : cases) {
    if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
    else ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(AppDataFolder(), c.folder) << (c.xdg ? c.xdg : "(unset)");
  }
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

TEST_F(FilesTest, staleTemporaryFilesOfKilledSavesAreRemovedAndNothingElse) {
  // Five seconds past the age limit, so the aged files are clearly over it.
  const auto old = fs::file_time_type::clock::now() - std::chrono::seconds(STALE_SAVE_TEMP_SECONDS + 5);
  // Each row that stays misses one condition for removal. A temporary's name is a dot, the file's
  // name, another dot and six letters or digits: "ab-cd1" has a hyphen and "12345" is one short.
  const struct {
    const char* name;
    bool aged, removed;
  } files[] = {
      {"Data/.settings.dat.a1B2c3", true, true},              // a save killed before its rename
      {"Profiles/Ann/.profile.dat.XyZ789", true, true},       // one level down
      {"Data/.settings.dat.q9W8e7", false, false},            // a save going on right now
      {"Data/settings.dat", true, false},                     // the save itself
      {"Data/.hidden", true, false},                          // not a name a save gives
      {"Data/.settings.dat.ab-cd1", true, false},
      {"Data/.x.12345", true, false},
      {"Profiles/Ann/deep/er/.profile.dat.AAAAAA", true, false},  // deeper than saves go
  };
  for (const auto& f : files) {
    touch(f.name);
    // Has to come after the touch, which stamps the file with the current time.
    if (f.aged) fs::last_write_time(root + "/" + f.name, old);
  }
  // The count equals the rows marked removed. Depth 2 reaches Profiles/Ann, two folders below
  // root, but not deep/er, which is four down.
  EXPECT_EQ(RemoveStaleSaveTemps(root, 2), 2);
  for (const auto& f : files) EXPECT_EQ(fs::exists(root + "/" + f.name), !f.removed) << f.name;
  EXPECT_EQ(RemoveStaleSaveTemps(root + "/none", 2), 0);
}
