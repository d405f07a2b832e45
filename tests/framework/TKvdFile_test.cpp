/*
 * Pins down the game's text format for settings, levels and profiles: how it is read, changed in
 * memory and written back. Most tests parse a short text or build a document through the setters,
 * then query it by a path such as "a::k" or compare the saved bytes exactly. Reports go to
 * standard output, so they are captured and compared as well. Further tests cover encodings,
 * failed saves, extreme nesting and the data files found on disk.
 */
#include "framework/TKvdFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "tests/framework/DataTestFiles.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Reads from memory under a made-up file name, so a test needs no file on disk.
TKvdFilePtr Parse(const std::string& text) {
  auto file = NewKvdFile();
  file->loadFromText(text, "test.dat");
  return file;
}

// Returns the raw bytes of the saved file, so that blank lines and encoding marks count in the
// comparison.
std::string SavedText(const TKvdFile& file, const std::string& folder) {
  std::string path = folder + "/out.dat";
  EXPECT_TRUE(file.save(path));
  return ReadRaw(path);
}

// One row: the text to parse, the path and value index to ask for, and the string that must come
// back. An empty expected string also stands for "not found".
struct ReadCase {
  const char* what;
  const char* text;
  const char* path;
  int index;
  const char* expected;
};

// A string value is not really unquoted: two characters are dropped after the = and one at the
// end. From ' "hello"' that leaves hello, but from ' hello' it leaves ell, and from '"abc"'
// without the blank it leaves bc. A number keeps its text, leading blank included. Changing the
// parser so that it treats such rows more kindly would change what existing files mean.
TEST(TKvdFile, readerFollowsTheFormatsRules) {
  const ReadCase cases[] = {
      {"number keeps its blank", "a {\n\tk = 1.5\n}\n", "a::k", 0, " 1.5"},
      {"string is unquoted", "a {\n\tk = \"hello\"\n}\n", "a::k", 0, "hello"},
      {"file ends on its last brace", "a {\n\tk = 1\n}", "a::k", 0, " 1"},
      {"entry on the closing brace line is dropped", "a {\n\tk = 1 }\n", "a::k", 0, ""},
      {"group name on the line before its brace", "a\n{\n\tk = 1\n}\n", "a::k", 0, " 1"},
      {"line without = glues onto the next key", "a {\n\tjunk\n\tk = 1\n}\n", "a::junk\tk", 0,
       " 1"},
      {"...so the key itself is not found", "a {\n\tjunk\n\tk = 1\n}\n", "a::k", 0, ""},
      {"entry after a subgroup", "a {\n\tsub {\n\t\tx = 1\n\t}\n\tk = 2\n}\n", "a::k", 0, " 2"},
      {"second = cuts the value", "a {\n\tk = \"a=b\"\n}\n", "a::k", 0, ""},
      {"names ignore case", "level {\n\tdata {\n\t\ttime = 720\n\t}\n}\n", "LEVEL::Data::TIME", 0,
       " 720"},
      {"unquoted string loses two and one characters", "a {\n\tk = hello\n}\n", "a::k", 0, "ell"},
      {"no blank after = loses a letter", "a {\n\tk=\"abc\"\n}\n", "a::k", 0, "bc"},
      {"quoted comma does not split", "a {\n\tk = \"x, y\", \"z\"\n}\n", "a::k", 0, "x, y"},
      {"second string value", "a {\n\tk = \"x, y\", \"z\"\n}\n", "a::k", 1, "z"},
      {"second number value", "a {\n\tpos = 10, -20\n}\n", "a::pos", 1, " -20"},
      {"quoted braces are text", "a {\n\tk = \"x}{y\"\n\tm = 2\n}\n", "a::m", 0, " 2"},
      {"quoted braces stay in the value", "a {\n\tk = \"x}{y\"\n}\n", "a::k", 0, "x}{y"},
      {"first duplicate wins", "a {\n\tk = 1\n\tk = 2\n}\n", "a::k", 0, " 1"},
      {"last line without a line end is not read", "a {\n}\nk = 1", "k", 0, ""},
      {"root entry with a line end is read", "k = 1\n", "k", 0, " 1"},
      {"stray closing brace ends the file", "}\na {\n\tk = 1\n}\n{", "a::k", 0, ""},
      {"CR LF line ends", "a {\r\n\tk = \"v\"\r\n}\r\n", "a::k", 0, "v"},
      {"line ending in =", "a {\n\tk =\n}\n", "a::k", 0, ""},
      {"index beyond the values", "a {\n\tk = 1\n}\n", "a::k", 1, ""},
      {"negative index", "a {\n\tk = 1\n}\n", "a::k", -1, ""},
      {"missing group", "a {\n\tk = 1\n}\n", "b::k", 0, ""},
      {"empty path", "a {\n\tk = 1\n}\n", "", 0, ""},
      {"non-ASCII names ignore case", "\xC5\x81\xC3\xB3\x64\xC5\xBA {\n\tk = 1\n}\n",
       "\xC5\x82\xC3\x93\x44\xC5\xB9::K", 0, " 1"},
  };
  for (const ReadCase& c : cases) {
    CaptureStdout();
    auto file = Parse(c.text);
    std::string report = GetCapturedStdout();
    EXPECT_EQ(file->getString(c.path, c.index), c.expected) << c.what;
    EXPECT_EQ(report, "") << c.what << ": grammar faults are never reported";
  }
}

