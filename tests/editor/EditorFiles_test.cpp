// The editor's level files: saving with its question and its refusal, loading the
// numbered files and chosen ones, broken files, the typed file names, the screenshot.
#include <fstream>
#include <sstream>
#include <string>

#include "EditorFixture.h"
#include "editor/TPathEntry.h"
#include "framework/TKvdFile.h"
#include "platform/Draw.h"
#include "platform/Image.h"

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

// Binary mode keeps the bytes as they are, so two reads can be compared exactly. A file that
// cannot be opened gives an empty string, which is why callers check for "" before relying on the
// text.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// the editor opens it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A small level file of the game's format.
std::string LevelText(const std::string& matchType, int rows = 3, int cols = 4) {
  std::string t = "level {\n\tdata {\n\t\tdims = " + std::to_string(rows) + ", " + std::to_string(cols) +
                  "\n\t\tbackGround = 2\n\t\ttime = 90, 90\n\t\tmatchType = \"" + matchType +
                  "\"\n\t\tavailableChips = \"1 2 3\"\n\t}\n\ttiles {\n";
  for (int r = 0; r < rows; ++r) {
    std::string row;
    // Cell (1, 1) alone gets type 2 and the others type 1, so a test can tell that the tiles were
    // really read. With 3 by 4 the rows are "1 1 1 1", "1 2 1 1", "1 1 1 1".
    for (int c = 0; c < cols; ++c) row += (c ? " " : "") + std::string(r == 1 && c == 1 ? "2" : "1");
    t += "\t\trow" + std::to_string(r) + " = \"" + row + "\"\n";
  }
  t += "\t}\n\tchipCreators {\n\t\ti = 1\n\t\tcc1 = 0, 0\n\t}\n}\n";
  return t;
}

}  // namespace

TEST(EditorPaths, typedNamesStayInTheFolder) {
  const struct {
    const char* typed;
    const char* path;
  } rows[] = {{"a", "/lv/a.lvl"},          {"a.lvl", "/lv/a.lvl"}, {"  b  ", "/lv/b.lvl"},
              {"my level", "/lv/my level.lvl"}, {"x.dat", "/lv/x.dat"}, {"", ""},
              {"   ", ""},                  {"..", ""},             {".", ""},
              {"../up", ""},                {"/etc/passwd", ""},    {"sub/x", ""},
              {"a\\b", ""},                 {"tab\there", ""}};
  // An empty path means the name is refused: blank, a dot name, or one holding a slash, backslash
  // or tab. Outer spaces are trimmed, and .lvl is added only when the name has no extension, so
  // "x.dat" stays as typed.
  for (const auto& r : rows) EXPECT_EQ(LevelPathInFolder("/lv", r.typed), r.path) << "'" << r.typed << "'";
  EXPECT_EQ(LevelPathInFolder("/lv/", "a"), "/lv/a.lvl");
}

TEST_F(EditorTest, aBoardWithoutCreatorsIsSavedOnlyWhenTheQuestionIsAnsweredYes) {
  // A headless run answers no: nothing is asked for and nothing written.
  CaptureStderr();
  // These helpers only queue input; nothing reaches the editor until play() runs its frames.
  button("SAVE");
  typed("nocreators");
  play();
  GetCapturedStderr();
  EXPECT_TRUE(folder.entries("").empty());
  EXPECT_EQ(ed().fileName, "");
}

TEST_F(EditorTest, aLevelTheGameCouldNotLoadIsRefusedAndTheOldFileKept) {
  // One creator is enough to save without the question, so the typed name is taken.
  cell(0, 0).creator = 1;
  button("SAVE");
  typed("keep");
  play();
  const std::string path = folder.path() + "/keep.lvl";
  const std::string good = Read(path);
  ASSERT_NE(good, "");

  // Down to one cell through the buttons, then that cell taken away.
  for (int k = 0; k < 9; ++k) {
    button("REMOVEUP");
    button("REMOVELEFT");
  }
  button("REMOVEUP");  // the last row stays
  // The removals must be played before going on, because onCell reads the cell's position when it
  // queues the click. Nine rounds take the 10 by 10 board down to 1 by 1.
  play();
  ASSERT_EQ(lv().rows, 1);
  ASSERT_EQ(lv().cols, 1);
  onCell(0, 0, "click 2");
  onCell(0, 0, "click 2");
  play();
  ASSERT_EQ(cell(0, 0).typeId(), 0);

  CaptureStderr();
  button("SAVE");  // the creator went with its cell: the question is answered no
  play();
  // With a creator set again the question no longer stops the save, so this second attempt gets as
  // far as the refusal for having no cell.
  cell(0, 0).creator = 1;
  button("SAVE");
  typed("keep");
  play();
  const std::string said = GetCapturedStderr();
  EXPECT_NE(said.find("not saved"), std::string::npos) << said;
  EXPECT_NE(said.find("no cell"), std::string::npos) << said;
  EXPECT_EQ(Read(path), good);
  EXPECT_EQ(folder.entries(""), std::vector<std::string>{"keep.lvl"});  // no temporary file left
}

