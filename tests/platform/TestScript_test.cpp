/*
 * Checks the text scripts that feed input to the game: how a line such as "@3 move 100 -20"
 * becomes commands, and how those commands arrive while frames go by. The parser tests need no
 * display; the scripted run opens a headless one and goes through TestHost, PollSystem and Flip.
 * That run counts from the current frame and clears its script, frame limit and quit request at
 * the end.
 */
#include "platform/TestScript.h"

#include <filesystem>

#include "platform/Clock.h"
#include "platform/Input.h"
#include "tests/platform/HeadlessDisplay.h"

namespace {

// A bad line is reported and skipped while the good ones are kept, and the list comes out ordered
// by frame, not by line. "@1 click 2" gives the press at frame 1 and the release at frame 2; "@2
// key 13" gives both halves in frame 2.
TEST(TTestScript, readsEveryCommandAndReportsBadLines) {
  TTestScript script;
  std::vector<std::string> problems;
  EXPECT_FALSE(script.parse("# start\n"
                            "@3 move 100 -20\n"
                            "\n"
                            "  @1 click 2\r\n"
                            "@2 key 13\n"
                            "@2 char a\n"
                            "@2 char 27\n"
                            "@4 text hi\n"
                            "@5 shot menu-1\n"
                            "@6 keydown 162\n"
                            "@6 quit\n"
                            "@x move 1 2\n"
                            "@1 click 4\n"
                            "@1 move 5\n"
                            "@1 shot ../escape\n"
                            "@1 fly\n"
                            "@1 key 65 66\n"
                            "move 1 2\n",
                            &problems));
  // The last seven rows of the script are wrong. The comment and the blank row count in the
  // numbering, so the first bad one is 12.
  ASSERT_EQ(problems.size(), 7u);
  EXPECT_EQ(problems[0], "script line 12: @x move 1 2");
  struct Expect {
    long frame;
    ScriptOp op;
    int a, b;
  } expected[] = {
      {1, ScriptOp::Down, 2, 0},   {2, ScriptOp::Up, 2, 0},     {2, ScriptOp::KeyDown, 13, 0},
      {2, ScriptOp::KeyUp, 13, 0}, {2, ScriptOp::Char, 'a', 0}, {2, ScriptOp::Char, 27, 0},
      {3, ScriptOp::Move, 100, -20}, {4, ScriptOp::Char, 'h', 0}, {4, ScriptOp::Char, 'i', 0},
      {5, ScriptOp::Shot, 0, 0},   {6, ScriptOp::KeyDown, 162, 0}, {6, ScriptOp::Quit, 0, 0},
  };
  const auto& list = script.commands();
  ASSERT_EQ(list.size(), std::size(expected));
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].frame, expected[i].frame) << i;
    EXPECT_EQ(list[i].op, expected[i].op) << i;
    EXPECT_EQ(list[i].a, expected[i].a) << i;
    EXPECT_EQ(list[i].b, expected[i].b) << i;
  }
  EXPECT_EQ(list[9].name, "menu-1");
}

using ScriptedRun = HeadlessDisplay;

// The script is fed at the frames it names, through the same input the game reads,
// with pointer positions in the game's own coordinates (origin and scale applied).
TEST_F(ScriptedRun, inputArrivesAtItsFrameAndShotsAreWritten) {
  open(200, 100);
  SetVirtualResolution(100, 50);  // two pixels a unit
  SetOrigin(10, 5);
  std::string shots = outputDir() + "/scripted";
  // A picture left by an earlier run would pass for a new one.
  std::filesystem::remove_all(shots);
  TestHost::setScreenshotDir(shots);
  // Script frames are absolute counts, so the frames below are offsets from this one.
  long f = TestHost::frameCount();
  auto at = [f](long n) { return "@" + std::to_string(f + n) + " "; };
  ASSERT_TRUE(TestHost::loadScriptText(at(0) + "move 20 10\n" + at(2) + "click 1\n" + at(3) +
                                       "key 65\n" + at(3) + "char x\n" + at(1) + "shot one\n" +
                                       at(4) + "quit\n"));
  double start = MilliSecsExact();
  struct Frame {
    int hits, held, keyHits;
    bool quit;
  } expected[] = {{0, 0, 0, false}, {0, 0, 0, false}, {1, 1, 0, false}, {0, 0, 1, false},
                  {0, 0, 0, true}};
  for (long n = 0; n < 5; ++n) {
    PollSystem();
    EXPECT_EQ(TestHost::frameCount(), f + n);
    EXPECT_EQ(MouseX(), 60) << n;  // (20 + 10) * 2
    EXPECT_EQ(MouseY(), 30) << n;
    EXPECT_EQ(MouseHit(1), expected[n].hits) << n;
    EXPECT_EQ(MouseDown(1), expected[n].held != 0) << n;
    EXPECT_EQ(KeyHit(65), expected[n].keyHits) << n;
    EXPECT_EQ(AppTerminate(), expected[n].quit) << n;
    if (n == 3) {
      EXPECT_EQ(GetChar(), 'x');
    }
    // Only frame 1 is cleared to green, so the colour in the picture tells which frame was caught.
    SetClsColor(0, n == 1 ? 255 : 0, 0);
    Cls();
    Flip();
  }
  ClearAppTerminate();
  // The clock moves by a sixtieth of a second a flip, 83.33 ms for five; wall time would not keep
  // within this tolerance.
  EXPECT_NEAR(MilliSecsExact() - start, 5 * 1000.0 / 60, 1e-9);
  // The shot of frame 1 holds what frame 1 drew.
  auto shot = LoadPixmap(shots + "/one.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 200);
  EXPECT_EQ(rgb(*shot, 100, 50), 0x00ff00u);

  // This limit is absolute too: of the two flips below, the second reaches it and raises the quit
  // request.
  TestHost::setMaxFrames(TestHost::frameCount() + 2);
  Flip();
  EXPECT_FALSE(AppTerminate());
  Flip();
  EXPECT_TRUE(AppTerminate());
  TestHost::setMaxFrames(0);
  ClearAppTerminate();
  TestHost::loadScriptText("");
}

}  // namespace

TEST(TestScript, frameNumbersBeyondTheLimitAreRefused) {
  // Near the 64-bit limit "click" (frame + 1) overflowed.
  for (const char* line : {"@9223372036854775807 click 1", "@9223372036854775806 key 13", "@1000000001 quit",
                           "@99999999999999999999 quit"}) {
    TTestScript script;
    std::vector<std::string> problems;
    EXPECT_FALSE(script.parse(line, &problems)) << line;
    EXPECT_TRUE(script.commands().empty()) << line;
    EXPECT_EQ(problems.size(), 1u) << line;
  }
  TTestScript script;
  // The limit is on the written frame: 1000000000 passes although its release falls on 1000000001,
  // a number refused when written.
  ASSERT_TRUE(script.parse("@1000000000 click 1"));
  ASSERT_EQ(script.commands().size(), 2u);
  EXPECT_EQ(script.commands()[1].frame, 1000000001);
}
