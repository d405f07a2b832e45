/*
 * Checks URL opening, the file requester, message boxes and end functions without needing a real
 * desktop. The fixture puts a temporary folder first on PATH, and tests write small shell scripts
 * there under the names of desktop programs. Some scripts record their arguments in a file, which
 * the test then compares with the exact list expected. Headless mode and PATH are process-wide, so
 * both are saved before each test and restored after it.
 */
#include "platform/System.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/Files.h"
#include "platform/TestHost.h"
#include "tests/platform/TempFolder.h"

namespace {

// Puts fake desktop programs first on PATH and can switch headless mode off for a test.
class SystemTest : public testing::Test {
 protected:
  TempFolder bin;
  // Copied before SetUp changes PATH; getenv may return null, which a string cannot be built from.
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  bool wasHeadless = TestHost::headless(), wasVirtual = TestHost::virtualClock();
  void SetUp() override { ::setenv("PATH", (bin.path() + ":" + oldPath).c_str(), 1); }
  void TearDown() override {
    ::setenv("PATH", oldPath.c_str(), 1);
    TestHost::enable(wasHeadless, wasVirtual);
  }
  void fakeProgram(const std::string& name, const std::string& script) {
    const std::string path = bin.path() + "/" + name;
    ASSERT_TRUE(SaveFileBytes(path, "#!/bin/sh\n" + script + "\n"));
    ::chmod(path.c_str(), 0700);
  }
};

}  // namespace

TEST_F(SystemTest, onlyHttpAndHttpsUrlsOpen) {
  fakeProgram("xdg-open", "exit 0");
  TestHost::enable(false, wasVirtual);
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"http://example.com/more", true},
      {"HTTPS://example.com/?a=1&b=$(x)", true},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"http://", false},
      {"http://example.com/a b", false},
      {"http://example.com/\n--help", false},
      {"", false},
  };
  // The scheme matches in either case and $(x) is allowed, but a missing host, a space or a
  // newline is refused.
  for (const Case& c : cases) EXPECT_EQ(OpenURL(c.url), c.opens) << c.url;
  ::setenv("PATH", bin.path().c_str(), 1);
  ::unlink((bin.path() + "/xdg-open").c_str());
  // PATH now holds only the temporary folder, so an xdg-open installed on the machine cannot be
  // found either.
  EXPECT_FALSE(OpenURL("http://example.com"));  // no handler to start
}

TEST_F(SystemTest, fileRequesterPassesArgumentsWithoutAShell) {
  const std::string args = bin.path() + "/args";
  // Writes each argument on its own line, then prints the chosen path as zenity would. A shell in
  // between would have expanded the backticks and $(x) in the title.
  fakeProgram("zenity", "printf '%s\\n' \"$@\" > '" + args + "'\necho /levels/My Level.lvl");
  TestHost::enable(false, wasVirtual);
  EXPECT_EQ(RequestFile("Save `level` $(x)", "Levels:lvl,dat", true, "/levels/a.lvl"), "/levels/My Level.lvl");
  std::string got;
  ASSERT_TRUE(LoadFileBytes(args, got));
  EXPECT_EQ(got,
            "--file-selection\n--title=Save `level` $(x)\n--save\n--confirm-overwrite\n"
            "--filename=/levels/a.lvl\n--file-filter=Levels | *.lvl *.dat\n--file-filter=All files | *\n");

  fakeProgram("zenity", "exit 1");  // the player cancelled
  EXPECT_EQ(RequestFile("Open", "Levels:lvl", false, ""), "");
  TestHost::enable(true, wasVirtual);
  // This script would print a path, so an empty result shows that headless mode ignores it.
  fakeProgram("zenity", "echo /should/not/run");
  EXPECT_EQ(RequestFile("Open", "", false, ""), "");
}

// Without zenity, kdialog asks; with neither, or headless, there is no requester.
TEST_F(SystemTest, fileRequesterFallsBackToKdialog) {
  ::setenv("PATH", bin.path().c_str(), 1);
  // The temporary folder is the whole PATH and still empty, so neither program can be found.
  TestHost::enable(false, wasVirtual);
  EXPECT_FALSE(HasFileRequester());
  EXPECT_EQ(RequestFile("Open", "Levels:lvl", false, "/levels/"), "");

  const std::string args = bin.path() + "/args";
  // Works with the narrowed PATH because /bin/sh is named in full and printf and echo are shell
  // builtins.
  fakeProgram("kdialog", "printf '%s\\n' \"$@\" > '" + args + "'\necho /levels/b.lvl");
  EXPECT_TRUE(HasFileRequester());
  EXPECT_EQ(RequestFile("Pick", "Level Files:lvl; All Files:*", true, "/levels/"), "/levels/b.lvl");
  std::string got;
  ASSERT_TRUE(LoadFileBytes(args, got));
  EXPECT_EQ(got, "--getsavefilename\n/levels/\nLevel Files (*.lvl)|All Files (*)\n--title=Pick\n");

  // A filter that names every file already gets no second "All files".
  fakeProgram("zenity", "printf '%s\\n' \"$@\" > '" + args + "'");
  // Both programs now exist, and the recorded arguments show that zenity is preferred. The script
  // prints no path, so only those arguments matter.
  RequestFile("Open", "Level Files:lvl; All Files:*", false, "");
  ASSERT_TRUE(LoadFileBytes(args, got));
  EXPECT_EQ(got, "--file-selection\n--title=Open\n--file-filter=Level Files | *.lvl\n--file-filter=All Files | *\n");

  // Both fakes are still on PATH, so the false below comes from headless mode alone.
  TestHost::enable(true, wasVirtual);
  EXPECT_FALSE(HasFileRequester());
}

TEST_F(SystemTest, headlessBoxesNeverBlock) {
  TestHost::enable(true, wasVirtual);
  testing::internal::CaptureStderr();
  Notify("NO img: gfx/x.png");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "NO img: gfx/x.png\n");
  // With nobody to ask, the answer is no, so a deletion is not confirmed by default.
  EXPECT_FALSE(Confirm("Delete level?"));
}

TEST(EndFunctions, runOnceInReverseOrderThenExit) {
  // Runs in a child process, since EndProgram exits. The anchored pattern proves that the second
  // run repeats nothing and that a function added after the run is not called.
  EXPECT_EXIT(
      {
        OnEnd([] { std::fputs("first ", stderr); });
        OnEnd([] { std::fputs("second ", stderr); });
        RunEndFunctions();
        RunEndFunctions();
        OnEnd([] { std::fputs("late ", stderr); });
        EndProgram(3);
      },
      testing::ExitedWithCode(3), "^second first $");
}
