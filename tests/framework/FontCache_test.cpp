/*
 * Drives the font cache through GetFont and reads back the list of entries it leaves. Spellings
 * that differ only in case share a font, each size has its own, a failed load is remembered, and
 * Japanese replaces the requested file. Entries stay from test to test, so checks count from the
 * size at the start or look at the last entry.
 */
#include "framework/FontCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/Paths.h"
#include "tests/framework/ScreenTestWindow.h"

namespace {

namespace fs = std::filesystem;

const char* const SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A folder of its own per test, so no test meets another's cached fonts.
class FontCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    OpenScreenTestWindow(1024, 768);
    if (!fs::exists(SYSTEM_FONT)) GTEST_SKIP() << "no DejaVu font on this machine";
    folder = fs::path(testing::TempDir()) /
             ("fontcache_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The language is global, so it is put back here even when a failed assertion ends the test
    // early.
    languageCode = "en";
    fs::remove_all(folder);
  }
  std::string copyFont(const std::string& name) {
    fs::copy_file(SYSTEM_FONT, folder / name);
    return (folder / name).string();
  }
  fs::path folder;
};

TEST_F(FontCacheTest, oneFontPerFileIgnoringCaseAndPerSize) {
  const std::string path = copyFont("Orvel.ttf");
  // No file is written under this spelling, so loading size 48 through it shows that opening the
  // file ignores case too.
  const std::string other = (folder / "ORVEL.TTF").string();
  const size_t before = FontCacheEntries().size();

  FontPtr first = GetFont(path, 24);
  ASSERT_TRUE(first);
  EXPECT_EQ(GetFont(other, 24), first);
  EXPECT_EQ(GetFont(path, 24), first);
  FontPtr larger = GetFont(other, 48);
  ASSERT_TRUE(larger);
  EXPECT_NE(larger, first);
  EXPECT_EQ(larger->size(), 48);

  ASSERT_EQ(FontCacheEntries().size(), before + 2);
  EXPECT_EQ(FontCacheEntries()[before].url, path);  // as first asked for
  EXPECT_EQ(FontCacheEntries()[before + 1].url, other);
}

TEST_F(FontCacheTest, aMissingFileIsTriedOnceAndGivesNoFont) {
  const std::string path = (folder / "missing.ttf").string();
  const size_t before = FontCacheEntries().size();
  EXPECT_FALSE(GetFont(path, 12));
  EXPECT_FALSE(GetFont(path, 12));
  EXPECT_EQ(FontCacheEntries().size(), before + 1);
}

TEST_F(FontCacheTest, japaneseServesEveryFontFromTheFolderJapaneseFont) {
  const std::string jp = copyFont("bookman_jp.ttf");
  languageCode = "jp";
  FontPtr a = GetFont((folder / "Orvel.ttf").string(), 20);
  FontPtr b = GetFont((folder / "Bookman.ttf").string(), 20);
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(FontCacheEntries().back().url, jp);
}

TEST(FontCacheJapanese, aBareFileNameStaysRelative) {
  languageCode = "jp";
  // The font itself does not matter: a failed load is listed as well, and its entry shows the path
  // that was tried.
  GetFont("nofolder.ttf", 11);
  languageCode = "en";
  EXPECT_EQ(FontCacheEntries().back().url, "bookman_jp.ttf");
}

}  // namespace