// A digit or a minus sign after the blank makes a number; anything else makes a string, which then
// loses its outer characters. So ' +5' shrinks to nothing and reads as 0, and ' .25' shrinks to 2.
TEST(TKvdFile, valueTypeFollowsTheFirstCharacter) {
  auto file = Parse("a {\n\tn = 5\n\tm = -2\n\ts = \"5\"\n\tp = +5\n\td = .25\n}\n");
  struct {
    const char* key;
    int type;
    float value;
  } cases[] = {{"a::n", TKvdEntry::NUMBER_ENTRY, 5},  {"a::m", TKvdEntry::NUMBER_ENTRY, -2},
               {"a::s", TKvdEntry::STRING_ENTRY, 5},  {"a::p", TKvdEntry::STRING_ENTRY, 0},
               {"a::d", TKvdEntry::STRING_ENTRY, 2}};
  for (const auto& c : cases) {
    ASSERT_NE(file->getEntry(c.key), nullptr) << c.key;
    EXPECT_EQ(file->getEntry(c.key)->_type, c.type) << c.key;
    EXPECT_FLOAT_EQ(file->getFloat(c.key), c.value) << c.key;
  }
}

// Reading stops at the first character that cannot continue a decimal number: 1.5abc gives 1.5 and
// -3e2 gives -300. Words such as inf are not accepted, and 0x10 gives only its leading 0.
TEST(TKvdFile, getFloatReadsTheLongestNumericPrefix) {
  auto file = Parse("a {\n\tk = 1.5abc, 12, -3e2, 7x, \n\ts = \"inf\", \"0x10\"\n}\n");
  EXPECT_FLOAT_EQ(file->getFloat("a::k", 0), 1.5f);
  EXPECT_FLOAT_EQ(file->getFloat("a::k", 1), 12.0f);
  EXPECT_FLOAT_EQ(file->getFloat("a::k", 2), -300.0f);
  EXPECT_FLOAT_EQ(file->getFloat("a::k", 3), 7.0f);
  EXPECT_FLOAT_EQ(file->getFloat("a::s", 0), 0.0f);
  EXPECT_FLOAT_EQ(file->getFloat("a::s", 1), 0.0f);
  EXPECT_FLOAT_EQ(file->getFloat("a::missing"), 0.0f);
}

// The dump shows the group that holds the entry, in a layout of its own with no blank before the
// brace, so it differs from a saved file. A path whose group does not exist prints nothing.
TEST(TKvdFile, getFloatWithDumpPrintsTheGroup) {
  auto file = Parse("a {\n\tk = 1\n\tsub {\n\t}\n}\n");
  CaptureStdout();
  file->getFloat("a::k", 0, true);
  EXPECT_EQ(GetCapturedStdout(), "a{\n\tk = 1\n\tsub{\n\n\t}\n}\n");
  CaptureStdout();
  file->getFloat("b::k", 0, true);
  EXPECT_EQ(GetCapturedStdout(), "");
}