TEST_F(EditorTest, brokenOrMissingLevelFilesAreReportedAndTheLevelKept) {
  const struct {
    const char* name;
    // A std::string, not a char pointer, so that the last entry keeps its zero bytes through the
    // explicit length of 12.
    std::string text;
  } files[] = {{"unbalanced", "level {\n\tdata {\n\t\tdims = 3, 3\n"},
               {"nosize", "level {\n\tdata {\n\t\ttime = 30, 30\n\t}\n}\n"},
               {"toolarge", LevelText("SWAP", 99, 3)},
               {"notalevel", std::string("\x89PNG\r\n\x1a\n\0\0\0", 12)}};
  for (const auto& f : files) Write(folder.path() + "/" + f.name + ".lvl", f.text);
  // Holding the pointer lets the loop check that the very same level object stays in place. The
  // type 3 set on cell (4, 4) then shows that its contents were not overwritten either.
  const LevelPtr kept = ed().level;
  kept->getTile(4, 4)->setTileData(ed().m3Game->getTileData(3));
  // The first four names were written above; "missing" has no file at all.
  for (const char* name : {"unbalanced", "nosize", "toolarge", "notalevel", "missing"}) {
    CaptureStdout();
    CaptureStderr();
    button("LOAD");
    typed(name);
    play();
    // The two streams are joined, so the message may come out on either one.
    const std::string said = GetCapturedStdout() + GetCapturedStderr();
    EXPECT_NE(said.find("cannot be loaded"), std::string::npos) << name << ": " << said;
    EXPECT_EQ(ed().level, kept) << name;
    EXPECT_EQ(ed().fileName, "") << name;
  }
  EXPECT_EQ(ed().level->getTile(4, 4)->typeId(), 3);
  // The editor goes on editing.
  button("ADDUP");
  play();
  EXPECT_EQ(ed().level->rows, 11);
}

TEST_F(EditorTest, arrowKeysStepThroughTheNumberedFilesKeepingTheirMatchType) {
  Write(folder.path() + "/level-1.lvl", LevelText("CHAIN"));
  Write(folder.path() + "/level-2.lvl", LevelText("GROUP", 5, 6));
  key(39);
  play();
  EXPECT_EQ(ed().numerLevelu, 1);
  EXPECT_EQ(lv().rows, 3);
  EXPECT_EQ(lv().matchType, "CHAIN");
  EXPECT_EQ(ed().m3Game->matchType, TM3Game::CHAIN);
  EXPECT_EQ(lv().getTile(1, 1)->typeId(), 2);
  // The expected size is (3 + 2) x (4 + 2) = 30, one extra cell on every side of the 3 by 4 board.
  EXPECT_EQ(lv().ramka.size(), 5u * 6u);
  key(39);
  play();
  EXPECT_EQ(ed().numerLevelu, 2);
  EXPECT_EQ(lv().matchType, "GROUP");
  const LevelPtr second = ed().level;

  CaptureStdout();
  CaptureStderr();
  key(39);  // no level-3
  play();
  GetCapturedStdout();
  GetCapturedStderr();
  EXPECT_EQ(ed().numerLevelu, 2);
  // Comparing pointers shows that the failed step left the loaded level alone instead of replacing
  // it with an equal or empty one.
  EXPECT_EQ(ed().level, second);

  // Saved again, the file keeps the type it was loaded with.
  button("SAVE");
  typed("again");
  play();
  EXPECT_EQ(LoadKvdFile(folder.path() + "/again.lvl")->getString("level::data::matchType"), "GROUP");

  // All three presses run in the single play() below, which is why the capture can start after two
  // are queued. One step down from 2 reaches level 1; the presses beyond it find no file and must
  // leave the number there.
  key(37);
  key(37);
  CaptureStdout();
  CaptureStderr();
  key(37);  // no level-0
  play();
  GetCapturedStdout();
  GetCapturedStderr();
  EXPECT_EQ(ed().numerLevelu, 1);
  EXPECT_EQ(lv().matchType, "CHAIN");
}

TEST_F(EditorTest, loadedLevelShowsItsReadyMatchesAtOnce) {
  std::string text = LevelText("SWAP");
  // The chips block goes in just ahead of chipCreators, inside the level braces. Row 0 starts with
  // three 1s, and the list must hold its three entries straight after loading, with no move made.
  text.insert(text.find("\tchipCreators"), "\tchips {\n\t\trow0 = \"1 1 1 2\"\n\t\trow1 = \"2 3 2 3\"\n\t}\n");
  Write(folder.path() + "/level-1.lvl", text);
  key(39);
  play();
  EXPECT_EQ(ed().matchesList.size(), 3u);
}

TEST_F(EditorTest, screenshotOfALevelWithItsPalettes) {
  const std::string dir = std::string(LUMBRISE_GAME_DIR) + "/../test-output/editor";
  std::filesystem::create_directories(dir);
  // An image left by an earlier run would let the checks below pass without a new screenshot.
  std::filesystem::remove(dir + "/editor.png");
  TestHost::setScreenshotDir(dir);
  key(67);
  // The palette is laid out by position in chipsList, so each id is first turned into its index
  // there.
  for (int id : {1, 2, 3, 4, 5}) pickChip(chipIndex(id));
  key(82);
  pickSpec(0);
  for (int c = 0; c < 10; ++c) onCell(0, c, "click 1");
  pickSpec(2);
  onCell(5, 2, "click 1");
  onCell(7, 7, "key 32");
  pickTile(3);
  onCell(4, 4, "click 1");
  onCell(4, 5, "click 1");
  // The empty command queues the move without a click, leaving the pointer over the second tile
  // type when the screenshot is taken.
  at(ed().tileX + TEditor::CELL, ed().tileY, "");
  input("shot editor");
  play();
  // The folder is set on the shared test host, so it is cleared again for whatever runs next.
  TestHost::setScreenshotDir("");
  const std::shared_ptr<TPixmap> shot = LoadPixmap(dir + "/editor.png");
  ASSERT_TRUE(shot);
  EXPECT_GT(shot->width(), 0);
  EXPECT_EQ(lv().availableChips.size(), 5u);
}