// Braces outside quotes are counted for the whole text, and unequal totals reject all of it, even
// the entry k that came before the fault. The root then keeps its empty name. A text with equal
// totals in a wrong order passes this count.
TEST(TKvdFile, unbalancedBracesAreReportedAndLeaveAnEmptyDocument) {
  CaptureStdout();
  auto file = Parse("a {\n\tk = 1\n\tb {\n}\n");
  EXPECT_EQ(GetCapturedStdout(),
            "Napotkano problem : Blad nawiasow klamrowych! \"{\" - 2 \"}\" - 1\n");
  EXPECT_EQ(file->getString("a::k"), "");
  EXPECT_TRUE(file->_grupa->_listaGrup.empty());
  EXPECT_EQ(file->_grupa->_id, "");

  CaptureStdout();
  Parse("a {\n\tk = \"{\"\n}\n");
  EXPECT_EQ(GetCapturedStdout(), "") << "a quoted brace is not counted";
}

// A failed load still returns a usable document: it remembers the path, and lookups give an empty
// string or 0.
TEST(TKvdFile, missingFileIsReported) {
  CaptureStdout();
  auto file = LoadKvdFile("no/such/file.dat");
  EXPECT_EQ(GetCapturedStdout(), "Napotkano problem : Nie znaleziono pliku : no/such/file.dat\n");
  EXPECT_EQ(file->_path, "no/such/file.dat");
  EXPECT_EQ(file->getString("a::k"), "");
  EXPECT_FLOAT_EQ(file->getFloat("a::k"), 0.0f);
}

// The root's name tells a parsed document from a new one or a rejected one.
TEST(TKvdFile, loadedRootIsNamedMaingroup) {
  EXPECT_EQ(NewKvdFile()->_grupa->_id, "");
  EXPECT_EQ(Parse("a {\n}\n")->_grupa->_id, "MAINGROUP");
}

// The setters create the groups named in the path. On saving, whole numbers lose their fraction,
// other floats keep nine significant digits, and a subgroup gets blank lines around it.
TEST(TKvdFile, writerProducesTheFileLayout) {
  auto file = NewKvdFile();
  file->setFloat("settings::fullScreen", 1.0f);
  file->setFloat("settings::musicVolume", 0.3f);
  file->setFloat("level::data::time", 720.0f);
  EXPECT_EQ(SavedText(*file, ScratchFolder()),
            "settings {\n\tfullScreen = 1\n\tmusicVolume = 0.300000012\n}\n\n"
            "level {\n\n\tdata {\n\t\ttime = 720\n\t}\n\n}\n\n");
}

// Writing to index 2 of a new entry makes three values; the two skipped ones are empty strings.
TEST(TKvdFile, setStringGrowsTheValueArray) {
  auto file = NewKvdFile();
  file->setString("settings::name", "abc", 2);
  EXPECT_EQ(SavedText(*file, ScratchFolder()), "settings {\n\tname = \"\", \"\", \"abc\"\n}\n\n");
}

// An entry outside any group can be read back from memory but is lost on saving.
TEST(TKvdFile, rootEntriesAreKeptButNotWritten) {
  auto file = NewKvdFile();
  file->setString("top", "x");
  EXPECT_EQ(file->getString("top"), "x");
  EXPECT_EQ(SavedText(*file, ScratchFolder()), "");
}

// Removing a key walks the path in the same way as setting one, so missing groups a and b appear,
// empty, in the saved file. The removal ignores case and leaves the neighbouring entries alone.
TEST(TKvdFile, removeStringCreatesTheGroupsOnItsWay) {
  auto file = NewKvdFile();
  file->removeString("a::b::k");
  EXPECT_EQ(SavedText(*file, ScratchFolder()), "a {\n\n\tb {\n\n\t}\n\n}\n\n");

  auto loaded = Parse("a {\n\tk = 1\n\tj = 2\n}\n");
  loaded->removeString("A::K");
  EXPECT_EQ(loaded->getString("a::k"), "");
  EXPECT_EQ(loaded->getString("a::j"), " 2");
}

// The type is fixed when an entry is created. A string set on a number entry is written without
// quotes, and a float set on a string entry is written with its nine digits inside quotes.
TEST(TKvdFile, existingEntryKeepsItsType) {
  auto file = Parse("a {\n\tn = 1\n\ts = \"x\"\n}\n");
  file->setString("a::n", "7");
  file->setFloat("a::s", 0.5f);
  EXPECT_EQ(file->getEntry("a::n")->toTxt(), "n = 7");
  EXPECT_EQ(file->getEntry("a::s")->toTxt(), "s = \"0.500000000\"");
}

// getString returns the stored text, while toTxt shortens it if the value is whole: 1.0f is held
// as 1.00000000 and written as 1. -1.5f keeps its trailing zeros in both.
TEST(TKvdFile, setFloatStoresNineSignificantDigits) {
  struct {
    float value;
    const char* stored;
    const char* written;
  } cases[] = {{0.3f, "0.300000012", "0.300000012"}, {0.5f, "0.500000000", "0.500000000"},
               {1.0f, "1.00000000", "1"},            {2.0f, "2.00000000", "2"},
               {-1.5f, "-1.50000000", "-1.50000000"}, {16777216.0f, "16777216.0", "16777216"}};
  for (const auto& c : cases) {
    auto file = NewKvdFile();
    file->setFloat("a::k", c.value);
    EXPECT_EQ(file->getString("a::k"), c.stored);
    EXPECT_EQ(file->getEntry("a::k")->toTxt(), std::string("k = ") + c.written);
  }
}

// Only text that can be shortened without loss is changed: 2.0 becomes 2, while 16777217, which a
// float cannot hold exactly, and 1e3 stay as they are. Text that is no number at all is written as
// 0.
TEST(TKvdEntry, numberValuesAreWrittenInIntegerFormWhenNothingIsLost) {
  struct {
    const char* stored;
    const char* written;
  } cases[] = {{" 1.5", "1.5"},           {" 2.0", "2"},          {"", "0"},
               {"abc", "0"},              {" 720", "720"},        {"16777217", "16777217"},
               {" 1e3", "1e3"},           {"-0.25", "-0.25"},     {" -4", "-4"},
               {"3000000000", "3000000000"}};
  for (const auto& c : cases) {
    TKvdEntry entry;
    entry._id = "k";
    entry._type = TKvdEntry::NUMBER_ENTRY;
    entry._value = {c.stored};
    EXPECT_EQ(entry.toTxt(), std::string("k = ") + c.written) << '"' << c.stored << '"';
  }
}

// Double quotes, line ends and = are removed when the value is set, since the reader would cut or
// split at them. Braces and commas stay, because inside quotes they are plain text. The value in
// memory therefore already equals the one that is read back.
TEST(TKvdFile, setStringRemovesWhatTheFormatCannotCarry) {
  auto file = NewKvdFile();
  file->setString("a::k", "say \"hi\"\r\nx=y {ok}, fine");
  EXPECT_EQ(file->getString("a::k"), "say hixy {ok}, fine");
  std::string folder = ScratchFolder();
  ASSERT_TRUE(file->save(folder + "/f.dat"));
  EXPECT_EQ(LoadKvdFile(folder + "/f.dat")->getString("a::k"), "say hixy {ok}, fine");
}

// Covers strings with commas, skipped indexes, a nested group, an empty string and letters outside
// Latin-1.
TEST(TKvdFile, saveAndLoadRoundTrip) {
  auto file = NewKvdFile();
  file->setString("profile::name", "Ann, the first");
  file->setString("profile::tags", "x", 1);
  file->setFloat("profile::score", 1234.0f);
  file->setFloat("profile::volume", 0.3f);
  file->setFloat("profile::stage::pos", -2.5f, 1);
  file->setString("profile::stage::empty", "");
  file->setString("other::zolw", "\xC5\xBC\xC3\xB3\xC5\x82w");
  std::string folder = ScratchFolder();
  ASSERT_TRUE(file->save(folder + "/p.dat"));
  std::string first = ReadRaw(folder + "/p.dat");

  auto again = LoadKvdFile(folder + "/p.dat");
  const char* paths[] = {"profile::name",       "profile::tags",        "profile::score",
                         "profile::volume",     "profile::stage::pos", "profile::stage::empty",
                         "other::zolw"};
  for (const char* path : paths) {
    auto a = file->getEntry(path);
    auto b = again->getEntry(path);
    ASSERT_NE(b, nullptr) << path;
    EXPECT_EQ(a->_type, b->_type) << path;
    ASSERT_EQ(a->_value.size(), b->_value.size()) << path;
    // Numbers are compared by value because their text differs: 1234.0f is stored with a fraction,
    // and after reloading it is a whole number with a blank in front.
    for (size_t k = 0; k < a->_value.size(); ++k)
      EXPECT_EQ(file->getFloat(path, k), again->getFloat(path, k)) << path;
    if (a->_type == TKvdEntry::STRING_ENTRY) {
      EXPECT_EQ(a->_value, b->_value) << path;
    }
  }
  // Saving the reloaded document changes nothing: no blank grows before numbers.
  ASSERT_TRUE(again->save(folder + "/p.dat"));
  EXPECT_EQ(ReadRaw(folder + "/p.dat"), first);
}

// Loose input, with the brace on its own line, a blank before the comma and a stray CR, comes out
// in the standard layout with the same values.
TEST(TKvdFile, handWrittenFileIsRewrittenWithSameValues) {
  auto file = Parse("a\n{\n  speed = 1.5 , 2.0\r\n  name = \"x\"\n}");
  EXPECT_EQ(SavedText(*file, ScratchFolder()), "a {\n\tspeed = 1.5, 2\n\tname = \"x\"\n}\n\n");
}

// Puts the byte order mark first and then each 16 bit unit in the chosen order. Characters beyond
// 16 bits are already two units in the source text.
std::string Utf16(const std::u16string& text, bool littleEndian) {
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t u : text) {
    char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
    bytes += littleEndian ? lo : hi;
    bytes += littleEndian ? hi : lo;
  }
  return bytes;
}

// The reader goes by the mark at the start, and a file without one is read as Latin-1, byte by
// byte. So C5 82 without a mark becomes two characters, and saving restores the same two bytes. A
// document that fits in Latin-1 is saved as such; any other is saved as UTF-16 LE with its mark,
// whatever encoding it came in.
TEST(TKvdFile, encodingsOnReadAndWrite) {
  const std::string latin1 = "a {\n\tk = \"Zo\xE9\"\n}\n\n";
  const std::string wideSave = Utf16(u"a {\n\tk = \"\u0142\"\n}\n\n", true);
  struct {
    const char* what;
    std::string bytes;
    std::string value;       // as UTF-8
    std::string savedBytes;  // after saving the document unchanged
  } cases[] = {
      {"Latin-1", latin1, "Zo\xC3\xA9", latin1},
      {"UTF-16 LE", Utf16(u"a {\r\n\tk = \"\u0142\"\r\n}", true), "\xC5\x82", wideSave},
      {"UTF-16 BE", Utf16(u"a {\n\tk = \"\u0142\"\n}\n", false), "\xC5\x82", wideSave},
      {"UTF-16 surrogate pair", Utf16(u"a {\n\tk = \"\U0001F600\"\n}\n\n", true),
       "\xF0\x9F\x98\x80", Utf16(u"a {\n\tk = \"\U0001F600\"\n}\n\n", true)},
      {"UTF-8 with mark", "\xEF\xBB\xBF" "a {\n\tk = \"\xC5\x82\"\n}\n", "\xC5\x82", wideSave},
      {"UTF-8 without mark reads as Latin-1", "a {\n\tk = \"\xC5\x82\"\n}\n\n", "\xC3\x85\xC2\x82",
       "a {\n\tk = \"\xC5\x82\"\n}\n\n"},
  };
  std::string folder = ScratchFolder();
  for (const auto& c : cases) {
    WriteRaw(folder + "/in.dat", c.bytes);
    auto file = LoadKvdFile(folder + "/in.dat");
    EXPECT_EQ(file->getString("a::k"), c.value) << c.what;
    ASSERT_TRUE(file->save(folder + "/out.dat"));
    EXPECT_EQ(ReadRaw(folder + "/out.dat"), c.savedBytes) << c.what;
  }
}

// A save must replace the old file completely or not at all. Both ways to fail return false, print
// a report and leave the target as it was.
TEST(TKvdFile, failedSaveIsReportedAndKeepsTheOldFile) {
  std::string folder = ScratchFolder();
  auto file = NewKvdFile();
  // Makes the document far larger than the 1000 byte limit set below.
  file->setString("a::k", std::string(4096, 'x'));

  // The target is a folder: no user, root included, can replace it with a file.
  std::filesystem::create_directory(folder + "/taken");
  CaptureStdout();
  EXPECT_FALSE(file->save(folder + "/taken"));
  std::string report = GetCapturedStdout();
  EXPECT_EQ(report.rfind("Napotkano problem : ", 0), 0u) << report;
  EXPECT_NE(report.find(folder + "/taken"), std::string::npos) << report;
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/taken"));

  // A write that fails half-way (a file size limit binds root too) keeps the old file.
  const std::string old = "a {\n\tk = \"old\"\n}\n\n";
  WriteRaw(folder + "/profile.dat", old);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 1000;  // room for the captured report, not for the file
  // Going over the size limit raises SIGXFSZ, which ends the process by default; ignoring it makes
  // the write fail with an error that save can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  CaptureStdout();
  bool ok = file->save(folder + "/profile.dat");
  report = GetCapturedStdout();
  // The limit applies to the whole process, so it is lifted before the checks, which may write
  // output or leave the test early.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(report.rfind("Napotkano problem : ", 0), 0u) << report;
  EXPECT_EQ(ReadRaw(folder + "/profile.dat"), old);
  EXPECT_EQ(LoadKvdFile(folder + "/profile.dat")->getString("a::k"), "old");
  // The two entries are the folder "taken" and profile.dat.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            2)
      << "no temporary file is left behind";
}

// Equal numbers of braces pass the count, so it is the depth that must be refused here, with a
// report and an empty document. 500 levels are still accepted, as one group under the root with
// the others inside it.
TEST(TKvdFile, absurdNestingIsRefusedInsteadOfOverflowingTheStack) {
  CaptureStdout();
  auto deep = Parse(std::string(200000, '{') + std::string(200000, '}'));
  EXPECT_EQ(GetCapturedStdout().rfind("Napotkano problem : ", 0), 0u);
  EXPECT_TRUE(deep->_grupa->_listaGrup.empty());

  auto nested = Parse(std::string(500, '{') + std::string(500, '}'));
  EXPECT_EQ(nested->_grupa->_listaGrup.size(), 1u);
}

// Every configuration file the game ships must read without a problem line.
TEST(TKvdFile, everyShippedDataFileReadsCleanly) {
  // The search starts in the working directory, so the result depends on where the tests are
  // started.
  for (const auto& item : std::filesystem::recursive_directory_iterator(".")) {
    std::string ext = item.path().extension().string();
    if (!item.is_regular_file() || (ext != ".dat" && ext != ".lvl")) continue;
    CaptureStdout();
    auto file = LoadKvdFile(item.path().string());
    EXPECT_EQ(GetCapturedStdout(), "") << item.path();
    // Catches a file that gives no report and yet yields no groups, for example because a stray
    // brace ended it early.
    EXPECT_FALSE(file->_grupa->_listaGrup.empty()) << item.path();
  }
}

}  // namespace
